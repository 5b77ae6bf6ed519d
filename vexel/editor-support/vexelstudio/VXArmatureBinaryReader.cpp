// The older binary form of an armature export: a tree of named nodes in the editor's binary
// container, carrying the JSON form's keys with every value stored as text. A few values are taken
// by their position among a node's children; those positions are part of the format.
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "vexel/core/VXNumberUtils.h"
#include "vexel/editor-support/vexelstudio/VXArmatureExportSupport.h"
#include "vexel/editor-support/vexelstudio/VXBinaryTreeReader.h"

namespace vexelstudio {
namespace binary_export {

using namespace export_support;

// Decimal integers as the C library reads them, saturating at the int range.
int integerOf(const char* text)
{
    if (!text) return 0;
    const long value = std::strtol(text, nullptr, 10);
    if (value > INT_MAX) return INT_MAX;
    if (value < INT_MIN) return INT_MIN;
    return static_cast<int>(value);
}

float decimalOf(const char* text) { return static_cast<float>(vexel::atofTruncated(text)); }

// True unless the text is there and is not "1".
bool booleanOf(const char* text) { return !text || std::strcmp(text, "1") == 0; }

struct Reader {
    DataReaderHelper::LoadContext& context;
    const BinaryTreeReader& tree;

    struct Children {
        const BinaryTreeNode* nodes = nullptr;
        int count = 0;
        const BinaryTreeNode* begin() const { return nodes; }
        const BinaryTreeNode* end() const { return nodes + count; }
        const BinaryTreeNode* at(int index) const { return index >= 0 && index < count ? &nodes[index] : nullptr; }
    };

    Children children(const BinaryTreeNode* node) const
    {
        if (!node) return {};
        Children c{node->getChildArray(tree), node->getChildNum(tree)};
        if (!c.nodes) c.count = 0;
        return c;
    }

    const char* name(const BinaryTreeNode& node) const { return node.getName(tree); }
    const char* value(const BinaryTreeNode* node) const { return node ? node->getValue(tree) : nullptr; }
    bool named(const BinaryTreeNode& node, const char* key) const { return std::strcmp(name(node), key) == 0; }

    void readColor(const BinaryTreeNode* color, BaseData& data) const
    {
        Children channels = children(color);
        if (color->getType(tree) != BinaryTreeNode::OBJECT || channels.count != 4) return;
        data.a = integerOf(value(channels.at(0)));
        data.r = integerOf(value(channels.at(1)));
        data.g = integerOf(value(channels.at(2)));
        data.b = integerOf(value(channels.at(3)));
    }

    // The transform keys of a bone or keyframe; true when the key was one of them.
    bool readTransformKey(const BinaryTreeNode& child, BaseData& data) const
    {
        const char* key = name(child);
        const char* text = value(&child);
        if (std::strcmp(key, "x") == 0) data.x = static_cast<float>(double(decimalOf(text)) * context.contentScale);
        else if (std::strcmp(key, "y") == 0) data.y = static_cast<float>(double(decimalOf(text)) * context.contentScale);
        else if (std::strcmp(key, "z") == 0) data.zOrder = integerOf(text);
        else if (std::strcmp(key, "kX") == 0) data.skewX = decimalOf(text);
        else if (std::strcmp(key, "kY") == 0) data.skewY = decimalOf(text);
        else if (std::strcmp(key, "cX") == 0) data.scaleX = decimalOf(text);
        else if (std::strcmp(key, "cY") == 0) data.scaleY = decimalOf(text);
        else if (std::strcmp(key, "color") == 0 && context.dataVersion >= kVersionColorReading) {
            readColor(&child, data);
            data.isUseColorInfo = true;
        } else {
            return false;
        }
        return true;
    }

    // Below the colour version, a first child with children carries the colour.
    void readOldColor(const BinaryTreeNode* node, BaseData& data) const
    {
        if (context.dataVersion >= kVersionColorReading) return;
        const BinaryTreeNode* first = children(node).at(0);
        if (!first || children(first).count == 0) return;
        readColor(first, data);
        data.isUseColorInfo = true;
    }

    void decodeArmature(const BinaryTreeNode& node)
    {
        NewRecord<ArmatureData> armature;
        if (!armature) return;
        Children items = children(&node);
        if (const BinaryTreeNode* n = items.at(2)) armature->name = value(n);
        if (const BinaryTreeNode* v = items.at(1)) armature->dataVersion = decimalOf(value(v));
        context.dataVersion = armature->dataVersion;
        for (const BinaryTreeNode& b : children(items.at(3))) {
            NewRecord<BoneData> bone;
            if (!bone) continue;
            decodeBone(b, *bone);
            armature->addBoneData(bone.get());
        }
        publish(armature.get(), context);
    }

    void decodeBone(const BinaryTreeNode& node, BoneData& bone)
    {
        readOldColor(&node, bone);
        for (const BinaryTreeNode& child : children(&node)) {
            if (readTransformKey(child, bone)) continue;
            if (named(child, "name")) bone.name = value(&child);
            else if (named(child, "parent")) bone.parentName = value(&child);
            else if (named(child, "display_data"))
                for (const BinaryTreeNode& d : children(&child)) decodeDisplay(d, bone);
        }
    }

    void decodeDisplay(const BinaryTreeNode& node, BoneData& bone)
    {
        Children items = children(&node);
        const BinaryTreeNode* kindNode = items.at(1);
        if (!kindNode || !named(*kindNode, "displayType")) return;
        const int kind = integerOf(value(kindNode));
        std::unique_ptr<DisplayData, void (*)(DisplayData*)> display(nullptr, [](DisplayData* d) { VX_SAFE_RELEASE(d); });
        if (kind == VX_DISPLAY_SPRITE) {
            auto* sprite = new (std::nothrow) SpriteDisplayData();
            display.reset(sprite);
            if (!sprite) return;
            sprite->displayName = value(items.at(0));
            if (const BinaryTreeNode* skin = children(items.at(2)).at(0)) {
                BaseData& data = sprite->skinData;
                for (const BinaryTreeNode& key : children(skin)) {
                    const char* text = value(&key);
                    if (named(key, "x")) data.x = decimalOf(text);
                    else if (named(key, "y")) data.y = decimalOf(text);
                    else if (named(key, "cX")) data.scaleX = decimalOf(text);
                    else if (named(key, "cY")) data.scaleY = decimalOf(text);
                    else if (named(key, "kX")) data.skewX = decimalOf(text);
                    else if (named(key, "kY")) data.skewY = decimalOf(text);
                }
                data.x *= context.contentScale;
                data.y *= context.contentScale;
            }
        } else if (kind == VX_DISPLAY_ARMATURE) {
            display.reset(new (std::nothrow) ArmatureDisplayData());
            if (!display) return;
            if (const BinaryTreeNode* n = items.at(0)) display->displayName = value(n);
        } else if (kind == VX_DISPLAY_PARTICLE) {
            display.reset(new (std::nothrow) ParticleDisplayData());
            if (!display) return;
            for (const BinaryTreeNode& child : items)
                if (named(child, "plist") && value(&child)[0] != '\0')
                    display->displayName = DataReaderHelper::namedFilePath(context, value(&child));
        } else {
            display.reset(new (std::nothrow) SpriteDisplayData());
            if (!display) return;
        }
        display->displayType = kind;
        bone.addDisplayData(display.get());
    }

    void decodeAnimation(const BinaryTreeNode& node)
    {
        NewRecord<AnimationData> animation;
        if (!animation) return;
        for (const BinaryTreeNode& child : children(&node)) {
            if (named(child, "name")) animation->name = value(&child);
            else if (named(child, "mov_data"))
                for (const BinaryTreeNode& m : children(&child)) {
                    NewRecord<MovementData> movement;
                    if (!movement) continue;
                    decodeMovement(m, *movement);
                    animation->addMovement(movement.get());
                }
        }
        publish(animation.get(), context);
    }

    void decodeMovement(const BinaryTreeNode& node, MovementData& movement)
    {
        for (const BinaryTreeNode& child : children(&node)) {
            const char* text = value(&child);
            if (named(child, "name")) movement.name = text;
            else if (named(child, "lp")) movement.loop = booleanOf(text);
            else if (named(child, "drTW")) movement.durationTween = integerOf(text);
            else if (named(child, "to")) movement.durationTo = integerOf(text);
            else if (named(child, "dr")) movement.duration = integerOf(text);
            else if (named(child, "sc")) movement.scale = decimalOf(text);
            else if (named(child, "twE")) movement.tweenEasing = integerOf(text);
            else if (named(child, "mov_bone_data"))
                for (const BinaryTreeNode& t : children(&child)) {
                    NewRecord<MovementBoneData> track;
                    if (!track) continue;
                    decodeTrack(t, *track);
                    movement.addMovementBoneData(track.get());
                }
        }
    }

    void decodeTrack(const BinaryTreeNode& node, MovementBoneData& track)
    {
        const bool summed = context.dataVersion < kVersionCombined;
        for (const BinaryTreeNode& child : children(&node)) {
            if (named(child, "name")) track.name = value(&child);
            else if (named(child, "dl")) track.delay = decimalOf(value(&child));
            else if (named(child, "frame_data"))
                for (const BinaryTreeNode& f : children(&child)) {
                    NewRecord<FrameData> frame;
                    if (!frame) continue;
                    decodeFrame(f, *frame);
                    track.addFrameData(frame.get());
                    if (summed) {
                        frame->frameIndex = frameCount(track.duration);
                        track.duration += frame->duration;
                    }
                }
        }
        if (context.dataVersion < kVersionChangeRotationRange) unwrapRotations(track);
        if (summed && !track.frameList.empty()) appendClosingFrame(track);
    }

    void decodeFrame(const BinaryTreeNode& node, FrameData& frame)
    {
        readOldColor(&node, frame);
        for (const BinaryTreeNode& child : children(&node)) {
            if (readTransformKey(child, frame)) continue;
            const char* text = value(&child);
            if (named(child, "twE")) frame.tweenEasing = integerOf(text);
            else if (named(child, "dI")) frame.displayIndex = integerOf(text);
            else if (named(child, "bd_src")) frame.blendFunc.src = static_cast<uint32_t>(integerOf(text));
            else if (named(child, "bd_dst")) frame.blendFunc.dst = static_cast<uint32_t>(integerOf(text));
            else if (named(child, "tweenFrame")) frame.isTween = booleanOf(text);
            else if (named(child, "evt")) frame.eventName = text;
            else if (named(child, "dr") && context.dataVersion < kVersionCombined) frame.duration = integerOf(text);
            else if (named(child, "fi") && context.dataVersion >= kVersionCombined) frame.frameIndex = integerOf(text);
            else if (named(child, "twEP")) {
                Children params = children(&child);
                if (params.count == 0) continue;
                std::vector<float> values;
                for (const BinaryTreeNode& p : params) values.push_back(decimalOf(value(&p)));
                frame.setEasingParams(values.data(), params.count);
            }
        }
    }

    void decodeTexture(const BinaryTreeNode& node)
    {
        NewRecord<TextureData> texture;
        if (!texture) return;
        for (const BinaryTreeNode& child : children(&node)) {
            const char* text = value(&child);
            if (named(child, "name")) texture->name = text;
            else if (named(child, "width")) texture->width = decimalOf(text);
            else if (named(child, "height")) texture->height = decimalOf(text);
            else if (named(child, "pX")) texture->pivotX = decimalOf(text);
            else if (named(child, "pY")) texture->pivotY = decimalOf(text);
            else if (named(child, "contour_data"))
                for (const BinaryTreeNode& c : children(&child)) {
                    NewRecord<ContourData> contour;
                    if (!contour) continue;
                    for (const BinaryTreeNode& v : children(&c)) {
                        if (!named(v, "vertex")) continue;
                        Children vertices = children(&v);
                        for (int i = vertices.count - 1; i >= 0; --i) {
                            Children xy = children(vertices.at(i));
                            contour->addVertex(vexel::Vec2(decimalOf(value(xy.at(0))), decimalOf(value(xy.at(1)))));
                        }
                        break;
                    }
                    texture->addContourData(contour.get());
                }
        }
        publish(texture.get(), context);
    }

    void addSpriteSheets(const BinaryTreeNode& root)
    {
        if (!DataReaderHelper::autoLoadsSpriteFiles(context)) return;
        for (const BinaryTreeNode& child : children(&root)) {
            if (!named(child, "config_file_path")) continue;
            for (const BinaryTreeNode& entry : children(&child)) {
                const char* text = value(&entry);
                if (!text || text[0] == '\0') return;
                DataReaderHelper::addSpriteSheetStem(context, stemOf(text), false);
            }
        }
    }
};

class ParsedBinary : public DataReaderHelper::ParsedExport {
public:
    BinaryTreeReader tree;

    void decode(DataReaderHelper::LoadContext& context) override
    {
        const BinaryTreeNode* root = tree.getRootNode();
        if (!root || root->getType(tree) != BinaryTreeNode::OBJECT) return;
        Reader reader{context, tree};
        context.contentScale = 1;
        for (const BinaryTreeNode& child : reader.children(root)) {
            if (reader.named(child, "content_scale")) {
                context.contentScale = decimalOf(reader.value(&child));
            } else if (reader.named(child, "armature_data")) {
                for (const BinaryTreeNode& a : reader.children(&child)) reader.decodeArmature(a);
            } else if (reader.named(child, "animation_data")) {
                for (const BinaryTreeNode& a : reader.children(&child)) reader.decodeAnimation(a);
            } else if (reader.named(child, "texture_data")) {
                for (const BinaryTreeNode& t : reader.children(&child)) reader.decodeTexture(t);
            }
        }
        reader.addSpriteSheets(*root);
    }
};

} // namespace binary_export

std::unique_ptr<DataReaderHelper::ParsedExport> DataReaderHelper::parseBinaryBytes(const unsigned char* bytes,
                                                                                   size_t length)
{
    std::unique_ptr<binary_export::ParsedBinary> parsed(new (std::nothrow) binary_export::ParsedBinary());
    if (!parsed || !parsed->tree.readBuffer(bytes, length)) return nullptr;
    return parsed;
}

} // namespace vexelstudio
