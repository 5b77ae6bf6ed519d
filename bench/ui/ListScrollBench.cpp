// A list of 1,000 items scrolled frame by frame against the same ten visible items drawn without
// the list, in one real director drawing headless. Engine and baseline frames alternate, 300 of
// each; ratio_to_baseline = list frame time / plain frame time.
#include <benchmark/benchmark.h>

#include <chrono>
#include <vector>

#include <GLES2/gl2.h>

#include "bench/BaselineRatio.h"
#include "hostkit/foundation/RunLoop.h"
#include "tests/support/OffscreenSurface.h"
#include "vexel/core/VXAutoreleasePool.h"
#include "vexel/core/VXDirector.h"
#include "vexel/platform/VXGLView.h"
#include "vexel/scene/VXLayer.h"
#include "vexel/scene/VXScene.h"
#include "vexel/ui/VXLayout.h"
#include "vexel/ui/VXListView.h"

namespace {

constexpr int kSurface = 256;
constexpr int kItems = 1000;
constexpr float kItemHeight = 20;
constexpr int kFrames = 300;

struct BenchView : vexel::GLView {
    void end() override { release(); }
    bool isOpenGLReady() override { return true; }
    void swapBuffers() override {}
    void setIMEKeyboardState(bool) override {}
};

vexel::ui::Layout* item(int i)
{
    vexel::ui::Layout* layout = vexel::ui::Layout::create();
    layout->setContentSize(vexel::Size(200, kItemHeight - 2));
    layout->setBackGroundColorType(vexel::ui::Layout::BackGroundColorType::SOLID);
    layout->setBackGroundColor(vexel::Color3B(uint8_t(i * 37), uint8_t(255 - i * 11), 128));
    return layout;
}

void ListOf1000ScrolledFor300Frames(benchmark::State& state)
{
    vexel_test::OffscreenSurface surface(kSurface, kSurface, vexel_test::OffscreenSurface::Depth::Depth24Stencil8);
    if (!surface.ready()) {
        state.SkipWithError("no GL context");
        return;
    }
    hostkit::RunLoop::main().setManualMode(true);
    vexel::Director* director = vexel::Director::getInstance();
    auto* view = new BenchView();
    view->setFrameSize(kSurface, kSurface);
    view->setDesignResolutionSize(kSurface, kSurface, vexel::ResolutionPolicy::SHOW_ALL);
    director->setOpenGLView(view);

    vexel::Scene* scene = vexel::Scene::create();
    vexel::ui::ListView* list = vexel::ui::ListView::create();
    list->setContentSize(vexel::Size(200, 200));
    list->setScrollBarEnabled(false);
    for (int i = 0; i < kItems; ++i) list->pushBackCustomItem(item(i));
    scene->addChild(list);
    vexel::Node* plain = vexel::Node::create();
    for (int i = 0; i < 10; ++i) {
        auto* layer = vexel::LayerColor::create(vexel::Color4B(uint8_t(i * 37), uint8_t(255 - i * 11), 128, 255),
                                                200, kItemHeight - 2);
        layer->setPosition(0, 200 - kItemHeight * float(i + 1));
        plain->addChild(layer);
    }
    scene->addChild(plain);
    director->runWithScene(scene);
    auto frame = [&] {
        hostkit::RunLoop::main().runOnce();
        director->mainLoop();
        glFinish();
    };
    frame();

    int step = 0;
    vexel_bench::runAgainstBaseline(
        state,
        [&] {
            list->setVisible(true);
            plain->setVisible(false);
            list->jumpToPercentVertical(float(step % kFrames) * 100.0f / kFrames);
            ++step;
            frame();
        },
        [&] {
            list->setVisible(false);
            plain->setVisible(true);
            frame();
        },
        1);
    state.counters["items"] = kItems;

    director->end();
    director->mainLoop();
    view->release();
    vexel::PoolManager::getInstance()->getCurrentPool()->clear();
    hostkit::RunLoop::main().setManualMode(false);
}
BENCHMARK(ListOf1000ScrolledFor300Frames)->Iterations(kFrames)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace
