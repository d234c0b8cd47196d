/*
 * Covers the audio and render backends that produce no sound or picture but still keep the state
 * callers depend on. The audio one tracks whether music is playing, hands out effect ids and can
 * log its calls. The renderer counts what a frame drew and estimates text sizes without a font.
 * The shared audio engine is also swapped and reset here, so that test puts the default back when
 * it ends.
 */
#include <gtest/gtest.h>

#include "eng/AudioEngine.h"
#include "eng/NullAudio.h"
#include "eng/NullRenderer.h"

namespace {

TEST(NullAudioTest, RecordsCallsAndTracksTheMusic) {
    eng::NullAudio audio(eng::NullAudio::kRecordForTests);
    audio.preloadBackgroundMusic("music/bg.ogg");
    EXPECT_FALSE(audio.isBackgroundMusicPlaying());
    audio.playBackgroundMusic("music/bg.ogg", true);
    EXPECT_TRUE(audio.isBackgroundMusicPlaying());
    audio.pauseBackgroundMusic();
    EXPECT_FALSE(audio.isBackgroundMusicPlaying());
    audio.resumeBackgroundMusic();
    EXPECT_TRUE(audio.isBackgroundMusicPlaying());
    audio.stopBackgroundMusic(true);
    // Ignored as playback but still logged, which is why it counts among the nine calls below.
    audio.resumeBackgroundMusic();
    EXPECT_FALSE(audio.isBackgroundMusicPlaying()) << "nothing to resume after a stop";

    const unsigned a = audio.playEffect("music/jump.ogg", false);
    const unsigned b = audio.playEffect("music/jump.ogg", true);
    // Zero is not handed out as an effect id, and playing the same file twice gives two different
    // ids.
    EXPECT_NE(a, 0u);
    EXPECT_NE(a, b);
    audio.stopAllEffects();

    // The log order is preload 0, play 1, pause 2, resume 3, stop 4, resume 5, effects 6 and 7,
    // stop effects 8. The queries for playing music leave no entry.
    ASSERT_EQ(audio.calls().size(), 9u);
    EXPECT_EQ(audio.calls()[1].op, "playMusic");
    EXPECT_TRUE(audio.calls()[1].flag);
    EXPECT_EQ(audio.calls()[4].op, "stopMusic");
    EXPECT_TRUE(audio.calls()[4].flag);
    EXPECT_EQ(audio.calls()[7].path, "music/jump.ogg");
    EXPECT_TRUE(audio.calls()[7].flag);
    EXPECT_EQ(audio.count("playEffect"), 2u);
    audio.clearCalls();
    EXPECT_TRUE(audio.calls().empty());
}

TEST(NullAudioTest, TheSharedEngineIsNeverMissing) {
    auto own = std::make_unique<eng::NullAudio>(eng::NullAudio::kRecordForTests);
    // Taken before the move, which empties the unique pointer. It is used only while this engine
    // is installed, because the reset below ends that.
    eng::NullAudio* installed = own.get();
    eng::AudioEngine::setInstance(std::move(own));
    eng::AudioEngine::instance().playEffect("x", false);
    EXPECT_EQ(installed->count("playEffect"), 1u);
    // Passing null puts a silent engine in place, so callers can use the reference without a
    // check.
    eng::AudioEngine::setInstance(nullptr);
    ASSERT_NE(dynamic_cast<eng::NullAudio*>(&eng::AudioEngine::instance()), nullptr);
}

// Headless runs and windows without a mixer play for hours on the null backend.
TEST(NullAudioTest, KeepsNoCallsUnlessATestAsksAndThenOnlyTheNewest) {
    eng::NullAudio silent;
    eng::NullAudio recording(eng::NullAudio::kRecordForTests);
    // Three times the limit plus one final call: the log has to drop old entries to end at exactly
    // the limit, with the newest call last.
    for (std::size_t i = 0; i < 3 * eng::NullAudio::kRecordForTests; ++i) {
        silent.playEffect("music/coin.ogg", false);
        recording.playEffect(i % 2 ? "music/coin.ogg" : "music/jump.ogg", false);
    }
    recording.stopAllEffects();
    EXPECT_TRUE(silent.calls().empty());
    EXPECT_EQ(recording.calls().size(), eng::NullAudio::kRecordForTests);
    EXPECT_EQ(recording.calls().back().op, "stopAllEffects");
    EXPECT_EQ(recording.calls().front().op, "playEffect");
}

TEST(NullRendererTest, CountsPerFrameAndEstimatesText) {
    eng::NullRenderer renderer;
    renderer.beginFrame();
    renderer.drawQuad({});
    renderer.drawQuad({});
    renderer.pushClip({0, 0, 10, 10});
    renderer.drawText({});
    renderer.popClip();
    renderer.endFrame();
    renderer.beginFrame();
    renderer.drawQuad({});
    // The second frame is still open with one quad drawn, so the figure is that of the first frame
    // until endFrame publishes the new one.
    EXPECT_EQ(renderer.quadsLastFrame(), 2u) << "a frame counts once it ends";
    renderer.endFrame();
    EXPECT_EQ(renderer.framesDrawn(), 2u);
    EXPECT_EQ(renderer.quadsLastFrame(), 1u);
    // The text drawn in the first frame must not carry over into the second.
    EXPECT_EQ(renderer.textsLastFrame(), 0u);

    const eng::Size latin = renderer.measureText("abcd", "Thonburi", 20.f);
    // Six UTF-8 bytes form two characters, so the width is 2 * 20 = 40. Counting bytes would make
    // it far wider; the four Latin letters give 4 * 0.55 * 20 = 44.
    const eng::Size chinese = renderer.measureText("\xe5\xbc\x80\xe5\xa7\x8b", "Thonburi", 20.f);
    EXPECT_FLOAT_EQ(latin.width, 4 * 0.55f * 20.f);
    EXPECT_FLOAT_EQ(chinese.width, 2 * 20.f) << "two ideographs, one em each";
    EXPECT_GT(latin.height, 0.f);
    EXPECT_EQ(renderer.measureText("", "Thonburi", 20.f).width, 0.f);
    EXPECT_FALSE(renderer.saveScreenshot("/tmp/never.png"));
}

}  // namespace
