#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "tests/audio/AudioTestSupport.h"
#include "vexel/audio/VXSimpleAudioEngine.h"
#include "vexel/audio/ios/VXAudioManager.h"
#include "vexel/audio/ios/VXAudioModifiers.h"

using namespace VexelAudio::ios;
using namespace vexel_test;

namespace {

TEST(AudioModifiers, InterpolatorsFollowTheirCurves)
{
    struct Case {
        int type;
        float start, end, t, expected;
    };
    const Case cases[] = {
        {kVAInterpolationTypeLinear, 2, 4, 0.25f, 2.5f},
        {kVAInterpolationTypeSCurve, 0, 1, 0, 0},
        {kVAInterpolationTypeSCurve, 2, 6, 0.5f, 4},
        {kVAInterpolationTypeExponential, 0, 1, 0, 0},
        {kVAInterpolationTypeExponential, 0, 1, 0.0001f, static_cast<float>(std::pow(2.0, 10 * (0.0001 - 1)) - 0.001)},
        {kVAInterpolationTypeExponential, 0, 1, 0.9999f, static_cast<float>(std::pow(2.0, 10 * (0.9999 - 1)) - 0.001)},
        {kVAInterpolationTypeExponential, 0, 1, 1, 1},
        {kVAInterpolationTypeExponential, 1, 0, 0.5f, static_cast<float>(1 - (1 - std::pow(2.0, -5)))},
        {7, 1, 2, 0.5f, 0},
        {7, 1, 2, 1, 2},
        {kVAInterpolationTypeLinear, 1, 2, std::numeric_limits<float>::quiet_NaN(), 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.type << " at " << c.t);
        VAFloatInterpolator interpolator(c.type, c.start, c.end);
        EXPECT_NEAR(interpolator.interpolate(c.t), c.expected, 1e-5f);
    }
    VAFloatInterpolator justAfterZero(kVAInterpolationTypeExponential, 0, 1);
    EXPECT_LT(justAfterZero.interpolate(0.0001f), 0.0f);
}

TEST(AudioModifiers, AFaderMovesItsTargetAndStopsItWhenComplete)
{
    waveOutputPath();
    vexel::Director::getInstance();
    VexelAudio::SimpleAudioEngine::getInstance()->preloadBackgroundMusic(writeTone("fade.wav", {330, 1.0}).c_str());
    VALongAudioSource* music = VAAudioManager::sharedManager()->backgroundMusic();
    music->play();
    auto* fader = new VALongAudioSourceFader(music, kVAInterpolationTypeLinear, 1.0f, 0.0f);
    fader->modify(0.5f);
    EXPECT_FLOAT_EQ(music->volume(), 0.5f);
    fader->setEndValue(0.2f);
    EXPECT_FLOAT_EQ(fader->endValue(), 0.2f);
    fader->setStopTargetWhenComplete(true);
    fader->modify(1.0f);
    EXPECT_FLOAT_EQ(music->volume(), 0.2f);
    EXPECT_TRUE(music->paused());
    EXPECT_FALSE(music->isPlaying());
    fader->release();

    VASoundEngine* engine = VAAudioManager::sharedManager()->soundEngine();
    auto* engineFader = new VASoundEngineFader(engine, kVAInterpolationTypeSCurve, 0.0f, 1.0f);
    engineFader->modify(0.5f);
    EXPECT_FLOAT_EQ(engine->masterGain(), 0.5f);
    engineFader->release();
    VexelAudio::SimpleAudioEngine::end();
}

} // namespace
