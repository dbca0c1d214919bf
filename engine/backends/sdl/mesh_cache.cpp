#include "engine/backends/sdl/mesh_cache.h"

#include "engine/render/mesh.h"

namespace engine {

MeshCache::~MeshCache() {
    for (auto& [mesh, entry] : entries_) Release(entry);
}

const MeshCache::Entry* MeshCache::Get(const Mesh* mesh) {
    if (!mesh || mesh->indices.empty() || mesh->vertices.empty()) return nullptr;
    Entry& entry = entries_[mesh];
    const bool stale = entry.mesh.expired() || entry.version != mesh->version() ||
                       entry.vertexCount != mesh->vertices.size() || size_t(entry.indexCount) != mesh->indices.size();
    if (stale) {
        entry.mesh = mesh->weak_from_this();
        Upload(*mesh, entry);
    }
    return &entry;
}

void MeshCache::Sweep() {
    for (auto it = entries_.begin(); it != entries_.end();) {
        if (it->second.mesh.expired()) {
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
        const Vector3 n = i < mesh.normals.size() ? mesh.normals[i] : Vector3::Up();
        const Vector2 uv = i < mesh.uv.size() ? mesh.uv[i] : Vector2{};
        vertices_[i] = {p.x, p.y, p.z, n.x, n.y, n.z, uv.x, uv.y};
    }
    if (!entry.vao) {
        glGenVertexArrays(1, &entry.vao);
        glGenBuffers(1, &entry.vbo);
        glGenBuffers(1, &entry.ibo);
    }
    glBindVertexArray(entry.vao);
    glBindBuffer(GL_ARRAY_BUFFER, entry.vbo);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(vertices_.size() * sizeof(Vertex)), vertices_.data(), GL_STATIC_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, entry.ibo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(mesh.indices.size() * sizeof(uint32_t)), mesh.indices.data(),
                 GL_STATIC_DRAW);
    const GLsizei stride = sizeof(Vertex);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, px)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, nx)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, u)));
    glBindVertexArray(0);
    const Bounds bounds = mesh.bounds();
    entry.centre = bounds.center;
    entry.radius = bounds.Extents().Magnitude();
    entry.vertexCount = mesh.vertices.size();
    entry.indexCount = GLsizei(mesh.indices.size());
    entry.version = mesh.version();
}

void MeshCache::Release(Entry& entry) {
    if (!entry.vao) return;
    glDeleteVertexArrays(1, &entry.vao);
    glDeleteBuffers(1, &entry.vbo);
    glDeleteBuffers(1, &entry.ibo);
    entry.vao = entry.vbo = entry.ibo = 0;
}

}  // namespace engine
