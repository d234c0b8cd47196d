// The rabbit's two sheets: body frames "pibo_<state>_<i>.png" and outline frames
// "pibo_<state>_line_<i>.png", one per pose of every state.
#include "DrawKit.h"
#include "SheetPacker.h"
#include "World.h"
#include "WorldRabbit.h"

namespace assetgen::world {

void writeRabbitSheets(GenContext& ctx) {
    SheetPacker body("Animation/pibo");
    SheetPacker line("Animation/pibo_line");
    // Every pose goes to both sheets, so the frame counts match; the seven states give 20 frames
    // each.
    for (const RabbitState& state : rabbitStates()) {
        for (std::size_t i = 0; i < state.poses.size(); ++i) {
            const std::string n = std::to_string(i + 1);
            for (Layer layer : {Layer::Body, Layer::Line}) {
                // Each layer needs a fresh canvas because release() hands its surface to the
                // sheet. Both layers use the same size and centre, (60, 56), so the body lands
                // exactly on its outline when the two frames are overlaid.
                draw::Canvas canvas(kRabbitW, kRabbitH);
                draw::figureSpace(canvas.cr(), kRabbitW / 2.0, kRabbitH / 2.0);
                drawRabbit(canvas.cr(), state.poses[i], layer);
                if (layer == Layer::Body) {
                    body.add("pibo_" + state.name + "_" + n + ".png", canvas.release());
                } else {
                    line.add("pibo_" + state.name + "_line_" + n + ".png", canvas.release());
                }
            }
        }
    }
    body.write(ctx);
    line.write(ctx);
}

}  // namespace assetgen::world
