// The taunt's scene data on a car: the child "EmojiMultiplayer" with its own sound source,
// the eight taunt pictures, and the billboard and name group of the car's template.
#include <string>

#include "engine/audio/audio_source.h"
#include "engine/core/resources.h"
#include "engine/core/scene_object.h"
#include "engine/render/renderer.h"
#include "engine/render/texture.h"
#include "game/online/emoji_multiplayer.h"

namespace game {

EmojiMultiplayer& BuildEmojiMultiplayer(engine::Transform& car, engine::SceneObject& nameGroup,
                                         engine::SceneObject& billboard) {
    engine::SceneObject& o = engine::SceneObject::Create("EmojiMultiplayer", &car);
    auto& source = o.AddComponent<engine::AudioSource>();
    source.playOnAwake = false;
    auto& emoji = o.AddComponent<EmojiMultiplayer>();
    emoji.emojiAudioSource = &source;
    emoji.multiplayerOpponentGroup_GO = &nameGroup;
    emoji.emojiPlane_GO = &billboard;
    emoji.emojiRenderer = billboard.GetComponent<engine::Renderer>();
    emoji.emojiAnimation = &billboard.transform();
    for (int i = 0; i < EmojiMultiplayer::kEmojiCount; ++i)
        emoji.emojiSprites[size_t(i)] = engine::Resources::Load<engine::Texture>("Emoji/" + std::to_string(i));
    return emoji;
}

}  // namespace game
