/*
 * Publishes the component as the shared instance when it awakes.
 */
#include "game/core/text_writing_file.h"

#include "engine/core/singleton.h"

namespace game {

void TextWritingFile::Awake() { engine::ClaimSingleton(instance, this); }

}  // namespace game
