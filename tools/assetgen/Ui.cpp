/*
 * Runs the interface's picture groups one after another, handing the same context to each, and
 * draws nothing itself.
 */
#include "GenContext.h"
#include "UiRecipes.h"

namespace assetgen {

void generateUi(GenContext& ctx) {
    ui::drawMainPictures(ctx);
    ui::drawPausePictures(ctx);
    ui::drawShopPictures(ctx);
    ui::drawAvatarPictures(ctx);
    ui::drawRoundPictures(ctx);
    ui::drawHelpPictures(ctx);
    ui::drawRankPictures(ctx);
    ui::drawResultPictures(ctx);
}

}  // namespace assetgen
