// icons/: the application icon a desktop shows in its menu, a jumping rabbit over a green
// hill on a rounded sky tile, as PNGs for the hicolor sizes and as one scalable SVG. The
// pictures are drawn in a 512-unit square and scaled, so every size is the same drawing.
#include <cairo-svg.h>

#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

#include "DrawKit.h"
#include "GenContext.h"
#include "WorldRabbit.h"

namespace assetgen {

using namespace draw;

namespace {

constexpr double kUnits = 512;
constexpr const char* kIconName = "org.rabbitrun.RabbitRun";
constexpr int kPngSizes[] = {32, 48, 64, 128, 256, 512};

void tile(cairo_t* c) {
    roundRect(c, 24, 24, kUnits - 48, kUnits - 48, 96);
}

void drawIcon(cairo_t* cr) {
    // Sky, clipped to the tile; the outline goes round it afterwards.
    cairo_save(cr);
    cairo_new_path(cr);
    tile(cr);
    cairo_clip(cr);
    verticalGradient(cr, 24, kUnits - 24, hex(0x8fd3f4), hex(0xd9f1fb));
    // A coin the rabbit reaches for.
    cairo_new_path(cr);
    cairo_arc(cr, 384, 128, 38, 0, 2 * M_PI);
    setColor(cr, hex(0xffc83a));
    cairo_fill_preserve(cr);
    setColor(cr, kInk);
    cairo_set_line_width(cr, 10);
    cairo_stroke(cr);
    cairo_new_path(cr);
    cairo_arc(cr, 384, 128, 18, 0, 2 * M_PI);
    setColor(cr, hex(0xffe38a));
    cairo_fill(cr);
    // The hill.
    cairo_new_path(cr);
    cairo_move_to(cr, 0, 400);
    cairo_curve_to(cr, 140, 340, 360, 350, kUnits, 392);
    cairo_line_to(cr, kUnits, kUnits);
    cairo_line_to(cr, 0, kUnits);
    cairo_close_path(cr);
    setColor(cr, hex(0x6cc04a));
    cairo_fill_preserve(cr);
    setColor(cr, kInk);
    cairo_set_line_width(cr, 10);
    cairo_stroke(cr);
    cairo_restore(cr);

    // The rabbit rising in a jump, three times its in-game size.
    const auto& states = world::rabbitStates();
    world::Pose pose;
    for (const world::RabbitState& state : states)
        if (state.name == "rise" && !state.poses.empty()) pose = state.poses.front();
    cairo_save(cr);
    figureSpace(cr, 240, 248);
    cairo_scale(cr, 3.1, 3.1);
    world::drawWholeRabbit(cr, pose);
    cairo_restore(cr);

    cairo_new_path(cr);
    tile(cr);
    setColor(cr, kInk);
    cairo_set_line_width(cr, 14);
    cairo_stroke(cr);
}

cairo_status_t appendBytes(void* closure, const unsigned char* data, unsigned int length) {
    auto* bytes = static_cast<std::vector<std::uint8_t>*>(closure);
    bytes->insert(bytes->end(), data, data + length);
    return CAIRO_STATUS_SUCCESS;
}

}  // namespace

void generateAppIcon(GenContext& ctx) {
    for (int size : kPngSizes) {
        Canvas canvas(size, size);
        cairo_scale(canvas.cr(), size / kUnits, size / kUnits);
        drawIcon(canvas.cr());
        cairo_surface_t* surface = canvas.release();
        const std::string px = std::to_string(size);
        ctx.savePng(surface, "icons/hicolor/" + px + "x" + px + "/apps/" + kIconName + ".png");
        cairo_surface_destroy(surface);
    }
    std::vector<std::uint8_t> svg;
    cairo_surface_t* surface =
        cairo_svg_surface_create_for_stream(appendBytes, &svg, kUnits, kUnits);
    cairo_svg_surface_restrict_to_version(surface, CAIRO_SVG_VERSION_1_1);
    cairo_t* cr = cairo_create(surface);
    drawIcon(cr);
    cairo_destroy(cr);
    cairo_surface_finish(surface);
    const cairo_status_t status = cairo_surface_status(surface);
    cairo_surface_destroy(surface);
    if (status != CAIRO_STATUS_SUCCESS) throw std::runtime_error("cannot draw the scalable icon");
    ctx.writeBytes(std::string("icons/hicolor/scalable/apps/") + kIconName + ".svg", svg);
}

}  // namespace assetgen
