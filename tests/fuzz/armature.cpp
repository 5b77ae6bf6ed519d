// Armature exports: the first byte chooses the form (0 XML, 1 JSON, 2 the older binary tree); the
// rest is the file. It is loaded through the registry with sprite sheets auto-loaded, every record
// read back is walked, every armature of the file is built and plays each of its movements for a
// few updates (seeks included), and the file is forgotten again.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "tests/fuzz/FuzzFiles.h"
#include "vexel/core/VXAutoreleasePool.h"
#include "vexel/editor-support/vexelstudio/VXArmature.h"
#include "vexel/editor-support/vexelstudio/VXArmatureAnimation.h"
#include "vexel/editor-support/vexelstudio/VXArmatureDataManager.h"
#include "vexel/editor-support/vexelstudio/VXBoneTransformMath.h"

using namespace vexelstudio;

namespace {

size_t touch(const std::string& text) { return text.empty() ? 0 : size_t(text[0]) + size_t(text.back()); }

size_t walk(ArmatureDataManager* registry)
{
    size_t sum = 0;
    for (const auto& armature : registry->getArmatureDatas())
        for (const auto& bone : armature.second->boneDataDic) {
            sum += touch(bone.second->parentName);
            for (DisplayData* display : bone.second->displayDataList) sum += touch(display->displayName);
        }
    BaseData change;
    for (const auto& animation : registry->getAnimationDatas())
        for (const auto& movement : animation.second->movementDataDic)
            for (const auto& track : movement.second->movementBoneDataDic) {
                FrameData* previous = nullptr;
                for (FrameData* frame : track.second->frameList) {
                    for (int i = 0; i < frame->easingParamCount; ++i) sum += frame->easingParams[i] > 0;
                    sum += touch(frame->eventName);
                    if (previous) change.subtract(previous, frame, true);
                    vexel::AffineTransform transform;
                    BoneTransformMath::dataToAffine(*frame, transform);
                    previous = frame;
                }
            }
    for (const auto& texture : registry->getTextureDatas())
        for (ContourData* contour : texture.second->contourDataList) sum += contour->vertexList.size();
    return sum;
}

void play(ArmatureDataManager* registry)
{
    std::vector<std::string> names;
    for (const auto& armature : registry->getArmatureDatas()) names.push_back(armature.first);
    for (const std::string& name : names) {
        Armature* armature = Armature::create(name);
        if (!armature) continue;
        ArmatureAnimation* animation = armature->getAnimation();
        armature->getBoundingBox();
        for (int m = 0; m < animation->getMovementCount() && m < 8; ++m) {
            animation->playWithIndex(m);
            for (float dt : {0.0f, 1.0f / 60, 0.5f, 1.0f}) armature->update(dt);
            animation->gotoAndPlay(1);
            animation->gotoAndPause(0);
            armature->update(1.0f / 60);
        }
        armature->getBoneAtPoint(1, 1);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0) return 0;
    static const char* const kNames[] = {"armature.xml", "armature.json", "armature.vsb"};
    const std::string path = vexel_fuzz::writeInputFile(data + 1, size - 1, kNames[data[0] % 3]);
    ArmatureDataManager* registry = ArmatureDataManager::getInstance();
    registry->addArmatureFileInfo(path);
    volatile size_t sink = walk(registry);
    (void)sink;
    play(registry);
    registry->removeArmatureFileInfo(path);
    ArmatureDataManager::destroyInstance();
    vexel::PoolManager::getInstance()->getCurrentPool()->clear();
    return 0;
}
