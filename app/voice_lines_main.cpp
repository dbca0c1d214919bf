// overlane_voice_lines FILE: writes every voice clip of the game as "name<TAB>words" lines, for
// the build to speak into placeholder clips.
#include <cstdio>

#include "engine/audio/spoken_words.h"
#include "game/core/voice_clip_names.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: overlane_voice_lines FILE\n");
        return 2;
    }
    FILE* out = std::fopen(argv[1], "w");
    if (!out) {
        std::fprintf(stderr, "overlane_voice_lines: cannot write %s\n", argv[1]);
        return 1;
    }
    for (const std::string& name : game::VoiceClipNames())
        std::fprintf(out, "%s\t%s\n", name.c_str(), engine::SpokenWords(name).c_str());
    return std::fclose(out) == 0 ? 0 : 1;
}
