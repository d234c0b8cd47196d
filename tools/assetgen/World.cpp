/*
 * Writes the world's sprite sheets into one shared context, one group after another.
 */
#include "World.h"

namespace assetgen {

void generateWorld(GenContext& ctx) {
    world::writeRabbitSheets(ctx);
    world::writeCostumeSheets(ctx);
    world::writeItemSheet(ctx);
    world::writeEnemySheet(ctx);
    world::writeEffectSheet(ctx);
    world::writeSceneSheets(ctx);
}

}  // namespace assetgen
