#include "vexel/editor-support/vexelstudio/VXArmatureDatas.h"

#include <algorithm>
#include <cstring>
#include <unordered_map>
#include <vector>
#include <new>

namespace vexelstudio {
namespace {

constexpr double kPi = 3.14159265358979323846;
// 2pi as the float the angle folding subtracts.
constexpr float kTwoPiFloat = 6.2831855f;

template <typename T>
T* createRecord()
{
    return vexel::createAutoreleased(new (std::nothrow) T(), [](T*) { return true; });
}

template <typename T>
T* createInitialised()
{
    return vexel::createAutoreleased(new (std::nothrow) T(), [](T* record) { return record->init(); });
}

} // namespace

BaseData* BaseData::create() { return createRecord<BaseData>(); }

void BaseData::copy(const BaseData* other)
{
    if (!other || other == this) return;
    x = other->x;
    y = other->y;
    zOrder = other->zOrder;
    skewX = other->skewX;
    skewY = other->skewY;
    scaleX = other->scaleX;
    scaleY = other->scaleY;
    tweenRotate = other->tweenRotate;
    isUseColorInfo = other->isUseColorInfo;
    a = other->a;
    r = other->r;
    g = other->g;
    b = other->b;
}

void BaseData::subtract(BaseData* from, BaseData* to, bool limit)
{
    if (!from || !to) return;
    x = to->x - from->x;
    y = to->y - from->y;
    scaleX = to->scaleX - from->scaleX;
    scaleY = to->scaleY - from->scaleY;
    skewX = to->skewX - from->skewX;
    skewY = to->skewY - from->skewY;

    if (isUseColorInfo || from->isUseColorInfo || to->isUseColorInfo) {
        a = to->a - from->a;
        r = to->r - from->r;
        g = to->g - from->g;
        b = to->b - from->b;
        isUseColorInfo = true;
    } else {
        a = r = g = b = 0;
        isUseColorInfo = false;
    }

    if (limit) {
        // One turn at most per call: each test sees the step before it.
        for (float* skew : {&skewX, &skewY}) {
            if (double(*skew) > kPi) *skew -= kTwoPiFloat;
            if (double(*skew) < -kPi) *skew += kTwoPiFloat;
        }
    }

    if (to->tweenRotate != 0) {
        const double turn = double(to->tweenRotate) * kPi * 2;
        skewX = static_cast<float>(skewX + turn);
        skewY = static_cast<float>(skewY - turn);
    }
}

void BaseData::setColor(const vexel::Color4B& color)
{
    r = color.r;
    g = color.g;
    b = color.b;
    a = color.a;
}

vexel::Color4B BaseData::getColor()
{
    return vexel::Color4B(static_cast<uint8_t>(r & 0xff), static_cast<uint8_t>(g & 0xff),
                          static_cast<uint8_t>(b & 0xff), static_cast<uint8_t>(a & 0xff));
}

DisplayData* DisplayData::create() { return createRecord<DisplayData>(); }

void DisplayData::copy(const DisplayData* other)
{
    if (!other || other == this) return;
    displayName = other->displayName;
    displayType = other->displayType;
}

SpriteDisplayData* SpriteDisplayData::create() { return createRecord<SpriteDisplayData>(); }

void SpriteDisplayData::copy(const DisplayData* other)
{
    DisplayData::copy(other);
    if (const auto* sprite = dynamic_cast<const SpriteDisplayData*>(other)) skinData.copy(&sprite->skinData);
}

ArmatureDisplayData* ArmatureDisplayData::create() { return createRecord<ArmatureDisplayData>(); }
ParticleDisplayData* ParticleDisplayData::create() { return createRecord<ParticleDisplayData>(); }

BoneData* BoneData::create() { return createInitialised<BoneData>(); }

void BoneData::addDisplayData(DisplayData* displayData) { displayDataList.pushBack(displayData); }

DisplayData* BoneData::getDisplayData(int index) { return displayDataList.at(index); }

ArmatureData* ArmatureData::create() { return createInitialised<ArmatureData>(); }

void ArmatureData::addBoneData(BoneData* boneData)
{
    if (boneData) boneDataDic.insert(boneData->name, boneData);
}

BoneData* ArmatureData::getBoneData(const std::string& boneName) { return boneDataDic.at(boneName); }

int ArmatureData::boneTreeDepth() const
{
    // Each bone's level is found once: a walk up the parent names stops at a bone already known,
    // or at one on the walk itself (-1 there), which closes a circle.
    std::unordered_map<const BoneData*, int> levels;
    std::vector<const BoneData*> chain;
    int deepest = 0;
    for (const auto& entry : boneDataDic) {
        chain.clear();
        const BoneData* bone = entry.second;
        auto known = levels.end();
        while (bone && (known = levels.find(bone)) == levels.end()) {
            levels.emplace(bone, -1);
            chain.push_back(bone);
            bone = bone->parentName.empty() ? nullptr : boneDataDic.at(bone->parentName);
        }
        int level = bone && known->second > 0 ? known->second : 0;
        for (size_t i = chain.size(); i-- > 0;) levels[chain[i]] = ++level;
        deepest = std::max(deepest, level);
    }
    return deepest;
}

FrameData* FrameData::create() { return createRecord<FrameData>(); }

FrameData::~FrameData() { delete[] easingParams; }

void FrameData::setEasingParams(const float* params, int count)
{
    if (params && params == easingParams && count == easingParamCount) return;
    // As many as before (keyframes of one track mostly have the same count): the same storage.
    if (params && count > 0 && count == easingParamCount && easingParams) {
        std::memmove(easingParams, params, sizeof(float) * static_cast<size_t>(count));
        return;
    }
    delete[] easingParams;
    easingParams = nullptr;
    easingParamCount = 0;
    if (!params || count <= 0) return;
    easingParams = new (std::nothrow) float[static_cast<size_t>(count)];
    if (!easingParams) return;
    std::memcpy(easingParams, params, sizeof(float) * static_cast<size_t>(count));
    easingParamCount = count;
}

void FrameData::copy(const BaseData* other)
{
    if (const auto* frame = dynamic_cast<const FrameData*>(other)) {
        copy(frame);
        return;
    }
    BaseData::copy(other);
}

void FrameData::copy(const FrameData* frame)
{
    BaseData::copy(frame);
    if (!frame || frame == this) return;
    duration = frame->duration;
    displayIndex = frame->displayIndex;
    tweenEasing = frame->tweenEasing;
    blendFunc = frame->blendFunc;
    isTween = frame->isTween;
    setEasingParams(frame->easingParams, frame->easingParamCount);
}

MovementBoneData* MovementBoneData::create() { return createInitialised<MovementBoneData>(); }

void MovementBoneData::addFrameData(FrameData* frameData) { frameList.pushBack(frameData); }

FrameData* MovementBoneData::getFrameData(int index) { return frameList.at(index); }

MovementData* MovementData::create() { return createRecord<MovementData>(); }

void MovementData::addMovementBoneData(MovementBoneData* movementBoneData)
{
    if (movementBoneData) movementBoneDataDic.insert(movementBoneData->name, movementBoneData);
}

MovementBoneData* MovementData::getMovementBoneData(const std::string& boneName)
{
    return movementBoneDataDic.at(boneName);
}

AnimationData* AnimationData::create() { return createRecord<AnimationData>(); }

void AnimationData::addMovement(MovementData* movementData)
{
    if (!movementData) return;
    movementDataDic.insert(movementData->name, movementData);
    movementNames.push_back(movementData->name);
}

MovementData* AnimationData::getMovement(const std::string& movementName) { return movementDataDic.at(movementName); }

ContourData* ContourData::create() { return createInitialised<ContourData>(); }

TextureData* TextureData::create() { return createInitialised<TextureData>(); }

void TextureData::addContourData(ContourData* contourData) { contourDataList.pushBack(contourData); }

ContourData* TextureData::getContourData(int index) { return contourDataList.at(index); }

} // namespace vexelstudio
