#pragma once

#include "vexel/core/VXVector.h"
#include "vexel/scene/VXProtectedNode.h"

namespace vexel {

class Sprite;

namespace ui {

class ScrollView;

// The thin rounded indicator a scroll view shows along its right edge (vertical) or bottom edge
// (horizontal): its length tells how much of the container is visible, its place where; it
// shortens while the container is dragged past an edge and fades out after scrolling stops.
class ScrollViewBar : public ProtectedNode {
public:
    // 1 vertical, 2 horizontal, as the scroll view's directions.
    static ScrollViewBar* create(ScrollView* parent, int direction);

    bool init() override;
    void onEnter() override;
    void update(float delta) override;
    void setOpacity(uint8_t opacity) override { _opacity = opacity; }
    uint8_t getOpacity() const override { return _opacity; }

    void setPositionFromCorner(const Vec2& positionFromCorner);
    Vec2 getPositionFromCorner() const;
    void setWidth(float width);
    float getWidth() const;
    void setAutoHideEnabled(bool enabled);
    bool isAutoHideEnabled() const { return _autoHideEnabled; }
    void setAutoHideTime(float seconds) { _autoHideTime = seconds; }
    float getAutoHideTime() const { return _autoHideTime; }

    void onTouchBegan();
    void onTouchEnded();
    virtual void onScrolled(const Vec2& outOfBoundary);

    static constexpr int VERTICAL = 1;
    static constexpr int HORIZONTAL = 2;

protected:
    ScrollViewBar(ScrollView* parent, int direction);

    void updateLength(float length);

    ScrollView* _parent;
    int _direction;
    Sprite* _upperHalfCircle = nullptr;
    Sprite* _lowerHalfCircle = nullptr;
    Sprite* _body = nullptr;
    // The three parts, kept alive with the bar: a script may take them out of its protected children.
    Vector<Sprite*> _parts;
    uint8_t _opacity = 102;
    float _marginFromBoundary = 20.0f;
    float _marginForLength = 20.0f;
    bool _touching = false;
    bool _autoHideEnabled = true;
    float _autoHideTime = 0.2f;
    float _autoHideRemainingTime = 0.0f;
};

} // namespace ui
} // namespace vexel
