#include "vexel/editor-support/vexelbuilder/VXNodeLoader.h"

#include <algorithm>
#include <cmath>
#include <new>
#include <vector>

#include "vexel/actions/VXAnimationCache.h"
#include "vexel/core/VXDirector.h"
#include "vexel/core/VXLog.h"
#include "vexel/editor-support/vexelbuilder/VXBAnimationManager.h"
#include "vexel/editor-support/vexelbuilder/VXBFile.h"
#include "vexel/editor-support/vexelbuilder/VXBReader.h"
#include "vexel/renderer/VXTexture2D.h"
#include "vexel/renderer/VXTextureCache.h"
#include "vexel/scene/VXNode.h"
#include "vexel/scene/VXSpriteFrame.h"

using namespace vexel;

namespace vexelbuilder {

namespace {

// The user object of a document root: the names of its extra properties, which an enclosing
// document may override.
class OverridableProperties : public Ref {
public:
    std::vector<std::string> names;
};

// Toward zero as a 32-bit integer would, without the undefined conversion of values out of range.
float truncated(float value)
{
    if (std::isnan(value)) return 0.0f;
    return std::trunc(std::clamp(value, -2147483648.0f, 2147483520.0f));
}

} // namespace

Vec2 getAbsolutePosition(const Vec2& point, int positionType, const Size& containerSize, const std::string& propertyName)
{
    (void)propertyName;
    const float w = containerSize.width;
    const float h = containerSize.height;
    switch (positionType) {
    case 0: return point;
    case 1: return Vec2(point.x, h - point.y);
    case 2: return Vec2(w - point.x, h - point.y);
    case 3: return Vec2(w - point.x, point.y);
    case 4: return Vec2(truncated(w * point.x / 100.0f), truncated(h * point.y / 100.0f));
    case 5: return point * VXBReader::getResolutionScale();
    default: return Vec2::ZERO;
    }
}

Size getAbsoluteSize(float width, float height, int sizeType, const Size& containerSize)
{
    const float w = containerSize.width;
    const float h = containerSize.height;
    switch (sizeType) {
    case 0: return Size(width, height);
    case 1: return Size(truncated(w * width / 100.0f), truncated(h * height / 100.0f));
    case 2: return Size(w - width, h - height);
    case 3: return Size(truncated(w * width / 100.0f), height);
    case 4: return Size(width, truncated(h * height / 100.0f));
    case 5: {
        const float scale = VXBReader::getResolutionScale();
        return Size(width * scale, height * scale);
    }
    default: log("Unknown VXB type."); return Size(width, height);
    }
}

void setRelativeScale(Node* node, float scaleX, float scaleY, int scaleType, const std::string& propertyName)
{
    (void)propertyName;
    if (scaleType == 1) {
        scaleX *= VXBReader::getResolutionScale();
        scaleY *= VXBReader::getResolutionScale();
    }
    node->setScaleX(scaleX);
    node->setScaleY(scaleY);
}

NodeLoader* NodeLoader::create()
{
    auto* loader = new (std::nothrow) NodeLoader();
    if (loader) loader->autorelease();
    return loader;
}

void NodeLoader::unexpectedProperty(const std::string& name) { log("Unexpected property: '%s'!\n", name.c_str()); }

Node* NodeLoader::createNode(Node* parent, VXBReader* reader)
{
    (void)parent, (void)reader;
    return Node::create();
}

Node* NodeLoader::loadNode(Node* parent, VXBReader* reader)
{
    Node* node = createNode(parent, reader);
    _customProperties.clear();
    return node;
}

bool NodeLoader::isAnimated(VXBReader* reader, const std::string& name) const
{
    const std::set<std::string>* names = reader->getAnimatedPropertyNames();
    return names && names->count(name) > 0;
}

Size NodeLoader::containerSizeOf(Node* parent, VXBReader* reader) const
{
    return reader->getAnimationManager()->getContainerSize(parent);
}

void NodeLoader::parseProperties(Node* node, Node* parent, VXBReader* reader)
{
    const int regularCount = reader->readInt(false);
    const int extraCount = reader->readInt(false);
    if (regularCount < 0 || extraCount < 0) reader->fail("a negative property count");
    const int64_t total = static_cast<int64_t>(regularCount) + extraCount;
    for (int64_t i = 0; i < total && !reader->failed(); ++i) {
        const int type = reader->readInt(false);
        const std::string name = reader->readCachedString();
        const unsigned char platform = reader->readByte();
        if (reader->failed()) return;
        bool apply = platform == 0 || platform == 1;
        const bool extra = i >= regularCount;
        Node* target = node;
        auto* placeholder = dynamic_cast<VXBFile*>(node);
        if (placeholder && placeholder->getFileNode() && extra) {
            target = placeholder->getFileNode();
            auto* overridable = dynamic_cast<OverridableProperties*>(target->getUserObject());
            apply = apply && overridable &&
                    std::find(overridable->names.begin(), overridable->names.end(), name) != overridable->names.end();
        } else if (!placeholder && extra && node == reader->getAnimationManager()->getRootNode()) {
            auto* overridable = dynamic_cast<OverridableProperties*>(node->getUserObject());
            if (!overridable && !node->getUserObject()) {
                overridable = new OverridableProperties();
                node->setUserObject(overridable);
                overridable->release();
            }
            if (overridable) overridable->names.push_back(name);
        }
        parseAndApply(type, name, apply, target, parent, reader);
    }
}

void NodeLoader::parseAndApply(int type, const std::string& name, bool apply, Node* node, Node* parent,
                               VXBReader* reader)
{
    if (type < 0 || type >= kPropertyTypeCount) {
        log("Unexpected property type: '%d'!\n", type);
        return;
    }
    // A value read past the end is never applied.
    auto applying = [&] { return apply && !reader->failed(); };
    switch (static_cast<PropertyType>(type)) {
    case PropertyType::Position: {
        const Vec2 value = parsePosition(node, parent, reader, name);
        if (applying()) applyPosition(node, parent, name, value, reader);
        break;
    }
    case PropertyType::Point: {
        const Vec2 value = parsePoint(node, parent, reader);
        if (applying()) applyPoint(node, parent, name, value, reader);
        break;
    }
    case PropertyType::PointLock: {
        const Vec2 value = parsePointLock(node, parent, reader);
        if (applying()) applyPointLock(node, parent, name, value, reader);
        break;
    }
    case PropertyType::Size: {
        const Size value = parseSize(node, parent, reader);
        if (applying()) applySize(node, parent, name, value, reader);
        break;
    }
    case PropertyType::ScaleLock: {
        const FloatPair value = parseScaleLock(node, parent, reader, name);
        if (applying()) applyScaleLock(node, parent, name, value, reader);
        break;
    }
    case PropertyType::Float: {
        const float value = parseFloat(node, parent, reader);
        if (applying()) applyFloat(node, parent, name, value, reader);
        break;
    }
    case PropertyType::Degrees: {
        const float value = parseDegrees(node, parent, reader, name);
        if (applying()) applyDegrees(node, parent, name, value, reader);
        break;
    }
    case PropertyType::FloatScale: {
        const float value = parseFloatScale(node, parent, reader);
        if (applying()) applyFloatScale(node, parent, name, value, reader);
        break;
    }
    case PropertyType::Integer: {
        const int value = parseInteger(node, parent, reader);
        if (applying()) applyInteger(node, parent, name, value, reader);
        break;
    }
    case PropertyType::IntegerLabeled: {
        const int value = parseIntegerLabeled(node, parent, reader);
        if (applying()) applyIntegerLabeled(node, parent, name, value, reader);
        break;
    }
    case PropertyType::FloatVar: {
        const FloatPair value = parseFloatVar(node, parent, reader);
        if (applying()) applyFloatVar(node, parent, name, value, reader);
        break;
    }
    case PropertyType::Check: {
        const bool value = parseCheck(node, parent, reader, name);
        if (applying()) applyCheck(node, parent, name, value, reader);
        break;
    }
    case PropertyType::SpriteFrame: {
        SpriteFrame* value = parseSpriteFrame(node, parent, reader, name);
        if (applying()) applySpriteFrame(node, parent, name, value, reader);
        break;
    }
    case PropertyType::Animation: {
        Animation* value = parseAnimation(node, parent, reader);
        if (applying()) applyAnimation(node, parent, name, value, reader);
        break;
    }
    case PropertyType::Texture: {
        Texture2D* value = parseTexture(node, parent, reader);
        if (applying()) applyTexture(node, parent, name, value, reader);
        break;
    }
    case PropertyType::Byte: {
        const unsigned char value = parseByte(node, parent, reader, name);
        if (applying()) applyByte(node, parent, name, value, reader);
        break;
    }
    case PropertyType::Color3: {
        const Color3B value = parseColor3(node, parent, reader, name);
        if (applying()) applyColor3(node, parent, name, value, reader);
        break;
    }
    case PropertyType::Color4FVar: {
        const Color4FPair value = parseColor4FVar(node, parent, reader);
        if (applying()) applyColor4FVar(node, parent, name, value, reader);
        break;
    }
    case PropertyType::Flip: {
        const FlipPair value = parseFlip(node, parent, reader);
        if (applying()) applyFlip(node, parent, name, value, reader);
        break;
    }
    case PropertyType::BlendFunc: {
        const BlendFunc value = parseBlendFunc(node, parent, reader);
        if (applying()) applyBlendFunc(node, parent, name, value, reader);
        break;
    }
    case PropertyType::FontFile: {
        const std::string value = parseFontFile(node, parent, reader);
        if (applying() && (value.empty() || acceptsDocumentName(value)))
            applyFontFile(node, parent, name, reader->getVXBRootPath() + value, reader);
        break;
    }
    case PropertyType::String: {
        const std::string value = parseString(node, parent, reader);
        if (applying()) applyString(node, parent, name, value, reader);
        break;
    }
    case PropertyType::Text: {
        const std::string value = parseText(node, parent, reader);
        if (applying()) applyText(node, parent, name, value, reader);
        break;
    }
    case PropertyType::FontName: {
        const std::string value = parseFontName(node, parent, reader);
        if (applying()) applyFontName(node, parent, name, value, reader);
        break;
    }
    case PropertyType::Block: {
        BlockBinding binding;
        const bool found = parseBlock(node, parent, reader, binding);
        if (applying()) applyBlock(node, parent, name, found ? &binding : nullptr, reader);
        break;
    }
    case PropertyType::BlockControl: {
        BlockControlBinding binding;
        if (parseBlockControl(node, parent, reader, binding) && applying())
            applyBlockControl(node, parent, name, binding, reader);
        break;
    }
    case PropertyType::SubFile: {
        Node* value = parseSubFile(node, parent, reader);
        if (applying()) applySubFile(node, parent, name, value, reader);
        break;
    }
    case PropertyType::FloatXY: {
        const FloatPair value = parseFloatXY(node, parent, reader);
        if (applying()) applyFloatXY(node, parent, name, value, reader);
        break;
    }
    }
}

Vec2 NodeLoader::parsePosition(Node* node, Node* parent, VXBReader* reader, const std::string& name)
{
    const float x = reader->readFloat();
    const float y = reader->readFloat();
    const int type = reader->readInt(false);
    const Vec2 position = getAbsolutePosition(Vec2(x, y), type, containerSizeOf(parent, reader), name);
    node->setPosition(position);
    if (isAnimated(reader, name))
        reader->getAnimationManager()->setBaseValue(Value(ValueVector{Value(x), Value(y), Value(type)}), node, name);
    return position;
}

Vec2 NodeLoader::parsePoint(Node* node, Node* parent, VXBReader* reader)
{
    (void)node, (void)parent;
    const float x = reader->readFloat();
    const float y = reader->readFloat();
    return Vec2(x, y);
}

Vec2 NodeLoader::parsePointLock(Node* node, Node* parent, VXBReader* reader) { return parsePoint(node, parent, reader); }

Size NodeLoader::parseSize(Node* node, Node* parent, VXBReader* reader)
{
    (void)node;
    const float width = reader->readFloat();
    const float height = reader->readFloat();
    const int type = reader->readInt(false);
    return getAbsoluteSize(width, height, type, containerSizeOf(parent, reader));
}

FloatPair NodeLoader::parseScaleLock(Node* node, Node* parent, VXBReader* reader, const std::string& name)
{
    (void)parent;
    float x = reader->readFloat();
    float y = reader->readFloat();
    const int type = reader->readInt(false);
    setRelativeScale(node, x, y, type, name);
    if (isAnimated(reader, name))
        reader->getAnimationManager()->setBaseValue(Value(ValueVector{Value(x), Value(y), Value(type)}), node, name);
    if (type == 1) {
        x *= VXBReader::getResolutionScale();
        y *= VXBReader::getResolutionScale();
    }
    return {x, y};
}

float NodeLoader::parseFloat(Node* node, Node* parent, VXBReader* reader)
{
    (void)node, (void)parent;
    return reader->readFloat();
}

float NodeLoader::parseDegrees(Node* node, Node* parent, VXBReader* reader, const std::string& name)
{
    (void)parent;
    const float value = reader->readFloat();
    if (isAnimated(reader, name)) reader->getAnimationManager()->setBaseValue(Value(value), node, name);
    return value;
}

float NodeLoader::parseFloatScale(Node* node, Node* parent, VXBReader* reader)
{
    (void)node, (void)parent;
    const float value = reader->readFloat();
    const int type = reader->readInt(false);
    return type == 1 ? value * VXBReader::getResolutionScale() : value;
}

int NodeLoader::parseInteger(Node* node, Node* parent, VXBReader* reader)
{
    (void)node, (void)parent;
    return reader->readInt(true);
}

int NodeLoader::parseIntegerLabeled(Node* node, Node* parent, VXBReader* reader)
{
    return parseInteger(node, parent, reader);
}

FloatPair NodeLoader::parseFloatVar(Node* node, Node* parent, VXBReader* reader)
{
    (void)node, (void)parent;
    const float first = reader->readFloat();
    const float second = reader->readFloat();
    return {first, second};
}

FloatPair NodeLoader::parseFloatXY(Node* node, Node* parent, VXBReader* reader)
{
    return parseFloatVar(node, parent, reader);
}

bool NodeLoader::parseCheck(Node* node, Node* parent, VXBReader* reader, const std::string& name)
{
    (void)parent;
    const bool value = reader->readBool();
    if (isAnimated(reader, name)) reader->getAnimationManager()->setBaseValue(Value(value), node, name);
    return value;
}

SpriteFrame* NodeLoader::parseSpriteFrame(Node* node, Node* parent, VXBReader* reader, const std::string& name)
{
    (void)parent;
    const std::string sheet = reader->readCachedString();
    const std::string frameName = reader->readCachedString();
    if (reader->failed()) return nullptr;
    SpriteFrame* frame = reader->spriteFrameFor(sheet, frameName);
    if (frame && isAnimated(reader, name)) reader->getAnimationManager()->setObject(frame, node, name);
    return frame;
}

Animation* NodeLoader::parseAnimation(Node* node, Node* parent, VXBReader* reader)
{
    (void)node, (void)parent;
    std::string file = reader->getVXBRootPath() + reader->readCachedString();
    std::string name = reader->readCachedString();
    if (reader->failed()) return nullptr;
    // Only the last part of each name counts: every directory, the root path's included, is dropped.
    auto lastPart = [](std::string& text) {
        const size_t slash = text.rfind('/');
        if (slash != std::string::npos) text.erase(0, slash + 1);
    };
    lastPart(file);
    lastPart(name);
    if (name.empty() || !acceptsDocumentName(file)) return nullptr;
    AnimationCache* cache = AnimationCache::getInstance();
    cache->addAnimationsWithFile(file);
    return cache->getAnimation(name);
}

Texture2D* NodeLoader::parseTexture(Node* node, Node* parent, VXBReader* reader)
{
    (void)node, (void)parent;
    const std::string file = reader->readCachedString();
    const std::string path = reader->getVXBRootPath() + file;
    if (reader->failed() || path.empty() || (!file.empty() && !acceptsDocumentName(file))) return nullptr;
    Director* director = Director::getInstanceIfCreated();
    return director ? director->getTextureCache()->addImage(path) : nullptr;
}

unsigned char NodeLoader::parseByte(Node* node, Node* parent, VXBReader* reader, const std::string& name)
{
    (void)parent;
    const unsigned char value = reader->readByte();
    if (isAnimated(reader, name)) reader->getAnimationManager()->setBaseValue(Value(value), node, name);
    return value;
}

Color3B NodeLoader::parseColor3(Node* node, Node* parent, VXBReader* reader, const std::string& name)
{
    (void)parent;
    const unsigned char r = reader->readByte();
    const unsigned char g = reader->readByte();
    const unsigned char b = reader->readByte();
    if (isAnimated(reader, name))
        reader->getAnimationManager()->setBaseValue(Value(ValueMap{{"r", Value(r)}, {"g", Value(g)}, {"b", Value(b)}}),
                                                    node, name);
    return Color3B(r, g, b);
}

Color4FPair NodeLoader::parseColor4FVar(Node* node, Node* parent, VXBReader* reader)
{
    (void)node, (void)parent;
    std::array<float, 8> channels{};
    for (float& channel : channels) channel = reader->readFloat();
    return {Color4F(channels[0], channels[1], channels[2], channels[3]),
            Color4F(channels[4], channels[5], channels[6], channels[7])};
}

FlipPair NodeLoader::parseFlip(Node* node, Node* parent, VXBReader* reader)
{
    (void)node, (void)parent;
    const bool x = reader->readBool();
    const bool y = reader->readBool();
    return {x, y};
}

BlendFunc NodeLoader::parseBlendFunc(Node* node, Node* parent, VXBReader* reader)
{
    (void)node, (void)parent;
    BlendFunc blend;
    blend.src = static_cast<uint32_t>(reader->readInt(false));
    blend.dst = static_cast<uint32_t>(reader->readInt(false));
    return blend;
}

std::string NodeLoader::parseFontFile(Node* node, Node* parent, VXBReader* reader)
{
    (void)node, (void)parent;
    return reader->readCachedString();
}

std::string NodeLoader::parseString(Node* node, Node* parent, VXBReader* reader)
{
    return parseFontFile(node, parent, reader);
}

std::string NodeLoader::parseText(Node* node, Node* parent, VXBReader* reader)
{
    return parseFontFile(node, parent, reader);
}

std::string NodeLoader::parseFontName(Node* node, Node* parent, VXBReader* reader)
{
    return parseFontFile(node, parent, reader);
}

namespace {

// The object a Block or BlockControl names in a native document: the root (1) or the owner (2).
Ref* bindingTarget(int targetType, VXBReader* reader)
{
    if (targetType == 1) return reader->getAnimationManager()->getRootNode();
    if (targetType == 2) return reader->getOwner();
    return nullptr;
}

} // namespace

bool NodeLoader::parseBlock(Node* node, Node* parent, VXBReader* reader, BlockBinding& binding)
{
    (void)parent;
    const std::string selector = reader->readCachedString();
    const int targetType = reader->readInt(false);
    if (reader->failed() || targetType == 0) return false;
    if (reader->isJSControlled()) {
        if (targetType == 1) {
            reader->addDocumentCallbackNode(node);
            reader->addDocumentCallbackName(selector);
            reader->addDocumentCallbackControlEvents(1);
        } else if (targetType == 2) {
            reader->addOwnerCallbackNode(node);
            reader->addOwnerCallbackName(selector);
            reader->addOwnerCallbackControlEvents(1);
        }
        return false;
    }
    Ref* target = bindingTarget(targetType, reader);
    if (!target || selector.empty()) return false;
    SEL_MenuHandler handler = nullptr;
    if (auto* resolver = dynamic_cast<VXBSelectorResolver*>(target)) handler = resolver->resolveMenuItemSelector(target, selector);
    if (!handler && reader->getSelectorResolver())
        handler = reader->getSelectorResolver()->resolveMenuItemSelector(target, selector);
    if (!handler) return false;
    binding.handler = handler;
    binding.target = target;
    return true;
}

bool NodeLoader::parseBlockControl(Node* node, Node* parent, VXBReader* reader, BlockControlBinding& binding)
{
    (void)parent;
    const std::string selector = reader->readCachedString();
    const int targetType = reader->readInt(false);
    const int controlEvents = reader->readInt(false);
    if (reader->failed() || targetType == 0) return false;
    if (reader->isJSControlled()) {
        if (targetType == 1) {
            reader->addDocumentCallbackNode(node);
            reader->addDocumentCallbackName(selector);
            reader->addDocumentCallbackControlEvents(controlEvents);
        } else {
            reader->addOwnerCallbackNode(node);
            reader->addOwnerCallbackName(selector);
            reader->addOwnerCallbackControlEvents(controlEvents);
        }
        return false;
    }
    Ref* target = bindingTarget(targetType, reader);
    if (!target || selector.empty()) return false;
    extension::ControlHandler handler = nullptr;
    if (auto* resolver = dynamic_cast<VXBSelectorResolver*>(target)) handler = resolver->resolveControlSelector(target, selector);
    if (!handler && reader->getSelectorResolver())
        handler = reader->getSelectorResolver()->resolveControlSelector(target, selector);
    if (!handler) return false;
    binding.handler = handler;
    binding.target = target;
    binding.controlEvents = controlEvents;
    return true;
}

Node* NodeLoader::parseSubFile(Node* node, Node* parent, VXBReader* reader)
{
    (void)node;
    const std::string fileName = reader->readCachedString();
    if (reader->failed()) return nullptr;
    return reader->readNestedDocument(fileName, parent);
}

void NodeLoader::applyPosition(Node* node, Node* parent, const std::string& name, const Vec2& value, VXBReader* reader)
{
    (void)parent, (void)reader;
    if (name == "position") node->setPosition(value);
    else unexpectedProperty(name);
}

void NodeLoader::applyPoint(Node* node, Node* parent, const std::string& name, const Vec2& value, VXBReader* reader)
{
    (void)parent, (void)reader;
    if (name == "anchorPoint") node->setAnchorPoint(value);
    else unexpectedProperty(name);
}

void NodeLoader::applyPointLock(Node* node, Node* parent, const std::string& name, const Vec2& value,
                                VXBReader* reader)
{
    (void)node, (void)parent, (void)value, (void)reader;
    unexpectedProperty(name);
}

void NodeLoader::applySize(Node* node, Node* parent, const std::string& name, const Size& value, VXBReader* reader)
{
    (void)parent, (void)reader;
    if (name == "contentSize") node->setContentSize(value);
    else unexpectedProperty(name);
}

void NodeLoader::applyScaleLock(Node* node, Node* parent, const std::string& name, const FloatPair& value,
                                VXBReader* reader)
{
    (void)parent, (void)reader;
    if (name == "scale") {
        node->setScaleX(value[0]);
        node->setScaleY(value[1]);
    } else {
        unexpectedProperty(name);
    }
}

void NodeLoader::applyFloat(Node* node, Node* parent, const std::string& name, float value, VXBReader* reader)
{
    (void)node, (void)parent, (void)reader;
    _customProperties[name] = Value(value);
}

void NodeLoader::applyDegrees(Node* node, Node* parent, const std::string& name, float value, VXBReader* reader)
{
    (void)parent, (void)reader;
    if (name == "rotation") node->setRotation(value);
    else if (name == "rotationX") node->setRotationSkewX(value);
    else if (name == "rotationY") node->setRotationSkewY(value);
    else unexpectedProperty(name);
}

void NodeLoader::applyFloatScale(Node* node, Node* parent, const std::string& name, float value, VXBReader* reader)
{
    (void)node, (void)parent, (void)value, (void)reader;
    unexpectedProperty(name);
}

void NodeLoader::applyInteger(Node* node, Node* parent, const std::string& name, int value, VXBReader* reader)
{
    (void)parent, (void)reader;
    if (name == "tag") node->setTag(value);
    else _customProperties[name] = Value(value);
}

void NodeLoader::applyIntegerLabeled(Node* node, Node* parent, const std::string& name, int value, VXBReader* reader)
{
    (void)node, (void)parent, (void)value, (void)reader;
    unexpectedProperty(name);
}

void NodeLoader::applyFloatVar(Node* node, Node* parent, const std::string& name, const FloatPair& value,
                               VXBReader* reader)
{
    (void)node, (void)parent, (void)value, (void)reader;
    unexpectedProperty(name);
}

void NodeLoader::applyFloatXY(Node* node, Node* parent, const std::string& name, const FloatPair& value,
                              VXBReader* reader)
{
    (void)parent, (void)reader;
    if (name == "skew") {
        node->setSkewX(value[0]);
        node->setSkewY(value[1]);
    } else {
        unexpectedProperty(name);
    }
}

void NodeLoader::applyCheck(Node* node, Node* parent, const std::string& name, bool value, VXBReader* reader)
{
    (void)parent, (void)reader;
    if (name == "visible") node->setVisible(value);
    else if (name == "ignoreAnchorPointForPosition") node->ignoreAnchorPointForPosition(value);
    else _customProperties[name] = Value(value);
}

void NodeLoader::applyString(Node* node, Node* parent, const std::string& name, const std::string& value,
                             VXBReader* reader)
{
    (void)node, (void)parent, (void)reader;
    _customProperties[name] = Value(value);
}

#define VXB_UNEXPECTED_APPLY(Operation, ValueType)                                                               \
    void NodeLoader::Operation(Node* node, Node* parent, const std::string& name, ValueType value, VXBReader* reader) \
    {                                                                                                            \
        (void)node, (void)parent, (void)value, (void)reader;                                                     \
        unexpectedProperty(name);                                                                                \
    }

VXB_UNEXPECTED_APPLY(applySpriteFrame, SpriteFrame*)
VXB_UNEXPECTED_APPLY(applyAnimation, Animation*)
VXB_UNEXPECTED_APPLY(applyTexture, Texture2D*)
VXB_UNEXPECTED_APPLY(applyByte, unsigned char)
VXB_UNEXPECTED_APPLY(applyColor3, const Color3B&)
VXB_UNEXPECTED_APPLY(applyColor4FVar, const Color4FPair&)
VXB_UNEXPECTED_APPLY(applyFlip, const FlipPair&)
VXB_UNEXPECTED_APPLY(applyBlendFunc, const BlendFunc&)
VXB_UNEXPECTED_APPLY(applyFontFile, const std::string&)
VXB_UNEXPECTED_APPLY(applyText, const std::string&)
VXB_UNEXPECTED_APPLY(applyFontName, const std::string&)
VXB_UNEXPECTED_APPLY(applyBlock, const BlockBinding*)
VXB_UNEXPECTED_APPLY(applyBlockControl, const BlockControlBinding&)
VXB_UNEXPECTED_APPLY(applySubFile, Node*)

#undef VXB_UNEXPECTED_APPLY

} // namespace vexelbuilder
