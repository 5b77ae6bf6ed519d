#include "extensions/gui/VXTableView.h"

#include <algorithm>
#include <new>

#include "vexel/core/VXLimits.h"
#include "vexel/core/VXLog.h"
#include "vexel/core/VXTouch.h"

namespace vexel {
namespace extension {

// ---------------------------------------------------------------------------------------------
// TableViewCell

TableViewCell* TableViewCell::create()
{
    return createAutoreleased(new (std::nothrow) TableViewCell(), [](TableViewCell* cell) { return cell->init(); });
}

// ---------------------------------------------------------------------------------------------
// TableView

TableView* TableView::create(TableViewDataSource* dataSource, Size size, Node* container)
{
    return createAutoreleased(new (std::nothrow) TableView(), [&](TableView* table) {
        if (!table->initWithViewSize(size, container)) return false;
        table->setDataSource(dataSource);
        table->reloadData();
        return true;
    });
}

TableView::~TableView()
{
    _indices.clear();
    _cellsUsed.clear();
    _cellsFreed.clear();
}

bool TableView::initWithViewSize(Size size, Node* container)
{
    if (!ScrollView::initWithViewSize(size, container)) return false;
    _indices.clear();
    _fillOrder = FillOrder::BottomUp;
    setDirection(ScrollDirection::Vertical);
    ScrollView::setDelegate(this);
    return true;
}

// The table itself is held by its entry points (reloading, the cell updates, scrolls and touches),
// which go on using it after these calls return.
// Every row costs the data source a call for its size on each rebuild: an answer past the limit
// shows an empty table (logged once while the answer stays too large) rather than freezing the game.
ssize_t TableView::cellCount()
{
    if (!_dataSource) return 0;
    CallOutScope hold(this, _dataSourceLink.ref());
    const ssize_t count = std::max<ssize_t>(0, _dataSource->numberOfCellsInTableView(this));
    if (count <= limits::kMaxTableRows) {
        _reportedTooManyRows = false;
        return count;
    }
    if (!_reportedTooManyRows) limits::withinLimit("TableView", "rows of the data source", count, limits::kMaxTableRows);
    _reportedTooManyRows = true;
    return 0;
}

Size TableView::cellSizeAt(ssize_t index)
{
    if (!_dataSource) return Size::ZERO;
    CallOutScope hold(this, _dataSourceLink.ref());
    return _dataSource->tableCellSizeForIndex(this, index);
}

TableViewCell* TableView::cellFromSource(ssize_t index)
{
    if (!_dataSource) return nullptr;
    CallOutScope hold(this, _dataSourceLink.ref());
    return _dataSource->tableCellAtIndex(this, index);
}

void TableView::tellDelegate(void (TableViewDelegate::*news)(TableView*, TableViewCell*), TableViewCell* cell)
{
    if (!_tableViewDelegate) return;
    CallOutScope hold(this, _tableViewDelegateLink.ref(), cell);
    (_tableViewDelegate->*news)(this, cell);
}

void TableView::setVerticalFillOrder(FillOrder order)
{
    if (_fillOrder == order) return;
    _fillOrder = order;
    if (!_cellsUsed.empty()) reloadData();
}

// The container comes with the view's initialisation: until then there is nothing to show cells in.
// A reload asked for while one runs would start over from the answers that asked for it, each of
// which asks again: it is refused, so a data source that reloads from its answers costs one reload.
void TableView::reloadData()
{
    if (!_container) return;
    if (_reloading) {
        if (!_reportedReentrantReload) log("TableView: a reload asked for while the table reloads is refused");
        _reportedReentrantReload = true;
        return;
    }
    CallOutScope hold(this);
    _reloading = true;
    _reportedReentrantReload = false;
    struct Finished {
        bool& reloading;
        ~Finished() { reloading = false; }
    } finished{_reloading};
    _oldDirection = -1;
    // A copy: the delegate may reload the table, or recycle cells, while it is told.
    const Vector<TableViewCell*> used = _cellsUsed;
    for (TableViewCell* cell : used) {
        tellDelegate(&TableViewDelegate::tableCellWillRecycle, cell);
        if (!_cellsUsed.contains(cell) || !_container) continue;
        _cellsFreed.pushBack(cell);
        cell->reset();
        if (cell->getParent() == _container) _container->removeChild(cell, true);
    }
    _indices.clear();
    _cellsUsed.clear();
    setTouchedCell(nullptr);

    updateCellPositions();
    _updateContentSize();
    if (cellCount() > 0) scrollViewDidScroll(this);
}

TableViewCell* TableView::cellAtIndex(ssize_t idx)
{
    if (_indices.find(idx) == _indices.end()) return nullptr;
    for (TableViewCell* cell : _cellsUsed) {
        if (cell->getIdx() == idx) return cell;
    }
    return nullptr;
}

void TableView::updateCellAtIndex(ssize_t idx)
{
    CallOutScope hold(this);
    const ssize_t count = cellCount();
    if (!_container || idx < 0 || count == 0 || idx >= count) return;
    if (TableViewCell* cell = cellAtIndex(idx)) recycleCell(cell);
    TableViewCell* cell = cellFromSource(idx);
    if (!_container) return;
    if (!cell) {
        log("TableView: the data source gave no cell for index %zd", idx);
        return;
    }
    placeCell(idx, cell);
    adoptCell(cell);
}

void TableView::insertCellAtIndex(ssize_t idx)
{
    CallOutScope hold(this);
    const ssize_t count = cellCount();
    if (!_container || idx < 0 || count == 0 || idx >= count) return;
    renumberCells(idx, 1);
    TableViewCell* cell = cellFromSource(idx);
    if (!_container) return;
    if (!cell) {
        log("TableView: the data source gave no cell for index %zd", idx);
        return;
    }
    placeCell(idx, cell);
    adoptCell(cell);
}

// Callers either shrink the data source first and then remove the row, or remove the row first
// and shrink the data source afterwards: the positions of their last rebuild tell the two apart.
void TableView::removeCellAtIndex(ssize_t idx)
{
    const ssize_t shownCount = static_cast<ssize_t>(_cellsPositions.size()) - 1;
    if (!_container || idx < 0 || idx >= shownCount) return;
    CallOutScope hold(this);
    if (TableViewCell* removed = cellAtIndex(idx)) recycleCell(removed);
    if (cellCount() < shownCount) {
        updateCellPositions();
    } else {
        // The data source still answers for the removed row: it is left out of the positions.
        updateCellPositionsWithout(idx);
    }
    placeRenumberedCells(idx + 1, -1);
}

void TableView::updateCellPositionsWithout(ssize_t skipped)
{
    const ssize_t count = static_cast<ssize_t>(_cellsPositions.size()) - 2;
    // The data source, asked on the way here, may have reloaded the table to fewer rows.
    if (count < 0) {
        updateCellPositions();
        return;
    }
    // Built apart: the data source may reload the table while it is asked.
    std::vector<float> positions(static_cast<size_t>(count + 1), 0.0f);
    float sum = 0;
    for (ssize_t i = 0, row = 0; i < count; ++i, ++row) {
        if (row == skipped) ++row;
        positions[static_cast<size_t>(i)] = sum;
        const Size size = cellSizeAt(row);
        sum += _direction == ScrollDirection::Horizontal ? size.width : size.height;
    }
    positions[static_cast<size_t>(count)] = sum;
    _cellsPositions = std::move(positions);
}

void TableView::renumberCells(ssize_t from, ssize_t shift)
{
    updateCellPositions();
    placeRenumberedCells(from, shift);
}

void TableView::placeRenumberedCells(ssize_t from, ssize_t shift)
{
    _updateContentSize();
    // Every cell is placed again, since a top-down table measures from the content's new top.
    sortUsedCells();
    // A copy: placing a cell asks the data source, which may change the used cells.
    const Vector<TableViewCell*> used = _cellsUsed;
    for (TableViewCell* cell : used) placeCell(cell->getIdx() >= from ? cell->getIdx() + shift : cell->getIdx(), cell);
    rebuildIndices();
}

TableViewCell* TableView::dequeueCell()
{
    if (_cellsFreed.empty()) return nullptr;
    TableViewCell* cell = _cellsFreed.front();
    cell->retain();
    _cellsFreed.erase(0);
    cell->autorelease();
    return cell;
}

void TableView::updateCellPositions()
{
    const ssize_t count = cellCount();
    // Built apart: the data source may reload the table while it is asked.
    std::vector<float> positions(static_cast<size_t>(count + 1), 0.0f);
    float sum = 0;
    for (ssize_t i = 0; i < count; ++i) {
        positions[static_cast<size_t>(i)] = sum;
        const Size size = cellSizeAt(i);
        sum += _direction == ScrollDirection::Horizontal ? size.width : size.height;
    }
    positions[static_cast<size_t>(count)] = sum;
    _cellsPositions = std::move(positions);
}

void TableView::_updateContentSize()
{
    // The positions are read for the count of their last rebuild.
    // The data source is asked first: it may reload the table, which rebuilds the positions.
    const ssize_t rows = cellCount();
    const ssize_t count = std::min<ssize_t>(rows, static_cast<ssize_t>(_cellsPositions.size()) - 1);
    Size size = Size::ZERO;
    if (count > 0) {
        const float length = _cellsPositions[static_cast<size_t>(count)];
        size = _direction == ScrollDirection::Horizontal ? Size(length, _viewSize.height)
                                                           : Size(_viewSize.width, length);
    }
    setContentSize(size);
    if (_oldDirection != static_cast<int>(_direction)) {
        if (_direction == ScrollDirection::Horizontal) setContentOffset(Vec2::ZERO);
        else setContentOffset(Vec2(0, minContainerOffset().y));
        _oldDirection = static_cast<int>(_direction);
    }
}

Vec2 TableView::rawOffsetForIndex(ssize_t index)
{
    if (index < 0 || index >= static_cast<ssize_t>(_cellsPositions.size())) return Vec2::ZERO;
    const float position = _cellsPositions[static_cast<size_t>(index)];
    return _direction == ScrollDirection::Horizontal ? Vec2(position, 0) : Vec2(0, position);
}

Vec2 TableView::offsetForIndex(ssize_t index)
{
    Vec2 offset = rawOffsetForIndex(index);
    if (_fillOrder == FillOrder::TopDown && _dataSource) {
        const Size cellSize = cellSizeAt(index);
        if (_container) offset.y = _container->getContentSize().height - offset.y - cellSize.height;
    }
    return offset;
}

ssize_t TableView::rawIndexForOffset(Vec2 offset)
{
    // The data source is asked first: it may reload the table, which rebuilds the positions.
    const ssize_t rows = cellCount();
    const ssize_t count = std::min<ssize_t>(rows, static_cast<ssize_t>(_cellsPositions.size()) - 1);
    if (count < 1) return 0;
    const float search = _direction == ScrollDirection::Horizontal ? offset.x : offset.y;
    ssize_t low = 0;
    ssize_t high = count - 1;
    while (high >= low) {
        const ssize_t index = low + (high - low) / 2;
        const float cellStart = _cellsPositions[static_cast<size_t>(index)];
        const float cellEnd = _cellsPositions[static_cast<size_t>(index + 1)];
        if (search >= cellStart && search <= cellEnd) return index;
        if (search < cellStart) high = index - 1;
        else low = index + 1;
    }
    return low <= 0 ? 0 : -1;
}

ssize_t TableView::indexForOffset(Vec2 offset)
{
    const ssize_t maxIndex = cellCount() - 1;
    if (_fillOrder == FillOrder::TopDown && _container) offset.y = _container->getContentSize().height - offset.y;
    ssize_t index = rawIndexForOffset(offset);
    if (index != -1) {
        index = std::max<ssize_t>(0, index);
        if (index > maxIndex) index = -1;
    }
    return index;
}

void TableView::recycleCell(TableViewCell* cell)
{
    CallOutScope hold(cell);
    tellDelegate(&TableViewDelegate::tableCellWillRecycle, cell);
    // A cell that leaves while touched is no longer a tap candidate.
    if (cell == _touchedCell) {
        tellDelegate(&TableViewDelegate::tableCellUnhighlight, cell);
        setTouchedCell(nullptr);
    }
    // The delegate may have recycled it already (by reloading the table).
    if (!_cellsUsed.contains(cell)) return;
    _cellsFreed.pushBack(cell);
    cell->retain();
    _cellsUsed.eraseObject(cell);
    _usedCellsDirty = true;
    _indices.erase(cell->getIdx());
    cell->reset();
    if (_container && cell->getParent() == _container) _container->removeChild(cell, true);
    cell->release();
}

void TableView::placeCell(ssize_t index, TableViewCell* cell)
{
    cell->setAnchorPoint(Vec2::ZERO);
    cell->setPosition(offsetForIndex(index));
    cell->setIdx(index);
}

void TableView::adoptCell(TableViewCell* cell)
{
    if (cell->getParent() != _container) {
        cell->removeFromParentAndCleanup(true);
        _container->addChild(cell);
    }
    // A cell taken from the reuse queue without dequeueCell leaves it now.
    _cellsFreed.eraseObject(cell);
    if (!_cellsUsed.contains(cell)) _cellsUsed.pushBack(cell);
    _indices.insert(cell->getIdx());
    _usedCellsDirty = true;
}

void TableView::sortUsedCells()
{
    if (!_usedCellsDirty) return;
    _usedCellsDirty = false;
    std::sort(_cellsUsed.begin(), _cellsUsed.end(),
              [](const TableViewCell* a, const TableViewCell* b) { return a->getIdx() < b->getIdx(); });
}

void TableView::rebuildIndices()
{
    _indices.clear();
    for (TableViewCell* cell : _cellsUsed) _indices.insert(cell->getIdx());
}

void TableView::scrollViewDidScroll(ScrollView*)
{
    // The data source is asked first: it may reload the table, which rebuilds the positions.
    const ssize_t rows = cellCount();
    const ssize_t count = std::min<ssize_t>(rows, static_cast<ssize_t>(_cellsPositions.size()) - 1);
    if (count <= 0 || !_container) return;
    CallOutScope hold(this);
    sortUsedCells();
    if (_tableViewDelegate) {
        CallOutScope holdDelegate(_tableViewDelegateLink.ref());
        _tableViewDelegate->scrollViewDidScroll(this);
    }
    if (!_container) return;

    const ssize_t maxIndex = std::max<ssize_t>(count - 1, 0);
    Vec2 offset = getContentOffset() * -1;
    const float height = _viewSize.height / _container->getScaleY();
    const float width = _viewSize.width / _container->getScaleX();

    if (_fillOrder == FillOrder::TopDown) offset.y += height;
    ssize_t startIndex = indexForOffset(offset);
    if (startIndex == -1) startIndex = count - 1;

    if (_fillOrder == FillOrder::TopDown) offset.y -= height;
    else offset.y += height;
    offset.x += width;
    ssize_t endIndex = indexForOffset(offset);
    if (endIndex == -1) endIndex = count - 1;

    while (!_cellsUsed.empty() && _cellsUsed.front()->getIdx() < startIndex) recycleCell(_cellsUsed.front());
    while (!_cellsUsed.empty() && _cellsUsed.back()->getIdx() <= maxIndex && _cellsUsed.back()->getIdx() > endIndex) {
        recycleCell(_cellsUsed.back());
    }
    for (ssize_t i = startIndex; i <= endIndex; ++i) {
        if (_indices.find(i) == _indices.end()) updateCellAtIndex(i);
    }
}

bool TableView::onTouchBegan(Touch* touch, Event* event)
{
    if (!isVisible() || !hasVisibleParents()) return false;
    CallOutScope hold(this);
    const bool touchResult = ScrollView::onTouchBegan(touch, event);
    if (_touches.size() == 1 && _container) {
        const Vec2 point = _container->convertTouchToNodeSpace(touch);
        const ssize_t index = indexForOffset(point);
        setTouchedCell(index == -1 ? nullptr : cellAtIndex(index));
        if (_touchedCell) tellDelegate(&TableViewDelegate::tableCellHighlight, _touchedCell);
    } else if (_touchedCell) {
        tellDelegate(&TableViewDelegate::tableCellUnhighlight, _touchedCell);
        setTouchedCell(nullptr);
    }
    return touchResult;
}

void TableView::onTouchMoved(Touch* touch, Event* event)
{
    CallOutScope hold(this);
    ScrollView::onTouchMoved(touch, event);
    if (_touchedCell && isTouchMoved()) {
        tellDelegate(&TableViewDelegate::tableCellUnhighlight, _touchedCell);
        setTouchedCell(nullptr);
    }
}

void TableView::onTouchEnded(Touch* touch, Event* event)
{
    if (!isVisible()) return;
    CallOutScope hold(this);
    if (_touchedCell) {
        Rect box = getBoundingBox();
        if (_parent) box.origin = _parent->convertToWorldSpace(box.origin);
        if (box.containsPoint(touch->getLocation())) {
            TableViewCell* cell = _touchedCell;
            CallOutScope holdCell(cell);
            tellDelegate(&TableViewDelegate::tableCellUnhighlight, cell);
            tellDelegate(&TableViewDelegate::tableCellTouched, cell);
        }
        setTouchedCell(nullptr);
    }
    ScrollView::onTouchEnded(touch, event);
}

void TableView::onTouchCancelled(Touch* touch, Event* event)
{
    CallOutScope hold(this);
    ScrollView::onTouchCancelled(touch, event);
    if (_touchedCell) {
        tellDelegate(&TableViewDelegate::tableCellUnhighlight, _touchedCell);
        setTouchedCell(nullptr);
    }
}

} // namespace extension
} // namespace vexel
