#pragma once

// The world part of the pack: every sprite sheet under Animation/.
#include "GenContext.h"

namespace assetgen::world {

void writeRabbitSheets(GenContext& ctx);   // pibo.plist, pibo_line.plist
void writeCostumeSheets(GenContext& ctx);  // avatar_<costume>.plist
void writeItemSheet(GenContext& ctx);      // items.plist
void writeEnemySheet(GenContext& ctx);     // enemies.plist
void writeEffectSheet(GenContext& ctx);    // effects.plist
void writeSceneSheets(GenContext& ctx);    // scene_<theme>.plist

}  // namespace assetgen::world
