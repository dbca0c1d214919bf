// overlane_music_loops DIR: makes every music loop of the game into DIR once, so runs read
// them instead of synthesising them at load.
#include <cstdio>
#include <filesystem>
#include <system_error>

#include "engine/audio/audio_placeholders.h"
#include "game/core/music_clip_paths.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: overlane_music_loops DIR\n");
        return 2;
    }
    std::error_code error;
    std::filesystem::create_directories(argv[1], error);
    for (const std::string& path : game::MusicClipPaths()) {
        if (!engine::WriteMusicLoop(path, argv[1])) {
            std::fprintf(stderr, "overlane_music_loops: cannot write the loop of %s into %s\n", path.c_str(), argv[1]);
            return 1;
        }
    }
    return 0;
}
