// The JSON form of an armature export: radians, positions scaled by the file's content scale,
// keyframes already relative to their bones. The version of the armature read last selects how
// the rest of the file is read.
#include <memory>
#include <new>
#include <string>
#include <vector>

#include <rapidjson/document.h>

#include "vexel/editor-support/vexelstudio/VXArmatureExportSupport.h"
#include "vexel/editor-support/vexelstudio/VXJsonFieldReader.h"

namespace vexelstudio {
namespace json_export {

using namespace export_support;
using rapidjson::Value;

struct Reader {
    DataReaderHelper::LoadContext& context;
    const JsonFieldReader& json = *JsonFieldReader::getInstance();

    std::string text(const Value& value, const char* key, const std::string& fallback) const
    {
        const char* found = json.getStringValue(value, key, nullptr);
        return found ? std::string(found) : fallback;
    }

    // Calls f(element) for each element of the array member key.
    template <typename F>
    void each(const Value& value, const char* key, F&& f) const
    {
        const Value& list = json.getSubDictionary(value, key);
        if (!list.IsArray()) return;
        for (rapidjson::SizeType i = 0; i < list.Size(); ++i) f(list[i]);
    }

    void readColor(const Value& color, BaseData& data) const
    {
        data.a = json.getIntValue(color, "a", 255);
        data.r = json.getIntValue(color, "r", 255);
        data.g = json.getIntValue(color, "g", 255);
        data.b = json.getIntValue(color, "b", 255);
        data.isUseColorInfo = true;
    }

    void readNode(const Value& node, BaseData& data) const
    {
        data.x = json.getFloatValue(node, "x", 0) * context.contentScale;
        data.y = json.getFloatValue(node, "y", 0) * context.contentScale;
        data.zOrder = json.getIntValue(node, "z", 0);
        data.skewX = json.getFloatValue(node, "kX", 0);
        data.skewY = json.getFloatValue(node, "kY", 0);
        data.scaleX = json.getFloatValue(node, "cX", 1);
        data.scaleY = json.getFloatValue(node, "cY", 1);
        if (context.dataVersion >= kVersionColorReading) {
            if (json.hasMember(node, "color") && !json.getSubDictionary(node, "color").IsNull())
                readColor(json.getSubDictionary(node, "color"), data);
        } else if (node.IsArray() && node.Size() >= 1) {
            readColor(node[0], data);
        }
    }

    void decodeArmature(const Value& value)
    {
        NewRecord<ArmatureData> armature;
        if (!armature) return;
        armature->name = text(value, "name", "");
        armature->dataVersion = json.getFloatValue(value, "version", 0.1f);
        context.dataVersion = armature->dataVersion;
        each(value, "bone_data", [&](const Value& b) {
            NewRecord<BoneData> bone;
            if (!bone) return;
            readNode(b, *bone);
            bone->name = text(b, "name", bone->name);
            bone->parentName = text(b, "parent", bone->parentName);
            each(b, "display_data", [&](const Value& d) { decodeDisplay(d, *bone); });
            armature->addBoneData(bone.get());
        });
        publish(armature.get(), context);
    }

    void decodeDisplay(const Value& value, BoneData& bone)
    {
        const int kind = json.getIntValue(value, "displayType", VX_DISPLAY_SPRITE);
        std::unique_ptr<DisplayData, void (*)(DisplayData*)> display(nullptr, [](DisplayData* d) { VX_SAFE_RELEASE(d); });
        if (kind == VX_DISPLAY_SPRITE) {
            auto* sprite = new (std::nothrow) SpriteDisplayData();
            display.reset(sprite);
            if (!sprite) return;
            sprite->displayName = text(value, "name", "");
            const Value& skins = json.getSubDictionary(value, "skin_data");
            if (skins.IsArray() && skins.Size() > 0 && !skins[0].IsNull()) {
                const Value& skin = skins[0];
                BaseData& data = sprite->skinData;
                data.x = json.getFloatValue(skin, "x", 0) * context.contentScale;
                data.y = json.getFloatValue(skin, "y", 0) * context.contentScale;
                data.scaleX = json.getFloatValue(skin, "cX", 1);
                data.scaleY = json.getFloatValue(skin, "cY", 1);
                data.skewX = json.getFloatValue(skin, "kX", 0);
                data.skewY = json.getFloatValue(skin, "kY", 0);
            }
        } else if (kind == VX_DISPLAY_ARMATURE) {
            display.reset(new (std::nothrow) ArmatureDisplayData());
            if (!display) return;
            display->displayName = text(value, "name", "");
        } else if (kind == VX_DISPLAY_PARTICLE) {
            display.reset(new (std::nothrow) ParticleDisplayData());
            if (!display) return;
            const char* plist = json.getStringValue(value, "plist", nullptr);
            if (plist) display->displayName = DataReaderHelper::namedFilePath(context, plist);
        } else {
            display.reset(new (std::nothrow) SpriteDisplayData());
            if (!display) return;
        }
        display->displayType = kind;
        bone.addDisplayData(display.get());
    }

    void decodeAnimation(const Value& value)
    {
        NewRecord<AnimationData> animation;
        if (!animation) return;
        animation->name = text(value, "name", "");
        each(value, "mov_data", [&](const Value& m) {
            NewRecord<MovementData> movement;
            if (!movement) return;
            movement->name = text(m, "name", "");
            movement->duration = json.getIntValue(m, "dr", 0);
            movement->scale = json.getFloatValue(m, "sc", 1);
            movement->durationTo = json.getIntValue(m, "to", 0);
            movement->durationTween = json.getIntValue(m, "drTW", 0);
            movement->loop = json.getBoolValue(m, "lp", true);
            movement->tweenEasing = json.getIntValue(m, "twE", 0);
            each(m, "mov_bone_data", [&](const Value& t) { decodeTrack(t, *movement); });
            animation->addMovement(movement.get());
        });
        publish(animation.get(), context);
    }

    void decodeTrack(const Value& value, MovementData& movement)
    {
        NewRecord<MovementBoneData> track;
        if (!track) return;
        track->delay = json.getFloatValue(value, "dl", 0);
        track->name = text(value, "name", "");
        const bool summed = context.dataVersion < kVersionCombined;
        each(value, "frame_data", [&](const Value& f) {
            NewRecord<FrameData> frame;
            if (!frame) return;
            decodeFrame(f, *frame);
            track->addFrameData(frame.get());
            if (summed) {
                frame->frameIndex = frameCount(track->duration);
                track->duration += frame->duration;
            }
        });
        if (context.dataVersion < kVersionChangeRotationRange) unwrapRotations(*track);
        if (summed && !track->frameList.empty()) appendClosingFrame(*track);
        movement.addMovementBoneData(track.get());
    }

    void decodeFrame(const Value& value, FrameData& frame)
    {
        readNode(value, frame);
        frame.tweenEasing = json.getIntValue(value, "twE", 0);
        frame.displayIndex = json.getIntValue(value, "dI", 0);
        frame.blendFunc.src = static_cast<uint32_t>(json.getIntValue(value, "bd_src", 1));
        frame.blendFunc.dst = static_cast<uint32_t>(json.getIntValue(value, "bd_dst", 0x303));
        frame.isTween = json.getBoolValue(value, "tweenFrame", true);
        frame.eventName = text(value, "evt", frame.eventName);
        if (context.dataVersion < kVersionCombined) frame.duration = json.getIntValue(value, "dr", 1);
        else frame.frameIndex = json.getIntValue(value, "fi", 0);
        const int count = json.getArrayCount(value, "twEP", 0);
        if (count > 0) {
            std::vector<float> params(static_cast<size_t>(count));
            for (int i = 0; i < count; ++i) params[static_cast<size_t>(i)] = json.getFloatFromArray(value, "twEP", i, 0);
            frame.setEasingParams(params.data(), count);
        }
    }

    void decodeTexture(const Value& value)
    {
        NewRecord<TextureData> texture;
        if (!texture) return;
        texture->name = text(value, "name", "");
        texture->width = json.getFloatValue(value, "width", 0);
        texture->height = json.getFloatValue(value, "height", 0);
        texture->pivotX = json.getFloatValue(value, "pX", 0);
        texture->pivotY = json.getFloatValue(value, "pY", 0);
        each(value, "contour_data", [&](const Value& c) {
            NewRecord<ContourData> contour;
            if (!contour) return;
            const Value& vertices = json.getSubDictionary(c, "vertex");
            if (vertices.IsArray())
                for (rapidjson::SizeType i = vertices.Size(); i-- > 0;)
                    contour->addVertex(vexel::Vec2(json.getFloatValue(vertices[i], "x", 0),
                                                   json.getFloatValue(vertices[i], "y", 0)));
            texture->addContourData(contour.get());
        });
        publish(texture.get(), context);
    }

    void addSpriteSheets(const Value& document)
    {
        if (!DataReaderHelper::autoLoadsSpriteFiles(context)) return;
        const int count = json.getArrayCount(document, "config_file_path", 0);
        for (int i = 0; i < count; ++i) {
            const char* path = json.getStringFromArray(document, "config_file_path", i, nullptr);
            if (!path) break;
            DataReaderHelper::addSpriteSheetStem(context, stemOf(path), true);
        }
    }
};

class ParsedJson : public DataReaderHelper::ParsedExport {
public:
    rapidjson::Document document;

    void decode(DataReaderHelper::LoadContext& context) override
    {
        Reader reader{context};
        const JsonFieldReader& json = *JsonFieldReader::getInstance();
        context.contentScale = json.getFloatValue(document, "content_scale", 1);
        reader.each(document, "armature_data", [&](const Value& v) { reader.decodeArmature(v); });
        reader.each(document, "animation_data", [&](const Value& v) { reader.decodeAnimation(v); });
        reader.each(document, "texture_data", [&](const Value& v) { reader.decodeTexture(v); });
        reader.addSpriteSheets(document);
    }
};

} // namespace json_export

std::unique_ptr<DataReaderHelper::ParsedExport> DataReaderHelper::parseJsonText(const std::string& text)
{
    std::unique_ptr<json_export::ParsedJson> parsed(new (std::nothrow) json_export::ParsedJson());
    if (!parsed) return nullptr;
    const bool bom = text.size() > 2 && static_cast<unsigned char>(text[0]) == 0xEF &&
        static_cast<unsigned char>(text[1]) == 0xBB && static_cast<unsigned char>(text[2]) == 0xBF;
    if (!parseJsonDocument(parsed->document, bom ? text.substr(3) : text)) return nullptr;
    return parsed;
}

} // namespace vexelstudio
