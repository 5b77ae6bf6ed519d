#pragma once

#include <cstdint>
#include <set>
#include <vector>

#include "extensions/gui/VXScrollView.h"
#include "vexel/core/VXVector.h"

namespace vexel {
namespace extension {

class TableView;

// Cell 0 at the top of the content, or at its bottom.
enum class FillOrder : int32_t { TopDown = 0, BottomUp = 1 };

// One row (or column) of a table view; the table view gives it its index, -1 while unused.
class TableViewCell : public Node {
public:
    static TableViewCell* create();

    ssize_t getIdx() const { return _idx; }
    void setIdx(ssize_t idx) { _idx = idx; }
    void reset() { _idx = -1; }

protected:
    TableViewCell() = default;

    ssize_t _idx = -1;
};

// Tells a table view how many cells it has, how big each is and which cell shows an index.
class TableViewDataSource {
public:
    virtual ~TableViewDataSource() {}
    virtual Size tableCellSizeForIndex(TableView* table, ssize_t idx)
    {
        (void)idx;
        return cellSizeForTable(table);
    }
    virtual Size cellSizeForTable(TableView* table)
    {
        (void)table;
        return Size::ZERO;
    }
    virtual TableViewCell* tableCellAtIndex(TableView* table, ssize_t idx) = 0;
    virtual ssize_t numberOfCellsInTableView(TableView* table) = 0;
};

// Told of taps, highlights and recycling of a table view's cells, besides its scrolls.
class TableViewDelegate : public ScrollViewDelegate {
public:
    virtual void tableCellTouched(TableView* table, TableViewCell* cell) { (void)table, (void)cell; }
    virtual void tableCellHighlight(TableView* table, TableViewCell* cell) { (void)table, (void)cell; }
    virtual void tableCellUnhighlight(TableView* table, TableViewCell* cell) { (void)table, (void)cell; }
    virtual void tableCellWillRecycle(TableView* table, TableViewCell* cell) { (void)table, (void)cell; }
};

// A scroll view of cells in one column (or one row) that keeps only the visible cells: cells that
// scroll out of sight go to a reuse queue and the data source takes them back with dequeueCell.
class TableView : public ScrollView, public ScrollViewDelegate {
public:
    // Initialised, given the data source and loaded.
    static TableView* create(TableViewDataSource* dataSource, Size size, Node* container = nullptr);

    TableView() = default;
    ~TableView() override;

    bool initWithViewSize(Size size, Node* container = nullptr);

    // Neither is retained: one that is a reference-counted object clears itself here when it dies.
    TableViewDataSource* getDataSource() { return _dataSource; }
    void setDataSource(TableViewDataSource* source) { _dataSourceLink.set(source); }
    TableViewDelegate* getDelegate() { return _tableViewDelegate; }
    void setDelegate(TableViewDelegate* delegate) { _tableViewDelegateLink.set(delegate); }
    void setVerticalFillOrder(FillOrder order);
    FillOrder getVerticalFillOrder() { return _fillOrder; }

    void updateCellAtIndex(ssize_t idx);
    void insertCellAtIndex(ssize_t idx);
    void removeCellAtIndex(ssize_t idx);
    void reloadData();
    // The cell recycled first, or null while the queue is empty.
    TableViewCell* dequeueCell();
    // The shown cell of that index, or null.
    TableViewCell* cellAtIndex(ssize_t idx);

    void scrollViewDidScroll(ScrollView* view) override;
    void scrollViewDidZoom(ScrollView* view) override { (void)view; }

    bool onTouchBegan(Touch* touch, Event* event) override;
    void onTouchMoved(Touch* touch, Event* event) override;
    void onTouchEnded(Touch* touch, Event* event) override;
    void onTouchCancelled(Touch* touch, Event* event) override;

    void _updateContentSize();

protected:
    // The data source's answers, each call holding the data source; none without a data source.
    ssize_t cellCount();
    Size cellSizeAt(ssize_t index);
    TableViewCell* cellFromSource(ssize_t index);
    // Tells the delegate one cell's news, holding the delegate and the cell through the call.
    void tellDelegate(void (TableViewDelegate::*news)(TableView*, TableViewCell*), TableViewCell* cell);
    void setTouchedCell(TableViewCell* cell) { _touchedCellLink.set(cell); }
    ssize_t rawIndexForOffset(Vec2 offset);
    ssize_t indexForOffset(Vec2 offset);
    Vec2 rawOffsetForIndex(ssize_t index);
    Vec2 offsetForIndex(ssize_t index);
    void recycleCell(TableViewCell* cell);
    void placeCell(ssize_t index, TableViewCell* cell);
    void adoptCell(TableViewCell* cell);
    void updateCellPositions();
    void updateCellPositionsWithout(ssize_t skipped);
    // After an insertion or removal: positions and size anew, the cells from `from` on moved by
    // `shift`, and the used-index set made from the cells again.
    void renumberCells(ssize_t from, ssize_t shift);
    void placeRenumberedCells(ssize_t from, ssize_t shift);
    // The used cells in index order.
    void sortUsedCells();
    void rebuildIndices();

    TableViewCell* _touchedCell = nullptr;
    RefPointerLink<TableViewCell> _touchedCellLink{&_touchedCell};
    FillOrder _fillOrder = FillOrder::BottomUp;
    std::set<ssize_t> _indices;
    std::vector<float> _cellsPositions;
    Vector<TableViewCell*> _cellsUsed;
    Vector<TableViewCell*> _cellsFreed;
    TableViewDataSource* _dataSource = nullptr;
    DelegateLink<TableViewDataSource> _dataSourceLink{&_dataSource};
    TableViewDelegate* _tableViewDelegate = nullptr;
    DelegateLink<TableViewDelegate> _tableViewDelegateLink{&_tableViewDelegate};
    int _oldDirection = -1;
    bool _usedCellsDirty = false;
    // The data source answered more rows than a table may have, and that was logged.
    bool _reportedTooManyRows = false;
    // A reload runs; one asked for meanwhile (a data source reloading from its own answers) is
    // refused, and that was logged for this reload.
    bool _reloading = false;
    bool _reportedReentrantReload = false;
};

} // namespace extension
} // namespace vexel
