/*
 * Keeps meshes in GL buffers and uploads them again when they change. Each mesh has an entry in
 * entries_, which points to a geometry in geometries_, keyed by a hash of the contents; meshes
 * with equal contents can share one, counted by its users. Get calls Upload for a stale entry, and
 * Upload interleaves the mesh into vertices_, which Acquire and Write then read, so it must be
 * filled before either runs. Sweep drops the entries of meshes that are gone. Uploads, releases
 * and the destructor call GL, so they need the context current.
 */
#include "engine/backends/sdl/mesh_cache.h"

#include <cstring>

#include "engine/render/mesh.h"

namespace engine {

namespace {

// FNV-1a over the bytes, a word at a time.
uint64_t Hash(const void* data, size_t bytes, uint64_t h) {
    const auto* p = static_cast<const unsigned char*>(data);
    for (size_t i = 0; i + 8 <= bytes; i += 8) {
        uint64_t word;
        std::memcpy(&word, p + i, 8);
        h = (h ^ word) * 1099511628211ull;
    }
    // The last bytes that fill no word: 20 bytes give two words, then bytes 16 to 19 singly.
    for (size_t i = bytes & ~size_t(7); i < bytes; ++i) h = (h ^ p[i]) * 1099511628211ull;
    return h;
}

}  // namespace

// Walks the geometries rather than the entries, so that shared buffers are deleted once.
MeshCache::~MeshCache() {
    for (auto& [hash, g] : geometries_) {
        glDeleteVertexArrays(1, &g.vao);
        glDeleteBuffers(1, &g.vbo);
        glDeleteBuffers(1, &g.ibo);
    }
}

// Null for a missing or empty mesh. A changed mesh is uploaded here, when next asked for, and not
// at the time of the change.
const MeshCache::Entry* MeshCache::Get(const Mesh* mesh) {
    if (!mesh || mesh->indices.empty() || mesh->vertices.empty()) return nullptr;
    Entry& entry = entries_[mesh];
    // A new mesh at a gone one's address starts afresh.
    if (entry.geometry && entry.mesh.expired()) Release(entry);
    const bool stale = !entry.geometry || entry.version != mesh->version() ||
                       entry.vertexCount != mesh->vertices.size() || size_t(entry.indexCount) != mesh->indices.size();
    if (stale) {
        // Tells later whether the mesh still exists. The mesh must be owned by a shared_ptr, or
        // this is empty, counts as expired and makes each Get upload again.
        entry.mesh = mesh->weak_from_this();
        Upload(*mesh, entry);
    }
    return &entry;
}

void MeshCache::Sweep() {
    for (auto it = entries_.begin(); it != entries_.end();) {
        if (it->second.mesh.expired()) {
            // Erasing the entry alone would leave its use of the geometry counted and the buffers
            // never freed.
            Release(it->second);
            it = entries_.erase(it);
        } else {
            ++it;
        }
    }
}

void MeshCache::Upload(const Mesh& mesh, Entry& entry) {
    vertices_.resize(mesh.vertices.size());
    for (size_t i = 0; i < vertices_.size(); ++i) {
        const Vector3 p = mesh.vertices[i];
        // Missing normals point up and missing uvs are zero, so the vertex layout is the same for
        // every mesh.
        const Vector3 n = i < mesh.normals.size() ? mesh.normals[i] : Vector3::Up();
        const Vector2 uv = i < mesh.uv.size() ? mesh.uv[i] : Vector2{};
        vertices_[i] = {p.x, p.y, p.z, n.x, n.y, n.z, uv.x, uv.y};
    }
    Geometry* g = entry.geometry;
    if (g && g->users == 1) {
        // Its own: changed in place, as a mesh changed every frame is, and no longer shared.
        g->shared = false;
        // The copies serve only the comparison in Acquire, which passes over unshared geometry.
        // The hash stays that of the old contents, because Release finds the geometry under it.
        g->vertices.clear();
        g->indices.clear();
        Write(*g, mesh);
    } else {
        // A first upload may share; a mesh that changes leaves the others as they are.
        const bool first = !g;
        if (g) Release(entry);
        // When first is false the new geometry is private, so this mesh's next change is written
        // in place.
        g = &Acquire(mesh, first);
        entry.geometry = g;
    }
    entry.vao = g->vao;
    const Bounds bounds = mesh.bounds();
    entry.centre = bounds.center;
    entry.radius = bounds.Extents().Magnitude();
    entry.vertexCount = mesh.vertices.size();
    entry.indexCount = GLsizei(mesh.indices.size());
    entry.version = mesh.version();
}

MeshCache::Geometry& MeshCache::Acquire(const Mesh& mesh, bool share) {
    const uint64_t hash = Hash(mesh.indices.data(), mesh.indices.size() * sizeof(uint32_t),
                               Hash(vertices_.data(), vertices_.size() * sizeof(Vertex), 14695981039346656037ull));
    if (share) {
        auto [from, to] = geometries_.equal_range(hash);
        for (auto it = from; it != to; ++it) {
            Geometry& g = it->second;
            // Equal hashes do not prove equal contents, so both arrays are compared before
            // sharing.
            if (g.shared && g.vertices == vertices_ && g.indices == mesh.indices) {
                ++g.users;
                return g;
            }
        }
    }
    Geometry& g = geometries_.emplace(hash, Geometry{})->second;
    g.hash = hash;
    g.users = 1;
    g.shared = share;
    if (share) {
        g.vertices = vertices_;
        g.indices = mesh.indices;
    }
    glGenVertexArrays(1, &g.vao);
    glGenBuffers(1, &g.vbo);
    glGenBuffers(1, &g.ibo);
    glBindVertexArray(g.vao);
    glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ibo);
    const GLsizei stride = sizeof(Vertex);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, px)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, nx)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, u)));
    // A divisor of 1 steps these once per instance instead of once per vertex. Their pointers are
    // not set here.
    for (GLuint a = kFirstInstanceAttribute; a < kFirstInstanceAttribute + kInstanceAttributes; ++a) {
        glEnableVertexAttribArray(a);
        glVertexAttribDivisor(a, 1);
    }
    Write(g, mesh);
    return g;
}

void MeshCache::Write(Geometry& g, const Mesh& mesh) {
    // The vertex array brings its index buffer along, but the array buffer binding is not part of
    // its state and is made separately.
    glBindVertexArray(g.vao);
    glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(vertices_.size() * sizeof(Vertex)), vertices_.data(), GL_STATIC_DRAW);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(mesh.indices.size() * sizeof(uint32_t)), mesh.indices.data(),
                 GL_STATIC_DRAW);
    glBindVertexArray(0);
}

// Gives up the entry's use of its geometry; the GL objects go with the last user.
void MeshCache::Release(Entry& entry) {
    Geometry* g = entry.geometry;
    entry.geometry = nullptr;
    entry.vao = 0;
    if (!g || --g->users > 0) return;
    glDeleteVertexArrays(1, &g->vao);
    glDeleteBuffers(1, &g->vbo);
    glDeleteBuffers(1, &g->ibo);
    auto [from, to] = geometries_.equal_range(g->hash);
    for (auto it = from; it != to; ++it) {
        // Several geometries may have the same hash, so the right one is known by its address.
        if (&it->second == g) {
            geometries_.erase(it);
            return;
        }
    }
}

}  // namespace engine
