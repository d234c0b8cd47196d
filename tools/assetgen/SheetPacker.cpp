/*
 * Collects pictures and lays them out in one texture, then describes the layout in a property
 * list. write drives the work: pack gives each frame its x and y and sets the texture height, the
 * pictures are copied there, extrude fills the borders, and the PNG and plist go out through
 * GenContext. The plist repeats the positions stored in the frames, so it must be built after
 * pack. The pictures stay alive until the packer is destroyed.
 */
#include "SheetPacker.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <stdexcept>

namespace assetgen {

namespace {

// Frames stand kPadding pixels apart, and each frame's edge pixels are repeated into the
// kExtrude pixels around it: a stretched or filtered draw that samples just past a frame's edge
// then reads the frame's own colour, not its neighbour's or transparent black (terrain cells
// laid edge to edge would otherwise show dark seams).
constexpr int kExtrude = 2;
// Two neighbours each fill kExtrude pixels of the gap, so 4 pixels hold both borders without
// overlap.
constexpr int kPadding = 2 * kExtrude;

std::string rectText(int x, int y, int w, int h) {
    return "{{" + std::to_string(x) + "," + std::to_string(y) + "},{" + std::to_string(w) + "," +
           std::to_string(h) + "}}";
}

std::string sizeText(int w, int h) {
    return "{" + std::to_string(w) + "," + std::to_string(h) + "}";
}

}  // namespace

SheetPacker::SheetPacker(std::string relStem) : stem_(std::move(relStem)) {}

SheetPacker::~SheetPacker() {
    for (Frame& f : frames_) cairo_surface_destroy(f.picture);
}

// Names are compared before anything is stored, so a refused picture is not among those the
// destructor destroys. Width and height are read from the surface, which must therefore be an
// image surface.
void SheetPacker::add(const std::string& frameName, cairo_surface_t* picture) {
    for (const Frame& f : frames_) {
        if (f.name == frameName) throw std::runtime_error("duplicate frame " + frameName);
    }
    Frame f{frameName, picture};
    f.w = cairo_image_surface_get_width(picture);
    f.h = cairo_image_surface_get_height(picture);
    frames_.push_back(f);
}

// Finds the smallest power of two, from 256 up, whose square covers the padded area and which
// holds the widest frame. Twenty frames of 100x100 need 20 * 104 * 104 = 216320 pixels, so 256 is
// too small and 512 is taken. Four fit on a shelf, giving five shelves and a height of 520: the
// height follows from the shelves and need not be a power of two.
int SheetPacker::pack() {
    long area = 0;
    int widest = 0;
    for (const Frame& f : frames_) {
        area += long(f.w + kPadding) * (f.h + kPadding);
        widest = std::max(widest, f.w + kPadding);
    }
    int width = 256;
    while (width < widest || long(width) * width < area) width *= 2;
    // A large area can push the doubling past 2048; the cap then makes the sheet taller instead.
    // As widest includes the padding, a frame 2044 pixels wide still fits and one of 2045 throws.
    width = std::min(width, 2048);
    if (width < widest) throw std::runtime_error(stem_ + ": frame wider than 2048");

    // Shelves, tallest frames first; ties keep insertion order so the layout never changes.
    std::vector<Frame*> order;
    // Sorting pointers lets the positions land in the frames themselves while frames_ keeps
    // insertion order, which is also the order of the plist.
    for (Frame& f : frames_) order.push_back(&f);
    std::stable_sort(order.begin(), order.end(),
                     [](const Frame* a, const Frame* b) { return a->h > b->h; });
    int x = kExtrude, y = kExtrude, shelf = 0;
    for (Frame* f : order) {
        // The right border has to fit too. The first frame of a shelf passes this test because
        // width is at least widest, so no shelf stays empty.
        if (x + f->w + kExtrude > width) {
            x = kExtrude;
            y += shelf + kPadding;
            shelf = 0;
        }
        f->x = x;
        f->y = y;
        x += f->w + kPadding;
        shelf = std::max(shelf, f->h);
    }
    textureHeight_ = y + shelf + kExtrude;
    return width;
}

// Repeats the frame's outermost rows and columns into the kExtrude pixels around it.
void SheetPacker::extrude(cairo_surface_t* texture, const Frame& f) {
    // Cairo must finish its pending drawing before the pixels are touched directly, and be told
    // afterwards that they changed.
    cairo_surface_flush(texture);
    unsigned char* data = cairo_image_surface_get_data(texture);
    const int stride = cairo_image_surface_get_stride(texture);
    // Offsets below the frame's own x and y stay inside the texture, since pack keeps every frame
    // kExtrude pixels from the edges.
    auto pixel = [&](int x, int y) -> std::uint32_t& {
        return *reinterpret_cast<std::uint32_t*>(data + y * stride + x * 4);
    };
    for (int y = f.y; y < f.y + f.h; ++y) {
        for (int d = 1; d <= kExtrude; ++d) {
            pixel(f.x - d, y) = pixel(f.x, y);
            pixel(f.x + f.w - 1 + d, y) = pixel(f.x + f.w - 1, y);
        }
    }
    // Rows come after columns and span the side borders just filled, so the four corners receive
    // the frame's corner pixels.
    for (int d = 1; d <= kExtrude; ++d) {
        for (int x = f.x - kExtrude; x < f.x + f.w + kExtrude; ++x) {
            pixel(x, f.y - d) = pixel(x, f.y);
            pixel(x, f.y + f.h - 1 + d) = pixel(x, f.y + f.h - 1);
        }
    }
    cairo_surface_mark_dirty(texture);
}

void SheetPacker::write(GenContext& ctx) {
    if (frames_.empty()) throw std::runtime_error(stem_ + ": empty sheet");
    const int width = pack();
    cairo_surface_t* texture =
        cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, textureHeight_);
    cairo_t* cr = cairo_create(texture);
    // Copies each picture's pixels, alpha included, instead of blending them with what lies below.
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    for (const Frame& f : frames_) {
        cairo_set_source_surface(cr, f.picture, f.x, f.y);
        cairo_rectangle(cr, f.x, f.y, f.w, f.h);
        cairo_fill(cr);
    }
    cairo_destroy(cr);
    // Needs the copied pictures in place, because the borders are read back from the texture.
    for (const Frame& f : frames_) extrude(texture, f);

    // Without a slash find_last_of gives npos, and npos + 1 wraps to 0, so the whole stem is kept.
    // "Animation/pibo" becomes "pibo.png", relative to the plist beside it.
    const std::string textureName = stem_.substr(stem_.find_last_of('/') + 1) + ".png";
    ctx.savePng(texture, stem_ + ".png");
    cairo_surface_destroy(texture);

    std::string plist =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
        "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
        "<plist version=\"1.0\">\n<dict>\n    <key>frames</key>\n    <dict>\n";
    // The rectangle leaves out the extruded border: a 100x50 frame at 2,2 is written as
    // {{2,2},{100,50}}. Names enter the XML unescaped, so they must not contain & or <.
    for (const Frame& f : frames_) {
        plist += "        <key>" + f.name + "</key>\n        <dict>\n";
        plist += "            <key>frame</key>\n            <string>" +
                 rectText(f.x, f.y, f.w, f.h) + "</string>\n";
        plist += "            <key>offset</key>\n            <string>{0,0}</string>\n";
        plist += "            <key>rotated</key>\n            <false/>\n";
        plist += "            <key>sourceColorRect</key>\n            <string>" +
                 rectText(0, 0, f.w, f.h) + "</string>\n";
        plist += "            <key>sourceSize</key>\n            <string>" + sizeText(f.w, f.h) +
                 "</string>\n        </dict>\n";
    }
    plist += "    </dict>\n    <key>metadata</key>\n    <dict>\n";
    plist += "        <key>format</key>\n        <integer>2</integer>\n";
    plist +=
        "        <key>realTextureFileName</key>\n        <string>" + textureName + "</string>\n";
    plist += "        <key>size</key>\n        <string>" + sizeText(width, textureHeight_) +
             "</string>\n";
    plist += "        <key>textureFileName</key>\n        <string>" + textureName +
             "</string>\n    </dict>\n</dict>\n</plist>\n";
    ctx.writeText(stem_ + ".plist", plist);
}

}  // namespace assetgen
