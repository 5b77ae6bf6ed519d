#include "vexel/editor-support/vexelstudio/VXArmature.h"

#include <algorithm>
#include <new>
#include <unordered_set>
#include <vector>

#include "vexel/core/VXDirector.h"
#include "vexel/core/VXLimits.h"
#include "vexel/core/VXDrawingPrimitives.h"
#include "vexel/core/VXScriptEngineProtocol.h"
#include "vexel/editor-support/vexelstudio/VXArmatureAnimation.h"
#include "vexel/editor-support/vexelstudio/VXArmatureDataManager.h"
#include "vexel/editor-support/vexelstudio/VXArmatureDatas.h"
#include "vexel/editor-support/vexelstudio/VXBatchNode.h"
#include "vexel/editor-support/vexelstudio/VXBone.h"
#include "vexel/editor-support/vexelstudio/VXColliderDetector.h"
#include "vexel/editor-support/vexelstudio/VXDisplayManager.h"
#include "vexel/editor-support/vexelstudio/VXSkin.h"
#include "vexel/editor-support/vexelstudio/VXTween.h"
#include "vexel/math/VXAffineTransform.h"
#include "vexel/renderer/VXGLProgramState.h"
#include "vexel/renderer/VXRenderer.h"
#include "vexel/renderer/VXTexture2D.h"

namespace vexelstudio {
namespace {

const char* const kNewArmatureName = "new_armature";
const vexel::BlendFunc kDefaultBlend = {vexel::BlendFunc::GL_ONE_FACTOR, vexel::BlendFunc::GL_ONE_MINUS_SRC_ALPHA_FACTOR};
const vexel::BlendFunc kStraightAlphaBlend = {vexel::BlendFunc::GL_SRC_ALPHA_FACTOR,
                                              vexel::BlendFunc::GL_ONE_MINUS_SRC_ALPHA_FACTOR};

bool sameBlend(const vexel::BlendFunc& a, const vexel::BlendFunc& b) { return a.src == b.src && a.dst == b.dst; }

// What building the armature of that name at nesting level `level` adds to `count`: its bones, and
// each armature its bones show (one each, with what that builds), as the display factory builds them:
// none beyond the nesting limit and none already on `path`. Stops once the count is past the limit,
// so the walk itself is bounded by it.
void countBonesToBuild(ArmatureDataManager* registry, const std::string& name, int level,
                       std::vector<std::string>& path, long long& count)
{
    ArmatureData* data = registry->getArmatureData(name);
    if (!data) return;
    count += static_cast<long long>(data->boneDataDic.size());
    path.push_back(name);
    for (const auto& entry : data->boneDataDic) {
        for (DisplayData* display : entry.second->displayDataList) {
            if (count > vexel::limits::kMaxBonesPerArmature) break;
            if (!display || display->displayType != VX_DISPLAY_ARMATURE) continue;
            if (level + 1 > vexel::limits::kMaxDisplayNestingDepth) continue;
            if (std::find(path.begin(), path.end(), display->displayName) != path.end()) continue;
            ++count;
            countBonesToBuild(registry, display->displayName, level + 1, path, count);
        }
    }
    path.pop_back();
}

} // namespace

Armature* Armature::create() { return create(""); }

Armature* Armature::create(const std::string& name)
{
    return vexel::createAutoreleased(new (std::nothrow) Armature(), [&name](Armature* a) { return a->init(name); });
}

Armature* Armature::create(const std::string& name, Bone* parentBone)
{
    return vexel::createAutoreleased(new (std::nothrow) Armature(),
                                     [&name, parentBone](Armature* a) { return a->init(name, parentBone); });
}

void Armature::reorderChild(vexel::Node* child, int localZOrder)
{
    if (auto* bone = dynamic_cast<Bone*>(child))
        if (bone->getLocalZOrder() != localZOrder) bone->keyStateChanged();
    vexel::Node::reorderChild(child, localZOrder);
}

Armature::~Armature()
{
    _pose.invalidate();
    _boneDic.clear();
    _topBoneList.clear();
    if (_animation) _animation->detachFromArmature();
    VX_SAFE_RELEASE(_animation);
    VX_SAFE_RELEASE(_armatureData);
}

bool Armature::init(const std::string& name, Bone* parentBone)
{
    setParentBone(parentBone);
    return init(name);
}

bool Armature::init(const std::string& name)
{
    invalidatePose();
    removeAllChildren();
    // A listener of the old player may be what called this: the player lets go of this armature
    // and lives until its update returns.
    if (_animation) _animation->detachFromArmature();
    VX_SAFE_RELEASE(_animation);
    _animation = ArmatureAnimation::create(this);
    if (!_animation) return false;
    _animation->retain();

    _boneDic.clear();
    _topBoneList.clear();
    _blendFunc = kDefaultBlend;
    setName(name);

    ArmatureDataManager* registry = ArmatureDataManager::getInstance();
    if (!registry) return false;
    if (!name.empty()) {
        AnimationData* animationData = registry->getAnimationData(name);
        _animation->setAnimationData(animationData);
        setArmatureData(registry->getArmatureData(name));
        // The outermost armature answers for everything its nested displays build.
        if (_armatureData && !(_parentBone && _parentBone->getArmature())) {
            std::vector<std::string> path;
            long long bones = 0;
            countBonesToBuild(registry, name, 0, path, bones);
            if (!vexel::limits::withinLimit("Armature", "bones (with those of nested armatures)", bones,
                                            vexel::limits::kMaxBonesPerArmature))
                return false;
        }
        // Records a script made were not read past the limit on the levels of bones.
        if (_armatureData && !vexel::limits::withinLimit("Armature", "levels of bones", _armatureData->boneTreeDepth(),
                                                         vexel::limits::kMaxBoneDepth))
            return false;
        if (_armatureData) {
            _bonesFromCheckedRecords = true;
            // Over the names: creating a bone may look others up, not change the dictionary.
            const std::vector<std::string> boneNames = _armatureData->boneDataDic.keys();
            for (const std::string& boneName : boneNames) {
                Bone* bone = createBoneWithParents(boneName);
                if (!bone || !animationData || animationData->movementNames.empty()) continue;
                MovementData* movement = animationData->getMovement(animationData->movementNames.front());
                MovementBoneData* track = movement ? movement->getMovementBoneData(bone->getName()) : nullptr;
                FrameData* first = track ? track->getFrameData(0) : nullptr;
                if (!first) continue;
                bone->getTweenData()->copy(first);
                bone->changeDisplayWithIndex(first->displayIndex, false);
            }
            _bonesFromCheckedRecords = false;
        }
        update(0);
        updateOffsetPoint();
    } else {
        setName(kNewArmatureName);
        ArmatureData* armatureData = ArmatureData::create();
        AnimationData* animationData = AnimationData::create();
        if (!armatureData || !animationData) return false;
        armatureData->name = animationData->name = kNewArmatureName;
        registry->addArmatureData(kNewArmatureName, armatureData);
        registry->addAnimationData(kNewArmatureName, animationData);
        setArmatureData(armatureData);
        _animation->setAnimationData(animationData);
    }
    setGLProgramState(vexel::GLProgramState::getOrCreateWithGLProgramName("ShaderPositionTextureColor"));
    setCascadeOpacityEnabled(true);
    setCascadeColorEnabled(true);
    return true;
}

Bone* Armature::createBoneWithParents(const std::string& boneName)
{
    if (Bone* existing = getBone(boneName)) return existing;
    BoneData* boneData = _armatureData ? _armatureData->getBoneData(boneName) : nullptr;
    if (!boneData) return nullptr;
    // The bone and those of its parents not made yet, child first, made from the top down: a chain
    // of any length takes no stack. A parent met again in the walk closes a circle (a broken file):
    // the bone whose parent that is starts a tree of its own, as does one whose parent has no record.
    std::vector<BoneData*> chain{boneData};
    std::unordered_set<const BoneData*> walked{boneData};
    std::string topParent;
    for (;;) {
        const std::string& parentName = chain.back()->parentName;
        if (parentName.empty()) break;
        if (getBone(parentName)) {
            topParent = parentName;
            break;
        }
        BoneData* parentData = _armatureData->getBoneData(parentName);
        if (!parentData || !walked.insert(parentData).second) break;
        chain.push_back(parentData);
    }
    Bone* bone = nullptr;
    for (size_t i = chain.size(); i-- > 0;) {
        bone = Bone::create(chain[i]->name);
        if (!bone) return nullptr;
        addBone(bone, i + 1 == chain.size() ? topParent : chain[i + 1]->name);
        bone->setBoneData(chain[i]);
        bone->getDisplayManager()->changeDisplayWithIndex(-1, false);
    }
    return bone;
}

void Armature::addBone(Bone* bone, const std::string& parentName)
{
    if (!bone) return;
    Bone* parent = parentName.empty() ? nullptr : _boneDic.at(parentName);
    // Nothing is added for a bone that would hang past the limit on the levels of bones.
    if (parent && parent != bone && !_bonesFromCheckedRecords && !parent->fitsChildBone(bone)) return;
    invalidatePose();
    if (parent && parent != bone) parent->linkChildBone(bone);
    // Only a bone of this armature can be listed already: a new one costs no search.
    else if (bone->getArmature() != this || !_topBoneList.contains(bone)) _topBoneList.pushBack(bone);
    bone->setArmature(this);
    _boneDic.insert(bone->getName(), bone);
    if (bone->getParent() != this) addChild(bone);
}

Bone* Armature::getBone(const std::string& name) const { return _boneDic.at(name); }

void Armature::changeBoneParent(Bone* bone, const std::string& parentName)
{
    if (!bone) return;
    Bone* newParent = parentName.empty() ? nullptr : _boneDic.at(parentName);
    if (newParent && newParent != bone && !newParent->fitsChildBone(bone)) return;
    invalidatePose();
    if (Bone* parent = bone->getParentBone()) parent->removeChildBone(bone, false);
    if (parentName.empty()) return;
    Bone* parent = _boneDic.at(parentName);
    if (parent && parent != bone) {
        parent->addChildBone(bone);
        _topBoneList.eraseObject(bone);
    } else if (!_topBoneList.contains(bone)) {
        _topBoneList.pushBack(bone);
    }
}

void Armature::removeBone(Bone* bone, bool recursion)
{
    if (!bone) return;
    invalidatePose();
    bone->retain();
    bone->setArmature(nullptr);
    bone->removeFromParent(recursion);
    _topBoneList.eraseObject(bone);
    _boneDic.erase(bone->getName());
    removeChild(bone, true);
    bone->release();
}

void Armature::setAnimation(ArmatureAnimation* animation)
{
    if (animation == _animation) return;
    VX_SAFE_RETAIN(animation);
    if (_animation) _animation->detachFromArmature();
    VX_SAFE_RELEASE(_animation);
    _animation = animation;
    // The tweens report their events to the player of the armature.
    for (const auto& entry : _boneDic)
        if (Tween* tween = entry.second->getTween()) tween->setAnimation(animation);
}

void Armature::setArmatureData(ArmatureData* armatureData)
{
    if (armatureData == _armatureData) return;
    VX_SAFE_RETAIN(armatureData);
    VX_SAFE_RELEASE(_armatureData);
    _armatureData = armatureData;
}

void Armature::setParentBone(Bone* parentBone)
{
    invalidatePose();
    _parentBoneLink.set(parentBone);
    for (const auto& entry : _boneDic) entry.second->setArmature(this);
}

void Armature::setBatchNode(BatchNode* batchNode) { _batchNodeLink.set(batchNode); }

void Armature::update(float dt)
{
    // The lines of the pose and the player, all at once rather than as each is reached.
    _pose.prefetchForUpdate();
    if (_animation) _animation->prefetchForUpdate();
    // The player's listeners may let go of this armature.
    vexel::CallOutScope hold(this);
    ++_updating;
    if (_packedPoseEnabled) _pose.prepare(this);
    if (_animation) _animation->update(dt);
    // A listener may have changed the tree, which lets the pose go.
    if (_pose.isBuilt()) _pose.updateBones(getArmatureTransformDirty());
    else
        for (ssize_t i = 0; i < _topBoneList.size(); ++i) _topBoneList.at(i)->update(dt);
    _armatureTransformDirty = false;
    --_updating;
}

void Armature::setPackedPoseEnabled(bool enabled)
{
    _packedPoseEnabled = enabled;
    if (!enabled) _pose.invalidate();
}

const vexel::Mat4& Armature::getNodeToParentTransform() const
{
    if (_transformDirty) _armatureTransformDirty = true;
    return vexel::Node::getNodeToParentTransform();
}

void Armature::visit(vexel::Renderer* renderer, const vexel::Mat4& parentTransform, uint32_t parentFlags)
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

void Armature::draw(vexel::Renderer* renderer, const vexel::Mat4& transform, uint32_t flags)
{
    if (_drawing) return;
    _drawing = true;
    for (ssize_t i = 0; i < _children.size(); ++i) {
        vexel::Node* child = _children.at(i);
        Bone* bone = dynamic_cast<Bone*>(child);
        if (!bone) {
            child->visit(renderer, transform, flags);
            continue;
        }
        vexel::Node* node = bone->getDisplayRenderNode();
        if (!node) continue;
        // Drawn here, not visited: while what is drawn outside a frame is held until it is
        // rendered, the display is held as visited nodes are (a script may re-initialise this
        // armature, freeing its displays, before the render).
        if (vexel::Renderer::holdsVisits()) renderer->holdUntilRendered(node);
        switch (bone->getDisplayRenderNodeType()) {
        case VX_DISPLAY_SPRITE: {
            auto* skin = static_cast<Skin*>(node);
            skin->updateTransform();
            const vexel::BlendFunc& boneBlend = bone->getBlendFunc();
            vexel::BlendFunc blend = boneBlend;
            if (sameBlend(boneBlend, kDefaultBlend)) {
                if (!sameBlend(_blendFunc, boneBlend)) blend = _blendFunc;
                else if (skin->getTexture() && skin->getTexture()->hasPremultipliedAlpha()) blend = _blendFunc;
                else blend = kStraightAlphaBlend;
            }
            skin->setBlendFunc(blend);
            skin->draw(renderer, transform, flags);
            break;
        }
        case VX_DISPLAY_ARMATURE: static_cast<Armature*>(node)->draw(renderer, transform, flags); break;
        default: node->visit(renderer, transform, flags); break;
        }
    }
    _drawing = false;
}

vexel::Rect Armature::getBoundingBox() const
{
    if (_measuring) return vexel::Rect(0, 0, 0, 0);
    _measuring = true;
    bool first = true;
    float minX = 0, minY = 0, maxX = 0, maxY = 0;
    for (vexel::Node* child : _children) {
        auto* bone = dynamic_cast<Bone*>(child);
        if (!bone) continue;
        const vexel::Rect r = bone->getDisplayManager()->getBoundingBox();
        if (r.equals(vexel::Rect(0, 0, 0, 0))) continue;
        if (first) {
            minX = r.getMinX();
            minY = r.getMinY();
            maxX = r.getMaxX();
            maxY = r.getMaxY();
            first = false;
            continue;
        }
        minX = std::min(minX, r.getMinX());
        minY = std::min(minY, r.getMinY());
        maxX = std::max(maxX, r.getMaxX());
        maxY = std::max(maxY, r.getMaxY());
    }
    _measuring = false;
    return vexel::RectApplyTransform(vexel::Rect(minX, minY, maxX - minX, maxY - minY), getNodeToParentTransform());
}

void Armature::updateOffsetPoint()
{
    const vexel::Rect rect = getBoundingBox();
    setContentSize(rect.size);
    _offsetPoint = vexel::Vec2(-rect.origin.x, -rect.origin.y);
    if (rect.size.width != 0 && rect.size.height != 0)
        setAnchorPoint(vexel::Vec2(_offsetPoint.x / rect.size.width, _offsetPoint.y / rect.size.height));
}

void Armature::setAnchorPoint(const vexel::Vec2& point)
{
    if (point == _anchorPoint) return;
    _anchorPoint = point;
    _anchorPointInPoints = vexel::Vec2(_contentSize.width * point.x - _offsetPoint.x,
                                       _contentSize.height * point.y - _offsetPoint.y);
    _realAnchorPointInPoints = vexel::Vec2(_contentSize.width * point.x, _contentSize.height * point.y);
    _transformDirty = _inverseDirty = true;
    _rotationScaleDirty = true;
}

Bone* Armature::getBoneAtPoint(float x, float y) const
{
    for (ssize_t i = _children.size() - 1; i >= 0; --i) {
        auto* bone = dynamic_cast<Bone*>(_children.at(i));
        if (bone && bone->getDisplayManager()->containPoint(x, y)) return bone;
    }
    return nullptr;
}

void Armature::drawColliderOutlines()
{
    for (const auto& entry : _boneDic) {
        ColliderDetector* detector = entry.second->getColliderDetector();
        if (!detector) continue;
        for (ColliderBody* body : detector->getColliderBodyList()) {
            const std::vector<vexel::Vec2>& vertices = body->getTransformedVertexList();
            if (!vertices.empty())
                vexel::DrawPrimitives::drawPoly(vertices.data(), static_cast<unsigned int>(vertices.size()), true);
        }
    }
}

void Armature::onEnter()
{
    if (offerToScript(vexel::kNodeOnEnter)) return;
    vexel::Node::onEnter();
    scheduleUpdate();
}

void Armature::onExit()
{
    if (offerToScript(vexel::kNodeOnExit)) return;
    vexel::Node::onExit();
    unscheduleUpdate();
}

} // namespace vexelstudio
