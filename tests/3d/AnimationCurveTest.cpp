#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "tests/3d/ModelFixtures.h"
#include "vexel/3d/VXAnimation3D.h"
#include "vexel/core/VXAutoreleasePool.h"
#include "vexel/platform/VXFileUtils.h"

using namespace vexel;
using Interpolation = AnimationInterpolation;

namespace {

class AnimationCurveTest : public ::testing::Test {
protected:
    void TearDown() override { PoolManager::getInstance()->getCurrentPool()->clear(); }
};

const Interpolation kTypes[] = {Interpolation::LINEAR, Interpolation::NEAREST, Interpolation::QUATERNION_SLERP,
                                Interpolation::USER_FUNCTION, static_cast<Interpolation>(7)};

} // namespace

TEST_F(AnimationCurveTest, OutsideTheKeysAndOnASingleKeyEveryTypeGivesTheEndKey)
{
    const float oneTime[] = {0.5f};
    const float oneValue[] = {1, 2, 3};
    AnimationCurve<3>* single = AnimationCurve<3>::create(oneTime, oneValue, 1);
    const float times[] = {0, 1};
    const float values[] = {0, 0, 0, 10, 20, 30};
    AnimationCurve<3>* pair = AnimationCurve<3>::create(times, values, 2);
    for (Interpolation type : kTypes) {
        float out[3] = {-1, -1, -1};
        single->evaluate(0.9f, out, type);
        EXPECT_EQ(out[2], 3.0f);
        pair->evaluate(-5.0f, out, type);
        EXPECT_EQ(out[0], 0.0f);
        pair->evaluate(5.0f, out, type);
        EXPECT_EQ(out[1], 20.0f);
    }
    EXPECT_EQ(AnimationCurve<3>::create(times, values, 0), nullptr);
}

TEST_F(AnimationCurveTest, BetweenKeysEachTypeBlendsItsWay)
{
    const float times[] = {0, 0.5f, 1};
    const float values[] = {0, 0, 0, 10, 10, 10, 20, 0, 0};
    AnimationCurve<3>* curve = AnimationCurve<3>::create(times, values, 3);
    float out[3];
    curve->evaluate(0.25f, out, Interpolation::LINEAR);
    EXPECT_FLOAT_EQ(out[0], 5.0f);
    curve->evaluate(0.5f, out, Interpolation::LINEAR); // on an inner key
    EXPECT_FLOAT_EQ(out[1], 10.0f);
    curve->evaluate(0.25f, out, Interpolation::NEAREST); // exactly half way: the earlier key
    EXPECT_EQ(out[0], 0.0f);
    curve->evaluate(0.26f, out, Interpolation::NEAREST);
    EXPECT_EQ(out[0], 10.0f);
    out[0] = -1;
    curve->evaluate(0.25f, out, static_cast<Interpolation>(7));
    EXPECT_EQ(out[0], -1.0f);
    curve->evaluate(0.25f, out, Interpolation::USER_FUNCTION); // none installed
    EXPECT_EQ(out[0], -1.0f);
    curve->setEvaluateFunction([](float time, float* dst) { dst[0] = time * 100; });
    curve->evaluate(0.25f, out, Interpolation::USER_FUNCTION);
    EXPECT_EQ(out[0], 25.0f);

    const float qTimes[] = {0, 1};
    const float quats[] = {0, 0, 0, 1, 0, 0, 1, 0};
    AnimationCurve<4>* rotation = AnimationCurve<4>::create(qTimes, quats, 2);
    float q[4];
    rotation->evaluate(0.5f, q, Interpolation::QUATERNION_SLERP);
    EXPECT_NEAR(q[2], std::sqrt(0.5f), 1e-4);
    EXPECT_NEAR(q[3], std::sqrt(0.5f), 1e-4);
}

// Whatever the file gives as times (equal ones, falling ones) or the caller as time (NaN), the search
// stays inside the keys.
TEST_F(AnimationCurveTest, SearchStaysInsideTheKeysForAnyTimes)
{
    const float equal[] = {0, 0.5f, 0.5f, 1};
    const float values[] = {0, 0, 0, 1, 1, 1, 2, 2, 2, 3, 3, 3};
    AnimationCurve<3>* flat = AnimationCurve<3>::create(equal, values, 4);
    float out[3];
    EXPECT_EQ(flat->findKeyIndex(0.5f), 2);
    flat->evaluate(0.5f, out, Interpolation::LINEAR);
    EXPECT_EQ(out[0], 2.0f);

    const float falling[] = {0, 0.9f, 0.2f, 0.1f, 1};
    const float five[15] = {};
    AnimationCurve<3>* odd = AnimationCurve<3>::create(falling, five, 5);
    const float nan = std::numeric_limits<float>::quiet_NaN();
    for (float time : {0.15f, 0.5f, 0.95f, nan, -nan}) {
        const int index = odd->findKeyIndex(time);
        EXPECT_GE(index, 0);
        EXPECT_LE(index, 3);
        for (Interpolation type : kTypes) odd->evaluate(time, out, type);
    }
}

// A rotation curve's slerp works out each pair of keys' part once; every blend still has the bits of
// Quaternion::slerp, keys on either side of each other, equal and nearly opposite ones included.
TEST_F(AnimationCurveTest, RotationBlendsHaveTheBitsOfQuaternionSlerp)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float times[] = {0, 0.2f, 0.4f, 0.6f, 0.8f, 1.0f};
    const float keys[] = {0, 0, 0, 1,
                          0, 0, 0.38268343f, 0.92387953f,
                          0, 0, 0.38268343f, 0.92387953f, // the same key again
                          0.1f, -0.7f, 0.2f, -0.68f,      // across the hemisphere
                          -0.1f, 0.7f, -0.2f, 0.68f,      // its opposite
                          0.5f, 0.5f, 0.5f, 0.5f};
    AnimationCurve<4>* curve = AnimationCurve<4>::create(times, keys, 6);
    ASSERT_NE(curve, nullptr);
    for (float time = 0.0f; time <= 1.0f; time += 0.01f) {
        for (float at : {time, 0.2f, 0.4f, 0.6000001f, nan}) {
            float out[4];
            curve->evaluate(at, out, Interpolation::QUATERNION_SLERP);
            if (!(at > 0.0f && at < 1.0f)) continue;
            const int index = curve->findKeyIndex(at);
            const float frac = (at - times[index]) / (times[index + 1] - times[index]);
            const float* a = &keys[index * 4];
            const float* b = a + 4;
            Quaternion expected;
            Quaternion::slerp(Quaternion(a[0], a[1], a[2], a[3]), Quaternion(b[0], b[1], b[2], b[3]), frac, &expected);
            const float want[4] = {expected.x, expected.y, expected.z, expected.w};
            for (int c = 0; c < 4; ++c) EXPECT_EQ(out[c], want[c]) << "component " << c << " at " << at;
        }
    }
}

// The segment a caller keeps between calls only saves a search: forward, backward, jumping and
// on keys, with equal and falling key times, the values are those of a fresh search.
TEST_F(AnimationCurveTest, AKeptSegmentGivesTheValuesOfAFreshSearch)
{
    const float ordered[] = {0, 0.1f, 0.1f, 0.3f, 0.7f, 1};
    const float falling[] = {0, 0.9f, 0.2f, 0.1f, 0.5f, 1};
    float values[18];
    for (int i = 0; i < 18; ++i) values[i] = float(i * i % 7) - 2.0f;
    const float times[] = {0.05f, 0.1f, 0.2f, 0.3f, 0.31f, 0.69f, 0.7f, 0.95f, 0.02f, 0.5f, 0.1f, 0.0f,
                           1.0f, 0.4f, 0.35f, std::numeric_limits<float>::quiet_NaN(), 0.8f};
    for (const float* keyTimes : {ordered, falling}) {
        AnimationCurve<3>* curve = AnimationCurve<3>::create(keyTimes, values, 6);
        for (Interpolation type : kTypes) {
            int segment = -1;
            for (float time : times) {
                float kept[3] = {-9, -9, -9};
                float fresh[3] = {-9, -9, -9};
                curve->evaluate(time, kept, type, segment);
                curve->evaluate(time, fresh, type);
                for (int c = 0; c < 3; ++c) {
                    if (std::isnan(fresh[c])) {
                        EXPECT_TRUE(std::isnan(kept[c]));
                    } else {
                        EXPECT_EQ(kept[c], fresh[c]) << "time " << time;
                    }
                }
                EXPECT_GE(segment, -1);
                EXPECT_LE(segment, 4);
            }
        }
    }
}

TEST_F(AnimationCurveTest, AnimationsLoadOncePerFileAndName)
{
    FileUtils::getInstance()->addSearchPath(VX_TEST_MODELS);
    Animation3D* wave = Animation3D::create("skinned-0.7.v3b", "wave");
    ASSERT_NE(wave, nullptr);
    EXPECT_EQ(wave->getDuration(), 1.0f);
    EXPECT_EQ(Animation3D::create(vexel_test::modelFixture("skinned-0.7.v3b"), "wave"), wave);
    Animation3D* lean = Animation3D::create("skinned-0.7.v3b", "lean");
    ASSERT_NE(lean, nullptr);
    EXPECT_NE(lean, wave);
    EXPECT_EQ(Animation3D::create("skinned-0.7.v3b", "nope"), nullptr);

    // The lean keys move the tip only: its curve has a translation and nothing else.
    const Animation3D::Curve* tip = lean->getBoneCurveByName("tip");
    ASSERT_NE(tip, nullptr);
    EXPECT_NE(tip->translationCurve, nullptr);
    EXPECT_EQ(tip->rotationCurve, nullptr);
    EXPECT_EQ(tip->scaleCurve, nullptr);
    EXPECT_EQ(lean->getBoneCurveByName("root"), nullptr);
}

// A curve keeps its last blend between keys: asked again for that time it answers with the bits a
// fresh evaluation gives, for that type only, and a game's function is asked every time.
TEST_F(AnimationCurveTest, TheKeptLastBlendAnswersOnlyForItsTimeAndType)
{
    const float times[] = {0, 0.25f, 0.5f, 1};
    const float quats[] = {0, 0, 0, 1, 0, 0.38268343f, 0, 0.92387953f, 0.5f, 0.5f, 0.5f, 0.5f, 0, 0, 1, 0};
    AnimationCurve<4>* kept = AnimationCurve<4>::create(times, quats, 4);
    AnimationCurve<4>* fresh = AnimationCurve<4>::create(times, quats, 4);
    int calls = 0;
    kept->setEvaluateFunction([&calls](float, float* out) { out[0] = float(++calls); });
    const float asked[] = {0.3f, 0.3f, 0.7f, 0.3f, 0.3f, -0.0f, 0.0f, 0.6f};
    int segment = -1;
    for (float time : asked) {
        for (Interpolation type : kTypes) {
            for (int again = 0; again < 2; ++again) {
                float a[4] = {-9, -9, -9, -9};
                float b[4] = {-9, -9, -9, -9};
                kept->evaluate(time, a, type, segment);
                fresh->evaluate(0.1f, b, type); // another time: nothing kept to answer with
                fresh->evaluate(time, b, type);
                if (type == Interpolation::USER_FUNCTION) continue;
                for (int c = 0; c < 4; ++c) EXPECT_EQ(a[c], b[c]) << "time " << time << " type " << int(type);
                if (time > 0.0f) {
                    EXPECT_EQ(segment, fresh->findKeyIndex(time));
                }
            }
        }
    }
    // Every asking between keys, the repeated ones included.
    EXPECT_EQ(calls, 2 * 6);
}

// A bone's curve keeps the channels' last values: asked again for that time and those types it
// gives the bits the channels' own evaluations give, and new keys from a second init are read.
TEST_F(AnimationCurveTest, ABoneCurveKeepsItsLastValuesForTheirTimeAndTypesOnly)
{
    Animation3DData data;
    data.totalTime = 1.0f;
    for (int k = 0; k <= 4; ++k) {
        const float t = float(k) / 4.0f;
        data.translationKeys["b"].push_back({t, Vec3(t, 2 * t * t, -t)});
        data.rotationKeys["b"].push_back({t, Quaternion(Vec3(0.3f, 1, 0.2f), 1.3f * t)});
        data.scaleKeys["b"].push_back({t, Vec3(1 + t, 1, 1 - t / 2)});
        data.rotationKeys["r"].push_back({t, Quaternion(Vec3(1, 0, 0), -2.0f * t)});
    }
    auto* animation = new Animation3D();
    animation->init(data);
    const Interpolation linear = Interpolation::LINEAR, nearest = Interpolation::NEAREST,
                        slerp = Interpolation::QUATERNION_SLERP;
    struct Asked {
        float time;
        Interpolation t, r, s;
    };
    // It ends where it starts: the second round's first asking repeats the first round's last.
    const Asked asked[] = {{0.62f, linear, slerp, linear},    {0.3f, linear, slerp, linear},
                           {0.3f, linear, slerp, linear},     {0.3f, nearest, nearest, nearest},
                           {0.3f, linear, slerp, linear},     {0.3f, linear, nearest, linear},
                           {0.7f, linear, slerp, linear},     {-0.0f, linear, slerp, linear},
                           {0.0f, linear, slerp, linear},     {1.5f, linear, slerp, linear},
                           {0.62f, linear, slerp, linear}};
    // What the channels give asked on their own; -9 where a channel is never written.
    auto expected = [](const Animation3D::Curve* curve, const Asked& a, float* out) {
        std::fill(out, out + 10, -9.0f);
        if (curve->translationCurve) curve->translationCurve->evaluate(a.time, out, a.t);
        if (curve->rotationCurve) curve->rotationCurve->evaluate(a.time, out + 3, a.r);
        if (curve->scaleCurve) curve->scaleCurve->evaluate(a.time, out + 7, a.s);
    };
    for (int round = 0; round < 2; ++round) {
        for (const char* bone : {"b", "r"}) {
            const Animation3D::Curve* curve = animation->getBoneCurveByName(bone);
            ASSERT_NE(curve, nullptr);
            int segments[3] = {-1, -1, -1};
            for (const Asked& a : asked) {
                float want[10];
                expected(curve, a, want);
                const Animation3D::Curve::Values& got = curve->evaluate(a.time, a.t, a.r, a.s, segments);
                const float* given[] = {got.translation, got.rotation, got.scale};
                const int counts[] = {3, 4, 3};
                const bool has[] = {curve->translationCurve != nullptr, curve->rotationCurve != nullptr,
                                    curve->scaleCurve != nullptr};
                for (int channel = 0, at = 0; channel < 3; at += counts[channel++]) {
                    if (!has[channel]) continue;
                    for (int c = 0; c < counts[channel]; ++c)
                        EXPECT_EQ(given[channel][c], want[at + c])
                            << bone << " round " << round << " time " << a.time << " channel " << channel;
                }
            }
        }
        // New keys at the same times: the kept values must not answer for them.
        for (auto& entry : data.rotationKeys)
            for (auto& key : entry.second) key.value = Quaternion(Vec3(0, 0, 1), 0.5f + key.time);
        for (auto& key : data.translationKeys["b"]) key.value = Vec3(5, key.time, 1);
        animation->init(data);
    }
    // A game's function is asked every time: its answers are never kept.
    Animation3D::Curve* curve = animation->getBoneCurveByName("r");
    int calls = 0;
    curve->rotationCurve->setEvaluateFunction([&calls](float, float* out) { out[0] = float(++calls); });
    int segments[3] = {-1, -1, -1};
    for (int again = 1; again <= 3; ++again) {
        EXPECT_EQ(curve->evaluate(0.3f, linear, Interpolation::USER_FUNCTION, linear, segments).rotation[0],
                  float(again));
    }
    EXPECT_EQ(calls, 3);
    animation->release();
}
