#include "vexel/scripting/js-bindings/auto/VXBindingHelpers.h"

#include "vexel/core/VXDirector.h"
#include "vexel/scene/VXNode.h"

void jsb_node_visit(vexel::Node* node, vexel::Renderer*, const vexel::Mat4& parentTransform, uint32_t flags)
{
    vexel::Renderer* renderer = vexel::Director::getInstance()->getRenderer();
    if (renderer) node->visit(renderer, parentTransform, flags);
}

void jsb_node_draw(vexel::Node* node, vexel::Renderer*, const vexel::Mat4& transform, uint32_t flags)
{
    vexel::Renderer* renderer = vexel::Director::getInstance()->getRenderer();
    if (renderer) node->draw(renderer, transform, flags);
}
