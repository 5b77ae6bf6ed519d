#include "vexel/editor-support/vexelstudio/VXWidgetReader.h"

#include <tinyxml2.h>

#include <cstdlib>
#include <cstring>
#include <new>

#include "vexel/core/VXDirector.h"
#include "vexel/core/VXLog.h"
#include "vexel/core/VXNumberUtils.h"
#include "vexel/core/VXObjectFactory.h"
#include "vexel/platform/VXFileUtils.h"
#include "vexel/editor-support/vexelstudio/VXBinaryTreeReader.h"
#include "vexel/editor-support/vexelstudio/VXComExtensionData.h"
#include "vexel/editor-support/vexelstudio/VXExportSerializeContext.h"
#include "vexel/editor-support/vexelstudio/VXGUIReader.h"
#include "vexel/editor-support/vexelstudio/VXJsonFieldReader.h"
#include "vexel/editor-support/vexelstudio/VXReaderSupport.h"
#include "vexel/editor-support/vexelstudio/VXWidgetOptions.h"
#include "vexel/ui/VXLayoutComponent.h"
#include "vexel/ui/VXLayoutParameter.h"
#include "vexel/ui/VXWidget.h"

using vexel::Color3B;
using vexel::Size;
using vexel::Vec2;
using vexel::ui::LayoutComponent;
using vexel::ui::LinearLayoutParameter;
using vexel::ui::RelativeLayoutParameter;
using vexel::ui::Widget;

namespace vexelstudio {
namespace {

const vexel::ObjectFactory::TInfo s_widgetReaderRegistration("WidgetReader", &WidgetReader::createInstance);

const JsonFieldReader& json() { return *JsonFieldReader::getInstance(); }

std::string texturePath(const std::string& name, int resourceType)
{
    if (resourceType == int(Widget::TextureResType::SPRITE_FRAME)) return name;
    if (resourceType != int(Widget::TextureResType::FILE)) return std::string();
    return WidgetReader::fileInUIDirectory(name);
}

int horizontalEdge(const std::string& text)
{
    if (text == "LeftEdge") return 1;
    if (text == "RightEdge") return 2;
    return text == "BothEdge" ? 3 : 0;
}

int verticalEdge(const std::string& text)
{
    if (text == "BottomEdge") return 1;
    if (text == "TopEdge") return 2;
    return text == "BothEdge" ? 3 : 0;
}

} // namespace

WidgetReader::WidgetReader()
{
    textToInt = [](const char* text) { return text ? std::atoi(text) : 0; };
    textToBool = [this](const char* text) { return textToInt(text) == 1; };
    textToFloat = [](const char* text) { return static_cast<float>(vexel::atofTruncated(text)); };
}

WidgetReader* WidgetReader::getInstance()
{
    static WidgetReader* instance = new (std::nothrow) WidgetReader();
    return instance;
}

vexel::Ref* WidgetReader::createInstance() { return getInstance(); }

// Names from UI files are read through the search paths only: an absolute name or a ".." component
// would let a file from a hot update pick any file of the device.
std::string WidgetReader::confinedName(const std::string& name)
{
    if (name.empty() || vexel::FileUtils::getInstance()->isConfinedReference(name)) return name;
    vexel::log("WidgetReader: \"%s\" names a file outside the game's folders", name.c_str());
    return std::string();
}

std::string WidgetReader::fontInUIDirectory(const std::string& name)
{
    const std::string confined = confinedName(name);
    if (confined.empty()) return std::string();
    const std::string beside = GUIReader::getInstance()->getFilePath() + confined;
    return vexel::FileUtils::getInstance()->isFileExist(beside) ? beside : confined;
}

std::string WidgetReader::fileInUIDirectory(const std::string& name)
{
    if (!name.empty() && confinedName(name).empty()) return std::string();
    return GUIReader::getInstance()->getFilePath() + name;
}

// ---- JSON form

void WidgetReader::setPropertiesFromJson(Widget* widget, const rapidjson::Value& options)
{
    const JsonFieldReader& j = json();
    if (j.hasMember(options, "ignoreSize")) widget->ignoreContentAdaptWithSize(j.getBoolValue(options, "ignoreSize", false));
    widget->setSizeType(static_cast<Widget::SizeType>(j.getIntValue(options, "sizeType", 0)));
    widget->setPositionType(static_cast<Widget::PositionType>(j.getIntValue(options, "positionType", 0)));
    widget->setSizePercent(Vec2(j.getFloatValue(options, "sizePercentX", 0), j.getFloatValue(options, "sizePercentY", 0)));
    widget->setPositionPercent(
        Vec2(j.getFloatValue(options, "positionPercentX", 0), j.getFloatValue(options, "positionPercentY", 0)));

    Size size(j.getFloatValue(options, "width", 0), j.getFloatValue(options, "height", 0));
    if (j.hasMember(options, "adaptScreen") && j.getBoolValue(options, "adaptScreen", false))
        size = vexel::Director::getInstance()->getWinSize();
    widget->setContentSize(size);

    widget->setTag(j.getIntValue(options, "tag", 0));
    widget->setActionTag(j.getIntValue(options, "actiontag", 0));
    widget->setTouchEnabled(j.getBoolValue(options, "touchAble", false));
    widget->setName(j.getStringValue(options, "name", "default"));
    widget->setPosition(Vec2(j.getFloatValue(options, "x", 0), j.getFloatValue(options, "y", 0)));
    widget->setScaleX(j.getFloatValue(options, "scaleX", 1.0f));
    widget->setScaleY(j.getFloatValue(options, "scaleY", 1.0f));
    widget->setRotation(j.getFloatValue(options, "rotation", 0));
    if (j.hasMember(options, "visible")) widget->setVisible(j.getBoolValue(options, "visible", false));
    widget->setLocalZOrder(j.getIntValue(options, "ZOrder", 0));

    if (!j.hasMember(options, "layoutParameter")) return;
    const rapidjson::Value& layout = j.getSubDictionary(options, "layoutParameter");
    vexel::ui::LayoutParameter* parameter = nullptr;
    switch (j.getIntValue(layout, "type", 0)) {
    case 2: {
        RelativeLayoutParameter* relative = RelativeLayoutParameter::create();
        if (!relative) return;
        relative->setRelativeName(j.getStringValue(layout, "relativeName", ""));
        relative->setRelativeToWidgetName(j.getStringValue(layout, "relativeToName", ""));
        relative->setAlign(static_cast<RelativeLayoutParameter::RelativeAlign>(j.getIntValue(layout, "align", 0)));
        parameter = relative;
        break;
    }
    case 1: {
        LinearLayoutParameter* linear = LinearLayoutParameter::create();
        if (!linear) return;
        linear->setGravity(static_cast<LinearLayoutParameter::LinearGravity>(j.getIntValue(layout, "gravity", 0)));
        parameter = linear;
        break;
    }
    default:
        return;
    }
    parameter->setMargin(vexel::ui::Margin(j.getFloatValue(layout, "marginLeft", 0), j.getFloatValue(layout, "marginTop", 0),
                                           j.getFloatValue(layout, "marginRight", 0),
                                           j.getFloatValue(layout, "marginDown", 0)));
    widget->setLayoutParameter(parameter);
}

void WidgetReader::setColorPropertiesFromJson(Widget* widget, const rapidjson::Value& options)
{
    const JsonFieldReader& j = json();
    if (j.hasMember(options, "opacity")) widget->setOpacity(static_cast<uint8_t>(j.getIntValue(options, "opacity", 0)));
    auto channel = [&](const char* key) {
        return static_cast<uint8_t>(j.hasMember(options, key) ? j.getIntValue(options, key, 0) : 255);
    };
    widget->setColor(Color3B(channel("colorR"), channel("colorG"), channel("colorB")));
    const bool hasX = j.hasMember(options, "anchorPointX");
    const bool hasY = j.hasMember(options, "anchorPointY");
    if (hasX || hasY) {
        const Vec2& current = widget->getAnchorPoint();
        widget->setAnchorPoint(Vec2(hasX ? j.getFloatValue(options, "anchorPointX", 0) : current.x,
                                    hasY ? j.getFloatValue(options, "anchorPointY", 0) : current.y));
    }
    widget->setFlippedX(j.getBoolValue(options, "flipX", false));
    widget->setFlippedY(j.getBoolValue(options, "flipY", false));
}

// A missing name is none; a present empty one of a local file names the directory itself.
std::string WidgetReader::texturePathFromJson(const rapidjson::Value& object, const char* key, int resourceType) const
{
    const char* name = json().getStringValue(object, key, nullptr);
    return name ? texturePath(name, resourceType) : std::string();
}

// ---- Old binary form

void WidgetReader::setPropertiesFromBinaryTree(Widget* widget, const BinaryTreeReader& reader,
                                               const BinaryTreeNode* options)
{
    if (!widget || !options) return;
    openBasicProperties(widget);
    const BinaryTreeNode* entries = options->getChildArray(reader);
    for (int i = 0; i < options->getChildNum(reader); ++i) readBasicProperty(widget, reader, &entries[i]);
    closeBasicProperties(widget);
}

// Every per-node value starts from the widget's own, so that nothing a previous node of the same
// reader recorded leaks into this one.
void WidgetReader::openBasicProperties(Widget* widget)
{
    recordedSizePercent = widget->getSizePercent();
    recordedPositionPercent = widget->getPositionPercent();
    recordedSize = widget->getContentSize();
    adaptToScreen = false;
    recordedPosition = widget->getPosition();
    recordedColor = Color3B(255, 255, 255);
    widget->setColor(recordedColor);
    recordedOpacity = widget->getOpacity();
    recordedAnchorPoint = widget->getAnchorPoint();
}

void WidgetReader::closeBasicProperties(Widget* widget)
{
    widget->setPositionPercent(recordedPositionPercent);
    widget->setSizePercent(recordedSizePercent);
    if (adaptToScreen) recordedSize = vexel::Director::getInstance()->getWinSize();
    widget->setColor(recordedColor);
    widget->setOpacity(static_cast<uint8_t>(recordedOpacity));
    if (!widget->isIgnoreContentAdaptWithSize()) widget->setContentSize(recordedSize);
    widget->setPosition(recordedPosition);
    widget->setAnchorPoint(recordedAnchorPoint);
}

bool WidgetReader::readBasicProperty(Widget* widget, const BinaryTreeReader& reader, const BinaryTreeNode* entry)
{
    const std::string key = entry->getName(reader);
    const char* value = entry->getValue(reader);
    if (key == "ignoreSize") widget->ignoreContentAdaptWithSize(textToBool(value));
    else if (key == "sizeType") widget->setSizeType(static_cast<Widget::SizeType>(textToInt(value)));
    else if (key == "positionType") widget->setPositionType(static_cast<Widget::PositionType>(textToInt(value)));
    else if (key == "sizePercentX") recordedSizePercent.x = textToFloat(value);
    else if (key == "sizePercentY") recordedSizePercent.y = textToFloat(value);
    else if (key == "positionPercentX") recordedPositionPercent.x = textToFloat(value);
    else if (key == "positionPercentY") recordedPositionPercent.y = textToFloat(value);
    else if (key == "width") recordedSize.width = textToFloat(value);
    else if (key == "height") recordedSize.height = textToFloat(value);
    else if (key == "tag") widget->setTag(textToInt(value));
    else if (key == "actiontag") widget->setActionTag(textToInt(value));
    else if (key == "touchAble") widget->setTouchEnabled(textToBool(value));
    else if (key == "name") widget->setName(value[0] ? value : "default");
    else if (key == "x") recordedPosition.x = textToFloat(value);
    else if (key == "y") recordedPosition.y = textToFloat(value);
    else if (key == "scaleX") widget->setScaleX(textToFloat(value));
    else if (key == "scaleY") widget->setScaleY(textToFloat(value));
    else if (key == "rotation") widget->setRotation(textToFloat(value));
    else if (key == "visible") widget->setVisible(textToBool(value));
    else if (key == "ZOrder") widget->setLocalZOrder(textToInt(value));
    else if (key == "layoutParameter") readLayoutParameter(widget, reader, entry);
    else return false;
    return true;
}

bool WidgetReader::readColorProperty(Widget* widget, const BinaryTreeReader& reader, const BinaryTreeNode* entry)
{
    const std::string key = entry->getName(reader);
    const char* value = entry->getValue(reader);
    if (key == "opacity") recordedOpacity = textToInt(value);
    else if (key == "colorR") recordedColor.r = static_cast<uint8_t>(textToInt(value));
    else if (key == "colorG") recordedColor.g = static_cast<uint8_t>(textToInt(value));
    else if (key == "colorB") recordedColor.b = static_cast<uint8_t>(textToInt(value));
    else if (key == "flipX") widget->setFlippedX(textToBool(value));
    else if (key == "flipY") widget->setFlippedY(textToBool(value));
    else if (key == "anchorPointX") recordedAnchorPoint.x = textToFloat(value);
    else if (key == "anchorPointY") recordedAnchorPoint.y = textToFloat(value);
    else return false;
    return true;
}

void WidgetReader::readLayoutParameter(Widget* widget, const BinaryTreeReader& reader, const BinaryTreeNode* node)
{
    LinearLayoutParameter* linear = LinearLayoutParameter::create();
    RelativeLayoutParameter* relative = RelativeLayoutParameter::create();
    if (!linear || !relative) return;
    vexel::ui::Margin margin;
    int type = -1;
    const BinaryTreeNode* entries = node->getChildArray(reader);
    for (int i = 0; i < node->getChildNum(reader); ++i) {
        const std::string key = entries[i].getName(reader);
        const char* value = entries[i].getValue(reader);
        if (key == "type") type = textToInt(value);
        else if (key == "gravity") linear->setGravity(static_cast<LinearLayoutParameter::LinearGravity>(textToInt(value)));
        else if (key == "relativeName") relative->setRelativeName(value);
        else if (key == "relativeToName") relative->setRelativeToWidgetName(value);
        else if (key == "align") relative->setAlign(static_cast<RelativeLayoutParameter::RelativeAlign>(textToInt(value)));
        else if (key == "marginLeft") margin.left = textToFloat(value);
        else if (key == "marginTop") margin.top = textToFloat(value);
        else if (key == "marginRight") margin.right = textToFloat(value);
        else if (key == "marginDown") margin.bottom = textToFloat(value);
    }
    linear->setMargin(margin);
    relative->setMargin(margin);
    if (type == 1) widget->setLayoutParameter(linear);
    else if (type == 2) widget->setLayoutParameter(relative);
}

std::string WidgetReader::texturePathFromBinaryTree(const BinaryTreeReader& reader, const BinaryTreeNode* entry,
                                                    int resourceType) const
{
    if (!entry || entry->getChildNum(reader) < 1) return std::string();
    const std::string name = entry->getChildArray(reader)[0].getValue(reader);
    if (name.size() < 3) return std::string();
    return texturePath(name, resourceType);
}

std::string WidgetReader::textureFromJson(const rapidjson::Value& options, const char* key, int* resourceType) const
{
    const rapidjson::Value& entry = json().getSubDictionary(options, key);
    *resourceType = json().getIntValue(entry, "resourceType", 0);
    return texturePathFromJson(entry, "path", *resourceType);
}

std::string WidgetReader::textureFromBinaryTree(const BinaryTreeReader& reader, const BinaryTreeNode* entry,
                                                int* resourceType) const
{
    *resourceType = 0;
    if (!entry || entry->getChildNum(reader) < 3) return std::string();
    *resourceType = resourceTypeFromBinaryTree(reader, entry);
    return texturePathFromBinaryTree(reader, entry, *resourceType);
}

void WidgetReader::walkBinaryOptions(Widget* widget, const BinaryTreeReader& reader, const BinaryTreeNode* options,
                                     const OwnBinaryKey& own)
{
    if (!options) return;
    const BinaryTreeNode* entries = options->getChildArray(reader);
    for (int i = 0; i < options->getChildNum(reader); ++i) {
        const BinaryTreeNode* entry = &entries[i];
        if (readBasicProperty(widget, reader, entry) || readColorProperty(widget, reader, entry)) continue;
        own(entry->getName(reader), entry->getValue(reader), entry);
    }
}

int WidgetReader::resourceTypeFromBinaryTree(const BinaryTreeReader& reader, const BinaryTreeNode* entry) const
{
    if (!entry || entry->getChildNum(reader) < 3) return 0;
    return textToInt(entry->getChildArray(reader)[2].getValue(reader));
}

int WidgetReader::getResourceType(const std::string& type) const
{
    if (type == "Normal" || type == "Default") return 0;
    if (type == "MarkedSubImage") {
        const ExportSerializeContext* context = ExportSerializeContext::getInstance();
        return context && context->isSimulator() ? 0 : 1;
    }
    return 1;
}

// ---- XML form and option tables

flatbuffers::Offset<flatbuffers::Table> WidgetReader::buildOptionsFromXml(const tinyxml2::XMLElement* element,
                                                                          flatbuffers::FlatBufferBuilder* builder)
{
    return buildNodeOptionsFromXml(element, builder, true);
}

flatbuffers::Offset<flatbuffers::Table> WidgetReader::buildNodeOptionsFromXml(const tinyxml2::XMLElement* element,
                                                                              flatbuffers::FlatBufferBuilder* builder,
                                                                              bool readsCallbacks)
{
    std::string name, customProperty, frameEvent, callbackType, callbackName, hEdge, vEdge;
    int actionTag = 0, zOrder = 0, tag = 0;
    bool visible = true, flipX = false, flipY = false, touchEnabled = false;
    uint8_t alpha = 255;
    bool positionXPercentEnabled = false, positionYPercentEnabled = false, percentWidthEnabled = false,
         percentHeightEnabled = false, stretchWidthEnabled = false, stretchHeightEnabled = false;
    float leftMargin = 0, rightMargin = 0, topMargin = 0, bottomMargin = 0;
    Vec2 rotationSkew(0, 0), position(0, 0), scale(1, 1), anchorPoint(0, 0), prePosition(0, 0), preSize(0, 0), size(0, 0);
    uint8_t argb[4] = {255, 255, 255, 255};

    for (const tinyxml2::XMLAttribute* a = element ? element->FirstAttribute() : nullptr; a; a = a->Next()) {
        const std::string attribute = a->Name();
        const char* value = a->Value();
        if (attribute == "Name") name = value;
        else if (attribute == "ActionTag") actionTag = static_cast<int32_t>(std::atol(value));
        else if (attribute == "RotationSkewX") rotationSkew.x = xmlFloat(value);
        else if (attribute == "RotationSkewY") rotationSkew.y = xmlFloat(value);
        else if (attribute == "FlipX") flipX = xmlIsTrue(value);
        else if (attribute == "FlipY") flipY = xmlIsTrue(value);
        else if (attribute == "ZOrder") zOrder = xmlInt(value);
        else if (attribute == "VisibleForFrame") visible = xmlIsTrue(value);
        else if (attribute == "Alpha") alpha = static_cast<uint8_t>(xmlInt(value));
        else if (attribute == "Tag") tag = xmlInt(value);
        else if (attribute == "TouchEnable") touchEnabled = xmlIsTrue(value);
        else if (attribute == "UserData") customProperty = value;
        else if (attribute == "FrameEvent") frameEvent = value;
        else if (attribute == "CallBackType" && readsCallbacks) callbackType = value;
        else if (attribute == "CallBackName" && readsCallbacks) callbackName = value;
        else if (attribute == "PositionPercentXEnabled") positionXPercentEnabled = xmlIsTrue(value);
        else if (attribute == "PositionPercentYEnabled") positionYPercentEnabled = xmlIsTrue(value);
        else if (attribute == "PercentWidthEnabled") percentWidthEnabled = xmlIsTrue(value);
        else if (attribute == "PercentHeightEnabled") percentHeightEnabled = xmlIsTrue(value);
        else if (attribute == "StretchWidthEnable") stretchWidthEnabled = xmlIsTrue(value);
        else if (attribute == "StretchHeightEnable") stretchHeightEnabled = xmlIsTrue(value);
        else if (attribute == "HorizontalEdge") hEdge = value;
        else if (attribute == "VerticalEdge") vEdge = value;
        else if (attribute == "LeftMargin") leftMargin = xmlFloat(value);
        else if (attribute == "RightMargin") rightMargin = xmlFloat(value);
        else if (attribute == "TopMargin") topMargin = xmlFloat(value);
        else if (attribute == "BottomMargin") bottomMargin = xmlFloat(value);
    }

    for (const tinyxml2::XMLElement* child = element ? element->FirstChildElement() : nullptr; child;
         child = child->NextSiblingElement()) {
        const std::string kind = child->Name();
        auto pair = [child](const char* first, const char* second, Vec2& into) {
            for (const tinyxml2::XMLAttribute* a = child->FirstAttribute(); a; a = a->Next()) {
                if (std::strcmp(a->Name(), first) == 0) into.x = xmlFloat(a->Value());
                else if (std::strcmp(a->Name(), second) == 0) into.y = xmlFloat(a->Value());
            }
        };
        if (kind == "Position") pair("X", "Y", position);
        else if (kind == "Scale") pair("ScaleX", "ScaleY", scale);
        else if (kind == "AnchorPoint") pair("ScaleX", "ScaleY", anchorPoint);
        else if (kind == "PrePosition") pair("X", "Y", prePosition);
        else if (kind == "PreSize") pair("X", "Y", preSize);
        else if (kind == "Size") pair("X", "Y", size);
        else if (kind == "CColor") {
            for (const tinyxml2::XMLAttribute* a = child->FirstAttribute(); a; a = a->Next()) {
                const uint8_t v = static_cast<uint8_t>(xmlInt(a->Value()));
                if (std::strcmp(a->Name(), "A") == 0) argb[0] = v;
                else if (std::strcmp(a->Name(), "R") == 0) argb[1] = v;
                else if (std::strcmp(a->Name(), "G") == 0) argb[2] = v;
                else if (std::strcmp(a->Name(), "B") == 0) argb[3] = v;
            }
        }
    }

    flatbuffers::FlatBufferBuilder& b = *builder;
    const auto hEdgeText = b.CreateString(hEdge);
    const auto vEdgeText = b.CreateString(vEdge);
    const auto layout = createLayoutComponentTable(
        b, positionXPercentEnabled, positionYPercentEnabled, prePosition.x, prePosition.y, percentWidthEnabled,
        percentHeightEnabled, preSize.x, preSize.y, stretchWidthEnabled, stretchHeightEnabled, hEdgeText, vEdgeText,
        leftMargin, rightMargin, topMargin, bottomMargin);
    const auto nameText = b.CreateString(name);
    const auto frameEventText = b.CreateString(frameEvent);
    const auto customText = b.CreateString(customProperty);
    const auto callbackTypeText = b.CreateString(callbackType);
    const auto callbackNameText = b.CreateString(callbackName);
    const OptionsVec2 skewOption(rotationSkew.x, rotationSkew.y), positionOption(position.x, position.y),
        scaleOption(scale.x, scale.y), anchorOption(anchorPoint.x, anchorPoint.y);
    const OptionsColor colorOption(argb[0], argb[1], argb[2], argb[3]);
    const OptionsSize sizeOption(size.x, size.y);
    const auto table = createWidgetOptionsTable(b, nameText, actionTag, &skewOption, zOrder, visible, alpha, tag,
                                                &positionOption, &scaleOption, &anchorOption, &colorOption, &sizeOption, flipX, flipY, false,
                                                touchEnabled, frameEventText, customText, callbackTypeText,
                                                callbackNameText, layout);
    return flatbuffers::Offset<flatbuffers::Table>(table.o);
}

// A table without one of its structs or strings (the conversion above always writes them all)
// takes the struct's or string's default.
void WidgetReader::applyOptions(vexel::Node* node, const flatbuffers::Table* options)
{
    Widget* widget = dynamic_cast<Widget*>(node);
    if (!widget || !options) return;
    const auto* o = reinterpret_cast<const WidgetOptionsTable*>(options);

    widget->setCascadeColorEnabled(true);
    widget->setCascadeOpacityEnabled(true);
    widget->setAnchorPoint(Vec2(0, 0));
    widget->setUnifySizeEnabled(true);
    widget->ignoreContentAdaptWithSize(o->ignoreSize());
    widget->setUnifySizeEnabled(false);
    widget->setLayoutComponentEnabled(true);
    widget->ignoreContentAdaptWithSize(false);
    const OptionsSize* size = o->size();
    widget->setContentSize(size ? Size(size->width(), size->height()) : Size(0, 0));
    widget->setTag(o->tag());
    widget->setActionTag(o->actionTag());

    if (ComExtensionData* extension = ComExtensionData::create()) {
        extension->setCustomProperty(optionsText(o->customProperty()));
        extension->setActionTag(o->actionTag());
        if (widget->getComponent(ComExtensionData::kComponentName))
            widget->removeComponent(ComExtensionData::kComponentName);
        widget->addComponent(extension);
    }

    widget->setTouchEnabled(o->touchEnabled());
    widget->setName(optionsText(o->name()));
    const OptionsVec2* position = o->position();
    widget->setPosition(position ? Vec2(position->x(), position->y()) : Vec2(0, 0));
    const OptionsVec2* scale = o->scale();
    widget->setScaleX(scale ? scale->x() : 1.0f);
    widget->setScaleY(scale ? scale->y() : 1.0f);
    const OptionsVec2* skew = o->rotationSkew();
    widget->setRotationSkewX(skew ? skew->x() : 0.0f);
    widget->setRotationSkewY(skew ? skew->y() : 0.0f);
    widget->setVisible(o->visible());
    widget->setLocalZOrder(o->zOrder());

    const OptionsColor* color = o->color();
    widget->setColor(color ? Color3B(color->r(), color->g(), color->b()) : Color3B(255, 255, 255));
    widget->setOpacity(o->alpha());
    const OptionsVec2* anchor = o->anchorPoint();
    widget->setAnchorPoint(anchor ? Vec2(anchor->x(), anchor->y()) : Vec2(0, 0));
    widget->setFlippedX(o->flipX());
    widget->setFlippedY(o->flipY());
    widget->setCallbackType(optionsText(o->callbackType()));
    widget->setCallbackName(optionsText(o->callbackName()));

    applyLayoutComponentOptions(widget, o->layoutComponent());
}

void WidgetReader::applyLayoutComponentOptions(vexel::Node* node, const LayoutComponentOptionsTable* layout)
{
    if (!node || !layout) return;
    LayoutComponent* component = LayoutComponent::bindLayoutComponent(node);
    if (!component) return;
    component->setPositionPercentXEnabled(layout->positionXPercentEnabled());
    component->setPositionPercentYEnabled(layout->positionYPercentEnabled());
    component->setPositionPercentX(layout->positionXPercent());
    component->setPositionPercentY(layout->positionYPercent());
    component->setPercentWidthEnabled(layout->percentWidthEnabled());
    component->setPercentHeightEnabled(layout->percentHeightEnabled());
    component->setPercentWidth(layout->percentWidth());
    component->setPercentHeight(layout->percentHeight());
    component->setStretchWidthEnabled(layout->stretchWidthEnabled());
    component->setStretchHeightEnabled(layout->stretchHeightEnabled());
    component->setHorizontalEdge(static_cast<LayoutComponent::HorizontalEdge>(horizontalEdge(optionsText(layout->horizontalEdge()))));
    component->setVerticalEdge(static_cast<LayoutComponent::VerticalEdge>(verticalEdge(optionsText(layout->verticalEdge()))));
    component->setTopMargin(layout->topMargin());
    component->setBottomMargin(layout->bottomMargin());
    component->setLeftMargin(layout->leftMargin());
    component->setRightMargin(layout->rightMargin());
}

vexel::Node* WidgetReader::createNodeFromOptions(const flatbuffers::Table* options)
{
    Widget* widget = Widget::create();
    if (widget) applyOptions(widget, options);
    return widget;
}

flatbuffers::Offset<WidgetOptionsTable> createWidgetOptionsTable(
    flatbuffers::FlatBufferBuilder& builder, flatbuffers::Offset<flatbuffers::String> name, int32_t actionTag,
    const OptionsVec2* rotationSkew, int32_t zOrder, bool visible, uint8_t alpha, int32_t tag,
    const OptionsVec2* position, const OptionsVec2* scale, const OptionsVec2* anchorPoint, const OptionsColor* color,
    const OptionsSize* size, bool flipX, bool flipY, bool ignoreSize, bool touchEnabled,
    flatbuffers::Offset<flatbuffers::String> frameEvent, flatbuffers::Offset<flatbuffers::String> customProperty,
    flatbuffers::Offset<flatbuffers::String> callbackType, flatbuffers::Offset<flatbuffers::String> callbackName,
    flatbuffers::Offset<LayoutComponentOptionsTable> layoutComponent)
{
    return CreateWidgetOptionsTable(builder, name, actionTag, rotationSkew, zOrder, visible, alpha, tag, position, scale,
                                    anchorPoint, color, size, flipX, flipY, ignoreSize, touchEnabled, frameEvent,
                                    customProperty, callbackType, callbackName, layoutComponent);
}

flatbuffers::Offset<LayoutComponentOptionsTable> createLayoutComponentTable(
    flatbuffers::FlatBufferBuilder& builder, bool positionXPercentEnabled, bool positionYPercentEnabled,
    float positionXPercent, float positionYPercent, bool percentWidthEnabled, bool percentHeightEnabled,
    float percentWidth, float percentHeight, bool stretchWidthEnabled, bool stretchHeightEnabled,
    flatbuffers::Offset<flatbuffers::String> horizontalEdge, flatbuffers::Offset<flatbuffers::String> verticalEdge,
    float leftMargin, float rightMargin, float topMargin, float bottomMargin)
{
    return CreateLayoutComponentOptionsTable(builder, positionXPercentEnabled, positionYPercentEnabled, positionXPercent,
                                             positionYPercent, percentWidthEnabled, percentHeightEnabled, percentWidth,
                                             percentHeight, stretchWidthEnabled, stretchHeightEnabled, horizontalEdge,
                                             verticalEdge, leftMargin, rightMargin, topMargin, bottomMargin);
}

} // namespace vexelstudio
