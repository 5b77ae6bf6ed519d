#include "vexel/editor-support/vexelstudio/VXBone.h"

#include <algorithm>
#include <climits>
#include <deque>
#include <new>
#include <utility>
#include <vector>

#include "vexel/core/VXLimits.h"
#include "vexel/editor-support/vexelstudio/VXArmature.h"
#include "vexel/editor-support/vexelstudio/VXArmatureAnimation.h"
#include "vexel/editor-support/vexelstudio/VXArmaturePose.h"
#include "vexel/editor-support/vexelstudio/VXArmatureDatas.h"
#include "vexel/editor-support/vexelstudio/VXBoneTransformMath.h"
#include "vexel/editor-support/vexelstudio/VXDisplayFactory.h"
#include "vexel/editor-support/vexelstudio/VXDisplayManager.h"
#include "vexel/editor-support/vexelstudio/VXReleaseInTurn.h"
#include "vexel/editor-support/vexelstudio/VXTween.h"
#include "vexel/math/VXAffineTransform.h"

namespace vexelstudio {
namespace {

constexpr float kDegreesToRadians = 0.017453292f;

// A displayed channel scaled by a keyframe channel, which may lie outside 0..255 (records hold
// differences in the same fields).
uint8_t scaledChannel(int shown, int factor)
{
    const int value = shown * factor / 255;
    return static_cast<uint8_t>(value < 0 ? 0 : value > 255 ? 255 : value);
}

} // namespace

Bone* Bone::create() { return create(""); }

Bone* Bone::create(const std::string& name)
{
    return vexel::createAutoreleased(new (std::nothrow) Bone(), [&name](Bone* b) { return b->init(name); });
}

Bone::~Bone()
{
    if (_poseIndex != UINT32_MAX) poseChanged();
    if (_tween) _tween->forgetBone();
    VX_SAFE_RELEASE(_tween);
    VX_SAFE_RELEASE(_tweenData);
    if (_displayManager) _displayManager->forgetBone();
    VX_SAFE_RELEASE(_displayManager);
    VX_SAFE_RELEASE(_worldInfo);
    VX_SAFE_RELEASE(_boneData);
    VX_SAFE_RELEASE(_childArmature);
    for (vexel::Node* child : _childBones) static_cast<Bone*>(child)->_parentBoneLink.set(nullptr);
    // Children freed from here would free theirs from inside this destructor, as deep as the chain
    // runs: they are let go in turn.
    std::vector<vexel::Ref*> held;
    for (vexel::Node* child : _childBones) {
        child->retain();
        held.push_back(child);
    }
    _childBones.clear();
    releaseInTurn(held);
}

bool Bone::init(const std::string& name)
{
    poseChanged();
    setName(name);
    VX_SAFE_RELEASE(_tweenData);
    _tweenData = new (std::nothrow) FrameData();
    if (_tween) _tween->forgetBone();
    VX_SAFE_RELEASE(_tween);
    _tween = new (std::nothrow) Tween();
    if (_displayManager) _displayManager->forgetBone();
    VX_SAFE_RELEASE(_displayManager);
    _displayManager = new (std::nothrow) DisplayManager();
    VX_SAFE_RELEASE(_worldInfo);
    _worldInfo = new (std::nothrow) BaseData();
    VX_SAFE_RELEASE(_boneData);
    _boneData = new (std::nothrow) BoneData();
    if (!_tweenData || !_tween || !_displayManager || !_worldInfo || !_boneData) return false;
    return _tween->init(this) && _displayManager->init(this);
}

void Bone::setBoneData(BoneData* boneData)
{
    if (!boneData) return;
    poseChanged();
    if (boneData != _boneData) {
        boneData->retain();
        VX_SAFE_RELEASE(_boneData);
        _boneData = boneData;
    }
    setName(_boneData->name);
    // Stored as it stands: the armature sorts its children when it draws.
    _localZOrder = _boneData->zOrder;
    _displayManager->initDisplayList(_boneData);
}

void Bone::setArmature(Armature* armature)
{
    poseChanged();
    _armatureLink.set(armature);
    poseChanged();
    if (armature) {
        if (_tween) _tween->setAnimation(armature->getAnimation());
        _dataVersion = armature->getArmatureData() ? armature->getArmatureData()->dataVersion : 0;
        _armatureParentBoneLink.set(armature->getParentBone());
    } else {
        _armatureParentBoneLink.set(nullptr);
    }
}

void Bone::setChildArmature(Armature* armature)
{
    if (armature == _childArmature) return;
    poseChanged();
    if (!armature && _childArmature) _childArmature->setParentBone(nullptr);
    VX_SAFE_RETAIN(armature);
    VX_SAFE_RELEASE(_childArmature);
    _childArmature = armature;
}

void Bone::addChildBone(Bone* child)
{
    if (!child || child->_parentBone == this || !fitsChildBone(child)) return;
    linkChildBone(child);
}

bool Bone::fitsChildBone(const Bone* child) const
{
    if (!child) return true;
    // The levels from the top bone of this tree down to this one, and those of the child's own tree.
    // (A chain longer than any armature has bones is taken as a circle.)
    long long above = 0;
    for (const Bone* b = this; b && above <= vexel::limits::kMaxBonesPerArmature; b = b->_parentBone) ++above;
    long long below = 0;
    std::vector<std::pair<const Bone*, long long>> pending{{child, 1}};
    while (!pending.empty()) {
        const auto [bone, level] = pending.back();
        pending.pop_back();
        below = std::max(below, level);
        for (vexel::Node* grandchild : bone->_childBones) pending.emplace_back(static_cast<const Bone*>(grandchild), level + 1);
    }
    return vexel::limits::withinLimit("Bone::addChildBone", "levels of bones", above + below,
                                      vexel::limits::kMaxBoneDepth);
}

void Bone::linkChildBone(Bone* child)
{
    // A bone this one descends from would make a tree without end. Only a bone with children of
    // its own can be an ancestor: a new bone joins a chain of any length at once. A bone listed
    // here has this one for its parent, so that is the whole search for one.
    if (!child || child == this || (!child->_childBones.empty() && descendsFrom(child))) return;
    if (_childBones.empty()) _childBones.reserve(4);
    if (child->_parentBone == this) return;
    poseChanged();
    child->poseChanged();
    // Held while it moves: its old parent's list may be all that keeps it.
    child->retain();
    if (child->_parentBone) child->_parentBone->_childBones.eraseObject(child);
    _childBones.pushBack(child);
    child->_parentBoneLink.set(this);
    child->release();
}

void Bone::setParentBone(Bone* parent)
{
    if (parent == _parentBone) return;
    if (parent) {
        parent->addChildBone(this);
        return;
    }
    Bone* old = _parentBone;
    poseChanged();
    old->poseChanged();
    _parentBoneLink.set(nullptr);
    retain();
    old->_childBones.eraseObject(this);
    autorelease();
}

bool Bone::descendsFrom(const Bone* bone) const
{
    // Bounded: a chain longer than any armature has bones is taken as a circle.
    size_t steps = 0;
    for (const Bone* b = this; b && steps <= size_t(vexel::limits::kMaxBonesPerArmature); b = b->_parentBone, ++steps)
        if (b == bone) return true;
    return false;
}

void Bone::removeChildBone(Bone* child, bool recursion)
{
    if (!child || !_childBones.contains(child)) return;
    poseChanged();
    child->poseChanged();
    // Held while it goes: this list may be all that keeps it.
    child->retain();
    child->_parentBoneLink.set(nullptr);
    child->getDisplayManager()->setCurrentDecorativeDisplay(nullptr);
    _childBones.eraseObject(child);
    // Its descendants too, each from its own parent, deepest first, without recursion.
    if (recursion) {
        std::vector<Bone*> parents{child};
        for (size_t i = 0; i < parents.size(); ++i)
            for (vexel::Node* grandchild : parents[i]->_childBones) parents.push_back(static_cast<Bone*>(grandchild));
        for (size_t i = parents.size(); i-- > 1;) {
            Bone* bone = parents[i];
            if (Bone* parent = bone->_parentBone) {
                bone->_parentBoneLink.set(nullptr);
                bone->getDisplayManager()->setCurrentDecorativeDisplay(nullptr);
                parent->_childBones.eraseObject(bone);
            }
        }
    }
    child->release();
}

void Bone::removeFromParent(bool recursion)
{
    if (_parentBone) _parentBone->removeChildBone(this, recursion);
}

void Bone::setLocalZOrder(int localZOrder)
{
    if (localZOrder == _localZOrder) return;
    keyStateChanged();
    vexel::Node::setLocalZOrder(localZOrder);
}

void Bone::setLocalZOrderValue(int localZOrder)
{
    if (localZOrder != _localZOrder) keyStateChanged();
    vexel::Node::setLocalZOrderValue(localZOrder);
}

void Bone::keyStateChanged()
{
    if (_armature && _poseIndex != UINT32_MAX) _armature->pose().forgetKeyState(this);
}

void Bone::prefetchDisplaysForKeyFrame() const
{
    if (_displayManager) _displayManager->prefetchForKeyFrame();
    if (_boneData) __builtin_prefetch(&_boneData->zOrder);
}

void Bone::updateZOrder()
{
    // Both parts come from the file and may lie anywhere in the int range: their sum saturates.
    long long z = _tweenData->zOrder;
    if (_dataVersion >= kVersionCombined) z += _boneData->zOrder;
    setLocalZOrder(static_cast<int>(std::clamp<long long>(z, INT_MIN, INT_MAX)));
}

void Bone::setBlendFunc(const vexel::BlendFunc& blendFunc)
{
    if (blendFunc.src == _blendFunc.src && blendFunc.dst == _blendFunc.dst) return;
    keyStateChanged();
    _blendFunc = blendFunc;
    _blendDirty = true;
}

ColliderDetector* Bone::getColliderDetector() const
{
    DecorativeDisplay* display = _displayManager ? _displayManager->getCurrentDecorativeDisplay() : nullptr;
    return display ? display->getColliderDetector() : nullptr;
}

void Bone::update(float dt)
{
    // Called from outside the armature's update while its packed pose holds the tree.
    if (_armature && _armature->pose().holds(this)) poseChanged();
    // The bone and its descendants, parents first, with a stack of our own: a chain of any length
    // takes no native stack. A bone stays dirty until its whole tree is updated, as its children
    // (and the armatures it shows) read it.
    // The lists are kept from one update to the next, one pair a nesting level: a bone may show an
    // armature whose update comes back here.
    static std::deque<std::pair<std::vector<Bone*>, std::vector<Bone*>>> levels;
    static size_t depth = 0;
    if (levels.size() <= depth) levels.emplace_back();
    std::vector<Bone*>& pending = levels[depth].first;
    std::vector<Bone*>& updated = levels[depth].second;
    ++depth;
    pending.assign(1, this);
    updated.clear();
    while (!pending.empty()) {
        Bone* bone = pending.back();
        pending.pop_back();
        bone->updateSelf(dt);
        updated.push_back(bone);
        for (ssize_t i = bone->_childBones.size(); i-- > 0;) pending.push_back(static_cast<Bone*>(bone->_childBones.at(i)));
    }
    for (Bone* bone : updated) bone->_boneTransformDirty = false;
    --depth;
}

void Bone::updateSelf(float dt)
{
    if (_armature && _armature->pose().holds(this)) poseChanged();
    if (_parentBone) _boneTransformDirty = _boneTransformDirty || _parentBone->isTransformDirty();
    if (_armatureParentBone && !_boneTransformDirty) _boneTransformDirty = _armatureParentBone->isTransformDirty();

    if (_boneTransformDirty) {
        BaseData& w = *_worldInfo;
        w.copy(_tweenData);
        if (_dataVersion >= kVersionCombined) {
            BoneTransformMath::addTransform(w, *_boneData);
            w.scaleX -= 1;
            w.scaleY -= 1;
        }
        w.x += getPositionX();
        w.y += getPositionY();
        w.scaleX *= getScaleX();
        w.scaleY *= getScaleY();
        w.skewX += getSkewX() + getRotationSkewX() * kDegreesToRadians;
        w.skewY += getSkewY() - getRotationSkewY() * kDegreesToRadians;
        if (_parentBone) composeWithParent(_parentBone);
        else if (_armatureParentBone) composeWithParent(_armatureParentBone);
        BoneTransformMath::dataToMatrix(w, _worldTransform);
        if (_armatureParentBone && _armature)
            _worldTransform = vexel::TransformConcat(_worldTransform, _armature->getNodeToParentTransform());
    }

    const bool displayDirty = _boneTransformDirty || (_armature && _armature->getArmatureTransformDirty());
    BoneDisplayFactory::updateDisplay(this, displayDirty, dt);
}

void Bone::composeWithParent(const Bone* parent)
{
    if (!parent) return;
    if (_armature && _armature->pose().holds(this)) poseChanged();
    parent->syncPose();
    const vexel::Mat4& p = parent->_worldTransform;
    const BaseData& pw = *parent->_worldInfo;
    BaseData& w = *_worldInfo;
    const float x = w.x, y = w.y;
    w.x = x * p.m[0] + y * p.m[4] + pw.x;
    w.y = x * p.m[1] + y * p.m[5] + pw.y;
    w.skewX += pw.skewX;
    w.skewY += pw.skewY;
    w.scaleX *= pw.scaleX;
    w.scaleY *= pw.scaleY;
}

vexel::Mat4 Bone::getNodeToWorldTransform() const
{
    syncPose();
    // Bone space to armature space first, then the armature's own placement in the world.
    if (!_armature) return _worldTransform;
    return vexel::TransformConcat(_armature->getNodeToWorldTransform(), _worldTransform);
}

void Bone::updateColor()
{
    vexel::Node* display = _displayManager ? _displayManager->getDisplayRenderNode() : nullptr;
    if (!display) return;
    const vexel::Color3B& shown = getDisplayedColor();
    display->setColor(vexel::Color3B(scaledChannel(shown.r, _tweenData->r), scaledChannel(shown.g, _tweenData->g),
                                     scaledChannel(shown.b, _tweenData->b)));
    display->setOpacity(scaledChannel(getDisplayedOpacity(), _tweenData->a));
}

void Bone::poseChanged()
{
    if (_armature) _armature->invalidatePose();
}

void Bone::syncPose() const
{
    if (_armature && _poseIndex != UINT32_MAX) _armature->pose().syncBone(this);
}

void Bone::setTransformDirty(bool dirty)
{
    if (_armature && _armature->pose().holds(this)) _armature->pose().setDirty(this, dirty);
    else _boneTransformDirty = dirty;
}

bool Bone::isTransformDirty() const
{
    if (_armature && _armature->pose().holds(this)) return _armature->pose().isDirty(this);
    return _boneTransformDirty;
}

vexel::Mat4 Bone::getNodeToArmatureTransform() const
{
    syncPose();
    return _worldTransform;
}

FrameData* Bone::getTweenData() const
{
    if (_armature && _poseIndex != UINT32_MAX) _armature->pose().releaseTween(this);
    return _tweenData;
}

BaseData* Bone::getWorldInfo() const
{
    // A world info written through here is what the children compose with: the pose lets go of
    // the whole tree.
    if (_armature && _armature->pose().holds(this)) _armature->invalidatePose();
    return _worldInfo;
}

#define VX_BONE_OFFSET_SETTER(name, params, args) \
    void Bone::name params                      \
    {                                           \
        vexel::Node::name args;                 \
        poseChanged();                          \
    }
VX_BONE_OFFSET_SETTER(setPosition, (float x, float y), (x, y))
VX_BONE_OFFSET_SETTER(setScaleX, (float scaleX), (scaleX))
VX_BONE_OFFSET_SETTER(setScaleY, (float scaleY), (scaleY))
VX_BONE_OFFSET_SETTER(setScale, (float scale), (scale))
VX_BONE_OFFSET_SETTER(setScale, (float scaleX, float scaleY), (scaleX, scaleY))
VX_BONE_OFFSET_SETTER(setSkewX, (float skewX), (skewX))
VX_BONE_OFFSET_SETTER(setSkewY, (float skewY), (skewY))
VX_BONE_OFFSET_SETTER(setRotation, (float rotation), (rotation))
VX_BONE_OFFSET_SETTER(setRotationSkewX, (float rotationX), (rotationX))
VX_BONE_OFFSET_SETTER(setRotationSkewY, (float rotationY), (rotationY))
VX_BONE_OFFSET_SETTER(setRotation3D, (const vexel::Vec3& rotation), (rotation))
VX_BONE_OFFSET_SETTER(setRotationQuat, (const vexel::Quaternion& quat), (quat))
#undef VX_BONE_OFFSET_SETTER

vexel::Node* Bone::getDisplayRenderNode() const { return _displayManager->getDisplayRenderNode(); }
int Bone::getDisplayRenderNodeType() const { return _displayManager->getDisplayRenderNodeType(); }
void Bone::addDisplay(DisplayData* displayData, int index) { _displayManager->addDisplay(displayData, index); }
void Bone::addDisplay(vexel::Node* display, int index) { _displayManager->addDisplay(display, index); }
void Bone::removeDisplay(int index) { _displayManager->removeDisplay(index); }
void Bone::changeDisplayWithIndex(int index, bool force) { _displayManager->changeDisplayWithIndex(index, force); }
void Bone::changeDisplayWithName(const std::string& name, bool force)
{
    _displayManager->changeDisplayWithName(name, force);
}

} // namespace vexelstudio
