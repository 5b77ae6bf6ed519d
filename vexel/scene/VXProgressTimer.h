#pragma once

#include <cstdint>

#include "vexel/math/VXTypes.h"
#include "vexel/math/VXVec2.h"
#include "vexel/renderer/VXCustomCommand.h"
#include "vexel/scene/VXNode.h"

namespace vexel {

class Sprite;

// Shows the part of a sprite that a percentage uncovers: a radial sweep clockwise from 12 o'clock
// around a midpoint, or a bar growing from a midpoint along one or both axes. Its own small vertex
// array is mapped from the sprite's quad and drawn by a custom command. Points are in alpha
// coordinates: (0, 0) the sprite's bottom-left, (1, 1) its top-right. Main thread only.
class ProgressTimer : public Node {
public:
    enum class Type : int32_t {
        RADIAL = 0,
        BAR = 1,
    };

    static ProgressTimer* create(Sprite* sprite);

    ~ProgressTimer() override;

    bool initWithSprite(Sprite* sprite);

    Type getType() const { return _type; }
    // The geometry is rebuilt by the next percentage or sprite change.
    void setType(Type type);
    float getPercentage() const { return _percentage; }
    // Clamped to [0, 100].
    void setPercentage(float percentage);
    Sprite* getSprite() const { return _sprite; }
    // Null clears the sprite and the content size.
    void setSprite(Sprite* sprite);
    bool isReverseDirection() const { return _reverseDirection; }
    void setReverseDirection(bool reverse);
    // Each coordinate clamped to [0, 1].
    void setMidpoint(const Vec2& point);
    Vec2 getMidpoint() const { return _midpoint; }
    // Per axis: 1 lets the bar grow along it, 0 keeps it full along it.
    void setBarChangeRate(const Vec2& rate) { _barChangeRate = rate; }
    Vec2 getBarChangeRate() const { return _barChangeRate; }

    void setAnchorPoint(const Vec2& anchorPoint) override;
    void draw(Renderer* renderer, const Mat4& transform, uint32_t flags) override;
    uint8_t getOpacity() const override;
    void setOpacity(uint8_t opacity) override;
    const Color3B& getColor() const override;
    void setColor(const Color3B& color) override;
    void updateColor() override;

    // The geometry as last built: a fan (radial) or one or two strips (bar).
    int getVertexCount() const { return _vertexDataCount; }
    const V2F_C4B_T2F* getVertexData() const { return _vertexData; }

protected:
    ProgressTimer() = default;

    Vec2 vertexAt(const Vec2& alpha) const;
    Vec2 texCoordAt(const Vec2& alpha) const;
    Vec2 cornerPoint(int index) const;
    void refreshGeometry();
    void buildRadialGeometry();
    void buildBarGeometry();
    void freeVertexData();
    bool allocateVertexData(int count);
    void setEntry(int index, const Vec2& alpha);
    void drawGeometry(const Mat4& transform, uint32_t flags);

    Type _type = Type::RADIAL;
    Vec2 _midpoint;
    Vec2 _barChangeRate;
    float _percentage = 0.0f;
    Sprite* _sprite = nullptr;
    int _vertexDataCount = 0;
    V2F_C4B_T2F* _vertexData = nullptr;
    CustomCommand _customCommand;
    bool _reverseDirection = false;
};

} // namespace vexel
