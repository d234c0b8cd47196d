#pragma once

// One recipe per picture folder of the menus; `generateUi` runs them all.
#include "GenContext.h"

namespace assetgen::ui {

void drawMainPictures(GenContext& ctx);    // ui_main/
void drawPausePictures(GenContext& ctx);   // ui_pause/
void drawShopPictures(GenContext& ctx);    // ui_shop/
void drawAvatarPictures(GenContext& ctx);  // ui_avatar/
void drawRoundPictures(GenContext& ctx);   // ui_round/
void drawHelpPictures(GenContext& ctx);    // ui_help/ and ui_about/
void drawRankPictures(GenContext& ctx);    // ui_rank/ and ui_mission/
void drawResultPictures(GenContext& ctx);  // ui_result/

}  // namespace assetgen::ui
