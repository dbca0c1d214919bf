#pragma once
#include <string>
#include <vector>

// A look over what the window draws of the UI now (the frame record's drawn canvases), as a
// player reads it. Each fault names its check, so a screen can list the ones it knows of.
struct ScreenFault {
    std::string check;  // "text-outside-rect", "control-covered", "control-off-screen", "texts-overlap",
                        // "world-texts-overlap", "panel-not-drawn", "english-label"
    std::string what;
};

struct ScreenCheckOptions {
    bool french = false;
    // Texts a French screen may show as they read in English: names and brand words.
    std::vector<std::string> names;
};

// Fails on: a drawn text whose glyphs run outside its rectangle; a drawn button, toggle, slider
// or input whose centre another drawn pointer-catching graphic covers or that lies outside the
// screen; two drawn texts whose glyphs overlap with nothing opaque drawn between them; two 3D
// texts a camera draws whose glyphs overlap with no opaque UI over them; an active
// panel with graphics on a canvas no camera draws; on a French screen, a text that is the English
// text of a localised entry whose French differs.
std::vector<ScreenFault> CheckScreen(const ScreenCheckOptions& options);
