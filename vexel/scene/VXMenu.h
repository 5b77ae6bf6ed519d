#pragma once

#include <string>

#include "vexel/core/VXRefLink.h"
#include "vexel/core/VXValue.h"
#include "vexel/core/VXVector.h"
#include "vexel/scene/VXLayer.h"
#include "vexel/scene/VXMenuItem.h"

namespace vexel {

class Camera;
class EventListenerTouchOneByOne;

// A full-window layer of menu items. It claims a touch that begins on an enabled, visible item,
// keeps the item under the finger selected while the touch moves, and activates it when the touch
// ends on it. One touch is tracked at a time. Children that are not items never get touches.
class Menu : public Layer {
public:
    enum class State { WAITING = 0, TRACKING_TOUCH = 1 };

    static Menu* create();
    // Items up to a null pointer.
    static Menu* create(MenuItem* item, ...);
    static Menu* createWithArray(const Vector<MenuItem*>& items);
    static Menu* createWithItem(MenuItem* item);

    bool init() override;
    bool initWithArray(const Vector<MenuItem*>& items);

    virtual bool isEnabled() const { return _enabled; }
    virtual void setEnabled(bool enabled) { _enabled = enabled; }
    // The last visible, enabled item whose box the touch falls in under the camera, or null.
    virtual MenuItem* getItemForTouch(Touch* touch, const Camera* camera);

    bool onTouchBegan(Touch* touch, Event* event) override;
    void onTouchMoved(Touch* touch, Event* event) override;
    void onTouchEnded(Touch* touch, Event* event) override;
    void onTouchCancelled(Touch* touch, Event* event) override;

    void removeChild(Node* child, bool cleanup = true) override;
    void onEnter() override;
    void onExit() override;
    void setOpacityModifyRGB(bool) override {}
    bool isOpacityModifyRGB() const override { return false; }
    std::string getDescription() const override;

    // Columns and rows from the items' sizes (times their scales) and a padding between them.
    void alignItemsVertically();
    void alignItemsVerticallyWithPadding(float padding);
    void alignItemsHorizontally();
    void alignItemsHorizontallyWithPadding(float padding);
    // Counts of items per row, top row first, spread across the window; the items are left where
    // they are when the counts do not cover them all.
    void alignItemsInColumnsWithArray(const ValueVector& rows);
    // Counts of items per column, left column first; refused the same way.
    void alignItemsInRowsWithArray(const ValueVector& columns);

    State getState() const { return _state; }
    MenuItem* getSelectedItem() const { return _selectedItem; }

protected:
    Menu() = default;

    bool _enabled = false;
    State _state = State::WAITING;
    // Not retained: the item and the camera clear these when they die.
    MenuItem* _selectedItem = nullptr;
    RefPointerLink<MenuItem> _selectedItemLink{&_selectedItem};
    Camera* _selectedWithCamera = nullptr;
    RefPointerLink<Camera> _selectedWithCameraLink{&_selectedWithCamera};
};

} // namespace vexel
