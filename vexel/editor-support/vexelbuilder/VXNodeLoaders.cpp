#include "vexel/editor-support/vexelbuilder/VXNodeLoaders.h"

#include "extensions/gui/VXControlButton.h"
#include "extensions/gui/VXScrollView.h"
#include "vexel/core/VXLimits.h"
#include "vexel/core/VXLog.h"
#include "vexel/editor-support/vexelbuilder/VXBFile.h"
#include "vexel/editor-support/vexelbuilder/VXBReader.h"
#include "vexel/particles/VXParticleSystemQuad.h"
#include "vexel/scene/VXLayer.h"
#include "vexel/scene/VXMenu.h"
#include "vexel/scene/VXMenuItem.h"
#include "vexel/scene/VXSprite.h"
#include "vexel/text/VXLabel.h"
#include "vexel/ui/VXScale9Sprite.h"

using namespace vexel;

namespace vexelbuilder {

namespace {

// The control state a "|1", "|2" or "|3" suffix names; 0 for a name without one.
int controlStateOf(const std::string& name, const std::string& stem)
{
    if (name.size() != stem.size() + 2 || name.compare(0, stem.size(), stem) != 0 || name[stem.size()] != '|') return 0;
    switch (name.back()) {
    case '1': return 1;
    case '2': return 2;
    case '3': return 4;
    default: return 0;
    }
}

// An enumerated setting from a document, refused (with the usual line) outside its range.
bool inRange(int value, int last, const std::string& name)
{
    if (value >= 0 && value <= last) return true;
    log("VXBReader: value %d of '%s' is out of range", value, name.c_str());
    return false;
}

} // namespace

#define VXB_APPLY_DEF(Loader, Operation, ValueType) \
    void Loader::Operation(Node* node, Node* parent, const std::string& name, ValueType value, VXBReader* reader)

// Colour, opacity and blend function, which several loaders handle alike on nodes that take them.
#define VXB_COLOR_OPACITY_BLEND(Loader, NodeType)                                                     \
    VXB_APPLY_DEF(Loader, applyColor3, const Color3B&)                                                \
    {                                                                                                 \
        if (name == "color") node->setColor(value);                                                   \
        else unexpectedProperty(name);                                                                \
        (void)parent, (void)reader;                                                                   \
    }                                                                                                 \
    VXB_APPLY_DEF(Loader, applyByte, unsigned char)                                                   \
    {                                                                                                 \
        if (name == "opacity") node->setOpacity(value);                                               \
        else unexpectedProperty(name);                                                                \
        (void)parent, (void)reader;                                                                   \
    }                                                                                                 \
    VXB_APPLY_DEF(Loader, applyBlendFunc, const BlendFunc&)                                           \
    {                                                                                                 \
        if (name == "blendFunc") static_cast<NodeType*>(node)->setBlendFunc(value);                   \
        else unexpectedProperty(name);                                                                \
        (void)parent, (void)reader;                                                                   \
    }

Node* LayerLoader::createNode(Node*, VXBReader*) { return Layer::create(); }

VXB_APPLY_DEF(LayerLoader, applyCheck, bool)
{
    if (name == "isTouchEnabled") static_cast<Layer*>(node)->setTouchEnabled(value);
    else if (name == "isAccelerometerEnabled") static_cast<Layer*>(node)->setAccelerometerEnabled(value);
    else if (name == "isMouseEnabled" || name == "isKeyboardEnabled") return;
    else NodeLoader::applyCheck(node, parent, name, value, reader);
}

Node* LayerColorLoader::createNode(Node*, VXBReader*) { return LayerColor::create(); }
VXB_COLOR_OPACITY_BLEND(LayerColorLoader, LayerColor)

Node* LayerGradientLoader::createNode(Node*, VXBReader*) { return LayerGradient::create(); }

VXB_APPLY_DEF(LayerGradientLoader, applyColor3, const Color3B&)
{
    (void)parent, (void)reader;
    if (name == "startColor") static_cast<LayerGradient*>(node)->setStartColor(value);
    else if (name == "endColor") static_cast<LayerGradient*>(node)->setEndColor(value);
    else unexpectedProperty(name);
}

VXB_APPLY_DEF(LayerGradientLoader, applyByte, unsigned char)
{
    (void)parent, (void)reader;
    if (name == "startOpacity") static_cast<LayerGradient*>(node)->setStartOpacity(value);
    else if (name == "endOpacity") static_cast<LayerGradient*>(node)->setEndOpacity(value);
    else unexpectedProperty(name);
}

VXB_APPLY_DEF(LayerGradientLoader, applyBlendFunc, const BlendFunc&)
{
    (void)parent, (void)reader;
    if (name == "blendFunc") static_cast<LayerGradient*>(node)->setBlendFunc(value);
    else unexpectedProperty(name);
}

VXB_APPLY_DEF(LayerGradientLoader, applyPoint, const Vec2&)
{
    if (name == "vector") static_cast<LayerGradient*>(node)->setVector(value);
    else NodeLoader::applyPoint(node, parent, name, value, reader);
}

Node* MenuLoader::createNode(Node*, VXBReader*)
{
    Menu* menu = Menu::create();
    if (menu) menu->setContentSize(Size::ZERO);
    return menu;
}

Node* SpriteLoader::createNode(Node*, VXBReader*) { return Sprite::create(); }

VXB_APPLY_DEF(SpriteLoader, applySpriteFrame, SpriteFrame*)
{
    (void)parent, (void)reader;
    if (name != "displayFrame") unexpectedProperty(name);
    else if (value) static_cast<Sprite*>(node)->setSpriteFrame(value);
}

VXB_APPLY_DEF(SpriteLoader, applyFlip, const FlipPair&)
{
    (void)parent, (void)reader;
    if (name == "flip") {
        static_cast<Sprite*>(node)->setFlippedX(value[0]);
        static_cast<Sprite*>(node)->setFlippedY(value[1]);
    } else {
        unexpectedProperty(name);
    }
}

VXB_COLOR_OPACITY_BLEND(SpriteLoader, Sprite)

Node* LabelBMFontLoader::createNode(Node*, VXBReader*) { return Label::create(); }
VXB_COLOR_OPACITY_BLEND(LabelBMFontLoader, Label)

VXB_APPLY_DEF(LabelBMFontLoader, applyFontFile, const std::string&)
{
    (void)parent, (void)reader;
    if (name == "fntFile") static_cast<Label*>(node)->setBMFontFilePath(value, Vec2::ZERO);
    else unexpectedProperty(name);
}

VXB_APPLY_DEF(LabelBMFontLoader, applyText, const std::string&)
{
    (void)parent, (void)reader;
    if (name == "string") static_cast<Label*>(node)->setString(value);
    else unexpectedProperty(name);
}

Node* LabelTTFLoader::createNode(Node*, VXBReader*) { return Label::create(); }
VXB_COLOR_OPACITY_BLEND(LabelTTFLoader, Label)

VXB_APPLY_DEF(LabelTTFLoader, applyFontName, const std::string&)
{
    (void)parent, (void)reader;
    if (name == "fontName") static_cast<Label*>(node)->setSystemFontName(value);
    else unexpectedProperty(name);
}

VXB_APPLY_DEF(LabelTTFLoader, applyText, const std::string&)
{
    (void)parent, (void)reader;
    if (name == "string") static_cast<Label*>(node)->setString(value);
    else unexpectedProperty(name);
}

VXB_APPLY_DEF(LabelTTFLoader, applyFloatScale, float)
{
    (void)parent, (void)reader;
    if (name == "fontSize") static_cast<Label*>(node)->setSystemFontSize(value);
    else unexpectedProperty(name);
}

VXB_APPLY_DEF(LabelTTFLoader, applyIntegerLabeled, int)
{
    (void)parent, (void)reader;
    auto* label = static_cast<Label*>(node);
    if (name == "horizontalAlignment") {
        if (inRange(value, 2, name)) label->setHorizontalAlignment(static_cast<TextHAlignment>(value));
    } else if (name == "verticalAlignment") {
        if (inRange(value, 2, name)) label->setVerticalAlignment(static_cast<TextVAlignment>(value));
    } else {
        unexpectedProperty(name);
    }
}

VXB_APPLY_DEF(LabelTTFLoader, applySize, const Size&)
{
    if (name == "dimensions") static_cast<Label*>(node)->setDimensions(value.width, value.height);
    else NodeLoader::applySize(node, parent, name, value, reader);
}

Node* Scale9SpriteLoader::createNode(Node*, VXBReader*)
{
    ui::Scale9Sprite* sprite = ui::Scale9Sprite::create();
    if (sprite) sprite->setAnchorPoint(Vec2::ZERO);
    return sprite;
}

VXB_APPLY_DEF(Scale9SpriteLoader, applySpriteFrame, SpriteFrame*)
{
    (void)parent, (void)reader;
    if (name == "spriteFrame") static_cast<ui::Scale9Sprite*>(node)->setSpriteFrame(value, Rect::ZERO);
    else unexpectedProperty(name);
}

VXB_APPLY_DEF(Scale9SpriteLoader, applyColor3, const Color3B&)
{
    (void)parent, (void)reader;
    if (name == "color") node->setColor(value);
    else unexpectedProperty(name);
}

VXB_APPLY_DEF(Scale9SpriteLoader, applyByte, unsigned char)
{
    (void)parent, (void)reader;
    if (name == "opacity") node->setOpacity(value);
    else unexpectedProperty(name);
}

VXB_APPLY_DEF(Scale9SpriteLoader, applyBlendFunc, const BlendFunc&)
{
    // Read and ignored: the nine-patch keeps its own blending.
    (void)node, (void)parent, (void)name, (void)value, (void)reader;
}

VXB_APPLY_DEF(Scale9SpriteLoader, applySize, const Size&)
{
    if (name == "contentSize") return;
    if (name == "preferedSize") static_cast<ui::Scale9Sprite*>(node)->setPreferredSize(value);
    else NodeLoader::applySize(node, parent, name, value, reader);
}

VXB_APPLY_DEF(Scale9SpriteLoader, applyFloat, float)
{
    auto* sprite = static_cast<ui::Scale9Sprite*>(node);
    if (name == "insetLeft") sprite->setInsetLeft(value);
    else if (name == "insetTop") sprite->setInsetTop(value);
    else if (name == "insetRight") sprite->setInsetRight(value);
    else if (name == "insetBottom") sprite->setInsetBottom(value);
    else NodeLoader::applyFloat(node, parent, name, value, reader);
}

Node* ScrollViewLoader::createNode(Node*, VXBReader*) { return extension::ScrollView::create(); }

VXB_APPLY_DEF(ScrollViewLoader, applySize, const Size&)
{
    if (name == "contentSize") static_cast<extension::ScrollView*>(node)->setViewSize(value);
    else NodeLoader::applySize(node, parent, name, value, reader);
}

VXB_APPLY_DEF(ScrollViewLoader, applyCheck, bool)
{
    auto* view = static_cast<extension::ScrollView*>(node);
    if (name == "clipsToBounds") view->setClippingToBounds(value);
    else if (name == "bounces") view->setBounceable(value);
    else NodeLoader::applyCheck(node, parent, name, value, reader);
}

VXB_APPLY_DEF(ScrollViewLoader, applySubFile, Node*)
{
    (void)parent, (void)reader;
    if (name != "container") {
        unexpectedProperty(name);
        return;
    }
    auto* view = static_cast<extension::ScrollView*>(node);
    if (value) view->setContainer(value);
    view->updateInset();
}

VXB_APPLY_DEF(ScrollViewLoader, applyFloat, float)
{
    if (name == "scale") node->setScale(value);
    else NodeLoader::applyFloat(node, parent, name, value, reader);
}

VXB_APPLY_DEF(ScrollViewLoader, applyIntegerLabeled, int)
{
    (void)parent, (void)reader;
    if (name != "direction") unexpectedProperty(name);
    else if (inRange(value, 2, name))
        static_cast<extension::ScrollView*>(node)->setDirection(static_cast<extension::ScrollDirection>(value));
}

Node* VXBFileLoader::createNode(Node*, VXBReader*) { return VXBFile::create(); }

VXB_APPLY_DEF(VXBFileLoader, applySubFile, Node*)
{
    (void)parent, (void)reader;
    if (name == "vxbFile") static_cast<VXBFile*>(node)->setFileNode(value);
    else unexpectedProperty(name);
}

Node* ParticleSystemQuadLoader::createNode(Node*, VXBReader*) { return ParticleSystemQuad::create(); }

VXB_APPLY_DEF(ParticleSystemQuadLoader, applyIntegerLabeled, int)
{
    (void)parent, (void)reader;
    if (name != "emitterMode") unexpectedProperty(name);
    else if (inRange(value, 1, name))
        static_cast<ParticleSystemQuad*>(node)->setEmitterMode(static_cast<ParticleSystem::Mode>(value));
}

VXB_APPLY_DEF(ParticleSystemQuadLoader, applyPoint, const Vec2&)
{
    auto* system = static_cast<ParticleSystemQuad*>(node);
    if (name == "posVar") system->setPosVar(value);
    else if (name == "gravity") system->setGravity(value);
    else NodeLoader::applyPoint(node, parent, name, value, reader);
}

VXB_APPLY_DEF(ParticleSystemQuadLoader, applyFloat, float)
{
    auto* system = static_cast<ParticleSystemQuad*>(node);
    if (name == "emissionRate") system->setEmissionRate(value);
    else if (name == "duration") system->setDuration(value);
    else NodeLoader::applyFloat(node, parent, name, value, reader);
}

VXB_APPLY_DEF(ParticleSystemQuadLoader, applyInteger, int)
{
    // The count sizes the system's buffers: a document gets no more than any particle file does.
    if (name != "totalParticles") NodeLoader::applyInteger(node, parent, name, value, reader);
    else if (inRange(value, limits::kMaxParticles, name))
        static_cast<ParticleSystemQuad*>(node)->setTotalParticles(value);
}

VXB_APPLY_DEF(ParticleSystemQuadLoader, applyFloatVar, const FloatPair&)
{
    (void)parent, (void)reader;
    using Setter = void (ParticleSystem::*)(float);
    struct Pair {
        const char* name;
        Setter value;
        Setter variance;
    };
    static const Pair pairs[] = {
        {"life", &ParticleSystem::setLife, &ParticleSystem::setLifeVar},
        {"startSize", &ParticleSystem::setStartSize, &ParticleSystem::setStartSizeVar},
        {"endSize", &ParticleSystem::setEndSize, &ParticleSystem::setEndSizeVar},
        {"startSpin", &ParticleSystem::setStartSpin, &ParticleSystem::setStartSpinVar},
        {"endSpin", &ParticleSystem::setEndSpin, &ParticleSystem::setEndSpinVar},
        {"angle", &ParticleSystem::setAngle, &ParticleSystem::setAngleVar},
        {"speed", &ParticleSystem::setSpeed, &ParticleSystem::setSpeedVar},
        {"tangentialAccel", &ParticleSystem::setTangentialAccel, &ParticleSystem::setTangentialAccelVar},
        {"radialAccel", &ParticleSystem::setRadialAccel, &ParticleSystem::setRadialAccelVar},
        {"startRadius", &ParticleSystem::setStartRadius, &ParticleSystem::setStartRadiusVar},
        {"endRadius", &ParticleSystem::setEndRadius, &ParticleSystem::setEndRadiusVar},
        {"rotatePerSecond", &ParticleSystem::setRotatePerSecond, &ParticleSystem::setRotatePerSecondVar},
    };
    auto* system = static_cast<ParticleSystemQuad*>(node);
    for (const Pair& pair : pairs) {
        if (name == pair.name) {
            (system->*pair.value)(value[0]);
            (system->*pair.variance)(value[1]);
            return;
        }
    }
    unexpectedProperty(name);
}

VXB_APPLY_DEF(ParticleSystemQuadLoader, applyColor4FVar, const Color4FPair&)
{
    (void)parent, (void)reader;
    auto* system = static_cast<ParticleSystemQuad*>(node);
    if (name == "startColor") {
        system->setStartColor(value[0]);
        system->setStartColorVar(value[1]);
    } else if (name == "endColor") {
        system->setEndColor(value[0]);
        system->setEndColorVar(value[1]);
    } else {
        unexpectedProperty(name);
    }
}

VXB_APPLY_DEF(ParticleSystemQuadLoader, applyBlendFunc, const BlendFunc&)
{
    (void)parent, (void)reader;
    if (name == "blendFunc") static_cast<ParticleSystemQuad*>(node)->setBlendFunc(value);
    else unexpectedProperty(name);
}

VXB_APPLY_DEF(ParticleSystemQuadLoader, applyTexture, Texture2D*)
{
    (void)parent, (void)reader;
    if (name != "texture") {
        unexpectedProperty(name);
        return;
    }
    auto* system = static_cast<ParticleSystemQuad*>(node);
    system->setTexture(value);
    if (value) system->setBlendAdditive(true);
}

VXB_APPLY_DEF(MenuItemLoader, applyBlock, const BlockBinding*)
{
    (void)parent, (void)reader;
    if (name != "block") {
        unexpectedProperty(name);
        return;
    }
    auto* item = dynamic_cast<MenuItem*>(node);
    if (!value || !item) return;
    const BlockBinding binding = *value;
    item->setCallback([binding](Ref* sender) { (binding.target->*binding.handler)(sender); });
}

VXB_APPLY_DEF(MenuItemLoader, applyCheck, bool)
{
    auto* item = dynamic_cast<MenuItem*>(node);
    if (name == "isEnabled" && item) item->setEnabled(value);
    else NodeLoader::applyCheck(node, parent, name, value, reader);
}

Node* MenuItemImageLoader::createNode(Node*, VXBReader*) { return MenuItemImage::create(); }

VXB_APPLY_DEF(MenuItemImageLoader, applySpriteFrame, SpriteFrame*)
{
    (void)parent, (void)reader;
    auto* item = static_cast<MenuItemImage*>(node);
    if (name == "normalSpriteFrame") {
        if (value) item->setNormalSpriteFrame(value);
    } else if (name == "selectedSpriteFrame") {
        if (value) item->setSelectedSpriteFrame(value);
    } else if (name == "disabledSpriteFrame") {
        if (value) item->setDisabledSpriteFrame(value);
    } else {
        unexpectedProperty(name);
    }
}

VXB_APPLY_DEF(ControlLoader, applyCheck, bool)
{
    auto* control = dynamic_cast<extension::Control*>(node);
    if (control && name == "enabled") control->setEnabled(value);
    else if (control && name == "selected") control->setSelected(value);
    else NodeLoader::applyCheck(node, parent, name, value, reader);
}

VXB_APPLY_DEF(ControlLoader, applyBlockControl, const BlockControlBinding&)
{
    (void)parent, (void)reader;
    auto* control = dynamic_cast<extension::Control*>(node);
    if (name == "vxControl" && control)
        control->addTargetWithActionForControlEvents(value.target, value.handler, value.controlEvents);
    else
        unexpectedProperty(name);
}

Node* ControlButtonLoader::createNode(Node*, VXBReader*) { return extension::ControlButton::create(); }

VXB_APPLY_DEF(ControlButtonLoader, applyCheck, bool)
{
    if (name == "zoomOnTouchDown") static_cast<extension::ControlButton*>(node)->setZoomOnTouchDown(value);
    else ControlLoader::applyCheck(node, parent, name, value, reader);
}

VXB_APPLY_DEF(ControlButtonLoader, applyString, const std::string&)
{
    if (const int state = controlStateOf(name, "title"))
        static_cast<extension::ControlButton*>(node)->setTitleForState(value, state);
    else
        NodeLoader::applyString(node, parent, name, value, reader);
}

VXB_APPLY_DEF(ControlButtonLoader, applyFontName, const std::string&)
{
    (void)parent, (void)reader;
    if (const int state = controlStateOf(name, "titleTTF"))
        static_cast<extension::ControlButton*>(node)->setTitleTTFForState(value, state);
    else
        unexpectedProperty(name);
}

VXB_APPLY_DEF(ControlButtonLoader, applyFloatScale, float)
{
    (void)parent, (void)reader;
    if (const int state = controlStateOf(name, "titleTTFSize"))
        static_cast<extension::ControlButton*>(node)->setTitleTTFSizeForState(value, state);
    else
        unexpectedProperty(name);
}

VXB_APPLY_DEF(ControlButtonLoader, applyPoint, const Vec2&)
{
    if (name == "labelAnchorPoint") static_cast<extension::ControlButton*>(node)->setLabelAnchorPoint(value);
    else NodeLoader::applyPoint(node, parent, name, value, reader);
}

VXB_APPLY_DEF(ControlButtonLoader, applySize, const Size&)
{
    if (name == "preferedSize") static_cast<extension::ControlButton*>(node)->setPreferredSize(value);
    else NodeLoader::applySize(node, parent, name, value, reader);
}

VXB_APPLY_DEF(ControlButtonLoader, applySpriteFrame, SpriteFrame*)
{
    (void)parent, (void)reader;
    if (const int state = controlStateOf(name, "backgroundSpriteFrame")) {
        if (value) static_cast<extension::ControlButton*>(node)->setBackgroundSpriteFrameForState(value, state);
    } else {
        unexpectedProperty(name);
    }
}

VXB_APPLY_DEF(ControlButtonLoader, applyColor3, const Color3B&)
{
    (void)parent, (void)reader;
    if (const int state = controlStateOf(name, "titleColor"))
        static_cast<extension::ControlButton*>(node)->setTitleColorForState(value, state);
    else
        unexpectedProperty(name);
}

#undef VXB_COLOR_OPACITY_BLEND
#undef VXB_APPLY_DEF

} // namespace vexelbuilder
