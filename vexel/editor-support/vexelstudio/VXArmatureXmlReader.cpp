// The XML form of an armature export: degrees, y pointing down, and keyframes stored in armature
// space, which are re-expressed relative to the parent bone's keyframe of the same frame.
#include <tinyxml2.h>

#include <cstring>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "vexel/editor-support/vexelstudio/VXArmatureExportSupport.h"
#include "vexel/editor-support/vexelstudio/VXBoneTransformMath.h"
#include "vexel/editor-support/vexelstudio/VXReaderSupport.h"

namespace vexelstudio {
namespace xml_export {

using namespace export_support;
using tinyxml2::XMLElement;

constexpr float kDegreesToRadians = 0.017453292f;
// From this export tool version on, positions and pivots carry the "vexel_" prefix.
constexpr float kVersionPrefixedPositions = 2.0f;

struct Reader {
    DataReaderHelper::LoadContext& context;

    bool prefixed() const { return context.exportToolVersion >= kVersionPrefixedPositions; }
    const char* positionKey(const char* plain, const char* withPrefix) const { return prefixed() ? withPrefix : plain; }

    static std::string text(const XMLElement* element, const char* name)
    {
        const char* value = element->Attribute(name);
        return value ? std::string(value) : std::string();
    }

    // The easing rule of "twE": the text "NaN" is linear, 2 is sine in-out, a non-integer keeps value.
    static void readEasing(const XMLElement* element, int& value)
    {
        const char* raw = element->Attribute("twE");
        if (!raw) return;
        if (std::strcmp(raw, "NaN") == 0) {
            value = 0;
            return;
        }
        int read = 0;
        if (element->QueryIntAttribute("twE", &read) != tinyxml2::XML_SUCCESS) return;
        value = read == 2 ? 3 : read;
    }

    static vexel::BlendFunc blendOf(int type)
    {
        switch (type) {
        case 3: return {0x306, 0x303};
        case 5: return {1, 0x301};
        case 8: return {0x302, 1};
        default: return {1, 0x303};
        }
    }

    void decodeArmature(const XMLElement* element)
    {
        NewRecord<ArmatureData> armature;
        if (!armature) return;
        armature->name = text(element, "name");
        for (const XMLElement* b = element->FirstChildElement("b"); b; b = b->NextSiblingElement("b")) {
            NewRecord<BoneData> bone;
            if (!bone) continue;
            bone->name = text(b, "name");
            if (b->Attribute("parent")) bone->parentName = text(b, "parent");
            b->QueryIntAttribute("z", &bone->zOrder);
            for (const XMLElement* d = b->FirstChildElement("d"); d; d = d->NextSiblingElement("d")) {
                int isArmature = 0;
                const bool nested = d->QueryIntAttribute("isArmature", &isArmature) == tinyxml2::XML_SUCCESS &&
                    isArmature != 0;
                std::unique_ptr<DisplayData, void (*)(DisplayData*)> display(
                    nested ? static_cast<DisplayData*>(new (std::nothrow) ArmatureDisplayData())
                           : static_cast<DisplayData*>(new (std::nothrow) SpriteDisplayData()),
                    [](DisplayData* data) { VX_SAFE_RELEASE(data); });
                if (!display) continue;
                if (d->Attribute("name")) display->displayName = text(d, "name");
                bone->addDisplayData(display.get());
            }
            armature->addBoneData(bone.get());
        }
        publish(armature.get(), context);
    }

    void decodeAnimation(const XMLElement* element)
    {
        NewRecord<AnimationData> animation;
        if (!animation) return;
        animation->name = text(element, "name");
        ArmatureData* armature = ArmatureDataManager::getInstance()->getArmatureData(animation->name);
        for (const XMLElement* mov = element->FirstChildElement("mov"); mov; mov = mov->NextSiblingElement("mov")) {
            NewRecord<MovementData> movement;
            if (!movement) continue;
            decodeMovement(mov, armature, *movement);
            animation->addMovement(movement.get());
        }
        publish(animation.get(), context);
    }

    void decodeMovement(const XMLElement* element, ArmatureData* armature, MovementData& movement)
    {
        movement.name = text(element, "name");
        element->QueryIntAttribute("dr", &movement.duration);
        element->QueryIntAttribute("to", &movement.durationTo);
        element->QueryIntAttribute("drTW", &movement.durationTween);
        int loop = 0;
        if (element->QueryIntAttribute("lp", &loop) == tinyxml2::XML_SUCCESS) movement.loop = loop != 0;
        readEasing(element, movement.tweenEasing);

        for (const XMLElement* b = element->FirstChildElement("b"); b; b = b->NextSiblingElement()) {
            if (std::strcmp(b->Name(), "b") != 0) continue;
            const std::string boneName = text(b, "name");
            if (movement.getMovementBoneData(boneName)) continue;
            const XMLElement* parentTrack = nullptr;
            BoneData* bone = armature ? armature->getBoneData(boneName) : nullptr;
            if (bone && !bone->parentName.empty()) {
                for (const XMLElement* p = element->FirstChildElement("b"); p; p = p->NextSiblingElement("b")) {
                    if (text(p, "name") == bone->parentName) {
                        parentTrack = p;
                        break;
                    }
                }
            }
            NewRecord<MovementBoneData> track;
            if (!track) continue;
            decodeTrack(b, parentTrack, *track);
            movement.addMovementBoneData(track.get());
        }
    }

    void decodeTrack(const XMLElement* element, const XMLElement* parentTrack, MovementBoneData& track)
    {
        element->QueryFloatAttribute("sc", &track.scale);
        float delay = 0;
        if (element->QueryFloatAttribute("dl", &delay) == tinyxml2::XML_SUCCESS)
            track.delay = delay > 0 ? delay - 1 : delay;
        std::vector<const XMLElement*> parentFrames;
        if (parentTrack)
            for (const XMLElement* f = parentTrack->FirstChildElement("f"); f; f = f->NextSiblingElement("f"))
                parentFrames.push_back(f);
        track.name = text(element, "name");

        double total = 0;
        double parentStart = 0, parentDuration = 0;
        const XMLElement* parentFrame = nullptr;
        size_t i = 0;
        for (const XMLElement* f = element->FirstChildElement("f"); f; f = f->NextSiblingElement("f")) {
            while (i < parentFrames.size() &&
                   !(parentFrame && parentStart <= total && total < parentStart + parentDuration)) {
                parentStart += parentDuration;
                parentFrame = parentFrames[i++];
                int duration = 0;
                if (parentFrame->QueryIntAttribute("dr", &duration) == tinyxml2::XML_SUCCESS) parentDuration = duration;
            }
            NewRecord<FrameData> frame;
            if (!frame) continue;
            decodeFrame(f, parentFrame, *frame);
            track.addFrameData(frame.get());
            frame->frameIndex = frameCount(total);
            total += frame->duration;
            track.duration = static_cast<float>(total);
        }
        unwrapRotations(track);
        appendClosingFrame(track);
    }

    void decodeFrame(const XMLElement* element, const XMLElement* parentFrame, FrameData& frame)
    {
        if (element->Attribute("mov")) frame.movementName = text(element, "mov");
        if (element->Attribute("evt")) frame.eventName = text(element, "evt");
        if (element->Attribute("sd")) frame.soundName = text(element, "sd");
        if (element->Attribute("sdE")) frame.soundEffectName = text(element, "sdE");
        element->QueryBoolAttribute("tweenFrame", &frame.isTween);
        element->QueryFloatAttribute(positionKey("x", "vexel_x"), &frame.x);
        if (element->QueryFloatAttribute(positionKey("y", "vexel_y"), &frame.y) == tinyxml2::XML_SUCCESS)
            frame.y = -frame.y;
        element->QueryFloatAttribute("cX", &frame.scaleX);
        element->QueryFloatAttribute("cY", &frame.scaleY);
        float degrees = 0;
        if (element->QueryFloatAttribute("kX", &degrees) == tinyxml2::XML_SUCCESS) frame.skewX = degrees * kDegreesToRadians;
        if (element->QueryFloatAttribute("kY", &degrees) == tinyxml2::XML_SUCCESS) frame.skewY = degrees * -kDegreesToRadians;
        element->QueryIntAttribute("dr", &frame.duration);
        element->QueryIntAttribute("dI", &frame.displayIndex);
        element->QueryIntAttribute("z", &frame.zOrder);
        element->QueryFloatAttribute("twR", &frame.tweenRotate);
        int blend = 0;
        if (element->QueryIntAttribute("bd", &blend) == tinyxml2::XML_SUCCESS) frame.blendFunc = blendOf(blend);

        if (const XMLElement* color = element->FirstChildElement("colorTransform")) {
            auto channel = [color](const char* offset, const char* multiplier) {
                int base = 100, percent = 0;
                color->QueryIntAttribute(offset, &base);
                color->QueryIntAttribute(multiplier, &percent);
                return truncateToInt(percent * 2.55 + base);
            };
            frame.a = channel("a", "aM");
            frame.r = channel("r", "rM");
            frame.g = channel("g", "gM");
            frame.b = channel("b", "bM");
            frame.isUseColorInfo = true;
        }
        readEasing(element, frame.tweenEasing);

        if (parentFrame) {
            BaseData parent;
            parentFrame->QueryFloatAttribute(positionKey("x", "vexel_x"), &parent.x);
            parentFrame->QueryFloatAttribute(positionKey("y", "vexel_y"), &parent.y);
            float kX = 0, kY = 0;
            parentFrame->QueryFloatAttribute("kX", &kX);
            parentFrame->QueryFloatAttribute("kY", &kY);
            parent.y = -parent.y;
            parent.skewX = kX * kDegreesToRadians;
            parent.skewY = kY * -kDegreesToRadians;
            BoneTransformMath::toParentSpace(frame, parent);
        }
    }

    void decodeTexture(const XMLElement* element)
    {
        NewRecord<TextureData> texture;
        if (!texture) return;
        if (element->Attribute("name")) texture->name = text(element, "name");
        float px = 0, py = 0, width = 0, height = 0;
        element->QueryFloatAttribute(positionKey("pX", "vexel_pX"), &px);
        element->QueryFloatAttribute(positionKey("pY", "vexel_pY"), &py);
        element->QueryFloatAttribute("width", &width);
        element->QueryFloatAttribute("height", &height);
        // A side of length 0 has no pivot to speak of: it gets 0 rather than a value that is no number.
        texture->pivotX = width != 0 ? px / width : 0.0f;
        texture->pivotY = height != 0 ? (height - py) / height : 0.0f;
        for (const XMLElement* con = element->FirstChildElement("con"); con; con = con->NextSiblingElement("con")) {
            NewRecord<ContourData> contour;
            if (!contour) continue;
            for (const XMLElement* vt = con->FirstChildElement("con_vt"); vt; vt = vt->NextSiblingElement("con_vt")) {
                float x = 0, y = 0;
                vt->QueryFloatAttribute("x", &x);
                vt->QueryFloatAttribute("y", &y);
                contour->addVertex(vexel::Vec2(x, -y));
            }
            texture->addContourData(contour.get());
        }
        publish(texture.get(), context);
    }
};

class ParsedXml : public DataReaderHelper::ParsedExport {
public:
    tinyxml2::XMLDocument document;

    void decode(DataReaderHelper::LoadContext& context) override
    {
        const XMLElement* root = document.RootElement();
        if (!root) return;
        root->QueryFloatAttribute("version", &context.exportToolVersion);
        Reader reader{context};
        auto each = [root](const char* group, const char* item, auto&& decodeOne) {
            const XMLElement* list = root->FirstChildElement(group);
            for (const XMLElement* e = list ? list->FirstChildElement(item) : nullptr; e; e = e->NextSiblingElement(item))
                decodeOne(e);
        };
        each("armatures", "armature", [&](const XMLElement* e) { reader.decodeArmature(e); });
        each("animations", "animation", [&](const XMLElement* e) { reader.decodeAnimation(e); });
        each("TextureAtlas", "SubTexture", [&](const XMLElement* e) { reader.decodeTexture(e); });
    }
};

} // namespace xml_export

std::unique_ptr<DataReaderHelper::ParsedExport> DataReaderHelper::parseXmlText(const std::string& text)
{
    std::unique_ptr<xml_export::ParsedXml> parsed(new (std::nothrow) xml_export::ParsedXml());
    if (!parsed || text.empty()) return nullptr;
    if (parsed->document.Parse(text.data(), text.size()) != tinyxml2::XML_SUCCESS) return nullptr;
    return parsed;
}

} // namespace vexelstudio
