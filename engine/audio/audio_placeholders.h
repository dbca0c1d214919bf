#pragma once
#include <filesystem>
#include <memory>
#include <string>

namespace engine {

class AudioClip;
class Resources;

// Where the build leaves the spoken voice lines, "<clip name>.wav"; empty when it made none.
extern const std::filesystem::path kVoiceLineDir;

// Where the build leaves the music loops made once, so a run reads them instead of
// synthesising them; empty when it made none.
extern const std::filesystem::path kMusicLoopDir;

// Makes a stand-in clip for any "Sounds/..." path without a registered clip.
void RegisterAudioPlaceholders(Resources& resources);

// The stand-in for `path`, the same on every run: music paths ("BGM", "music") get a generated
// music loop of 8 to 12 s, other loop paths an 8 to 16 s rumble, voice lines
// ("Sounds/VoiceOver/...") the spoken line from `voiceDir` (a short tone without one), and
// everything else a shaped effect of 0.5 to 3 s chosen by the path's words.
// A loop made once by `WriteMusicLoop` into `musicDir` is read back sample for sample.
std::shared_ptr<AudioClip> MakePlaceholderClip(const std::string& path,
                                               const std::filesystem::path& voiceDir = kVoiceLineDir,
                                               const std::filesystem::path& musicDir = kMusicLoopDir);

// Writes the music loop of `path` into `dir` for MakePlaceholderClip; false when it cannot.
bool WriteMusicLoop(const std::string& path, const std::filesystem::path& dir);

}  // namespace engine
