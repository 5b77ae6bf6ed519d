#include "vexel/scene/VXMenu.h"

#include <algorithm>
#include <cstdarg>
#include <new>
#include <vector>

#include "vexel/core/VXDirector.h"
#include "vexel/core/VXEventDispatcher.h"
#include "vexel/core/VXEventListenerTouch.h"
#include "vexel/core/VXLog.h"
#include "vexel/core/VXScriptEngineProtocol.h"
#include "vexel/core/VXStringUtils.h"
#include "vexel/scene/VXCamera.h"

namespace vexel {

namespace menu_detail {

constexpr float kDefaultPadding = 5.0f;
// The fixed gaps of the grid alignments, in points.
constexpr int kRowGap = 5;
constexpr int kColumnGap = 10;
constexpr int kColumnStep = 5;

unsigned int truncatedMax(unsigned int current, float size)
{
    return static_cast<unsigned int>(std::max(static_cast<float>(current), size));
}

// The count at an index of an alignment array, or -1 (with a log line) when the array runs out or
// the count is not positive.
int countAt(const ValueVector& counts, size_t index, const char* what)
{
    if (index >= counts.size()) {
        log("Menu: the %s counts do not cover all the items; the items are left as they are", what);
        return -1;
    }
    int count = counts[index].asInt();
    if (count <= 0) {
        log("Menu: %s count %d at index %d is not positive; the items are left as they are", what, count,
            static_cast<int>(index));
        return -1;
    }
    return count;
}

} // namespace menu_detail

Menu* Menu::create()
{
    return createWithArray(Vector<MenuItem*>());
}

Menu* Menu::create(MenuItem* item, ...)
{
    Vector<MenuItem*> items;
    va_list args;
    va_start(args, item);
    for (MenuItem* next = item; next; next = va_arg(args, MenuItem*)) items.pushBack(next);
    va_end(args);
    return createWithArray(items);
}

Menu* Menu::createWithArray(const Vector<MenuItem*>& items)
{
    return createAutoreleased(new (std::nothrow) Menu(), [&](Menu* menu) { return menu->initWithArray(items); });
}

Menu* Menu::createWithItem(MenuItem* item)
{
    return create(item, nullptr);
}

bool Menu::init()
{
    return initWithArray(Vector<MenuItem*>());
}

bool Menu::initWithArray(const Vector<MenuItem*>& items)
{
    if (!Layer::init()) return false;
    _enabled = true;
    Size winSize = Director::getInstance()->getWinSize();
    ignoreAnchorPointForPosition(true);
    setAnchorPoint(Vec2(0.5f, 0.5f));
    setContentSize(winSize);
    setPosition(winSize.width / 2, winSize.height / 2);
    int z = 0;
    for (MenuItem* item : items) addChild(item, z++);
    _selectedItemLink.set(nullptr);
    _state = State::WAITING;
    setCascadeColorEnabled(true);
    setCascadeOpacityEnabled(true);

    auto* listener = EventListenerTouchOneByOne::create();
    if (!listener || !_eventDispatcher) return false;
    listener->setSwallowTouches(true);
    listener->onTouchBegan = [this](Touch* t, Event* e) { return onTouchBegan(t, e); };
    listener->onTouchMoved = [this](Touch* t, Event* e) { onTouchMoved(t, e); };
    listener->onTouchEnded = [this](Touch* t, Event* e) { onTouchEnded(t, e); };
    listener->onTouchCancelled = [this](Touch* t, Event* e) { onTouchCancelled(t, e); };
    _eventDispatcher->addEventListenerWithSceneGraphPriority(listener, this);
    return true;
}

std::string Menu::getDescription() const
{
    return StringUtils::format("<Menu | Tag = %d>", _tag);
}

void Menu::removeChild(Node* child, bool cleanup)
{
    if (child == _selectedItem) _selectedItemLink.set(nullptr);
    Layer::removeChild(child, cleanup);
}

void Menu::onEnter()
{
    if (offerToScript(kNodeOnEnter)) return;
    Layer::onEnter();
}

void Menu::onExit()
{
    if (offerToScript(kNodeOnExit)) return;
    if (_state == State::TRACKING_TOUCH) {
        if (MenuItem* item = _selectedItem) {
            _selectedItemLink.set(nullptr);
            CallOutScope hold(item);
            item->unselected();
        }
        _state = State::WAITING;
    }
    Layer::onExit();
}

// ---- Touches

MenuItem* Menu::getItemForTouch(Touch* touch, const Camera* camera)
{
    Vec2 location = touch->getLocation();
    for (auto it = _children.rbegin(); it != _children.rend(); ++it) {
        auto* item = dynamic_cast<MenuItem*>(*it);
        if (!item || !item->isVisible() || !item->isEnabled()) continue;
        Rect box(0, 0, item->getContentSize().width, item->getContentSize().height);
        if (isScreenPointInRect(location, camera, item->getWorldToNodeTransform(), box, nullptr)) return item;
    }
    return nullptr;
}

bool Menu::onTouchBegan(Touch* touch, Event*)
{
    if (_state != State::WAITING || !_visible || !_enabled) return false;
    Camera* camera = Camera::getVisitingCamera();
    if (!camera) return false;
    for (Node* ancestor = _parent; ancestor; ancestor = ancestor->getParent()) {
        if (!ancestor->isVisible()) return false;
    }
    MenuItem* item = getItemForTouch(touch, camera);
    _selectedItemLink.set(item);
    if (!item) return false;
    _state = State::TRACKING_TOUCH;
    _selectedWithCameraLink.set(const_cast<Camera*>(camera));
    // The item's selection may reach script, which may let go of the item or this menu.
    CallOutScope hold(this, item);
    item->selected();
    return true;
}

void Menu::onTouchMoved(Touch* touch, Event*)
{
    // The camera the touch began with may have gone meanwhile: the item stays as it is.
    if (!_selectedWithCamera) return;
    MenuItem* item = getItemForTouch(touch, _selectedWithCamera);
    if (item == _selectedItem) return;
    // Selecting and unselecting may reach script, which may let go of either item or this menu, or
    // remove the new item from it.
    CallOutScope hold(this, _selectedItem, item);
    if (_selectedItem) _selectedItem->unselected();
    _selectedItemLink.set(item && item->getParent() == this ? item : nullptr);
    if (_selectedItem) _selectedItem->selected();
}

void Menu::onTouchEnded(Touch*, Event*)
{
    // The callback may remove the item or the whole menu; both stay alive until this returns.
    MenuItem* item = _selectedItem;
    CallOutScope hold(this, item);
    if (item) {
        item->unselected();
        item->activate();
    }
    _state = State::WAITING;
    _selectedWithCameraLink.set(nullptr);
}

void Menu::onTouchCancelled(Touch*, Event*)
{
    CallOutScope hold(this, _selectedItem);
    if (_selectedItem) _selectedItem->unselected();
    _state = State::WAITING;
    _selectedWithCameraLink.set(nullptr);
}

// ---- Alignment

void Menu::alignItemsVertically()
{
    alignItemsVerticallyWithPadding(menu_detail::kDefaultPadding);
}

void Menu::alignItemsVerticallyWithPadding(float padding)
{
    float height = -padding;
    for (Node* child : _children) height += child->getContentSize().height * child->getScaleY() + padding;
    float y = height / 2.0f;
    for (Node* child : _children) {
        float childHeight = child->getContentSize().height * child->getScaleY();
        child->setPosition(0, y - childHeight / 2.0f);
        y -= childHeight + padding;
    }
}

void Menu::alignItemsHorizontally()
{
    alignItemsHorizontallyWithPadding(menu_detail::kDefaultPadding);
}

void Menu::alignItemsHorizontallyWithPadding(float padding)
{
    float width = -padding;
    for (Node* child : _children) width += child->getContentSize().width * child->getScaleX() + padding;
    float x = -width / 2.0f;
    for (Node* child : _children) {
        float childWidth = child->getContentSize().width * child->getScaleX();
        child->setPosition(x + childWidth / 2.0f, 0);
        x += childWidth + padding;
    }
}

// Both grid alignments first check every count they will read, so a short array moves nothing.
void Menu::alignItemsInColumnsWithArray(const ValueVector& rows)
{
    using menu_detail::countAt;
    using menu_detail::kRowGap;
    int height = -kRowGap;
    size_t row = 0;
    unsigned int rowHeight = 0;
    int columnsOccupied = 0;
    for (Node* child : _children) {
        int rowColumns = countAt(rows, row, "row");
        if (rowColumns < 0) return;
        rowHeight = menu_detail::truncatedMax(rowHeight, child->getContentSize().height);
        if (++columnsOccupied >= rowColumns) {
            height += static_cast<int>(rowHeight) + kRowGap;
            columnsOccupied = 0;
            rowHeight = 0;
            ++row;
        }
    }
    // The placing pass continues from the count the measuring pass left, as the layout always has.
    const int leftOver = columnsOccupied;
    for (int pass = 0; pass < 2; ++pass) {
        const bool apply = pass == 1;
        Size winSize = Director::getInstance()->getWinSize();
        columnsOccupied = leftOver;
        row = 0;
        rowHeight = 0;
        int rowColumns = 0;
        float w = 0.0f, x = 0.0f;
        float y = static_cast<float>(height / 2);
        for (Node* child : _children) {
            if (rowColumns == 0) {
                rowColumns = countAt(rows, row, "row");
                if (rowColumns < 0) return;
                w = winSize.width / static_cast<float>(1 + rowColumns);
                x = w;
            }
            float childHeight = child->getContentSize().height;
            rowHeight = menu_detail::truncatedMax(rowHeight, childHeight);
            if (apply) child->setPosition(x - winSize.width / 2, y - childHeight / 2);
            x += w;
            if (++columnsOccupied >= rowColumns) {
                y -= static_cast<float>(rowHeight + kRowGap);
                columnsOccupied = 0;
                rowColumns = 0;
                rowHeight = 0;
                ++row;
            }
        }
    }
}

void Menu::alignItemsInRowsWithArray(const ValueVector& columns)
{
    using menu_detail::countAt;
    std::vector<int> columnWidths;
    std::vector<int> columnHeights;
    int width = -menu_detail::kColumnGap;
    int columnHeight = -menu_detail::kRowGap;
    size_t column = 0;
    unsigned int columnWidth = 0;
    int rowsOccupied = 0;
    for (Node* child : _children) {
        int columnRows = countAt(columns, column, "column");
        if (columnRows < 0) return;
        columnWidth = menu_detail::truncatedMax(columnWidth, child->getContentSize().width);
        columnHeight += static_cast<int>(child->getContentSize().height + menu_detail::kRowGap);
        if (++rowsOccupied >= columnRows) {
            columnWidths.push_back(static_cast<int>(columnWidth));
            columnHeights.push_back(columnHeight);
            width += static_cast<int>(columnWidth) + menu_detail::kColumnGap;
            rowsOccupied = 0;
            columnWidth = 0;
            columnHeight = -menu_detail::kRowGap;
            ++column;
        }
    }
    const int leftOver = rowsOccupied;
    for (int pass = 0; pass < 2; ++pass) {
        const bool apply = pass == 1;
        Size winSize = Director::getInstance()->getWinSize();
        rowsOccupied = leftOver;
        column = 0;
        columnWidth = 0;
        int columnRows = 0;
        float x = static_cast<float>(-width / 2);
        float y = 0.0f;
        for (Node* child : _children) {
            if (columnRows == 0) {
                columnRows = countAt(columns, column, "column");
                // Only whole columns were measured; one that was not has no height to start from.
                if (columnRows >= 0 && column >= columnHeights.size()) {
                    log("Menu: the column counts do not cover all the items; the items are left as they are");
                    columnRows = -1;
                }
                if (columnRows < 0) return;
                y = static_cast<float>(columnHeights[column]);
            }
            columnWidth = menu_detail::truncatedMax(columnWidth, child->getContentSize().width);
            if (apply) {
                child->setPosition(x + static_cast<float>(columnWidths[column] / 2), y - winSize.height / 2);
            }
            y -= child->getContentSize().height + menu_detail::kColumnGap;
            if (++rowsOccupied >= columnRows) {
                x += static_cast<float>(columnWidth + menu_detail::kColumnStep);
                rowsOccupied = 0;
                columnRows = 0;
                columnWidth = 0;
                ++column;
            }
        }
    }
}

} // namespace vexel
