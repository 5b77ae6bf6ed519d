#include "vexel/editor-support/vexelstudio/VXBoneNode.h"

#include <algorithm>
#include <new>
#include <typeinfo>
#include <unordered_set>
#include <vector>

#include "vexel/core/VXDirector.h"
#include "vexel/editor-support/vexelstudio/VXReaderSupport.h"
#include "vexel/editor-support/vexelstudio/VXReleaseInTurn.h"
#include "vexel/editor-support/vexelstudio/VXSkeletonNode.h"
#include "vexel/math/VXAffineTransform.h"
#include "vexel/math/VXVec4.h"
#include "vexel/renderer/VXGLProgram.h"
#include "vexel/renderer/VXGLProgramState.h"
#include "vexel/renderer/VXGLStateCache.h"
#include "vexel/renderer/VXRenderer.h"

namespace vexelstudio {
namespace timeline {
namespace {

bool zOrderLess(const vexel::Node* a, const vexel::Node* b)
{
    if (a->getLocalZOrder() != b->getLocalZOrder()) return a->getLocalZOrder() < b->getLocalZOrder();
    return a->getOrderOfArrival() < b->getOrderOfArrival();
}

template <typename T>
void sortByZ(vexel::Vector<T>& list)
{
    std::vector<T> items(list.begin(), list.end());
    std::stable_sort(items.begin(), items.end(), zOrderLess);
    vexel::Vector<T> sorted;
    for (T item : items) sorted.pushBack(item);
    list = sorted;
}

} // namespace

// Children freed from here would free theirs from inside this destructor, as deep as the tree
// runs: they are let go in turn.
BoneNode::~BoneNode()
{
    std::vector<vexel::Ref*> held;
    held.reserve(static_cast<size_t>(_children.size()));
    for (vexel::Node* child : _children) {
        child->setParent(nullptr);
        child->retain();
        held.push_back(child);
    }
    _children.clear();
    _childBones.clear();
    _boneSkins.clear();
    releaseInTurn(held);
}

BoneNode* BoneNode::create()
{
    return vexel::createAutoreleased(new (std::nothrow) BoneNode(), [](BoneNode* b) { return b->init(); });
}

BoneNode* BoneNode::create(int length)
{
    return vexel::createAutoreleased(new (std::nothrow) BoneNode(), [length](BoneNode* b) {
        if (!b->init()) return false;
        b->setDebugDrawLength(static_cast<float>(length));
        return true;
    });
}

bool BoneNode::init()
{
    _rackLength = 50;
    _rackWidth = 20;
    updateRackVertices();
    updateColor();
    setGLProgramState(vexel::GLProgramState::getOrCreateWithGLProgramName("ShaderPositionColor_noMVP"));
    return true;
}

void BoneNode::setRootSkeleton(SkeletonNode* root) { _rootSkeletonLink.set(root); }

void BoneNode::markGeometryChanged()
{
    _contentSizeDirty = true;
    _transformUpdated = _transformDirty = _inverseDirty = true;
}

void BoneNode::setDebugDrawLength(float length)
{
    _rackLength = truncateToInt(length);
    updateRackVertices();
}

void BoneNode::setDebugDrawWidth(float width)
{
    _rackWidth = truncateToInt(width);
    updateRackVertices();
}

void BoneNode::setDebugDrawColor(const vexel::Color4F& color)
{
    _rackColor = color;
    updateColor();
}

void BoneNode::updateColor()
{
    for (vexel::Color4F& c : _squareColors) c = _rackColor;
    markGeometryChanged();
}

void BoneNode::updateRackVertices()
{
    const float length = static_cast<float>(_rackLength), width = static_cast<float>(_rackWidth);
    const vexel::Vec2 a = _anchorPointInPoints;
    _squareVertices[0] = a + vexel::Vec2(0.1f * length, -0.5f * width);
    _squareVertices[1] = a;
    _squareVertices[2] = a + vexel::Vec2(0.1f * length, 0.5f * width);
    _squareVertices[3] = a + vexel::Vec2(length, 0);
    markGeometryChanged();
}

void BoneNode::setAnchorPoint(const vexel::Vec2& anchorPoint)
{
    vexel::Node::setAnchorPoint(anchorPoint);
    updateRackVertices();
}

void BoneNode::setContentSize(const vexel::Size& contentSize)
{
    vexel::Node::setContentSize(contentSize);
    updateRackVertices();
}

void BoneNode::setBlendFunc(const vexel::BlendFunc& blendFunc)
{
    if (blendFunc.src == _blendFunc.src && blendFunc.dst == _blendFunc.dst) return;
    _blendFunc = blendFunc;
    for (vexel::Node* skin : _boneSkins)
        if (auto* blending = dynamic_cast<vexel::BlendProtocol*>(skin)) blending->setBlendFunc(blendFunc);
}

void BoneNode::addSkin(vexel::Node* skin, bool display) { addSkin(skin, display, false); }

void BoneNode::addSkin(vexel::Node* skin, bool display, bool hideOthers)
{
    if (!skin) return;
    // A skin addChild refuses (one above this bone, or one of another node) is left as it is, and so
    // are the others: hidden or shown, an ancestor would take the skeleton with it.
    vexel::Node::addChild(skin);
    if (skin->getParent() != this) return;
    if (hideOthers)
        for (vexel::Node* other : _boneSkins)
            if (other != skin) other->setVisible(false);
    skin->setVisible(display);
}

void BoneNode::displaySkin(vexel::Node* skin, bool hideOthers)
{
    for (vexel::Node* each : _boneSkins) {
        if (each == skin) each->setVisible(true);
        else if (hideOthers) each->setVisible(false);
    }
}

void BoneNode::displaySkin(const std::string& skinName, bool hideOthers)
{
    for (vexel::Node* each : _boneSkins) {
        if (each->getName() == skinName) each->setVisible(true);
        else if (hideOthers) each->setVisible(false);
    }
}

vexel::Vector<vexel::Node*> BoneNode::getVisibleSkins() const
{
    vexel::Vector<vexel::Node*> visible;
    for (vexel::Node* skin : _boneSkins)
        if (skin->isVisible()) visible.pushBack(skin);
    return visible;
}

vexel::Vector<BoneNode*> BoneNode::getAllSubBones() const
{
    vexel::Vector<BoneNode*> result;
    std::unordered_set<const BoneNode*> walked;
    std::vector<BoneNode*> stack(_childBones.begin(), _childBones.end());
    while (!stack.empty()) {
        BoneNode* bone = stack.back();
        stack.pop_back();
        // A bone listed twice in a broken tree is walked once.
        if (!walked.insert(bone).second) continue;
        result.pushBack(bone);
        for (BoneNode* child : bone->_childBones) stack.push_back(child);
    }
    return result;
}

vexel::Vector<vexel::Node*> BoneNode::getAllSubSkins() const
{
    vexel::Vector<vexel::Node*> skins;
    for (BoneNode* bone : getAllSubBones())
        for (vexel::Node* skin : bone->_boneSkins) skins.pushBack(skin);
    return skins;
}

// Tracked before the node part, which may still refuse the child (a tree too deep, say): then it is
// let go again.
void BoneNode::addChild(vexel::Node* child, int localZOrder, int tag)
{
    if (!acceptsChild(child)) return;
    trackChild(child);
    vexel::Node::addChild(child, localZOrder, tag);
    if (child->getParent() != this) untrackChild(child);
}

void BoneNode::addChild(vexel::Node* child, int localZOrder, const std::string& name)
{
    if (!acceptsChild(child)) return;
    trackChild(child);
    vexel::Node::addChild(child, localZOrder, name);
    if (child->getParent() != this) untrackChild(child);
}

void BoneNode::removeChild(vexel::Node* child, bool cleanup)
{
    if (!child || !_children.contains(child)) return;
    untrackChild(child);
    vexel::Node::removeChild(child, cleanup);
}

void BoneNode::trackChild(vexel::Node* child)
{
    if (!child) return;
    if (auto* bone = dynamic_cast<BoneNode*>(child)) attachChildBone(bone);
    else attachSkin(child);
}

void BoneNode::untrackChild(vexel::Node* child)
{
    if (!child) return;
    if (auto* bone = dynamic_cast<BoneNode*>(child)) detachChildBone(bone);
    else detachSkin(child);
}

void BoneNode::attachSkin(vexel::Node* skin)
{
    _boneSkins.pushBack(skin);
    if (auto* blending = dynamic_cast<vexel::BlendProtocol*>(skin)) {
        const vexel::BlendFunc& current = blending->getBlendFunc();
        if (current.src != _blendFunc.src || current.dst != _blendFunc.dst) blending->setBlendFunc(_blendFunc);
    }
}

void BoneNode::detachSkin(vexel::Node* skin) { _boneSkins.eraseObject(skin); }

void BoneNode::attachChildBone(BoneNode* bone)
{
    _childBones.pushBack(bone);
    if (!_rootSkeleton) return;
    if (dynamic_cast<SkeletonNode*>(bone) || bone->_rootSkeleton) {
        _rootSkeleton->markBonesChanged();
        return;
    }
    vexel::Vector<BoneNode*> joining = bone->getAllSubBones();
    joining.pushBack(bone);
    for (BoneNode* each : joining) {
        each->setRootSkeleton(_rootSkeleton);
        if (!_rootSkeleton->_subBonesMap.contains(each->getName())) {
            _rootSkeleton->_subBonesMap.insert(each->getName(), each);
            _rootSkeleton->markBonesChanged();
        }
    }
}

void BoneNode::detachChildBone(BoneNode* bone)
{
    if (_rootSkeleton) {
        if (dynamic_cast<SkeletonNode*>(bone)) {
            _rootSkeleton->markBonesChanged();
        } else {
            vexel::Vector<BoneNode*> leaving = bone->getAllSubBones();
            leaving.pushBack(bone);
            for (BoneNode* each : leaving) {
                if (!each->_rootSkeleton) continue;
                each->setRootSkeleton(nullptr);
                if (_rootSkeleton->_subBonesMap.contains(each->getName())) {
                    _rootSkeleton->_subBonesMap.erase(each->getName());
                    _rootSkeleton->markBonesChanged();
                }
            }
        }
    }
    _childBones.eraseObject(bone);
}

void BoneNode::setName(const std::string& name)
{
    const std::string oldName = getName();
    vexel::Node::setName(name);
    if (!_rootSkeleton || oldName == name) return;
    vexel::Map<std::string, BoneNode*>& registry = _rootSkeleton->_subBonesMap;
    BoneNode* entry = registry.at(oldName);
    if (!entry || registry.contains(name)) return;
    entry->retain();
    registry.erase(oldName);
    registry.insert(name, entry);
    entry->release();
}

void BoneNode::setVisible(bool visible)
{
    if (visible == _visible) return;
    vexel::Node::setVisible(visible);
    if (_rootSkeleton) _rootSkeleton->markBonesChanged();
}

void BoneNode::setLocalZOrder(int localZOrder)
{
    vexel::Node::setLocalZOrder(localZOrder);
    if (_rootSkeleton) _rootSkeleton->markOrderChanged();
}

void BoneNode::sortAllChildren()
{
    if (_reorderChildDirty) {
        sortByZ(_childBones);
        sortByZ(_boneSkins);
    }
    vexel::Node::sortAllChildren();
}

void BoneNode::draw(vexel::Renderer* renderer, const vexel::Mat4& transform, uint32_t flags)
{
    _customCommand.init(_globalZOrder, transform, flags);
    const vexel::Mat4 copy = transform;
    _customCommand.func = [this, copy, flags] { drawRack(copy, flags); };
    renderer->addCommand(&_customCommand);
    for (int i = 0; i < 4; ++i) {
        vexel::Vec4 p(_squareVertices[i].x, _squareVertices[i].y, _positionZ, 1);
        _modelViewTransform.transformVector(&p);
        _noMVPVertices[i] = vexel::Vec3(p.x / p.w, p.y / p.w, p.z / p.w);
    }
}

void BoneNode::drawRack(const vexel::Mat4& transform, uint32_t)
{
    vexel::GLProgram* program = getGLProgram();
    if (!program) return;
    program->use();
    program->setUniformsForBuiltins(transform);
    vexel::GLStateCache::enableVertexAttribs(vexel::GLStateCache::VERTEX_ATTRIB_FLAG_POSITION |
                                             vexel::GLStateCache::VERTEX_ATTRIB_FLAG_COLOR);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glVertexAttribPointer(vexel::GLProgram::VERTEX_ATTRIB_POSITION, 3, GL_FLOAT, GL_FALSE, 0, _noMVPVertices);
    glVertexAttribPointer(vexel::GLProgram::VERTEX_ATTRIB_COLOR, 4, GL_FLOAT, GL_FALSE, 0, _squareColors);
    vexel::GLStateCache::blendFunc(_blendFunc.src, _blendFunc.dst);
    glDrawArrays(GL_TRIANGLE_FAN, 0, 4);
    if (vexel::Renderer* renderer = vexel::Director::getInstance()->getRenderer()) {
        renderer->addDrawCalls(1);
        renderer->addDrawnIndices(4);
    }
}

void BoneNode::visit(vexel::Renderer* renderer, const vexel::Mat4& parentTransform, uint32_t parentFlags)
{
    visitTree(renderer, this, parentTransform, parentFlags);
}

void BoneNode::visitTree(vexel::Renderer* renderer, BoneNode* root, const vexel::Mat4& parentTransform,
                         uint32_t parentFlags)
{
    // One level for each bone or skeleton being visited. A bone draws its rack (when it does)
    // between its children behind it and the others; a skeleton draws its bones' skins and racks
    // after its children.
    struct Level {
        BoneNode* node;
        SkeletonNode* skeleton;
        uint32_t parentFlags;
        uint32_t flags;
        ssize_t next;
        bool rackToDraw;
    };
    vexel::Director* director = vexel::Director::getInstance();
    std::vector<Level> levels;
    auto enter = [&](BoneNode* node, const vexel::Mat4& transform, uint32_t flagsIn) {
        if (!node->_visible) return;
        const uint32_t flags = node->processParentFlags(transform, flagsIn);
        director->pushMatrix(vexel::MATRIX_STACK_TYPE::MATRIX_STACK_MODELVIEW);
        director->loadMatrix(vexel::MATRIX_STACK_TYPE::MATRIX_STACK_MODELVIEW, node->_modelViewTransform);
        auto* skeleton = typeid(*node) == typeid(SkeletonNode) ? static_cast<SkeletonNode*>(node) : nullptr;
        const bool rack = !skeleton && node->isVisitableByVisitingCamera() && node->_isRackShow && !node->_rootSkeleton;
        if (!node->_children.empty()) node->sortAllChildren();
        levels.push_back({node, skeleton, flagsIn, flags, 0, rack});
    };
    enter(root, parentTransform, parentFlags);
    while (!levels.empty()) {
        Level& level = levels.back();
        BoneNode* node = level.node;
        vexel::Node* child = level.next < node->_children.size() ? node->_children.at(level.next) : nullptr;
        if (level.rackToDraw && (!child || child->getLocalZOrder() >= 0)) {
            level.rackToDraw = false;
            node->draw(renderer, node->_modelViewTransform, level.flags);
        }
        if (!child) {
            if (level.skeleton) level.skeleton->visitOrderedBones(renderer, level.flags, level.parentFlags);
            director->popMatrix(vexel::MATRIX_STACK_TYPE::MATRIX_STACK_MODELVIEW);
            levels.pop_back();
            continue;
        }
        ++level.next;
        // Under a skeleton, the skeleton draws a bone's skins.
        if (!level.skeleton && node->_rootSkeleton && node->_boneSkins.contains(child)) continue;
        // Subclasses' own visits are called as they stand.
        const std::type_info& type = typeid(*child);
        if (type == typeid(BoneNode) || type == typeid(SkeletonNode))
            enter(static_cast<BoneNode*>(child), node->_modelViewTransform, level.flags);
        else
            child->visit(renderer, node->_modelViewTransform, level.flags);
    }
}

vexel::Rect BoneNode::getVisibleSkinsRect() const
{
    bool empty = true;
    float minX = 0, minY = 0, maxX = 0, maxY = 0;
    vexel::Rect result(0, 0, 0, 0);
    if (_isRackShow && _rootSkeleton && _rootSkeleton->isDebugDrawEnabled()) {
        maxX = static_cast<float>(_rackLength);
        maxY = static_cast<float>(_rackWidth);
        empty = false;
    }
    for (vexel::Node* skin : _boneSkins) {
        const vexel::Rect box = skin->getBoundingBox();
        if (!skin->isVisible() || box.equals(vexel::Rect(0, 0, 0, 0))) continue;
        if (empty) {
            minX = box.getMinX();
            minY = box.getMinY();
            maxX = box.getMaxX();
            maxY = box.getMaxY();
            empty = false;
        } else {
            minX = std::min(minX, box.getMinX());
            minY = std::min(minY, box.getMinY());
            maxX = std::max(maxX, box.getMaxX());
            maxY = std::max(maxY, box.getMaxY());
        }
        result = vexel::Rect(minX, minY, maxX - minX, maxY - minY);
    }
    return result;
}

vexel::Rect BoneNode::getBoundingBox() const
{
    return vexel::RectApplyAffineTransform(getVisibleSkinsRect(), getNodeToParentAffineTransform());
}

// Skins only: the bone's own displayed values and its child bones are left as they are.
void BoneNode::updateDisplayedOpacity(uint8_t)
{
    if (!_cascadeOpacityEnabled) return;
    for (vexel::Node* skin : _boneSkins) skin->updateDisplayedOpacity(_displayedOpacity);
}

void BoneNode::updateDisplayedColor(const vexel::Color3B&)
{
    if (!_cascadeColorEnabled) return;
    for (vexel::Node* skin : _boneSkins) skin->updateDisplayedColor(_displayedColor);
}

void BoneNode::disableCascadeOpacity()
{
    for (vexel::Node* skin : _boneSkins) skin->updateDisplayedOpacity(255);
}

void BoneNode::disableCascadeColor()
{
    for (vexel::Node* skin : _boneSkins) skin->updateDisplayedColor(vexel::Color3B(255, 255, 255));
}

void BoneNode::appendRackToBatch(BoneNode*) {}
void BoneNode::visitBoneSkins(vexel::Renderer*, BoneNode*) {}

} // namespace timeline
} // namespace vexelstudio
