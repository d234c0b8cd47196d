// music/sound_*.wav: the seven short effects.
#include <string>

#include "SoundBuffer.h"
#include "SoundFiles.h"
#include "SoundRecipes.h"

namespace assetgen::sound {

namespace {

SoundBuffer clip(double seconds) {
    return SoundBuffer(std::size_t(seconds * kRate), false);
}

void save(GenContext& ctx, const char* name, const SoundBuffer& buf, double peak) {
    ctx.writeBytes(std::string("music/") + name, encodeWav(buf.toPcm16(peak), kRate));
}

}  // namespace

void writeEffects(GenContext& ctx) {
    NoiseSource noise(0xC0FFEE);

    // Landing: a soft low thud with a puff of dust.
    SoundBuffer thud = clip(0.3);
    thud.tone(0, 0.14, 130, 1.0, Wave::Sine, {0.002, 0.12, 0.0, 0.08}, 45);
    thud.noise(0, 0.12, 0.25, 0.03, 0.2, noise);
    save(ctx, "sound_jumpdown.wav", thud, 0.8);

    // Coin: two quick bright notes going up.
    SoundBuffer coin = clip(0.45);
    coin.tone(0, 0.06, 988, 0.6, Wave::Soft, {0.002, 0.05, 0.5, 0.05});
    coin.tone(0.07, 0.3, 1319, 0.6, Wave::Soft, {0.002, 0.2, 0.3, 0.05});
    coin.tone(0.07, 0.3, 2638, 0.12, Wave::Sine, {0.002, 0.15, 0.2, 0.05});
    save(ctx, "sound_coin.wav", coin, 0.7);

    // Enemy break: a crunch of noise bursts over a falling buzz.
    SoundBuffer crunch = clip(0.4);
    for (int i = 0; i < 5; ++i) crunch.noise(i * 0.045, 0.06, 0.7 - i * 0.1, 0.02, 0.3, noise);
    crunch.tone(0, 0.25, 420, 0.35, Wave::Square, {0.002, 0.2, 0.2, 0.05}, 90);
    save(ctx, "sound_enemybreak.wav", crunch, 0.8);

    // Page flip: a short swish that rises and falls.
    SoundBuffer page = clip(0.3);
    for (int i = 0; i < 12; ++i) {
        const double amp = 0.1 + 0.5 * (i < 6 ? i / 6.0 : (12 - i) / 6.0);
        page.noise(i * 0.018, 0.03, amp, 0.04, 0.9, noise);
    }
    save(ctx, "sound_page2.wav", page, 0.6);

    // Bell: a struck bell's inharmonic partials ringing out.
    SoundBuffer bell = clip(1.4);
    const double partials[][2] = {{1.0, 1.0}, {2.76, 0.5}, {5.4, 0.25}, {8.93, 0.12}};
    for (const auto& p : partials) {
        bell.tone(0, 0.02, 880 * p[0], p[1], Wave::Sine, {0.002, 0.01, 1.0, 1.2 / p[0] + 0.2});
    }
    save(ctx, "sound_bell.wav", bell, 0.7);

    // Stamp: a heavy thump and the knock of the wood.
    SoundBuffer stamp = clip(0.4);
    stamp.tone(0, 0.16, 95, 1.0, Wave::Sine, {0.001, 0.15, 0.0, 0.1}, 50);
    stamp.tone(0, 0.05, 240, 0.4, Wave::Triangle, {0.001, 0.04, 0.0, 0.03}, 200);
    stamp.noise(0, 0.05, 0.5, 0.01, 0.5, noise);
    save(ctx, "sound_stamp.wav", stamp, 0.85);

    // Box break: splintering wood, cracks of noise with short wooden knocks.
    SoundBuffer box = clip(0.45);
    const double knocks[] = {520, 380, 610, 300};
    for (int i = 0; i < 4; ++i) {
        box.noise(i * 0.06, 0.08, 0.6, 0.02, 0.7, noise);
        box.tone(i * 0.06, 0.05, knocks[i], 0.4, Wave::Triangle, {0.001, 0.04, 0.0, 0.04});
    }
    save(ctx, "sound_boxbreak.wav", box, 0.8);
}

}  // namespace assetgen::sound
