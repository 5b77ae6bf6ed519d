#include "vexel/ui/VXListView.h"

#include <new>

#include "vexel/core/VXLog.h"

namespace vexel {
namespace ui {

ListView* ListView::create()
{
    return createAutoreleased(new (std::nothrow) ListView(), [](ListView* l) { return l->init(); });
}

Ref* ListView::createInstance()
{
    return create();
}

ListView::~ListView()
{
    _listViewEventListenerLink.set(nullptr);
    _listViewEventSelector = nullptr;
    _items.clear();
    VX_SAFE_RELEASE_NULL(_model);
}

bool ListView::init()
{
    if (!ScrollView::init()) return false;
    setLayoutType(Type::VERTICAL);
    return true;
}

void ListView::setDirection(Direction direction)
{
    switch (direction) {
    case Direction::VERTICAL:
        setLayoutType(Type::VERTICAL);
        break;
    case Direction::HORIZONTAL:
        setLayoutType(Type::HORIZONTAL);
        break;
    case Direction::NONE:
    case Direction::BOTH:
        break;
    default:
        return;
    }
    ScrollView::setDirection(direction);
}

// ---- Items

void ListView::setItemModel(Widget* model)
{
    if (!model) return;
    VX_SAFE_RELEASE(_model);
    _model = model;
    _model->retain();
}

void ListView::pushBackDefaultItem()
{
    if (!_model) return;
    Widget* item = _model->clone();
    if (!item) return;
    applyItemLayoutParameter(item);
    addChild(item);
    requestRefreshView();
}

void ListView::insertDefaultItem(ssize_t index)
{
    if (!_model) return;
    if (Widget* item = _model->clone()) insertCustomItem(item, index);
}

void ListView::pushBackCustomItem(Widget* item)
{
    if (!item) return;
    applyItemLayoutParameter(item);
    addChild(item);
    requestRefreshView();
}

void ListView::insertCustomItem(Widget* item, ssize_t index)
{
    if (!item) return;
    if (index < 0 || index > _items.size()) {
        log("ListView: no item position %zd in a list of %zd", index, _items.size());
        return;
    }
    const bool loose = !item->getParent();
    ScrollView::addChild(item);
    if (!loose || !item->getParent()) return;
    if (_curSelectedIndex != -1 && index <= _curSelectedIndex) ++_curSelectedIndex;
    _items.insert(index, item);
    applyItemLayoutParameter(item);
    requestRefreshView();
}

void ListView::removeItem(ssize_t index)
{
    Widget* item = getItem(index);
    if (!item) return;
    removeChild(item, true);
    requestRefreshView();
}

void ListView::removeLastItem()
{
    removeItem(_items.size() - 1);
}

void ListView::removeAllItems()
{
    removeAllChildren();
}

Widget* ListView::getItem(ssize_t index) const
{
    if (index < 0 || index >= _items.size()) return nullptr;
    return _items.at(index);
}

ssize_t ListView::getIndex(Widget* item) const
{
    if (!item) return -1;
    return _items.getIndex(item);
}

void ListView::setGravity(Gravity gravity)
{
    if (_gravity == gravity) return;
    _gravity = gravity;
    requestRefreshView();
}

void ListView::setItemsMargin(float margin)
{
    if (_itemsMargin == margin) return;
    _itemsMargin = margin;
    requestRefreshView();
}

void ListView::applyItemLayoutParameter(Widget* item)
{
    auto* parameter = dynamic_cast<LinearLayoutParameter*>(item->getLayoutParameter());
    const bool fresh = !parameter;
    if (fresh) parameter = LinearLayoutParameter::create();
    if (!parameter) return;
    const ssize_t index = getIndex(item);
    using G = LinearLayoutParameter::LinearGravity;
    switch (_direction) {
    case Direction::HORIZONTAL:
        switch (_gravity) {
        case Gravity::TOP: parameter->setGravity(G::TOP); break;
        case Gravity::BOTTOM: parameter->setGravity(G::BOTTOM); break;
        case Gravity::CENTER_VERTICAL: parameter->setGravity(G::VERTICAL_CENTER); break;
        default: break;
        }
        parameter->setMargin(index == 0 ? Margin() : Margin(_itemsMargin, 0, 0, 0));
        break;
    case Direction::VERTICAL:
        switch (_gravity) {
        case Gravity::LEFT: parameter->setGravity(G::LEFT); break;
        case Gravity::RIGHT: parameter->setGravity(G::RIGHT); break;
        case Gravity::CENTER_HORIZONTAL: parameter->setGravity(G::HORIZONTAL_CENTER); break;
        default: break;
        }
        parameter->setMargin(index == 0 ? Margin() : Margin(0, _itemsMargin, 0, 0));
        break;
    default:
        break;
    }
    if (fresh) item->setLayoutParameter(parameter);
}

void ListView::refreshView()
{
    for (ssize_t i = 0; i < _items.size(); ++i) {
        Widget* item = _items.at(i);
        item->setLocalZOrder(static_cast<int>(i));
        applyItemLayoutParameter(item);
    }
    const float margins = _items.empty() ? 0.0f : static_cast<float>(_items.size() - 1) * _itemsMargin;
    float total = margins;
    switch (_direction) {
    case Direction::HORIZONTAL:
        for (Widget* item : _items) total += item->getContentSize().width;
        setInnerContainerSize(Size(total, _contentSize.height));
        break;
    case Direction::VERTICAL:
        for (Widget* item : _items) total += item->getContentSize().height;
        setInnerContainerSize(Size(_contentSize.width, total));
        break;
    default:
        break;
    }
}

void ListView::doLayout()
{
    Layout::doLayout();
    if (!_refreshViewDirty) return;
    refreshView();
    _refreshViewDirty = false;
}

void ListView::forceDoLayout()
{
    if (_refreshViewDirty) {
        refreshView();
        _refreshViewDirty = false;
    }
    _innerContainer->forceDoLayout();
}

void ListView::onSizeChanged()
{
    ScrollView::onSizeChanged();
    _refreshViewDirty = true;
}

// ---- Children

// Only a child that the container took becomes an item: one it refused (the list itself, one of its
// parents, a widget with a parent of its own, an item already listed) is not kept.
void ListView::appendItem(Node* child)
{
    if (auto* widget = dynamic_cast<Widget*>(child)) _items.pushBack(widget);
}

void ListView::addChild(Node* child)
{
    if (!child) return;
    addChild(child, child->getLocalZOrder(), child->getName());
}

void ListView::addChild(Node* child, int localZOrder)
{
    if (!child) return;
    addChild(child, localZOrder, child->getName());
}

void ListView::addChild(Node* child, int localZOrder, int tag)
{
    if (!child) return;
    const bool loose = !child->getParent();
    ScrollView::addChild(child, localZOrder, tag);
    if (loose && child->getParent()) appendItem(child);
}

void ListView::addChild(Node* child, int localZOrder, const std::string& name)
{
    if (!child) return;
    const bool loose = !child->getParent();
    ScrollView::addChild(child, localZOrder, name);
    if (loose && child->getParent()) appendItem(child);
}

void ListView::removeChild(Node* child, bool cleanup)
{
    if (auto* widget = dynamic_cast<Widget*>(child)) {
        const ssize_t index = _items.getIndex(widget);
        if (index >= 0 && _curSelectedIndex != -1) {
            if (index < _curSelectedIndex) --_curSelectedIndex;
            else if (index == _curSelectedIndex) _curSelectedIndex = -1;
        }
        // The list may hold the last reference: keep the child until the container lets it go.
        child->retain();
        _items.eraseObject(widget);
        ScrollView::removeChild(child, cleanup);
        child->release();
        return;
    }
    ScrollView::removeChild(child, cleanup);
}

void ListView::removeAllChildren()
{
    removeAllChildrenWithCleanup(true);
}

void ListView::removeAllChildrenWithCleanup(bool cleanup)
{
    ScrollView::removeAllChildrenWithCleanup(cleanup);
    _items.clear();
    _curSelectedIndex = -1;
}

// ---- Selection

void ListView::addEventListener(Ref* target, ListViewSelector selector)
{
    _listViewEventListenerLink.set(target);
    _listViewEventSelector = selector;
}

void ListView::interceptTouchEvent(TouchEventType event, Widget* sender, Touch* touch)
{
    ScrollView::interceptTouchEvent(event, sender, touch);
    if (event == TouchEventType::MOVED || !_touchEnabled) return;
    for (Widget* widget = sender; widget;) {
        Node* parent = widget->getParent();
        if (parent == _innerContainer) {
            _curSelectedIndex = getIndex(widget);
            break;
        }
        widget = dynamic_cast<Widget*>(parent);
    }
    if (!sender->isHighlighted()) return;
    const EventType type =
        event == TouchEventType::BEGAN ? EventType::ON_SELECTED_ITEM_START : EventType::ON_SELECTED_ITEM_END;
    CallOutScope hold(this, _listViewEventListener);
    if (_listViewEventListener && _listViewEventSelector) (_listViewEventListener->*_listViewEventSelector)(this, type);
    if (_eventCallback) _eventCallback(this, type);
    if (_vxsEventCallback) _vxsEventCallback(this, static_cast<int>(type));
}

// ---- Cloning

Widget* ListView::createCloneInstance()
{
    return ListView::create();
}

void ListView::copyClonedWidgetChildren(Widget* widget)
{
    auto* model = dynamic_cast<ListView*>(widget);
    if (!model) return;
    for (Widget* item : model->_items) {
        Widget* copy = item->clone();
        if (!copy) continue;
        applyItemLayoutParameter(copy);
        addChild(copy);
        requestRefreshView();
    }
}

void ListView::copySpecialProperties(Widget* widget)
{
    auto* model = dynamic_cast<ListView*>(widget);
    if (!model) return;
    ScrollView::copySpecialProperties(model);
    setItemModel(model->_model);
    setItemsMargin(model->_itemsMargin);
    setGravity(model->_gravity);
    _listViewEventListenerLink.set(model->_listViewEventListener);
    _listViewEventSelector = model->_listViewEventSelector;
    _eventCallback = model->_eventCallback;
}

} // namespace ui
} // namespace vexel
