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
class MeshCache {
public:
    struct Entry {
        std::weak_ptr<const Mesh> mesh;
        GLuint vao = 0, vbo = 0, ibo = 0;
        size_t vertexCount = 0;
        GLsizei indexCount = 0;
        uint32_t version = 0;
        // Local-space sphere around the vertices, for culling without walking them each frame.
        Vector3 centre;
        float radius = 0;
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

private:
    // Interleaved position, normal, uv.
    struct Vertex {
        float px, py, pz, nx, ny, nz, u, v;
    };

    void Upload(const Mesh& mesh, Entry& entry);
    static void Release(Entry& entry);

    std::unordered_map<const Mesh*, Entry> entries_;
    // Reused, so meshes changed every frame upload without allocating.
    std::vector<Vertex> vertices_;
};

}  // namespace engine
