// A chain of layouts, each the only layout child of the one before, as a script can nest them: the
// first frame (the chain entered under the running scene, every layout laid out, clipped by its
// scissor box and drawn by a real director) and a focus move out of the innermost layout and back
// are linear in the chain's depth. Each iteration runs a chain of the benchmark's depth and one
// a tenth as deep. Counter ratio_to_tenth_deep = the chain's time / the tenth-deep chain's time
// (about 10 when the walks are linear, 100 when they are quadratic).
#include <benchmark/benchmark.h>

#include <chrono>

#include "bench/DirectorStage.h"
#include "vexel/core/VXAutoreleasePool.h"
#include "vexel/core/VXDirector.h"
#include "vexel/math/VXMat4.h"
#include "vexel/scene/VXScene.h"
#include "vexel/ui/VXLayout.h"

namespace {

using Clock = std::chrono::steady_clock;
using vexel::ui::Layout;
using vexel::ui::VBox;
using vexel::ui::Widget;

struct Chain {
    VBox* top = nullptr;
    Widget* outer = nullptr; // above the chain, in the top layout
    Widget* inner = nullptr; // in the innermost layout

    explicit Chain(int depth, bool clipping = false)
    {
        top = VBox::create(vexel::Size(200, 200));
        top->retain();
        outer = Widget::create();
        outer->setContentSize(vexel::Size(20, 20));
        top->addChild(outer);
        Layout* last = top;
        for (int i = 1; i < depth; ++i) {
            VBox* box = VBox::create(vexel::Size(200, 100));
            if (clipping) {
                box->setClippingType(Layout::ClippingType::SCISSOR);
                box->setClippingEnabled(true);
            }
            last->addChild(box);
            last = box;
        }
        inner = Widget::create();
        inner->setContentSize(vexel::Size(20, 20));
        last->addChild(inner);
        vexel::PoolManager::getInstance()->getCurrentPool()->clear();
    }
    ~Chain() { top->release(); }

    void firstFrame() { top->visit(nullptr, vexel::Mat4::IDENTITY, vexel::FLAGS_TRANSFORM_DIRTY); }

    // Focus on the innermost widget, up to the widget above the chain, and down again.
    void focusUpAndBack()
    {
        inner->setFocused(true);
        Widget* up = inner->findNextFocusedWidget(Widget::FocusDirection::UP, inner);
        if (up) {
            Widget* down = up->findNextFocusedWidget(Widget::FocusDirection::DOWN, up);
            benchmark::DoNotOptimize(down);
        }
        benchmark::DoNotOptimize(up);
    }
};

// `secondsFor(levels)` answers the measured time of one chain of that depth.
template <typename SecondsFor>
void runAgainstTenth(benchmark::State& state, SecondsFor secondsFor)
{
    const int depth = static_cast<int>(state.range(0));
    double allSeconds = 0, tenthSeconds = 0;
    for (auto _ : state) {
        tenthSeconds += secondsFor(depth / 10);
        const double seconds = secondsFor(depth);
        allSeconds += seconds;
        state.SetIterationTime(seconds);
    }
    state.counters["ratio_to_tenth_deep"] = tenthSeconds > 0 ? allSeconds / tenthSeconds : 0;
    state.SetItemsProcessed(state.iterations() * depth);
}

double secondsSince(Clock::time_point start)
{
    return std::chrono::duration<double>(Clock::now() - start).count();
}

void DeepLayoutChainFirstFrame(benchmark::State& state)
{
    vexel_bench::DirectorStage stage(256, 256);
    if (!stage.ready()) {
        state.SkipWithError("no GL context");
        return;
    }
    vexel::Scene* scene = vexel::Scene::create();
    stage.director->runWithScene(scene);
    stage.frame();
    runAgainstTenth(state, [&](int levels) {
        Chain chain(levels, true);
        const auto start = Clock::now();
        scene->addChild(chain.top);
        stage.frame();
        const double seconds = secondsSince(start);
        scene->removeChild(chain.top);
        return seconds;
    });
}
BENCHMARK(DeepLayoutChainFirstFrame)->Arg(2000)->Arg(16000)->UseManualTime()->Unit(benchmark::kMillisecond);

// The chain's layouts are laid out first, outside the measurement.
void DeepLayoutChainFocusUpAndBack(benchmark::State& state)
{
    vexel::Director::getInstance();
    runAgainstTenth(state, [](int levels) {
        Chain chain(levels);
        chain.firstFrame();
        const auto start = Clock::now();
        chain.focusUpAndBack();
        return secondsSince(start);
    });
}
BENCHMARK(DeepLayoutChainFocusUpAndBack)->Arg(2000)->Arg(16000)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace
