#include "vexel/editor-support/vexelstudio/VXDisplayFactory.h"

#include "vexel/core/VXLimits.h"
#include "vexel/core/VXLog.h"
#include "vexel/editor-support/vexelstudio/VXArmature.h"
#include "vexel/editor-support/vexelstudio/VXArmatureDataManager.h"
#include "vexel/editor-support/vexelstudio/VXArmatureDatas.h"
#include "vexel/editor-support/vexelstudio/VXArmatureExportSupport.h"
#include "vexel/editor-support/vexelstudio/VXBone.h"
#include "vexel/editor-support/vexelstudio/VXBoneTransformMath.h"
#include "vexel/editor-support/vexelstudio/VXColliderDetector.h"
#include "vexel/editor-support/vexelstudio/VXDisplayManager.h"
#include "vexel/editor-support/vexelstudio/VXSkin.h"
#include "vexel/math/VXAffineTransform.h"
#include "vexel/particles/VXParticleSystemQuad.h"
#include "vexel/platform/VXFileUtils.h"

namespace vexelstudio {
namespace {

// A record of the kind T that copies data, made the entry's description.
template <typename T>
void describe(DecorativeDisplay* display, DisplayData* data)
{
    T* record = T::create();
    if (!record) return;
    record->copy(data);
    display->setDisplayData(record);
}

} // namespace

void BoneDisplayFactory::addDisplay(Bone* bone, DecorativeDisplay* display, DisplayData* displayData)
{
    if (!display || !displayData) return;
    switch (displayData->displayType) {
    case VX_DISPLAY_SPRITE: addSpriteDisplay(bone, display, displayData); break;
    case VX_DISPLAY_ARMATURE: addArmatureDisplay(bone, display, displayData); break;
    case VX_DISPLAY_PARTICLE: addParticleDisplay(bone, display, displayData); break;
    default: break;
    }
}

void BoneDisplayFactory::createDisplay(Bone* bone, DecorativeDisplay* display)
{
    DisplayData* data = display ? display->getDisplayData() : nullptr;
    if (!data) return;
    switch (data->displayType) {
    case VX_DISPLAY_SPRITE: createSpriteDisplay(bone, display); break;
    case VX_DISPLAY_ARMATURE: createArmatureDisplay(bone, display); break;
    case VX_DISPLAY_PARTICLE: createParticleDisplay(bone, display); break;
    default: break;
    }
}

void BoneDisplayFactory::addSpriteDisplay(Bone* bone, DecorativeDisplay* display, DisplayData* displayData)
{
    describe<SpriteDisplayData>(display, displayData);
    createSpriteDisplay(bone, display);
}

void BoneDisplayFactory::createSpriteDisplay(Bone* bone, DecorativeDisplay* display)
{
    DisplayData* data = display->getDisplayData();
    const std::string textureName = export_support::stemOf(data->displayName);
    Skin* skin = textureName.empty() ? Skin::create() : Skin::createWithSpriteFrameName(textureName + ".png");
    display->setDisplay(skin);
    if (!skin) return;
    skin->setBone(bone);
    initSpriteDisplay(bone, display, data->displayName, skin);
    Armature* armature = bone ? bone->getArmature() : nullptr;
    if (!armature) return;
    ArmatureData* armatureData = armature->getArmatureData();
    const bool ownPlacement = armatureData && armatureData->dataVersion >= kVersionCombined;
    // A sprite record made through a script may be of the base kind: it has no placement of its own.
    auto* sprite = dynamic_cast<SpriteDisplayData*>(data);
    if (ownPlacement && sprite) skin->setSkinData(sprite->skinData);
    else skin->setSkinData(*bone->getBoneData());
}

void BoneDisplayFactory::initSpriteDisplay(Bone* bone, DecorativeDisplay* display, const std::string& displayName,
                                           Skin* skin)
{
    ArmatureDataManager* registry = ArmatureDataManager::getInstance();
    TextureData* textureData = registry ? registry->getTextureData(export_support::stemOf(displayName)) : nullptr;
    if (!textureData || !skin) return;
    skin->setAnchorPoint(vexel::Vec2(textureData->pivotX, textureData->pivotY));
    if (textureData->contourDataList.empty()) return;
    ColliderDetector* detector = ColliderDetector::create(bone);
    if (!detector) return;
    detector->addContourDataList(textureData->contourDataList);
    display->setColliderDetector(detector);
}

void BoneDisplayFactory::addArmatureDisplay(Bone* bone, DecorativeDisplay* display, DisplayData* displayData)
{
    describe<ArmatureDisplayData>(display, displayData);
    createArmatureDisplay(bone, display);
}

void BoneDisplayFactory::createArmatureDisplay(Bone* bone, DecorativeDisplay* display)
{
    // Built from file data as well as from script: an armature shown inside itself, directly or
    // through others, or nested past the limit would build without end.
    const std::string& name = display->getDisplayData()->displayName;
    int level = 1;
    for (Armature* outer = bone ? bone->getArmature() : nullptr; outer; ++level) {
        if (outer->getName() == name) {
            vexel::log("Armature: \"%s\" is not shown inside itself", name.c_str());
            return;
        }
        if (!vexel::limits::withinLimit("Armature", "display nesting depth", level,
                                        vexel::limits::kMaxDisplayNestingDepth))
            return;
        Bone* outerBone = outer->getParentBone();
        outer = outerBone ? outerBone->getArmature() : nullptr;
    }
    display->setDisplay(Armature::create(name, bone));
}

void BoneDisplayFactory::addParticleDisplay(Bone* bone, DecorativeDisplay* display, DisplayData* displayData)
{
    describe<ParticleDisplayData>(display, displayData);
    createParticleDisplay(bone, display);
}

void BoneDisplayFactory::createParticleDisplay(Bone* bone, DecorativeDisplay* display)
{
    const std::string& plist = display->getDisplayData()->displayName;
    // The name came from a file: nothing absolute and nothing that climbs out is opened.
    if (plist.empty() || !vexel::FileUtils::getInstance()->isConfinedReference(plist)) return;
    vexel::ParticleSystemQuad* particle = vexel::ParticleSystemQuad::create(plist);
    if (!particle) return;
    particle->removeFromParentAndCleanup(true);
    if (bone && bone->getArmature()) particle->setParent(bone->getArmature());
    display->setDisplay(particle);
}

void BoneDisplayFactory::updateDisplay(Bone* bone, bool dirty, float dt)
{
    DisplayManager* displays = bone->getDisplayManager();
    vexel::Node* node = displays->getDisplayRenderNode();
    if (!node) return;
    switch (displays->getDisplayRenderNodeType()) {
    case VX_DISPLAY_PARTICLE: updateParticleDisplay(bone, node, dt); break;
    case VX_DISPLAY_ARMATURE: {
        auto* armature = static_cast<Armature*>(node);
        armature->sortAllChildren();
        // An armature shown inside itself is updated once, by its own update.
        if (!armature->isUpdating()) armature->update(dt);
        break;
    }
    case VX_DISPLAY_SPRITE:
        if (dirty) static_cast<Skin*>(node)->updateArmatureTransform();
        break;
    default: {
        const vexel::Mat4 placement = bone->getNodeToArmatureTransform();
        node->setAdditionalTransform(&placement);
        break;
    }
    }

    DecorativeDisplay* current = displays->getCurrentDecorativeDisplay();
    ColliderDetector* detector = current ? current->getColliderDetector() : nullptr;
    if (!dirty || !detector || !bone->getArmature()) return;
    vexel::Mat4 t = node->getNodeToParentTransform();
    const vexel::Vec2 anchor = vexel::PointApplyTransform(node->getAnchorPointInPoints(), t);
    t.m[12] = anchor.x;
    t.m[13] = anchor.y;
    detector->updateTransform(vexel::TransformConcat(bone->getArmature()->getNodeToParentTransform(), t));
}

void BoneDisplayFactory::updateParticleDisplay(Bone* bone, vexel::Node* display, float dt)
{
    BaseData pose;
    BoneTransformMath::matrixToData(bone->getNodeToArmatureTransform(), pose);
    display->setPosition(pose.x, pose.y);
    display->setScaleX(pose.scaleX);
    display->setScaleY(pose.scaleY);
    display->update(dt);
}

bool spriteContainsPoint(vexel::Node* node, const vexel::Vec2& worldPoint, vexel::Vec2& localPoint)
{
    if (!node) return false;
    localPoint = node->convertToNodeSpace(worldPoint);
    const vexel::Size size = node->getContentSize();
    return vexel::Rect(0, 0, size.width, size.height).containsPoint(localPoint);
}

} // namespace vexelstudio
