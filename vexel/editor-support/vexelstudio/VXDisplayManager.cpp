#include "vexel/editor-support/vexelstudio/VXDisplayManager.h"

#include <new>

#include "vexel/core/VXLog.h"
#include "vexel/editor-support/vexelstudio/VXArmature.h"
#include "vexel/editor-support/vexelstudio/VXArmatureDatas.h"
#include "vexel/editor-support/vexelstudio/VXArmaturePose.h"
#include "vexel/editor-support/vexelstudio/VXBone.h"
#include "vexel/editor-support/vexelstudio/VXColliderDetector.h"
#include "vexel/editor-support/vexelstudio/VXDisplayFactory.h"
#include "vexel/editor-support/vexelstudio/VXSkin.h"
#include "vexel/particles/VXParticleSystemQuad.h"

namespace vexelstudio {
namespace {

template <typename T>
void replaceRetained(T*& field, T* value)
{
    if (field == value) return;
    VX_SAFE_RETAIN(value);
    VX_SAFE_RELEASE(field);
    field = value;
}

} // namespace

bool DisplayManager::wouldShowItself(const vexel::Node* node) const
{
    if (!node || !_bone) return false;
    // The bone and its parents, and every armature it lies in (through nested armatures) with that
    // armature's parents in the scene: shown by the bone, each would draw, update or colour the bone
    // again without end. Bounded like the chains it walks.
    size_t steps = 0;
    for (const Bone* b = _bone; b && steps < kMaxChain; b = b->getParentBone(), ++steps)
        if (b == node) return true;
    for (const Bone* b = _bone; b && steps < kMaxChain; ++steps) {
        const Armature* armature = b->getArmature();
        for (const vexel::Node* n = armature; n && steps < kMaxChain; n = n->getParent(), ++steps)
            if (n == node) return true;
        b = armature ? armature->getParentBone() : nullptr;
    }
    return steps >= kMaxChain;
}

DecorativeDisplay* DecorativeDisplay::create()
{
    return vexel::createAutoreleased(new (std::nothrow) DecorativeDisplay(), [](DecorativeDisplay* d) { return d->init(); });
}

DecorativeDisplay::~DecorativeDisplay()
{
    VX_SAFE_RELEASE(_display);
    VX_SAFE_RELEASE(_displayData);
    VX_SAFE_RELEASE(_colliderDetector);
}

void DecorativeDisplay::setDisplay(vexel::Node* display) { replaceRetained(_display, display); }
void DecorativeDisplay::setDisplayData(DisplayData* data) { replaceRetained(_displayData, data); }
void DecorativeDisplay::setColliderDetector(ColliderDetector* detector)
{
    if (detector == _colliderDetector) return;
    // The display knows no bone: every armature looks at its displays again.
    ArmaturePose::invalidateAll();
    replaceRetained(_colliderDetector, detector);
}

DisplayManager* DisplayManager::create(Bone* bone)
{
    return vexel::createAutoreleased(new (std::nothrow) DisplayManager(), [bone](DisplayManager* m) { return m->init(bone); });
}

DisplayManager::~DisplayManager()
{
    forgetBone();
    _decoDisplayList.clear();
    if (_displayRenderNode) {
        _displayRenderNode->removeFromParentAndCleanup(true);
        // Once: the node may still be held elsewhere (a script, another list).
        _displayRenderNode->release();
        _displayRenderNode = nullptr;
    }
}

bool DisplayManager::init(Bone* bone)
{
    // The bone it served stops placing what it shows through this manager.
    if (_bone && _bone != bone) _bone->poseChanged();
    _boneLink.set(bone);
    if (_bone) _bone->poseChanged();
    initDisplayList(bone ? bone->getBoneData() : nullptr);
    return true;
}

void DisplayManager::initDisplayList(BoneData* boneData)
{
    _decoDisplayList.clear();
    if (!boneData) return;
    for (DisplayData* data : boneData->displayDataList) {
        DecorativeDisplay* entry = DecorativeDisplay::create();
        if (!entry) continue;
        entry->setDisplayData(data);
        BoneDisplayFactory::createDisplay(_bone, entry);
        _decoDisplayList.pushBack(entry);
    }
}

DecorativeDisplay* DisplayManager::entryFor(int index)
{
    if (DecorativeDisplay* entry = _decoDisplayList.at(index)) return entry;
    DecorativeDisplay* entry = DecorativeDisplay::create();
    if (entry) _decoDisplayList.pushBack(entry);
    return entry;
}

void DisplayManager::addDisplay(DisplayData* displayData, int index)
{
    DecorativeDisplay* entry = entryFor(index);
    if (!entry || !displayData) return;
    BoneDisplayFactory::addDisplay(_bone, entry, displayData);
    if (index == _displayIndex) {
        _displayIndex = -1;
        changeDisplayWithIndex(index, false);
    }
}

void DisplayManager::addDisplay(vexel::Node* display, int index)
{
    if (wouldShowItself(display)) {
        vexel::log("DisplayManager: a bone cannot show a node it lies in");
        return;
    }
    DecorativeDisplay* entry = entryFor(index);
    if (!entry) return;
    DisplayData* record = nullptr;
    if (Skin* skin = dynamic_cast<Skin*>(display)) {
        skin->setBone(_bone);
        SpriteDisplayData* sprite = SpriteDisplayData::create();
        record = sprite;
        BoneDisplayFactory::initSpriteDisplay(_bone, entry, skin->getDisplayName(), skin);
        // The skin takes the placement of the display it replaces, else of the nearest other sprite.
        const SpriteDisplayData* source = dynamic_cast<SpriteDisplayData*>(entry->getDisplayData());
        for (ssize_t i = _decoDisplayList.size() - 2; !source && i >= 0; --i)
            source = dynamic_cast<SpriteDisplayData*>(_decoDisplayList.at(i)->getDisplayData());
        if (source) {
            skin->setSkinData(source->skinData);
            if (sprite) sprite->skinData.copy(&source->skinData);
        } else {
            BaseData placement;
            skin->setSkinData(placement);
        }
    } else if (auto* particle = dynamic_cast<vexel::ParticleSystemQuad*>(display)) {
        record = ParticleDisplayData::create();
        particle->removeFromParentAndCleanup(true);
        if (_bone && _bone->getArmature()) particle->setParent(_bone->getArmature());
    } else if (auto* armature = dynamic_cast<Armature*>(display)) {
        ArmatureDisplayData* nested = ArmatureDisplayData::create();
        if (nested) nested->displayName = armature->getName();
        record = nested;
        armature->setParentBone(_bone);
    } else {
        record = DisplayData::create();
    }
    entry->setDisplay(display);
    entry->setDisplayData(record);
    if (index == _displayIndex) {
        _displayIndex = -1;
        changeDisplayWithIndex(index, false);
    }
}

void DisplayManager::removeDisplay(int index)
{
    if (!_decoDisplayList.at(index)) return;
    if (index == _displayIndex) {
        setCurrentDecorativeDisplay(nullptr);
        if (_bone) _bone->keyStateChanged();
        _displayIndex = -1;
    }
    _decoDisplayList.erase(index);
}

void DisplayManager::setForceChangeDisplay(bool force)
{
    if (force != _forceChangeDisplay && _bone) _bone->keyStateChanged();
    _forceChangeDisplay = force;
}

void DisplayManager::changeDisplayWithIndex(int index, bool force)
{
    if ((force != _forceChangeDisplay || index != _displayIndex) && _bone) _bone->keyStateChanged();
    _forceChangeDisplay = force;
    if (index == _displayIndex) return;
    _displayIndex = index;
    if (index >= 0) {
        if (DecorativeDisplay* entry = _decoDisplayList.at(index)) setCurrentDecorativeDisplay(entry);
        return;
    }
    if (_displayRenderNode) {
        _displayRenderNode->removeFromParentAndCleanup(true);
        setCurrentDecorativeDisplay(nullptr);
    }
}

void DisplayManager::changeDisplayWithName(const std::string& name, bool force)
{
    for (ssize_t i = 0; i < _decoDisplayList.size(); ++i) {
        DisplayData* data = _decoDisplayList.at(i)->getDisplayData();
        if (data && data->displayName == name) {
            changeDisplayWithIndex(static_cast<int>(i), force);
            return;
        }
    }
}

void DisplayManager::setCurrentDecorativeDisplay(DecorativeDisplay* display)
{
    if (_bone) _bone->poseChanged();
    if (_currentDecoDisplay && _currentDecoDisplay->getColliderDetector())
        _currentDecoDisplay->getColliderDetector()->setActive(false);
    _currentDecoDisplayLink.set(display);
    if (_currentDecoDisplay && _currentDecoDisplay->getColliderDetector())
        _currentDecoDisplay->getColliderDetector()->setActive(true);

    vexel::Node* node = display ? display->getDisplay() : nullptr;
    if (wouldShowItself(node)) node = nullptr;
    if (_displayRenderNode) {
        if (dynamic_cast<Armature*>(_displayRenderNode) && _bone) _bone->setChildArmature(nullptr);
        _displayRenderNode->removeFromParentAndCleanup(true);
        _displayRenderNode->release();
    }
    _displayRenderNode = node;
    if (!node) {
        _displayType = VX_DISPLAY_MAX;
        return;
    }
    if (auto* armature = dynamic_cast<Armature*>(node)) {
        if (_bone) _bone->setChildArmature(armature);
        armature->setParentBone(_bone);
    } else if (auto* particle = dynamic_cast<vexel::ParticleSystemQuad*>(node)) {
        particle->resetSystem();
    }
    if (_bone) {
        node->setColor(_bone->getDisplayedColor());
        node->setOpacity(_bone->getDisplayedOpacity());
    }
    node->retain();
    node->setVisible(_visible);
    // The node decides as much as its description: a script may give a display of one kind a node of
    // another, which is then drawn as a plain node.
    int type = display->getDisplayData() ? display->getDisplayData()->displayType : VX_DISPLAY_MAX;
    if ((type == VX_DISPLAY_SPRITE && !dynamic_cast<Skin*>(node)) ||
        (type == VX_DISPLAY_ARMATURE && !dynamic_cast<Armature*>(node)) ||
        (type == VX_DISPLAY_PARTICLE && !dynamic_cast<vexel::ParticleSystemQuad*>(node)))
        type = VX_DISPLAY_MAX;
    _displayType = type;
}

void DisplayManager::setVisible(bool visible)
{
    if (!_displayRenderNode) return;
    _visible = visible;
    _displayRenderNode->setVisible(visible);
}

bool DisplayManager::containPoint(const vexel::Vec2& point)
{
    if (!_visible || _displayIndex < 0 || !_currentDecoDisplay || !_displayRenderNode) return false;
    DisplayData* data = _currentDecoDisplay->getDisplayData();
    if (!data || data->displayType != VX_DISPLAY_SPRITE) return false;
    // A skin has no child of tag 0: the skin itself is what shows.
    vexel::Node* shown = _displayRenderNode->getChildByTag(0);
    if (!shown) shown = _displayRenderNode;
    vexel::Vec2 local;
    return spriteContainsPoint(shown, point, local);
}

vexel::Size DisplayManager::getContentSize() const
{
    return _displayRenderNode ? _displayRenderNode->getContentSize() : vexel::Size(0, 0);
}

vexel::Rect DisplayManager::getBoundingBox() const
{
    return _displayRenderNode ? _displayRenderNode->getBoundingBox() : vexel::Rect(0, 0, 0, 0);
}

vexel::Vec2 DisplayManager::getAnchorPoint() const
{
    return _displayRenderNode ? _displayRenderNode->getAnchorPoint() : vexel::Vec2(0, 0);
}

vexel::Vec2 DisplayManager::getAnchorPointInPoints() const
{
    return _displayRenderNode ? _displayRenderNode->getAnchorPointInPoints() : vexel::Vec2(0, 0);
}

} // namespace vexelstudio
