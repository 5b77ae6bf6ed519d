// Trees that data can make deep, ten times the size against one tenth in the same run: the counter
// ratio_to_tenth is the larger's time over the smaller's (goal: about 10, where work per level that
// walks the levels above or below it would make it about 100).
// - BoneNodeChain: a chain of bone nodes built from the tip up, taken in by a skeleton, drawn once
//   and released (10,000 against 1,000 bones);
// - SkeletonNodeChain: a chain of skeleton nodes, each added to the one above, drawn twice (the
//   first frame collects each skeleton's bones, the second reuses them) and released (6,000 against
//   600 skeletons);
// - ArmatureChain: an armature of chained bone records built, updated once and released (8,000
//   against 800 bones);
// - LongSequence: a sequence of steps made from a list, run to its end in 64 frames and released
//   (100,000 against 10,000 steps; pairing them up makes the run n log n).
#include <benchmark/benchmark.h>

#include <string>

#include "bench/BaselineRatio.h"
#include "bench/BenchGL.h"
#include "vexel/actions/VXActionInterval.h"
#include "vexel/actions/VXActionManager.h"
#include "vexel/core/VXAutoreleasePool.h"
#include "vexel/core/VXDirector.h"
#include "vexel/editor-support/vexelstudio/VXArmature.h"
#include "vexel/editor-support/vexelstudio/VXArmatureDataManager.h"
#include "vexel/editor-support/vexelstudio/VXArmatureDatas.h"
#include "vexel/editor-support/vexelstudio/VXBoneNode.h"
#include "vexel/editor-support/vexelstudio/VXSkeletonNode.h"
#include "vexel/renderer/VXRenderer.h"
#include "vexel/scene/VXNode.h"

namespace {

using vexelstudio::timeline::BoneNode;
using vexelstudio::timeline::SkeletonNode;

void drain() { vexel::PoolManager::getInstance()->getCurrentPool()->clear(); }

void boneNodeChain(int count)
{
    BoneNode* top = BoneNode::create();
    for (int i = 1; i < count; ++i) {
        BoneNode* next = BoneNode::create();
        next->addChild(top);
        top = next;
    }
    SkeletonNode* skeleton = SkeletonNode::create();
    skeleton->addChild(top);
    skeleton->visit(vexel::Director::getInstance()->getRenderer(), vexel::Mat4::IDENTITY, 0);
    vexel::Director::getInstance()->getRenderer()->clean();
    drain();
}

void skeletonNodeChain(int count)
{
    SkeletonNode* top = SkeletonNode::create();
    top->retain();
    SkeletonNode* last = top;
    for (int i = 1; i < count; ++i) {
        SkeletonNode* next = SkeletonNode::create();
        last->addChild(next);
        last = next;
    }
    vexel::Renderer* renderer = vexel::Director::getInstance()->getRenderer();
    for (int frame = 0; frame < 2; ++frame) {
        top->visit(renderer, vexel::Mat4::IDENTITY, 0);
        renderer->clean();
    }
    top->release();
    drain();
}

void registerChain(const std::string& name, int count)
{
    vexelstudio::ArmatureData* data = vexelstudio::ArmatureData::create();
    data->name = name;
    data->dataVersion = 0.35f;
    for (int i = 0; i < count; ++i) {
        vexelstudio::BoneData* bone = vexelstudio::BoneData::create();
        bone->name = "b" + std::to_string(i);
        if (i) bone->parentName = "b" + std::to_string(i - 1);
        data->addBoneData(bone);
    }
    vexelstudio::ArmatureDataManager::getInstance()->addArmatureData(name, data);
}

void armatureChain(const std::string& name)
{
    vexelstudio::Armature* armature = vexelstudio::Armature::create(name);
    armature->update(1.0f / 60);
    drain();
}

void longSequence(int count)
{
    vexel::Vector<vexel::FiniteTimeAction*> steps;
    steps.reserve(count);
    for (int i = 0; i < count; ++i) steps.pushBack(vexel::DelayTime::create(1.0f));
    vexel::Node* node = vexel::Node::create();
    auto* manager = new vexel::ActionManager();
    node->setActionManager(manager);
    manager->addAction(vexel::Sequence::create(steps), node, false);
    steps.clear();
    for (int frame = 0; frame < 64; ++frame) manager->update(float(count) / 63);
    node->setActionManager(nullptr);
    manager->release();
    drain();
}

void BoneNodeChain(benchmark::State& state)
{
    vexel_bench::BenchGL<64> gl;
    if (!gl.ready()) {
        state.SkipWithError("no GL context");
        return;
    }
    vexel_bench::runAgainstBaselineAs(
        state, "ratio_to_tenth", [] { boneNodeChain(10000); }, [] { boneNodeChain(1000); }, 10000, [] {});
}

void SkeletonNodeChain(benchmark::State& state)
{
    vexel_bench::BenchGL<64> gl;
    if (!gl.ready()) {
        state.SkipWithError("no GL context");
        return;
    }
    vexel_bench::runAgainstBaselineAs(
        state, "ratio_to_tenth", [] { skeletonNodeChain(6000); }, [] { skeletonNodeChain(600); }, 6000, [] {});
}

void ArmatureChain(benchmark::State& state)
{
    vexel_bench::BenchGL<64> gl;
    if (!gl.ready()) {
        state.SkipWithError("no GL context");
        return;
    }
    registerChain("long", 8000);
    registerChain("short", 800);
    vexel_bench::runAgainstBaselineAs(
        state, "ratio_to_tenth", [] { armatureChain("long"); }, [] { armatureChain("short"); }, 8000, [] {});
    vexelstudio::ArmatureDataManager::destroyInstance();
}

void LongSequence(benchmark::State& state)
{
    vexel_bench::runAgainstBaselineAs(
        state, "ratio_to_tenth", [] { longSequence(100000); }, [] { longSequence(10000); }, 100000, [] {});
}

} // namespace

BENCHMARK(BoneNodeChain)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(SkeletonNodeChain)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(ArmatureChain)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(LongSequence)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
