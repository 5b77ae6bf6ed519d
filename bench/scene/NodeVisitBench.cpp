// Visiting a tree of 10k nodes against a plain loop multiplying the same matrices, moving its nodes
// without a visit against the same loop, and scene-graph event dispatch after a Z order change
// against a plain loop calling the same callbacks, each measured in the same run as its baseline.
// Each benchmark reports ratio_to_baseline = engine time / baseline time; the moving tree also
// reports ratio_to_rebuilding_loop, against a plain loop that builds each local matrix from the
// node's values as well. Counter malloc_kept_heap: 1 when glibc was told to keep its heap.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "bench/BaselineRatio.h"
#include "bench/KeptHeap.h"
#include "hostkit/foundation/RunLoop.h"
#include "vexel/core/VXAutoreleasePool.h"
#include "vexel/core/VXDirector.h"
#include "vexel/core/VXEventDispatcher.h"
#include "vexel/core/VXEventKeyboard.h"
#include "vexel/core/VXEventListenerKeyboard.h"
#include "vexel/math/VXMathBase.h"
#include "vexel/scene/VXNode.h"
#include "vexel/scene/VXScene.h"

namespace {

constexpr int kGroups = 100;
constexpr int kPerGroup = 99; // 100 groups of 1 + 99 nodes: 10k nodes under the root

// A root with 100 group nodes of 99 children each, placed, rotated and scaled.
struct Tree {
    vexel::Node* root = nullptr;
    std::vector<vexel::Node*> nodes;

    Tree()
    {
        root = vexel::Node::create();
        root->retain();
        for (int g = 0; g < kGroups; ++g) {
            vexel::Node* group = vexel::Node::create();
            place(group, g);
            root->addChild(group, g % 3 - 1);
            nodes.push_back(group);
            for (int c = 0; c < kPerGroup; ++c) {
                vexel::Node* child = vexel::Node::create();
                place(child, c);
                child->setContentSize(vexel::Size(10, 10));
                child->setAnchorPoint(vexel::Vec2(0.5f, 0.5f));
                group->addChild(child, c % 5 - 2);
                nodes.push_back(child);
            }
        }
        vexel::PoolManager::getInstance()->getCurrentPool()->clear();
        root->visit(nullptr, vexel::Mat4::IDENTITY, 0);
    }
    ~Tree() { root->release(); }

    static void place(vexel::Node* node, int i)
    {
        node->setPosition(static_cast<float>(i % 17), static_cast<float>(i % 13));
        node->setRotation(static_cast<float>(i % 360));
        node->setScale(1.0f + static_cast<float>(i % 3) * 0.1f);
    }
};

// The baseline: the same number of matrix products a full visit makes, over a copy of each node's
// matrices, with a parent-to-child dependency so the work cannot be skipped.
struct PlainMatrices {
    std::vector<vexel::Mat4> local;
    std::vector<vexel::Mat4> world;
    explicit PlainMatrices(const Tree& tree)
    {
        for (vexel::Node* node : tree.nodes) local.push_back(node->getNodeToParentTransform());
        world.resize(local.size());
    }
    void run()
    {
        size_t i = 0;
        for (int g = 0; g < kGroups; ++g) {
            world[i] = local[i];
            const vexel::Mat4& parent = world[i];
            ++i;
            for (int c = 0; c < kPerGroup; ++c, ++i) world[i] = parent * local[i];
        }
        benchmark::DoNotOptimize(world.data());
    }
};

// What a plain program does each frame for the same tree: it keeps position, rotation, scale and
// anchor in flat arrays, builds each local matrix from them (the sine and cosine of every rotation,
// every frame: it caches nothing) and multiplies as PlainMatrices does.
struct RebuildingLoop {
    std::vector<float> x, y, rotation, scaleX, scaleY, scaleZ, anchorX, anchorY; // anchor in points
    std::vector<vexel::Mat4> world;
    explicit RebuildingLoop(const Tree& tree)
    {
        for (vexel::Node* node : tree.nodes) {
            x.push_back(node->getPositionX());
            y.push_back(node->getPositionY());
            rotation.push_back(node->getRotation());
            scaleX.push_back(node->getScaleX());
            scaleY.push_back(node->getScaleY());
            scaleZ.push_back(node->getScaleZ());
            anchorX.push_back(node->getAnchorPointInPoints().x);
            anchorY.push_back(node->getAnchorPointInPoints().y);
        }
        world.resize(x.size());
    }
    // Rotation is clockwise on screen; the anchor lands on the position.
    vexel::Mat4 localOf(size_t i) const
    {
        const float radians = -vexel::MATH_DEG_TO_RAD(rotation[i]);
        const float c = std::cos(radians), s = std::sin(radians);
        const float m0 = c * scaleX[i], m1 = s * scaleX[i], m4 = -s * scaleY[i], m5 = c * scaleY[i];
        return vexel::Mat4(m0, m1, 0, 0, m4, m5, 0, 0, 0, 0, scaleZ[i], 0, x[i] - (m0 * anchorX[i] + m4 * anchorY[i]),
                           y[i] - (m1 * anchorX[i] + m5 * anchorY[i]), 0, 1);
    }
    void run(float offset)
    {
        for (float& value : x) value = offset;
        size_t i = 0;
        for (int g = 0; g < kGroups; ++g) {
            world[i] = localOf(i);
            const vexel::Mat4& parent = world[i];
            ++i;
            for (int c = 0; c < kPerGroup; ++c, ++i) world[i] = parent * localOf(i);
        }
        benchmark::DoNotOptimize(world.data());
    }
    // Whether the loop's matrices are the model views the visit made, to rounding.
    bool matches(const Tree& tree) const
    {
        for (size_t i = 0; i < world.size(); ++i) {
            const vexel::Mat4& visited = tree.nodes[i]->getModelViewMatrix();
            for (int k = 0; k < 16; ++k) {
                if (std::fabs(visited.m[k] - world[i].m[k]) > 1e-3f) return false;
            }
        }
        return true;
    }
};

void VisitStaticTree(benchmark::State& state)
{
    const bool heapKept = vexel_bench::keepHeap();
    vexel::Director::getInstance();
    Tree tree;
    PlainMatrices plain(tree);
    vexel_bench::runAgainstBaseline(
        state, [&] { tree.root->visit(nullptr, vexel::Mat4::IDENTITY, 0); }, [&] { plain.run(); },
        static_cast<int64_t>(tree.nodes.size()));
    state.counters["malloc_kept_heap"] = heapKept ? 1 : 0;
}
BENCHMARK(VisitStaticTree)->UseManualTime();

// Every node moves every frame: each visit rebuilds every node-to-parent and model-view matrix.
// The baseline multiplies the same matrices; it does not rebuild them from the properties. The
// rebuilding loop does, from flat arrays of the same values.
void VisitMovingTree(benchmark::State& state)
{
    const bool heapKept = vexel_bench::keepHeap();
    vexel::Director::getInstance();
    Tree tree;
    PlainMatrices plain(tree);
    RebuildingLoop rebuilding(tree);
    float offset = 0;
    auto moveAndVisit = [&] {
        offset += 0.5f;
        for (vexel::Node* node : tree.nodes) node->setPositionX(offset);
        tree.root->visit(nullptr, vexel::Mat4::IDENTITY, 0);
    };
    moveAndVisit();
    rebuilding.run(offset);
    if (!rebuilding.matches(tree)) {
        state.SkipWithError("the rebuilding loop's matrices differ from the visit's");
        return;
    }
    vexel_bench::runAgainstBaselines(
        state, moveAndVisit, [&] { plain.run(); }, "ratio_to_rebuilding_loop", [&] { rebuilding.run(offset + 0.5f); },
        static_cast<int64_t>(tree.nodes.size()));
    state.counters["malloc_kept_heap"] = heapKept ? 1 : 0;
}
BENCHMARK(VisitMovingTree)->UseManualTime();

// The moves alone of VisitMovingTree (every node's setPositionX, no visit), against the same
// baseline: the share of the moving tree's ratio that its script-free setter loop takes.
void MoveTreeNodes(benchmark::State& state)
{
    const bool heapKept = vexel_bench::keepHeap();
    vexel::Director::getInstance();
    Tree tree;
    PlainMatrices plain(tree);
    float offset = 0;
    vexel_bench::runAgainstBaseline(
        state,
        [&] {
            offset += 0.5f;
            for (vexel::Node* node : tree.nodes) node->setPositionX(offset);
        },
        [&] { plain.run(); }, static_cast<int64_t>(tree.nodes.size()));
    state.counters["malloc_kept_heap"] = heapKept ? 1 : 0;
}
BENCHMARK(MoveTreeNodes)->UseManualTime();

constexpr int kListeners = 1000;

// A keyboard event to 1k scene-graph listeners in a running scene of 1k nodes, after one node's Z
// order changed (so the dispatch re-ranks the scene), against a loop calling the same callbacks.
void DispatchToSceneGraphListenersAfterZChange(benchmark::State& state)
{
    hostkit::RunLoop::main().setManualMode(true);
    vexel::Director* director = vexel::Director::getInstance();
    vexel::EventDispatcher* dispatcher = director->getEventDispatcher();
    dispatcher->setEnabled(true);
    vexel::Scene* scene = vexel::Scene::create();
    director->runWithScene(scene);
    director->mainLoop();

    int sink = 0;
    auto onKey = [&sink](vexel::EventKeyboard::KeyCode code, vexel::Event*) { sink += static_cast<int>(code) + 1; };
    std::vector<vexel::EventListenerKeyboard::KeyCallback> plain;
    std::vector<vexel::Node*> nodes;
    for (int i = 0; i < kListeners; ++i) {
        vexel::Node* node = vexel::Node::create();
        (i % 10 == 0 ? static_cast<vexel::Node*>(scene) : nodes[static_cast<size_t>(i / 10 * 10)])->addChild(node, i % 7 - 3);
        nodes.push_back(node);
        auto* listener = vexel::EventListenerKeyboard::create();
        listener->onKeyPressed = onKey;
        dispatcher->addEventListenerWithSceneGraphPriority(listener, node);
        plain.emplace_back(onKey);
    }
    vexel::PoolManager::getInstance()->getCurrentPool()->clear();
    vexel::EventKeyboard event(vexel::EventKeyboard::KeyCode::KEY_NONE, true);
    dispatcher->dispatchEvent(&event);

    int z = 0;
    vexel_bench::runAgainstBaseline(
        state,
        [&] {
            nodes[static_cast<size_t>(z % kListeners)]->setLocalZOrder(z % 5 + 10);
            ++z;
            dispatcher->dispatchEvent(&event);
            benchmark::DoNotOptimize(sink);
        },
        [&] {
            for (auto& f : plain) f(event.getKeyCode(), &event);
            benchmark::DoNotOptimize(sink);
        },
        kListeners);
    director->end();
    director->mainLoop();
    vexel::PoolManager::getInstance()->getCurrentPool()->clear();
}
BENCHMARK(DispatchToSceneGraphListenersAfterZChange)->UseManualTime();

} // namespace
