#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "extensions/gui/VXTableView.h"
#include "tests/extensions/ControlTestSupport.h"
#include "tests/renderer/LogCapture.h"
#include "vexel/core/VXLimits.h"

using namespace vexel;
using namespace vexel::extension;
using vexel_test::ControlGLTest;

namespace {

// Cells 100 x 40, taken from the reuse queue when it holds one; records what it is asked and
// what the table tells it.
struct RecordingSource : TableViewDataSource, TableViewDelegate {
    Size tableCellSizeForIndex(TableView*, ssize_t) override { return Size(100, 40); }
    TableViewCell* tableCellAtIndex(TableView* table, ssize_t idx) override
    {
        asked.push_back(idx);
        TableViewCell* cell = table->dequeueCell();
        if (!cell) {
            cell = TableViewCell::create();
            ++created;
        }
        cell->setContentSize(Size(100, 40));
        return cell;
    }
    ssize_t numberOfCellsInTableView(TableView*) override { return count; }

    void tableCellTouched(TableView*, TableViewCell* cell) override { log("touched", cell); }
    void tableCellHighlight(TableView*, TableViewCell* cell) override { log("highlight", cell); }
    void tableCellUnhighlight(TableView*, TableViewCell* cell) override { log("unhighlight", cell); }
    void tableCellWillRecycle(TableView*, TableViewCell* cell) override { recycled.push_back(cell->getIdx()); }
    void log(const std::string& what, TableViewCell* cell) { events.push_back(what + " " + std::to_string(cell->getIdx())); }

    ssize_t count = 10;
    int created = 0;
    std::vector<ssize_t> asked;
    std::vector<ssize_t> recycled;
    std::vector<std::string> events;
};

class TableViewTest : public ControlGLTest {
protected:
    // A 100 x 100 table with its lower-left corner at (50, 10).
    TableView* addTable(FillOrder order = FillOrder::BottomUp)
    {
        auto* table = new TableView();
        table->initWithViewSize(Size(100, 100));
        table->autorelease();
        table->setDataSource(&source);
        table->setDelegate(&source);
        table->setVerticalFillOrder(order);
        table->reloadData();
        table->setPosition(Vec2(50, 10));
        scene->addChild(table);
        tick();
        return table;
    }
    // The indices of the cells shown, ascending, each checked to be at its own place.
    static std::vector<ssize_t> shown(TableView* table)
    {
        std::vector<ssize_t> indices;
        for (Node* child : table->getContainer()->getChildren()) {
            auto* cell = static_cast<TableViewCell*>(child);
            indices.push_back(cell->getIdx());
            EXPECT_EQ(table->cellAtIndex(cell->getIdx()), cell);
        }
        std::sort(indices.begin(), indices.end());
        return indices;
    }
    RecordingSource source;
};

} // namespace

TEST_F(TableViewTest, AnEmptyTableHasNoCellsAndNoSize)
{
    source.count = 0;
    TableView* table = addTable();
    EXPECT_TRUE(table->getContainer()->getChildren().empty());
    EXPECT_EQ(table->getContentSize().height, 0);
    EXPECT_TRUE(source.asked.empty());
    EXPECT_EQ(table->dequeueCell(), nullptr);
}

TEST_F(TableViewTest, BottomUpShowsTheHighestCellsAndTopDownTheFirst)
{
    TableView* table = addTable();
    EXPECT_EQ(table->getContentSize().height, 400);
    EXPECT_EQ(shown(table), (std::vector<ssize_t>{7, 8, 9}));
    EXPECT_EQ(table->cellAtIndex(0), nullptr);
    EXPECT_EQ(table->cellAtIndex(9)->getPosition(), Vec2(0, 360));

    table->setVerticalFillOrder(FillOrder::TopDown);
    EXPECT_EQ(shown(table), (std::vector<ssize_t>{0, 1, 2}));
    EXPECT_EQ(table->cellAtIndex(0)->getPosition(), Vec2(0, 360));
    EXPECT_EQ(source.recycled, (std::vector<ssize_t>{7, 8, 9}));
}

TEST_F(TableViewTest, ScrollingByOneCellRecyclesOneAndReusesItForTheNext)
{
    TableView* table = addTable();
    const int created = source.created;
    source.asked.clear();
    table->setContentOffset(Vec2(0, -260));
    EXPECT_EQ(shown(table), (std::vector<ssize_t>{6, 7, 8}));
    EXPECT_EQ(source.recycled, (std::vector<ssize_t>{9}));
    EXPECT_EQ(source.asked, (std::vector<ssize_t>{6}));
    EXPECT_EQ(source.created, created);

    // Across the whole table no cell is made beyond the first screen and one spare.
    for (float y = -260; y <= 0; y += 10) table->setContentOffset(Vec2(0, y));
    EXPECT_EQ(shown(table), (std::vector<ssize_t>{0, 1, 2}));
    EXPECT_LE(source.created, 4);
}

TEST_F(TableViewTest, DequeueHandsOutTheFirstRecycledCell)
{
    TableView* table = addTable();
    TableViewCell* nine = table->cellAtIndex(9);
    TableViewCell* eight = table->cellAtIndex(8);
    table->setContentOffset(Vec2(0, -220)); // 8 and 9 leave, 9 first
    EXPECT_EQ(shown(table), (std::vector<ssize_t>{5, 6, 7}));
    // 9 and 8 were handed to 5 and 6 again, in that order.
    EXPECT_EQ(table->cellAtIndex(5), nine);
    EXPECT_EQ(table->cellAtIndex(6), eight);
    EXPECT_EQ(table->dequeueCell(), nullptr);
}

TEST_F(TableViewTest, ATapHighlightsAndTouchesItsCellWhileADragOnlyHighlights)
{
    addTable();
    tap(100, 90); // cell 9 spans y 70..110 on screen
    EXPECT_EQ(source.events, (std::vector<std::string>{"highlight 9", "unhighlight 9", "touched 9"}));

    source.events.clear();
    touch(Began, 100, 50);
    touch(Moved, 100, 40);
    touch(Moved, 100, 30);
    touch(Ended, 100, 30);
    EXPECT_EQ(source.events, (std::vector<std::string>{"highlight 8", "unhighlight 8"}));
    tick(60);

    source.events.clear();
    touch(Began, 100, 50, 1);
    touch(Began, 120, 50, 2);
    touch(Ended, 120, 50, 2);
    touch(Ended, 100, 50, 1);
    EXPECT_EQ(source.events.size(), 2u);
    EXPECT_EQ(source.events[1].rfind("unhighlight", 0), 0u);
}

TEST_F(TableViewTest, AReleaseOutsideTheTableTouchesNothing)
{
    addTable();
    touch(Began, 100, 90);
    touch(Ended, 190, 90);
    EXPECT_EQ(source.events, (std::vector<std::string>{"highlight 9"}));
}

TEST_F(TableViewTest, UpdatingAShownCellReplacesIt)
{
    TableView* table = addTable();
    TableViewCell* old = table->cellAtIndex(8);
    table->updateCellAtIndex(8);
    EXPECT_EQ(source.recycled, (std::vector<ssize_t>{8}));
    EXPECT_EQ(shown(table), (std::vector<ssize_t>{7, 8, 9}));
    EXPECT_EQ(table->cellAtIndex(8), old); // handed back through the queue
    for (ssize_t bad : {-1, 10, 100}) table->updateCellAtIndex(bad);
    EXPECT_EQ(shown(table), (std::vector<ssize_t>{7, 8, 9}));
}

TEST_F(TableViewTest, InsertingAndRemovingKeepEveryShownCellAtItsOwnIndexAndTheSizeRight)
{
    TableView* table = addTable(FillOrder::TopDown);
    source.count = 11;
    table->insertCellAtIndex(1);
    EXPECT_EQ(table->getContentSize().height, 440);
    std::vector<ssize_t> afterInsert = shown(table);
    EXPECT_EQ(afterInsert, (std::vector<ssize_t>{0, 1, 2, 3}));
    for (ssize_t i : afterInsert) EXPECT_EQ(table->cellAtIndex(i)->getPosition().y, 440 - 40 * (i + 1));

    source.count = 10;
    table->removeCellAtIndex(0);
    EXPECT_EQ(table->getContentSize().height, 400);
    EXPECT_EQ(shown(table), (std::vector<ssize_t>{0, 1, 2}));
    // Scrolling afterwards neither duplicates nor loses cells.
    table->setContentOffset(Vec2(0, -200));
    table->setContentOffset(Vec2(0, table->minContainerOffset().y));
    EXPECT_EQ(shown(table), (std::vector<ssize_t>{0, 1, 2}));
    for (ssize_t bad : {-1, 10}) {
        table->insertCellAtIndex(bad);
        table->removeCellAtIndex(bad);
    }
    EXPECT_EQ(shown(table), (std::vector<ssize_t>{0, 1, 2}));
}

// A row may leave the data source before or after the table is told: either way the table shows
// the rows that are left, in their places, over a content of their length.
TEST_F(TableViewTest, ARemovedRowGoesWhicheverIsToldFirst)
{
    struct Case {
        ssize_t rows;
        ssize_t removed;
        std::vector<ssize_t> left;
    };
    for (const Case& c : {Case{2, 1, {0}}, Case{2, 0, {0}}, Case{3, 1, {0, 1}}}) {
        for (bool dataFirst : {true, false}) {
            SCOPED_TRACE(std::to_string(c.rows) + " rows, row " + std::to_string(c.removed) +
                         (dataFirst ? ", data first" : ", table first"));
            source.count = c.rows;
            TableView* table = addTable();
            ASSERT_EQ(shown(table).size(), static_cast<size_t>(c.rows));
            if (dataFirst) source.count = c.rows - 1;
            table->removeCellAtIndex(c.removed);
            if (!dataFirst) source.count = c.rows - 1;
            EXPECT_EQ(shown(table), c.left);
            EXPECT_EQ(table->getContentSize().height, 40 * (c.rows - 1));
            for (ssize_t i : c.left) EXPECT_EQ(table->cellAtIndex(i)->getPositionY(), 40 * i);
            table->removeFromParent();
        }
    }
}

TEST_F(TableViewTest, ADataSourceAnsweringMoreRowsThanATableMayHaveShowsAnEmptyTable)
{
    LogCapture log;
    source.count = 2000000000;
    TableView* table = addTable();
    EXPECT_TRUE(shown(table).empty());
    EXPECT_EQ(table->getContentSize().height, 0);
    table->reloadData();
    EXPECT_EQ(LogCapture::lines(),
              std::vector<std::string>{"TableView: rows of the data source 2000000000 is over the limit of 100000\n"})
        << "refused once while the answer stays too large";

    // At the limit, the rows are laid out and the shown ones asked for.
    source.count = limits::kMaxTableRows;
    table->reloadData();
    EXPECT_EQ(table->getContentSize().height, 40.0f * limits::kMaxTableRows);
    EXPECT_FALSE(shown(table).empty());
}

// A data source that reloads its table from its answer to the count: the reloads asked for inside
// a reload are refused, so the reload costs the data source what a plain one does.
TEST_F(TableViewTest, ADataSourceReloadingFromItsOwnAnswersCostsOneReload)
{
    struct Reloading : RecordingSource {
        ssize_t numberOfCellsInTableView(TableView* table) override
        {
            ++counts;
            if (reloads) table->reloadData();
            return count;
        }
        bool reloads = false;
        int counts = 0;
    };
    Reloading plain, reloading;
    reloading.reloads = true;
    int counts[2] = {0, 0};
    std::vector<std::string> lines;
    for (Reloading* each : {&plain, &reloading}) {
        auto* table = new TableView();
        table->initWithViewSize(Size(100, 100));
        table->autorelease();
        table->setDataSource(each);
        table->setDelegate(each);
        scene->addChild(table);
        LogCapture log;
        each->counts = 0;
        table->reloadData();
        counts[each == &reloading] = each->counts;
        EXPECT_EQ(shown(table), (std::vector<ssize_t>{7, 8, 9}));
        if (each == &reloading) lines = LogCapture::lines();
        table->removeFromParent();
    }
    EXPECT_GT(counts[0], 0);
    EXPECT_EQ(counts[1], counts[0]);
    EXPECT_EQ(lines, std::vector<std::string>{"TableView: a reload asked for while the table reloads is refused\n"});
}
