#pragma once
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/backends/sdl/gl.h"
#include "engine/math/vector.h"

namespace engine {

class Mesh;

// Meshes uploaded to the GPU once, found again by pointer. A mesh whose version or vertex or
// index count changed is uploaded again; entries of meshes that are gone are dropped by Sweep.
// Meshes built apart with the same vertices and indices (each clone's wheel) share one upload,
// so the mesh pass can draw them in one instanced call.
class MeshCache {
public:
    // The attribute locations of the vertices; those from kFirstInstanceAttribute on take one
    // value per instance, from the buffer the mesh pass points them at.
    static constexpr GLuint kFirstInstanceAttribute = 3, kInstanceAttributes = 8;

    struct Geometry;
    struct Entry {
        std::weak_ptr<const Mesh> mesh;
        GLuint vao = 0;  // of the geometry: equal for meshes that share one
        size_t vertexCount = 0;
        GLsizei indexCount = 0;
        uint32_t version = 0;
        // Local-space sphere around the vertices, for culling without walking them each frame.
        Vector3 centre;
        float radius = 0;
        Geometry* geometry = nullptr;
    };

    MeshCache() = default;
    ~MeshCache();
    MeshCache(const MeshCache&) = delete;
    MeshCache& operator=(const MeshCache&) = delete;

    // The uploaded mesh, or null for one without triangles. Meshes held by a shared_ptr are
    // uploaded once; an entry whose mesh is gone is stale even if a new one took its address.
    const Entry* Get(const Mesh* mesh);
    // Frees the buffers of meshes nobody holds any more.
    void Sweep();

    // Interleaved position, normal, uv.
    struct Vertex {
        float px, py, pz, nx, ny, nz, u, v;
        bool operator==(const Vertex&) const = default;
    };
    struct Geometry {
        GLuint vao = 0, vbo = 0, ibo = 0;
        uint64_t hash = 0;
        int users = 0;
        // What it holds, for meshes that may share it; cleared once a mesh changes it in place.
        bool shared = true;
        std::vector<Vertex> vertices;
        std::vector<uint32_t> indices;
    };

private:
    void Upload(const Mesh& mesh, Entry& entry);
    // A geometry holding what `vertices_` and `mesh.indices` hold: a shared one that does, when
    // `share`, else a new one.
    Geometry& Acquire(const Mesh& mesh, bool share);
    void Write(Geometry& geometry, const Mesh& mesh);
    void Release(Entry& entry);

    std::unordered_map<const Mesh*, Entry> entries_;
    std::unordered_multimap<uint64_t, Geometry> geometries_;  // by a hash of what they hold
    // Reused, so meshes changed every frame upload without allocating.
    std::vector<Vertex> vertices_;
};

}  // namespace engine
