#pragma once

namespace engine {

class Resources;

// Makes every texture, sprite or material path that has no asset load a PlaceholderArt,
// so a game without its art still runs and shows where each picture goes.
void RegisterRenderPlaceholders(Resources& resources);

}  // namespace engine
