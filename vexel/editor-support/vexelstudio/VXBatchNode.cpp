#include "vexel/editor-support/vexelstudio/VXBatchNode.h"

#include <new>

#include "vexel/core/VXDirector.h"
#include "vexel/editor-support/vexelstudio/VXArmature.h"
#include "vexel/renderer/VXGLProgramState.h"
#include "vexel/renderer/VXGroupCommand.h"
#include "vexel/renderer/VXRenderer.h"

namespace vexelstudio {

BatchNode* BatchNode::create()
{
    return vexel::createAutoreleased(new (std::nothrow) BatchNode(), [](BatchNode* b) { return b->init(); });
}

BatchNode::~BatchNode() = default;

bool BatchNode::init()
{
    const bool ok = vexel::Node::init();
    setGLProgramState(vexel::GLProgramState::getOrCreateWithGLProgramName("ShaderPositionTextureColor"));
    return ok;
}

void BatchNode::adopt(vexel::Node* child)
{
    auto* armature = dynamic_cast<Armature*>(child);
    if (!armature || armature->getParent() != this) return;
    armature->setBatchNode(this);
    _hasArmature = true;
}

void BatchNode::addChild(vexel::Node* child, int localZOrder, int tag)
{
    vexel::Node::addChild(child, localZOrder, tag);
    adopt(child);
}

void BatchNode::addChild(vexel::Node* child, int localZOrder, const std::string& name)
{
    vexel::Node::addChild(child, localZOrder, name);
    adopt(child);
}

void BatchNode::removeChild(vexel::Node* child, bool cleanup)
{
    if (auto* armature = dynamic_cast<Armature*>(child)) armature->setBatchNode(nullptr);
    vexel::Node::removeChild(child, cleanup);
}

void BatchNode::visit(vexel::Renderer* renderer, const vexel::Mat4& parentTransform, uint32_t parentFlags)
{
    if (!_visible) return;
    const uint32_t flags = processParentFlags(parentTransform, parentFlags);
    if (!isVisitableByVisitingCamera()) return;
    vexel::Director* director = vexel::Director::getInstance();
    director->pushMatrix(vexel::MATRIX_STACK_TYPE::MATRIX_STACK_MODELVIEW);
    director->loadMatrix(vexel::MATRIX_STACK_TYPE::MATRIX_STACK_MODELVIEW, _modelViewTransform);
    sortAllChildren();
    draw(renderer, _modelViewTransform, flags);
    director->popMatrix(vexel::MATRIX_STACK_TYPE::MATRIX_STACK_MODELVIEW);
}

void BatchNode::draw(vexel::Renderer* renderer, const vexel::Mat4& transform, uint32_t flags)
{
    if (!renderer) return;
    bool groupOpen = false;
    _groupsUsed = 0;
    for (ssize_t i = 0; i < _children.size(); ++i) {
        vexel::Node* child = _children.at(i);
        if (dynamic_cast<Armature*>(child)) {
            if (!groupOpen && _hasArmature) {
                generateGroupCommand();
                groupOpen = true;
            }
        } else if (groupOpen) {
            renderer->popGroup();
            groupOpen = false;
        }
        child->visit(renderer, transform, flags);
    }
    if (groupOpen) renderer->popGroup();
}

void BatchNode::generateGroupCommand()
{
    if (_groupsUsed == _groupCommands.size()) _groupCommands.emplace_back(new vexel::GroupCommand());
    vexel::GroupCommand* group = _groupCommands[_groupsUsed++].get();
    vexel::Renderer* renderer = vexel::Director::getInstance()->getRenderer();
    group->init(_globalZOrder);
    renderer->addCommand(group);
    renderer->pushGroup(group->getRenderQueueID());
}

} // namespace vexelstudio
