// One overview picture per output folder: every picture of the folder (every frame, for sprite
// sheets) scaled into a cell with its name under it. For people reviewing the art only.
#include <algorithm>
#include <cstdio>
#include <fstream>
#include <map>
#include <regex>
#include <sstream>
#include <stdexcept>

#include "DrawKit.h"
#include "GenContext.h"

namespace assetgen {

namespace {

// Cells repeat every 156 px across and 176 px down, counting the 6 px gap and the label band.
constexpr int kCell = 150;
constexpr int kLabel = 20;
constexpr int kColumns = 12;

// The rectangle is in texture pixels. The surface is only borrowed, so it must live until the
// sheet has been drawn.
struct Entry {
    std::string name;
    cairo_surface_t* picture;  // shared with other entries of the same texture
    int x, y, w, h;
};

// Cairo delivers the PNG in pieces, so each call appends to the vector behind the closure.
cairo_status_t appendBytes(void* closure, const unsigned char* data, unsigned int length) {
    auto* out = static_cast<std::vector<std::uint8_t>*>(closure);
    out->insert(out->end(), data, data + length);
    return CAIRO_STATUS_SUCCESS;
}

// A file that cannot be opened yields an empty string, which addSheetFrames turns into no entries.
std::string readAll(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// The frames of a sheet written by SheetPacker: name and packed rectangle, in file order.
void addSheetFrames(const std::string& plist, cairo_surface_t* texture, std::vector<Entry>& out) {
    // Matches only entries whose first key is the frame, written as whole numbers without spaces
    // or signs; others are passed over silently. A value of {{2,4},{40,20}} gives x 2, y 4, width
    // 40, height 20.
    static const std::regex frame(
        R"(<key>([^<]+)</key>\s*<dict>\s*<key>frame</key>\s*<string>\{\{(\d+),(\d+)\},\{(\d+),(\d+)\}\}</string>)");
    for (auto it = std::sregex_iterator(plist.begin(), plist.end(), frame);
         it != std::sregex_iterator(); ++it) {
        const std::smatch& m = *it;
        out.push_back(
            {m[1], texture, std::stoi(m[2]), std::stoi(m[3]), std::stoi(m[4]), std::stoi(m[5])});
    }
}

void drawCell(cairo_t* cr, const Entry& e, int cx, int cy) {
    // Checks behind the picture so that transparent parts show as such.
    for (int j = 0; j < kCell; j += 10) {
        for (int i = 0; i < kCell; i += 10) {
            const double v = ((i + j) / 10) % 2 ? 0.86 : 0.94;
            cairo_set_source_rgb(cr, v, v, v);
            cairo_rectangle(cr, cx + i, cy + j, 10, 10);
            cairo_fill(cr);
        }
    }
    // Shrinks to fit with a 3 px margin but does not enlarge. A 300 x 100 picture gets 144 / 300 =
    // 0.48, becomes 144 x 48 and sits at offset 3, 51.
    const double scale = std::min(1.0, double(kCell - 6) / std::max(e.w, e.h));
    cairo_save(cr);
    cairo_translate(cr, cx + (kCell - e.w * scale) / 2, cy + (kCell - e.h * scale) / 2);
    cairo_scale(cr, scale, scale);
    // The clip keeps neighbouring frames of the same texture out, while the negative source offset
    // brings this frame's corner to the origin.
    cairo_rectangle(cr, 0, 0, e.w, e.h);
    cairo_clip(cr);
    cairo_set_source_surface(cr, e.picture, -e.x, -e.y);
    cairo_paint(cr);
    cairo_restore(cr);

    cairo_select_font_face(cr, "WenQuanYi Micro Hei", CAIRO_FONT_SLANT_NORMAL,
                           CAIRO_FONT_WEIGHT_NORMAL);
    double size = 11;
    cairo_set_font_size(cr, size);
    cairo_text_extents_t ext;
    cairo_text_extents(cr, e.name.c_str(), &ext);
    // A name 292 px wide at size 11 is set at 5.5 to fit 146 px. It is measured again because the
    // centring below needs the final width.
    if (ext.x_advance > kCell - 4) {
        size *= (kCell - 4) / ext.x_advance;
        cairo_set_font_size(cr, size);
        cairo_text_extents(cr, e.name.c_str(), &ext);
    }
    cairo_set_source_rgb(cr, 0.15, 0.12, 0.1);
    cairo_move_to(cr, cx + (kCell - ext.x_advance) / 2, cy + kCell + 14);
    cairo_show_text(cr, e.name.c_str());
}

void writeSheet(GenContext& ctx, const std::string& folder, const std::vector<Entry>& entries) {
    // Rounds up: 13 entries give 24 / 12 = 2 rows, on a canvas of 1878 x 358. An empty list is
    // kept out by the caller.
    const int rows = int(entries.size() + kColumns - 1) / kColumns;
    const int cols = std::min<int>(kColumns, int(entries.size()));
    draw::Canvas canvas(cols * (kCell + 6) + 6, rows * (kCell + kLabel + 6) + 6);
    cairo_t* cr = canvas.cr();
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_paint(cr);
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const int col = int(i) % kColumns, row = int(i) / kColumns;
        drawCell(cr, entries[i], 6 + col * (kCell + 6), 6 + row * (kCell + kLabel + 6));
    }
    // Ownership passes here, so the surface is destroyed by hand once the PNG is encoded.
    cairo_surface_t* s = canvas.release();
    std::vector<std::uint8_t> bytes;
    cairo_surface_write_to_png_stream(s, appendBytes, &bytes);
    cairo_surface_destroy(s);
    ctx.writeBytes("contact/" + folder + ".png", bytes);
}

}  // namespace

void writeContactSheets(GenContext& ctx) {
    // Folder -> pictures in the order they were made.
    std::map<std::string, std::vector<std::string>> folders;
    for (const std::string& rel : ctx.pictures()) {
        const auto slash = rel.find_last_of('/');
        const std::string folder = slash == std::string::npos ? "root" : rel.substr(0, slash);
        folders[folder].push_back(rel);
    }
    for (const auto& [folder, pictures] : folders) {
        std::vector<cairo_surface_t*> textures;
        std::vector<Entry> entries;
        for (const std::string& rel : pictures) {
            const std::filesystem::path file = ctx.outputDir() / rel;
            cairo_surface_t* texture = cairo_image_surface_create_from_png(file.c_str());
            // Cairo reports a failed load through the status of the returned surface, not by a
            // null pointer.
            if (cairo_surface_status(texture) != CAIRO_STATUS_SUCCESS) {
                cairo_surface_destroy(texture);
                throw std::runtime_error("contact sheet cannot read " + rel);
            }
            textures.push_back(texture);
            std::filesystem::path plist = file;
            plist.replace_extension(".plist");
            // A plist of the same name beside the picture marks it as a sprite sheet, which is
            // split into frames; otherwise the whole picture is one entry.
            if (std::filesystem::exists(plist)) {
                addSheetFrames(readAll(plist), texture, entries);
            } else {
                // Without a slash, npos + 1 wraps to 0 and the full name is kept.
                const std::string name = rel.substr(rel.find_last_of('/') + 1);
                entries.push_back({name, texture, 0, 0, cairo_image_surface_get_width(texture),
                                   cairo_image_surface_get_height(texture)});
            }
        }
        std::string flat = folder;
        // Folder a/b becomes a_b, so all sheets land side by side in contact/.
        std::replace(flat.begin(), flat.end(), '/', '_');
        if (!entries.empty()) writeSheet(ctx, flat, entries);
        // Only now, since the entries drawn by writeSheet point at these surfaces.
        for (cairo_surface_t* t : textures) cairo_surface_destroy(t);
    }
}

}  // namespace assetgen
