#pragma once
#include <memory>
#include <string>

namespace engine {

class AudioClip;
class Resources;

// Makes a stand-in clip for any "Sounds/..." path without a registered clip.
void RegisterAudioPlaceholders(Resources& resources);

// The stand-in for `path`: shape and length follow from a hash of the path (0.5 to 3 s;
// music and loop paths 8 to 16 s), so every run hears the same sound.
std::shared_ptr<AudioClip> MakePlaceholderClip(const std::string& path);

}  // namespace engine
