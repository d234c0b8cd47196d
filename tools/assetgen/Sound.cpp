/*
 * Writes the music tracks first, then the short sound effects.
 */
#include "GenContext.h"
#include "SoundRecipes.h"

namespace assetgen {

void generateSounds(GenContext& ctx) {
    sound::writeMusic(ctx);
    sound::writeEffects(ctx);
}

}  // namespace assetgen
