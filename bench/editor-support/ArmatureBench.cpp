// 200 armatures of 30 bones playing one looping movement, in the same run as two baselines:
// - ratio_to_flat_loop: the engine's per-frame update (movement player, tweens, bone tree, skin
//   placement, the quads' corners) against a flat loop that computes the same 6000 bone placements
//   and quad corners from the same keyframes, with no engine code (goal: within 2x);
// - ratio_to_raw_gl: the engine's drawing of a frame (visit, render, glFinish) against one raw
//   glDrawElements of 6000 pre-transformed quads with the same texture.
// Counter malloc_kept_heap: 1 when glibc was told to keep its heap, as the client does.
#include <benchmark/benchmark.h>

#include <GLES2/gl2.h>

#include <cmath>
#include <string>
#include <vector>

#include "bench/BaselineRatio.h"
#include "bench/BenchGL.h"
#include "bench/KeptHeap.h"
#include "bench/RawVertices.h"
#include "vexel/core/VXAutoreleasePool.h"
#include "vexel/core/VXDirector.h"
#include "vexel/editor-support/vexelstudio/VXArmature.h"
#include "vexel/editor-support/vexelstudio/VXArmatureAnimation.h"
#include "vexel/editor-support/vexelstudio/VXArmatureDataManager.h"
#include "vexel/editor-support/vexelstudio/VXBone.h"
#include "vexel/editor-support/vexelstudio/VXSkin.h"
#include "vexel/renderer/VXGLProgram.h"
#include "vexel/renderer/VXGLProgramState.h"
#include "vexel/renderer/VXGLStateCache.h"
#include "vexel/renderer/VXRenderer.h"
#include "vexel/renderer/VXTexture2D.h"
#include "vexel/scene/VXSpriteFrame.h"
#include "vexel/scene/VXSpriteFrameCache.h"

namespace {

using namespace vexelstudio;
constexpr int kSurface = 256;
constexpr int kArmatures = 200;
constexpr int kBones = 30;
constexpr int kChain = 6; // bones per chain: bone i hangs from bone i - 1 inside a chain
constexpr int kFrames = 30;

// The keyframes of bone i: a start and an end pose.
struct Pose {
    float x, y, skew, scale;
};
Pose startPose(int i) { return {float(i % kChain) * 4, float(i / kChain) * 3, 0.1f * float(i % 5), 1.0f}; }
Pose endPose(int i) { return {float(i % kChain) * 4 + 2, float(i / kChain) * 3 - 1, -0.1f * float(i % 7), 1.25f}; }

FrameData* frameOf(const Pose& pose, int frameIndex)
{
    FrameData* frame = FrameData::create();
    frame->frameIndex = frameIndex;
    frame->x = pose.x;
    frame->y = pose.y;
    frame->skewX = pose.skew;
    frame->skewY = -pose.skew;
    frame->scaleX = frame->scaleY = pose.scale;
    return frame;
}

// Registers the armature "runner" and its movement "run", and a 2 x 2 white frame "cell.png".
vexel::Texture2D* registerRunner()
{
    auto* texture = new vexel::Texture2D;
    const uint8_t white[16] = {255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255};
    texture->initWithData(white, sizeof(white), vexel::Texture2D::PixelFormat::RGBA8888, 2, 2, vexel::Size(2, 2));
    vexel::SpriteFrameCache::getInstance()->addSpriteFrame(
        vexel::SpriteFrame::createWithTexture(texture, vexel::Rect(0, 0, 2, 2)), "cell.png");

    ArmatureData* armature = ArmatureData::create();
    armature->name = "runner";
    armature->dataVersion = 0.35f;
    AnimationData* animation = AnimationData::create();
    animation->name = "runner";
    MovementData* run = MovementData::create();
    run->name = "run";
    run->duration = kFrames;
    for (int i = 0; i < kBones; ++i) {
        BoneData* bone = BoneData::create();
        bone->name = "b" + std::to_string(i);
        if (i % kChain) bone->parentName = "b" + std::to_string(i - 1);
        SpriteDisplayData* display = SpriteDisplayData::create();
        display->displayName = "cell.png";
        bone->addDisplayData(display);
        armature->addBoneData(bone);
        MovementBoneData* track = MovementBoneData::create();
        track->name = bone->name;
        track->addFrameData(frameOf(startPose(i), 0));
        track->addFrameData(frameOf(endPose(i), kFrames - 1));
        run->addMovementBoneData(track);
    }
    animation->addMovement(run);
    ArmatureDataManager::getInstance()->addArmatureData("runner", armature);
    ArmatureDataManager::getInstance()->addAnimationData("runner", animation);
    return texture;
}

std::vector<Armature*> makeRunners()
{
    std::vector<Armature*> runners;
    for (int a = 0; a < kArmatures; ++a) {
        Armature* armature = Armature::create("runner");
        armature->retain();
        armature->setPosition(float((a * 37) % (kSurface - 40)), float((a * 53) % (kSurface - 40)));
        armature->getAnimation()->play("run");
        // Spread over the movement, as a crowd would be.
        armature->getAnimation()->gotoAndPlay(a % kFrames);
        runners.push_back(armature);
    }
    return runners;
}

void release(std::vector<Armature*>& runners)
{
    for (Armature* armature : runners) armature->release();
    runners.clear();
    ArmatureDataManager::destroyInstance();
    vexel::PoolManager::getInstance()->getCurrentPool()->clear();
}

// The flat loop: the same bone placements from the same keyframes and the same four corners of
// each bone's 2 x 2 cell, in plain arrays and its own arithmetic, without objects, events or
// displays. A bone's world pose is its parent's pose with its own position carried through the
// parent's axes, skews added and scales multiplied, as the armature's bone tree composes them.
struct FlatCrowd {
    struct WorldPose {
        float x, y, skew, scale, a, b, c, d;
    };
    struct Corners {
        float xy[8];
    };
    std::vector<float> time = std::vector<float>(kArmatures);
    std::vector<WorldPose> poses = std::vector<WorldPose>(size_t(kArmatures) * kBones);
    std::vector<Corners> corners = std::vector<Corners>(size_t(kArmatures) * kBones);
    std::vector<Pose> starts, ends;

    FlatCrowd()
    {
        for (int a = 0; a < kArmatures; ++a) time[a] = float(a % kFrames);
        for (int i = 0; i < kBones; ++i) {
            starts.push_back(startPose(i));
            ends.push_back(endPose(i));
        }
    }

    void step()
    {
        for (int a = 0; a < kArmatures; ++a) {
            time[a] = std::fmod(time[a] + 1, float(kFrames));
            const float t = time[a] / kFrames;
            WorldPose* bones = &poses[size_t(a) * kBones];
            Corners* out = &corners[size_t(a) * kBones];
            for (int i = 0; i < kBones; ++i) {
                const Pose& s = starts[size_t(i)];
                const Pose& e = ends[size_t(i)];
                WorldPose w{s.x + (e.x - s.x) * t, s.y + (e.y - s.y) * t, s.skew + (e.skew - s.skew) * t,
                            s.scale + (e.scale - s.scale) * t, 0, 0, 0, 0};
                if (i % kChain) {
                    const WorldPose& p = bones[i - 1];
                    const float x = w.x, y = w.y;
                    w.x = x * p.a + y * p.c + p.x;
                    w.y = x * p.b + y * p.d + p.y;
                    w.skew += p.skew;
                    w.scale *= p.scale;
                }
                // skewY is -skewX throughout: a rotation, one sine and cosine.
                const float sine = std::sin(w.skew), cosine = std::cos(w.skew);
                w.a = w.scale * cosine;
                w.b = -w.scale * sine;
                w.c = w.scale * sine;
                w.d = w.scale * cosine;
                bones[i] = w;
                // The cell's corners about its centre (anchor in the middle).
                float* xy = out[i].xy;
                const float cx[4] = {-1, 1, -1, 1}, cy[4] = {-1, -1, 1, 1};
                for (int k = 0; k < 4; ++k) {
                    xy[2 * k] = w.x + w.a * cx[k] + w.c * cy[k];
                    xy[2 * k + 1] = w.y + w.b * cx[k] + w.d * cy[k];
                }
            }
        }
    }
};

// Each armature's skins, in drawing order, whose quads the update's poses place.
std::vector<std::vector<Skin*>> skinsOf(const std::vector<Armature*>& runners)
{
    std::vector<std::vector<Skin*>> skins;
    for (Armature* armature : runners) {
        skins.emplace_back();
        for (vexel::Node* child : armature->getChildren()) {
            auto* bone = dynamic_cast<Bone*>(child);
            if (!bone || bone->getDisplayRenderNodeType() != VX_DISPLAY_SPRITE) continue;
            if (vexel::Node* skin = bone->getDisplayRenderNode()) skins.back().push_back(static_cast<Skin*>(skin));
        }
    }
    return skins;
}

void BM_ArmatureUpdateAgainstFlatLoop(benchmark::State& state)
{
    const bool heapKept = vexel_bench::keepHeap();
    vexel_bench::BenchGL<kSurface> gl;
    if (!gl.ready()) {
        state.SkipWithError("no GL context");
        return;
    }
    vexel::Texture2D* texture = registerRunner();
    std::vector<Armature*> runners = makeRunners();
    const std::vector<std::vector<Skin*>> skins = skinsOf(runners);
    FlatCrowd flat;
    vexel_bench::runAgainstBaselineAs(
        state, "ratio_to_flat_loop",
        [&] {
            for (size_t a = 0; a < runners.size(); ++a) {
                runners[a]->update(1.0f / 60);
                for (Skin* skin : skins[a]) skin->updateTransform();
            }
        },
        [&] {
            flat.step();
            benchmark::DoNotOptimize(flat.corners.data());
        },
        kArmatures * kBones, [] {});
    state.counters["malloc_kept_heap"] = heapKept ? 1 : 0;
    release(runners);
    texture->release();
}
BENCHMARK(BM_ArmatureUpdateAgainstFlatLoop)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_ArmatureFrameAgainstRawGL(benchmark::State& state)
{
    const bool heapKept = vexel_bench::keepHeap();
    vexel_bench::BenchGL<kSurface> gl;
    if (!gl.ready()) {
        state.SkipWithError("no GL context");
        return;
    }
    vexel::Texture2D* texture = registerRunner();
    std::vector<Armature*> runners = makeRunners();
    vexel::Renderer* renderer = vexel::Director::getInstance()->getRenderer();
    renderer->initGLView();
    // The world: 2 units are one pixel of the surface, as the director's projection would make it.
    vexel::Mat4 toClip;
    vexel::Mat4::createOrthographicOffCenter(0, kSurface, 0, kSurface, -1024, 1024, &toClip);
    vexel::Director::getInstance()->loadMatrix(vexel::MATRIX_STACK_TYPE::MATRIX_STACK_PROJECTION, toClip);

    // The raw baseline: as many quads, already in clip space, in one buffer and one draw.
    const int quads = kArmatures * kBones;
    std::vector<vexel::V3F_C4B_T2F_Quad> world(static_cast<size_t>(quads));
    const vexel::Color4B white(255, 255, 255, 255);
    for (int k = 0; k < quads; ++k) {
        const float x = -1 + float((k * 37) % (kSurface - 2)) * 2 / kSurface, y = -1 + float((k * 53) % (kSurface - 2)) * 2 / kSurface;
        const float size = 2.0f * 2 / kSurface;
        world[size_t(k)].tl = {{x, y + size, 0}, white, {0, 0}};
        world[size_t(k)].bl = {{x, y, 0}, white, {0, 1}};
        world[size_t(k)].tr = {{x + size, y + size, 0}, white, {1, 0}};
        world[size_t(k)].br = {{x + size, y, 0}, white, {1, 1}};
    }
    vexel_bench::RawQuadDraw raw(kSurface, kSurface);
    const std::vector<vexel_bench::RawVertex> rawVertices = vexel_bench::rawVerticesFromClip(world, kSurface, kSurface);
    auto rawFrame = [&] { raw.draw(rawVertices, texture->getName()); };

    vexel_bench::runAgainstBaselineAs(
        state, "ratio_to_raw_gl",
        [&] {
            glClear(GL_COLOR_BUFFER_BIT);
            renderer->clearDrawStatistics();
            for (Armature* armature : runners) armature->visit(renderer, vexel::Mat4::IDENTITY, vexel::FLAGS_TRANSFORM_DIRTY);
            renderer->render();
            glFinish();
        },
        rawFrame, quads,
        [&] {
            for (Armature* armature : runners) armature->update(1.0f / 60);
        });
    state.counters["draw_calls"] = double(renderer->getDrawCallCount());
    state.counters["malloc_kept_heap"] = heapKept ? 1 : 0;
    release(runners);
    texture->release();
}
BENCHMARK(BM_ArmatureFrameAgainstRawGL)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace
