#include "vexel/scene/VXParallaxNode.h"

#include <cmath>
#include <new>

#include "vexel/core/VXCArray.h"
#include "vexel/core/VXLog.h"

namespace vexel {

namespace parallax_node_detail {
constexpr float kEpsilon = 1.1920929e-7f;
} // namespace parallax_node_detail

PointObject* PointObject::create(const Vec2& ratio, const Vec2& offset)
{
    return createAutoreleased(new (std::nothrow) PointObject(),
                              [&](PointObject* p) { return p->initWithPoint(ratio, offset); });
}

bool PointObject::initWithPoint(const Vec2& ratio, const Vec2& offset)
{
    _ratio = ratio;
    _offset = offset;
    _child = nullptr;
    return true;
}

ParallaxNode* ParallaxNode::create()
{
    return createAutoreleased(new (std::nothrow) ParallaxNode(),
                              [](ParallaxNode* node) { return node->getParallaxArray() != nullptr; });
}

ParallaxNode::ParallaxNode() : _parallaxArray(vxArrayNew(5)) {}

ParallaxNode::~ParallaxNode()
{
    vxArrayFree(_parallaxArray);
}

void ParallaxNode::addChild(Node* child, int z, const Vec2& ratio, const Vec2& offset)
{
    if (!_parallaxArray || !acceptsChild(child)) return;
    PointObject* point = PointObject::create(ratio, offset);
    if (!point) return;
    point->setChild(child);
    const ssize_t before = _parallaxArray->count;
    vxArrayAppendObjectWithResize(_parallaxArray, point);
    if (_parallaxArray->count == before) {
        log("ParallaxNode: can't add a child");
        return;
    }
    const Vec2 p = absolutePosition();
    child->setPosition(offset.x + p.x * ratio.x - p.x, offset.y + p.y * ratio.y - p.y);
    Node::addChild(child, z, child->getName());
}

void ParallaxNode::addChild(Node* child, int zOrder, int tag)
{
    (void)child;
    (void)zOrder;
    (void)tag;
}

void ParallaxNode::addChild(Node* child, int zOrder, const std::string& name)
{
    (void)child;
    (void)zOrder;
    (void)name;
}

void ParallaxNode::removeChild(Node* child, bool cleanup)
{
    for (ssize_t i = 0; _parallaxArray && i < _parallaxArray->count; ++i) {
        if (static_cast<PointObject*>(_parallaxArray->items[i])->getChild() == child) {
            vxArrayRemoveObjectAtIndex(_parallaxArray, i, true);
            break;
        }
    }
    Node::removeChild(child, cleanup);
}

void ParallaxNode::removeAllChildrenWithCleanup(bool cleanup)
{
    if (_parallaxArray) vxArrayRemoveAllObjects(_parallaxArray);
    Node::removeAllChildrenWithCleanup(cleanup);
}

Vec2 ParallaxNode::absolutePosition() const
{
    Vec2 position = _position;
    for (const Node* node = _parent; node; node = node->getParent()) position += node->getPosition();
    return position;
}

void ParallaxNode::visit(Renderer* renderer, const Mat4& parentTransform, uint32_t parentFlags)
{
    const Vec2 p = absolutePosition();
    if (std::abs(p.x - _lastPosition.x) >= parallax_node_detail::kEpsilon ||
        std::abs(p.y - _lastPosition.y) >= parallax_node_detail::kEpsilon) {
        for (ssize_t i = 0; _parallaxArray && i < _parallaxArray->count; ++i) {
            auto* point = static_cast<PointObject*>(_parallaxArray->items[i]);
            const Vec2& ratio = point->getRatio();
            const Vec2& offset = point->getOffset();
            point->getChild()->setPosition(offset.x + p.x * ratio.x - p.x, offset.y + p.y * ratio.y - p.y);
        }
        _lastPosition = p;
    }
    Node::visit(renderer, parentTransform, parentFlags);
}

} // namespace vexel
