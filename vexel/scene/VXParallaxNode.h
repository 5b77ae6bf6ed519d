#pragma once

#include <string>

#include "vexel/core/VXRef.h"
#include "vexel/math/VXVec2.h"
#include "vexel/scene/VXNode.h"

namespace vexel {

struct vxArray;

// A child of a parallax node with the ratio of the node's absolute position it moves by.
class PointObject : public Ref {
public:
    static PointObject* create(const Vec2& ratio, const Vec2& offset);
    bool initWithPoint(const Vec2& ratio, const Vec2& offset);

    const Vec2& getRatio() const { return _ratio; }
    void setRatio(const Vec2& ratio) { _ratio = ratio; }
    const Vec2& getOffset() const { return _offset; }
    void setOffset(const Vec2& offset) { _offset = offset; }
    Node* getChild() const { return _child; }
    void setChild(Node* child) { _child = child; }

private:
    Vec2 _ratio;
    Vec2 _offset;
    Node* _child = nullptr; // not retained: the parallax node's children list holds it
};

// Moves each child by its own ratio of the node's absolute position, so layers scroll at different
// speeds; positions are recomputed only in frames where the absolute position changed. Children
// join only through addChild with a ratio and an offset.
class ParallaxNode : public Node {
public:
    static ParallaxNode* create();

    ~ParallaxNode() override;

    void addChild(Node* child, int z, const Vec2& ratio, const Vec2& offset);
    // Without a ratio a child is not added.
    void addChild(Node* child, int zOrder, int tag) override;
    void addChild(Node* child, int zOrder, const std::string& name) override;
    void removeChild(Node* child, bool cleanup = true) override;
    void removeAllChildrenWithCleanup(bool cleanup) override;
    void visit(Renderer* renderer, const Mat4& parentTransform, uint32_t parentFlags) override;

    vxArray* getParallaxArray() { return _parallaxArray; }
    const vxArray* getParallaxArray() const { return _parallaxArray; }
    void setParallaxArray(vxArray* parallaxArray) { _parallaxArray = parallaxArray; }

protected:
    ParallaxNode();

    Vec2 absolutePosition() const;

    Vec2 _lastPosition{-100, -100};
    vxArray* _parallaxArray = nullptr;
};

} // namespace vexel
