#include "engine/render/render_placeholders.h"

#include "engine/core/resources.h"
#include "engine/render/placeholder_art.h"

namespace engine {

void RegisterRenderPlaceholders(Resources& resources) {
    // The empty prefix matches every path with the lowest priority, so folders with their own
    // generators keep them; loads of other asset kinds still find no asset of their type.
    resources.RegisterGenerator("", [](const std::string& path) -> std::shared_ptr<Asset> {
        return std::make_shared<PlaceholderArt>(path);
    });
}

}  // namespace engine
