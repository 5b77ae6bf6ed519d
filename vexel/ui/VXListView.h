#pragma once

#include <functional>
#include <string>

#include "vexel/core/VXRefLink.h"
#include "vexel/core/VXVector.h"
#include "vexel/ui/VXScrollView.h"

namespace vexel {
namespace ui {

// A scroll view whose container lines its items up in one column or row: it keeps the item list,
// gives every item a linear parameter with the list's gravity and margin, sizes the container to
// fit, clones a default item on request and reports which item a touch selected.
class ListView : public ScrollView {
public:
    enum class Gravity { LEFT = 0, RIGHT = 1, CENTER_HORIZONTAL = 2, TOP = 3, BOTTOM = 4, CENTER_VERTICAL = 5 };
    enum class EventType { ON_SELECTED_ITEM_START = 0, ON_SELECTED_ITEM_END = 1 };
    using ListViewCallback = std::function<void(Ref*, EventType)>;
    using ListViewSelector = void (Ref::*)(Ref*, EventType);

    static ListView* create();
    static Ref* createInstance();
    ~ListView() override;

    bool init() override;

    void setItemModel(Widget* model);
    void pushBackDefaultItem();
    void insertDefaultItem(ssize_t index);
    void pushBackCustomItem(Widget* item);
    // An index outside 0 .. item count is refused with a log line.
    void insertCustomItem(Widget* item, ssize_t index);
    void removeLastItem();
    void removeItem(ssize_t index);
    void removeAllItems();
    Widget* getItem(ssize_t index) const;
    Vector<Widget*>& getItems() { return _items; }
    ssize_t getIndex(Widget* item) const;
    void setGravity(Gravity gravity);
    Gravity getGravity() const { return _gravity; }
    void setItemsMargin(float margin);
    float getItemsMargin() const { return _itemsMargin; }
    void requestRefreshView() { _refreshViewDirty = true; }
    void refreshView();
    ssize_t getCurSelectedIndex() const { return _curSelectedIndex; }

    void addEventListener(const ListViewCallback& callback) { _eventCallback = callback; }
    void addEventListener(Ref* target, ListViewSelector selector);
    using ScrollView::addEventListener;

    void setDirection(Direction direction) override;
    std::string getDescription() const override { return "ListView"; }
    using ScrollView::addChild;
    void addChild(Node* child) override;
    void addChild(Node* child, int localZOrder) override;
    void addChild(Node* child, int localZOrder, int tag) override;
    void addChild(Node* child, int localZOrder, const std::string& name) override;
    void removeChild(Node* child, bool cleanup = true) override;
    void removeAllChildren() override;
    void removeAllChildrenWithCleanup(bool cleanup) override;
    void interceptTouchEvent(TouchEventType event, Widget* sender, Touch* touch) override;
    void doLayout() override;
    void forceDoLayout() override;

protected:
    ListView() = default;

    void onSizeChanged() override;
    Widget* createCloneInstance() override;
    void copySpecialProperties(Widget* model) override;
    void copyClonedWidgetChildren(Widget* model) override;

    void applyItemLayoutParameter(Widget* item);
    void appendItem(Node* child);

    Widget* _model = nullptr;
    Vector<Widget*> _items;
    Gravity _gravity = Gravity::CENTER_VERTICAL;
    float _itemsMargin = 0.0f;
    ssize_t _curSelectedIndex = -1;
    bool _refreshViewDirty = true;
    // The target of the target-and-selector form: not retained, cleared when it dies.
    Ref* _listViewEventListener = nullptr;
    RefPointerLink<Ref> _listViewEventListenerLink{&_listViewEventListener};
    ListViewSelector _listViewEventSelector = nullptr;
    ListViewCallback _eventCallback;
};

} // namespace ui
} // namespace vexel
