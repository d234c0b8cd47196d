#include "SheetPacker.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace assetgen {

namespace {

constexpr int kPadding = 2;  // keeps filtering from bleeding one frame into the next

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

void SheetPacker::add(const std::string& frameName, cairo_surface_t* picture) {
    for (const Frame& f : frames_) {
        if (f.name == frameName) throw std::runtime_error("duplicate frame " + frameName);
    }
    Frame f{frameName, picture};
    f.w = cairo_image_surface_get_width(picture);
    f.h = cairo_image_surface_get_height(picture);
    frames_.push_back(f);
}

int SheetPacker::pack() {
    long area = 0;
    int widest = 0;
    for (const Frame& f : frames_) {
        area += long(f.w + kPadding) * (f.h + kPadding);
        widest = std::max(widest, f.w + kPadding);
    }
    int width = 256;
    while (width < widest || long(width) * width < area) width *= 2;
    width = std::min(width, 2048);
    if (width < widest) throw std::runtime_error(stem_ + ": frame wider than 2048");

    // Shelves, tallest frames first; ties keep insertion order so the layout never changes.
    std::vector<Frame*> order;
    for (Frame& f : frames_) order.push_back(&f);
    std::stable_sort(order.begin(), order.end(),
                     [](const Frame* a, const Frame* b) { return a->h > b->h; });
    int x = 0, y = 0, shelf = 0;
    for (Frame* f : order) {
        if (x + f->w > width) {
            x = 0;
            y += shelf + kPadding;
            shelf = 0;
        }
        f->x = x;
        f->y = y;
        x += f->w + kPadding;
        shelf = std::max(shelf, f->h);
    }
    textureHeight_ = y + shelf;
    return width;
}

void SheetPacker::write(GenContext& ctx) {
    if (frames_.empty()) throw std::runtime_error(stem_ + ": empty sheet");
    const int width = pack();
    cairo_surface_t* texture =
        cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, textureHeight_);
    cairo_t* cr = cairo_create(texture);
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    for (const Frame& f : frames_) {
        cairo_set_source_surface(cr, f.picture, f.x, f.y);
        cairo_rectangle(cr, f.x, f.y, f.w, f.h);
        cairo_fill(cr);
    }
    cairo_destroy(cr);

    const std::string textureName = stem_.substr(stem_.find_last_of('/') + 1) + ".png";
    ctx.savePng(texture, stem_ + ".png");
    cairo_surface_destroy(texture);

    std::string plist =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
        "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
        "<plist version=\"1.0\">\n<dict>\n    <key>frames</key>\n    <dict>\n";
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
