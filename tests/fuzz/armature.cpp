// Armature exports: the first byte chooses the form (0 XML, 1 JSON, 2 the older binary tree, 3 the
// nested mode below); the rest is the file. It is loaded through the registry with sprite sheets
// auto-loaded, every record read back is walked, every armature of the file is built and plays each
// of its movements for a few updates (seeks included), and the file is forgotten again.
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

// The nested mode: the bytes describe armatures that show one another as bone displays, in a JSON
// export made here, so that self-showing, mutually showing, deep and wide nesting, long and circular
// parent chains, restarts from listeners and numbers at the ends of the int range are reached
// without the fuzzer having to find JSON that names other records. Byte by byte: the count of
// armatures (1 to 8), then for each armature its bone count (1 to 16; 255 for a long chain) and for
// each bone three bytes: its parent (0 none, else a bone of the armature, possibly itself or a later
// one), its display (below 128 the armature of that number mod the count, else none) and a selector
// of its z and of the movement's duration and keyframe index.
class NestedReader {
public:
    NestedReader(const uint8_t* data, size_t size) : _data(data), _size(size) {}
    int next() { return _at < _size ? _data[_at++] : 0; }

private:
    const uint8_t* _data;
    size_t _size;
    size_t _at = 0;
};

std::string nestedExport(const uint8_t* data, size_t size)
{
    static const long long kExtremes[] = {0, 1, -1, 2147483647, -2147483647 - 1, 2147483646, 7, -7};
    // Long enough to show a chain made one level at a time, short enough to keep the fuzzer going
    // (the tests build one of the bone limit).
    constexpr int kLongChain = 5000;
    NestedReader in(data, size);
    const int armatures = in.next() % 8 + 1;
    std::string out = R"({"armature_data": [)";
    std::string movements;
    for (int a = 0; a < armatures; ++a) {
        const int byte = in.next();
        const int bones = byte == 255 ? kLongChain : byte % 16 + 1;
        out += std::string(a ? ", " : "") + R"({"name": "a)" + std::to_string(a) + R"(", "version": 0.35, "bone_data": [)";
        std::string tracks;
        for (int b = 0; b < bones; ++b) {
            // A long chain takes each bone's parent from the bone before it, reading no bytes.
            const int parent = byte == 255 ? b : in.next();
            const int display = byte == 255 ? 255 : in.next();
            const int extreme = byte == 255 ? 0 : in.next();
            out += std::string(b ? ", " : "") + R"({"name": "b)" + std::to_string(b) + R"(", "parent": ")" +
                   (parent ? "b" + std::to_string((parent - 1) % bones) : "") + R"(", "z": )" +
                   std::to_string(kExtremes[extreme % 8]) + R"(, "display_data": [)" +
                   (display < 128 ? R"({"displayType": 1, "name": "a)" + std::to_string(display % armatures) + R"("})" : "") +
                   "]}";
            if (b < 4)
                tracks += std::string(b ? ", " : "") + R"({"name": "b)" + std::to_string(b) +
                          R"(", "frame_data": [{"fi": )" + std::to_string(kExtremes[(extreme >> 3) % 8]) +
                          R"(, "z": )" + std::to_string(kExtremes[(extreme >> 5) % 8]) + R"(}, {"fi": 3}]})";
        }
        out += "]}";
        movements += std::string(a ? ", " : "") + R"({"name": "a)" + std::to_string(a) +
                     R"(", "mov_data": [{"name": "m", "dr": )" + std::to_string(kExtremes[(byte >> 4) % 8]) +
                     R"(, "lp": true, "mov_bone_data": [)" + tracks + "]}]}";
    }
    return out + R"(], "animation_data": [)" + movements + R"(], "texture_data": []})";
}

// The first armature of the nested export (the others are built as its displays show them), with a
// listener that restarts its movement on every start.
void playNested()
{
    Armature* armature = Armature::create("a0");
    if (!armature) return;
    armature->getAnimation()->setMovementEventCallFunc([](Armature* a, MovementEventType type, const std::string& id) {
        if (type == MOVEMENT_START) a->getAnimation()->play(id, 0);
    });
    armature->getAnimation()->play("m", 0);
    for (float dt : {0.0f, 1.0f / 60, 0.5f}) armature->update(dt);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0) return 0;
    if (data[0] == 3) {
        const std::string text = nestedExport(data + 1, size - 1);
        const std::string path = vexel_fuzz::writeInputFile(reinterpret_cast<const uint8_t*>(text.data()), text.size(),
                                                            "nested.json");
        ArmatureDataManager* registry = ArmatureDataManager::getInstance();
        registry->addArmatureFileInfo(path);
        playNested();
        registry->removeArmatureFileInfo(path);
        ArmatureDataManager::destroyInstance();
        vexel::PoolManager::getInstance()->getCurrentPool()->clear();
        return 0;
    }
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
