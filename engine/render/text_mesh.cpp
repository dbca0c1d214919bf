#include "engine/render/text_mesh.h"

#include <algorithm>

#include "engine/render/render_world.h"

namespace engine {

void TextMesh::Awake() { RenderWorld::Get().textMeshes.push_back(this); }
void TextMesh::OnDestroy() { std::erase(RenderWorld::Get().textMeshes, this); }

}  // namespace engine
