// A screen of 500 widgets in nested layouts (a horizontal box of 10 vertical boxes of 50 widgets)
// visited against a plain node tree of the same shape, measured in the same run. The first visits
// the settled screen; the second asks every layout to lay out again each frame, as a resize does.
// Each benchmark reports ratio_to_baseline = engine time / plain tree time.
#include <benchmark/benchmark.h>

#include <vector>

#include "bench/BaselineRatio.h"
#include "vexel/core/VXAutoreleasePool.h"
#include "vexel/core/VXDirector.h"
#include "vexel/scene/VXNode.h"
#include "vexel/ui/VXLayout.h"

namespace {

constexpr int kColumns = 10;
constexpr int kPerColumn = 50;

struct Screen {
    vexel::ui::HBox* root = nullptr;
    std::vector<vexel::ui::Layout*> columns;
    vexel::Node* plainRoot = nullptr;

    Screen()
    {
        root = vexel::ui::HBox::create(vexel::Size(1000, 1000));
        root->retain();
        plainRoot = vexel::Node::create();
        plainRoot->retain();
        for (int c = 0; c < kColumns; ++c) {
            vexel::ui::VBox* column = vexel::ui::VBox::create(vexel::Size(100, 1000));
            root->addChild(column);
            columns.push_back(column);
            vexel::Node* plainColumn = vexel::Node::create();
            plainColumn->setPosition(static_cast<float>(c * 100), 0);
            plainRoot->addChild(plainColumn);
            for (int i = 0; i < kPerColumn; ++i) {
                vexel::ui::Widget* widget = vexel::ui::Widget::create();
                widget->ignoreContentAdaptWithSize(false);
                widget->setContentSize(vexel::Size(80, 18));
                column->addChild(widget);
                vexel::Node* node = vexel::Node::create();
                node->setContentSize(vexel::Size(80, 18));
                node->setAnchorPoint(vexel::Vec2(0.5f, 0.5f));
                node->setPosition(40, 1000 - 9 - 20.0f * static_cast<float>(i));
                plainColumn->addChild(node);
            }
        }
        vexel::PoolManager::getInstance()->getCurrentPool()->clear();
        root->visit(nullptr, vexel::Mat4::IDENTITY, 0);
        plainRoot->visit(nullptr, vexel::Mat4::IDENTITY, 0);
    }
    ~Screen()
    {
        root->release();
        plainRoot->release();
    }
};

void VisitSettledLayouts(benchmark::State& state)
{
    vexel::Director::getInstance();
    Screen screen;
    vexel_bench::runAgainstBaseline(
        state, [&] { screen.root->visit(nullptr, vexel::Mat4::IDENTITY, 0); },
        [&] { screen.plainRoot->visit(nullptr, vexel::Mat4::IDENTITY, 0); }, kColumns * kPerColumn);
}
BENCHMARK(VisitSettledLayouts)->UseManualTime();

void LayOutAndVisitEveryFrame(benchmark::State& state)
{
    vexel::Director::getInstance();
    Screen screen;
    vexel_bench::runAgainstBaseline(
        state,
        [&] {
            screen.root->requestDoLayout();
            for (vexel::ui::Layout* column : screen.columns) column->requestDoLayout();
            screen.root->visit(nullptr, vexel::Mat4::IDENTITY, 0);
        },
        [&] { screen.plainRoot->visit(nullptr, vexel::Mat4::IDENTITY, 0); }, kColumns * kPerColumn);
}
BENCHMARK(LayOutAndVisitEveryFrame)->UseManualTime();

} // namespace
