// One sheet per costume, holding the front and back overlay of every rabbit pose. Each overlay
// is a canvas of the rabbit frame's size whose centre the game puts at the costume's offset from
// the rabbit, so the drawing starts from the rabbit's centre shifted back by that offset.
#include "DrawKit.h"
#include "SheetPacker.h"
#include "World.h"
#include "WorldCostumes.h"

namespace assetgen::world {

void writeCostumeSheets(GenContext& ctx) {
    for (const Costume& c : costumes()) {
        SheetPacker sheet("Animation/avatar_" + c.name);
        for (const RabbitState& state : rabbitStates()) {
            for (std::size_t i = 0; i < state.poses.size(); ++i) {
                for (bool line : {false, true}) {
                    draw::Canvas canvas(kRabbitW, kRabbitH);
                    draw::figureSpace(canvas.cr(), kRabbitW / 2.0 - c.dx, kRabbitH / 2.0 + c.dy);
                    // The headphone and the crown have nothing behind the rabbit: their back
                    // frames stay empty so that every costume has the same two layers.
                    auto* recipe = line ? c.back : c.front;
                    if (recipe) recipe(canvas.cr(), state.poses[i]);
                    sheet.add(costumeFrameName(c, state.name, int(i) + 1, line), canvas.release());
                }
            }
        }
        sheet.write(ctx);
    }
}

}  // namespace assetgen::world
