#pragma once

// The music tracks (seamless MP3 loops) and the sound effects (WAV); `generateSounds` runs both.
#include "GenContext.h"

namespace assetgen::sound {

void writeMusic(GenContext& ctx);
void writeEffects(GenContext& ctx);

}  // namespace assetgen::sound
