// overlane_placeholder_icons DIR: draws every icon of the generated sprites into DIR once, so
// runs read them instead of drawing them as each screen opens.
#include <cstdio>
#include <filesystem>
#include <system_error>

#include "engine/render/placeholder_sprite.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: overlane_placeholder_icons DIR\n");
        return 2;
    }
    std::error_code error;
    std::filesystem::create_directories(argv[1], error);
    if (!engine::WritePlaceholderIcons(argv[1])) {
        std::fprintf(stderr, "overlane_placeholder_icons: cannot write the icons into %s\n", argv[1]);
        return 1;
    }
    return 0;
}
