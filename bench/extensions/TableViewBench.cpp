// Scrolling a table view of 100,000 rows for 300 frames against the same scroll over 1,000 rows,
// measured in the same run: ratio_to_baseline near 1 means the frame cost does not grow with the
// row count, since only the visible cells exist and the visible range is found by binary search.
#include <benchmark/benchmark.h>

#include "bench/BaselineRatio.h"
#include "extensions/gui/VXTableView.h"
#include "vexel/core/VXAutoreleasePool.h"
#include "vexel/core/VXDirector.h"

namespace {

constexpr int kFrames = 300;
constexpr float kRowHeight = 40;

// Fixed-height rows taken from the reuse queue once it holds cells.
struct Rows : vexel::extension::TableViewDataSource {
    explicit Rows(ssize_t count) : count(count) {}
    vexel::Size tableCellSizeForIndex(vexel::extension::TableView*, ssize_t) override
    {
        return vexel::Size(320, kRowHeight);
    }
    vexel::extension::TableViewCell* tableCellAtIndex(vexel::extension::TableView* table, ssize_t) override
    {
        vexel::extension::TableViewCell* cell = table->dequeueCell();
        if (!cell) cell = vexel::extension::TableViewCell::create();
        cell->setContentSize(vexel::Size(320, kRowHeight));
        return cell;
    }
    ssize_t numberOfCellsInTableView(vexel::extension::TableView*) override { return count; }
    ssize_t count;
};

// A 320 x 480 table over the rows, scrolled a cell and a half per frame from its top end.
struct ScrolledTable {
    explicit ScrolledTable(ssize_t count) : rows(count)
    {
        table = new vexel::extension::TableView();
        table->initWithViewSize(vexel::Size(320, 480));
        table->setDataSource(&rows);
        table->reloadData();
        start = table->getContentOffset().y;
    }
    ~ScrolledTable() { table->release(); }
    void run()
    {
        for (int frame = 0; frame < kFrames; ++frame) {
            table->setContentOffset(vexel::Vec2(0, start + static_cast<float>(frame) * kRowHeight * 1.5f));
        }
        table->setContentOffset(vexel::Vec2(0, start));
        vexel::PoolManager::getInstance()->getCurrentPool()->clear();
    }
    Rows rows;
    vexel::extension::TableView* table = nullptr;
    float start = 0;
};

void TableViewScroll100kRowsAgainst1kRows(benchmark::State& state)
{
    vexel::Director::getInstance();
    ScrolledTable large(100000);
    ScrolledTable small(1000);
    vexel_bench::runAgainstBaseline(state, [&] { large.run(); }, [&] { small.run(); }, kFrames);
}
BENCHMARK(TableViewScroll100kRowsAgainst1kRows)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace
