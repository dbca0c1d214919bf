#include "engine/render/text_mesh.h"

#include <algorithm>

#include "engine/render/render_world.h"

namespace engine {

// Listed with the texts only: the mesh renderers' list is for meshes and trails.
void TextMesh::Awake() { RenderWorld::Get().textMeshes.push_back(this); }
void TextMesh::OnDestroy() { std::erase(RenderWorld::Get().textMeshes, this); }

}  // namespace engine
