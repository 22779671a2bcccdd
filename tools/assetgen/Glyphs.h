#pragma once
// Small one-colour symbols for buttons and shortcut tiles. Each is drawn on a 24-unit grid scaled
// to `size` pixels and centred on (cx, cy).
#include "tools/assetgen/Shapes.h"

namespace assetgen {

enum class Glyph {
    Note,      // music
    Screen,    // video
    Bag,       // shopping
    Chat,      // life and friends
    Gamepad,   // games
    Gear,      // settings
    Person,    // sign in
    Pin,       // bar held on screen (upright)
    PinLoose,  // bar free to slide (tilted)
    Power,     // leave the program
    Minus,     // hide the box
    Play,
    Stop,
    Previous,
    Next,
    Broadcast, // radio station
    Camera,    // desktop picture
    Globe,     // a web page
};

class Glyphs {
public:
    static void draw(Surface& s, Glyph glyph, double cx, double cy, double size, Argb colour);

private:
    // Draws straight onto `s`, holes included.
    static void drawOn(Surface& s, Glyph glyph, double cx, double cy, double size, Argb colour);
};

} // namespace assetgen
