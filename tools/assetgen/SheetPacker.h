#pragma once

// Packs named frames into one texture with a property list beside it (the sprite-sheet format
// the engine reads: format 2, frames untrimmed and unrotated).
#include <cairo.h>

#include <string>
#include <vector>

#include "GenContext.h"

namespace assetgen {

class SheetPacker {
public:
    // relStem is the path without extension, e.g. "Animation/pibo" gives pibo.png + pibo.plist.
    explicit SheetPacker(std::string relStem);
    ~SheetPacker();
    SheetPacker(const SheetPacker&) = delete;
    SheetPacker& operator=(const SheetPacker&) = delete;

    // Takes ownership of the surface. Frame names must be unique within the sheet.
    void add(const std::string& frameName, cairo_surface_t* picture);
    void write(GenContext& ctx);

private:
    struct Frame {
        std::string name;
        cairo_surface_t* picture;
        int x = 0, y = 0, w = 0, h = 0;
    };
    int pack();  // places every frame, returns the texture width
    static void extrude(cairo_surface_t* texture, const Frame& f);

    std::string stem_;
    std::vector<Frame> frames_;
    int textureHeight_ = 0;
};

}  // namespace assetgen
