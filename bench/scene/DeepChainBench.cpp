// A chain of nodes, each the child of the one before, built, entered under a running node, visited,
// left and let go of: the work is linear in the chain's depth. Each iteration runs a chain of the
// benchmark's depth, one a tenth as deep, and the baseline, alternately. Counters:
// ratio_to_tenth_deep = the chain's time / the tenth-deep chain's time (about 10 when the walks are
// linear, 100 when they are quadratic); ratio_to_baseline = the chain's time / the baseline's, a
// plain program making, entering, placing and freeing a chain of records of its own.
// Counter malloc_kept_heap: 1 when glibc was told to keep its heap.
#include <benchmark/benchmark.h>

#include <chrono>
#include <vector>

#include "bench/KeptHeap.h"
#include "vexel/core/VXAutoreleasePool.h"
#include "vexel/core/VXDirector.h"
#include "vexel/math/VXMat4.h"
#include "vexel/scene/VXNode.h"

namespace {

using Clock = std::chrono::steady_clock;

// Builds a chain of `depth` nodes below the running root (parent first: each new node goes under the
// last, entered at once), visits the root, then takes the chain off and lets go of it.
void runChain(vexel::Node* root, int depth)
{
    vexel::Node* top = vexel::Node::create();
    top->retain();
    root->addChild(top);
    vexel::Node* last = top;
    for (int i = 1; i < depth; ++i) {
        vexel::Node* node = vexel::Node::create();
        node->setPosition(1.0f, 1.0f);
        last->addChild(node);
        last = node;
    }
    root->visit(nullptr, vexel::Mat4::IDENTITY, vexel::FLAGS_TRANSFORM_DIRTY);
    root->removeChild(top);
    top->release();
    vexel::PoolManager::getInstance()->getCurrentPool()->clear();
}

// The least program that does the same: a record per level with its parent, a running flag and a
// matrix, made, entered, placed under its parent and freed, one level after another.
struct Record {
    Record* parent = nullptr;
    Record* child = nullptr;
    bool running = false;
    vexel::Mat4 local;
    vexel::Mat4 world;
};

void runBaseline(int depth)
{
    std::vector<Record*> chain;
    chain.reserve(static_cast<size_t>(depth));
    for (int i = 0; i < depth; ++i) {
        auto* record = new Record();
        vexel::Mat4::createTranslation(1.0f, 1.0f, 0.0f, &record->local);
        if (!chain.empty()) {
            record->parent = chain.back();
            chain.back()->child = record;
        }
        record->running = true;
        chain.push_back(record);
    }
    for (Record* record = chain.front(); record; record = record->child) {
        record->world = record->parent ? record->parent->world * record->local : record->local;
    }
    benchmark::DoNotOptimize(chain.back()->world.m[12]);
    for (Record* record : chain) record->running = false;
    for (Record* record : chain) delete record;
}

void DeepChainBuildEnterDrawRelease(benchmark::State& state)
{
    const bool heapKept = vexel_bench::keepHeap();
    const int depth = static_cast<int>(state.range(0));
    vexel::Director::getInstance();
    vexel::Node* root = vexel::Node::create();
    root->retain();
    root->onEnter();
    double chainSeconds = 0, tenthSeconds = 0, baselineSeconds = 0;
    for (auto _ : state) {
        auto t0 = Clock::now();
        runBaseline(depth);
        auto t1 = Clock::now();
        runChain(root, depth / 10);
        auto t2 = Clock::now();
        runChain(root, depth);
        auto t3 = Clock::now();
        baselineSeconds += std::chrono::duration<double>(t1 - t0).count();
        tenthSeconds += std::chrono::duration<double>(t2 - t1).count();
        const double chain = std::chrono::duration<double>(t3 - t2).count();
        chainSeconds += chain;
        state.SetIterationTime(chain);
    }
    state.counters["ratio_to_tenth_deep"] = tenthSeconds > 0 ? chainSeconds / tenthSeconds : 0;
    state.counters["ratio_to_baseline"] = baselineSeconds > 0 ? chainSeconds / baselineSeconds : 0;
    state.counters["malloc_kept_heap"] = heapKept ? 1 : 0;
    state.SetItemsProcessed(state.iterations() * depth);
    root->onExit();
    root->release();
}
BENCHMARK(DeepChainBuildEnterDrawRelease)->Arg(1000)->Arg(10000)->UseManualTime()->Unit(benchmark::kMillisecond);

// A node that cascades its colour and opacity takes `count` children one by one, each a chain of two
// that cascades too, and lets them go: only the new child takes the node's colour and opacity, so
// the work is linear in the children. Counter ratio_to_tenth as above (10 when linear, 100 when
// each child passed them to every child again).
double runCascadingNode(int count)
{
    const auto t0 = Clock::now();
    vexel::Node* node = vexel::Node::create();
    node->retain();
    node->setCascadeColorEnabled(true);
    node->setCascadeOpacityEnabled(true);
    node->setOpacity(200);
    for (int i = 0; i < count; ++i) {
        vexel::Node* child = vexel::Node::create();
        child->setCascadeOpacityEnabled(true);
        child->addChild(vexel::Node::create());
        node->addChild(child);
    }
    node->release();
    vexel::PoolManager::getInstance()->getCurrentPool()->clear();
    return std::chrono::duration<double>(Clock::now() - t0).count();
}

void CascadingNodeTakesManyChildren(benchmark::State& state)
{
    const int count = static_cast<int>(state.range(0));
    vexel::Director::getInstance();
    double allSeconds = 0, tenthSeconds = 0;
    for (auto _ : state) {
        tenthSeconds += runCascadingNode(count / 10);
        const double all = runCascadingNode(count);
        allSeconds += all;
        state.SetIterationTime(all);
    }
    state.counters["ratio_to_tenth"] = tenthSeconds > 0 ? allSeconds / tenthSeconds : 0;
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(CascadingNodeTakesManyChildren)->Arg(1600)->Arg(16000)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace
