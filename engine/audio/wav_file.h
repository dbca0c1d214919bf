#pragma once
#include <filesystem>
#include <memory>
#include <string>

namespace engine {

class AudioClip;

// A clip from a RIFF/WAVE file of 8- or 16-bit PCM, mono or stereo; null when the file is
// missing or not such a file.
std::shared_ptr<AudioClip> LoadWavClip(const std::filesystem::path& file, std::string name);

}  // namespace engine
