#include "vexel/text/VXLabelTTF.h"

#include "vexel/core/VXStringUtils.h"
#include "vexel/text/VXLabel.h"

namespace vexel {

LabelTTF::LabelTTF()
{
    _renderLabel = Label::create();
    if (_renderLabel) {
        _renderLabel->setAnchorPoint(Vec2::ZERO);
        addChild(_renderLabel);
    }
    setAnchorPoint(Vec2(0.5f, 0.5f));
    _cascadeColorEnabled = true;
    _cascadeOpacityEnabled = true;
}

LabelTTF* LabelTTF::create()
{
    auto* label = new (std::nothrow) LabelTTF();
    if (label) label->autorelease();
    return label;
}

LabelTTF* LabelTTF::create(const std::string& string, const std::string& fontName, float fontSize,
                           const Size& dimensions, TextHAlignment hAlignment, TextVAlignment vAlignment)
{
    auto* label = new (std::nothrow) LabelTTF();
    if (!label) return nullptr;
    label->initWithString(string, fontName, fontSize, dimensions, hAlignment, vAlignment);
    label->autorelease();
    return label;
}

LabelTTF* LabelTTF::createWithFontDefinition(const std::string& string, FontDefinition& textDefinition)
{
    auto* label = new (std::nothrow) LabelTTF();
    if (!label) return nullptr;
    label->initWithStringAndTextDefinition(string, textDefinition);
    label->autorelease();
    return label;
}

bool LabelTTF::initWithString(const std::string& string, const std::string& fontName, float fontSize,
                              const Size& dimensions, TextHAlignment hAlignment, TextVAlignment vAlignment)
{
    if (!_renderLabel) return true;
    _renderLabel->setString(string);
    _renderLabel->setSystemFontSize(fontSize);
    _renderLabel->setDimensions(dimensions.width, dimensions.height);
    _renderLabel->setAlignment(hAlignment, vAlignment);
    _renderLabel->setSystemFontName(fontName);
    _contentDirty = true;
    return true;
}

bool LabelTTF::initWithStringAndTextDefinition(const std::string& string, FontDefinition& textDefinition)
{
    if (!_renderLabel) return true;
    _renderLabel->setFontDefinition(textDefinition);
    _renderLabel->setString(string);
    _contentDirty = true;
    return true;
}

void LabelTTF::setTextDefinition(const FontDefinition& theDefinition)
{
    if (!_renderLabel) return;
    _renderLabel->setFontDefinition(theDefinition);
    _contentDirty = true;
}

const FontDefinition& LabelTTF::getTextDefinition()
{
    if (_renderLabel) _fontDef = _renderLabel->makeSystemFontDefinition();
    return _fontDef;
}

void LabelTTF::enableShadow(const Size& shadowOffset, float shadowOpacity, float shadowBlur, bool)
{
    if (!_renderLabel) return;
    _renderLabel->enableShadow(Color4B(0, 0, 0, static_cast<uint8_t>(shadowOpacity * 255)), shadowOffset,
                               static_cast<int>(shadowBlur));
    _contentDirty = true;
}

void LabelTTF::disableShadow(bool)
{
    if (!_renderLabel) return;
    // The inner label has one call for this, and it removes every effect.
    _renderLabel->disableEffect();
    _contentDirty = true;
}

void LabelTTF::enableStroke(const Color3B& strokeColor, float strokeSize, bool)
{
    if (!_renderLabel) return;
    _renderLabel->enableOutline(Color4B(strokeColor.r, strokeColor.g, strokeColor.b, 255),
                                static_cast<int>(strokeSize));
    _contentDirty = true;
}

void LabelTTF::disableStroke(bool)
{
    if (!_renderLabel) return;
    _renderLabel->disableEffect();
    _contentDirty = true;
}

void LabelTTF::setFontFillColor(const Color3B& tintColor, bool)
{
    if (_renderLabel) _renderLabel->setTextColor(Color4B(tintColor.r, tintColor.g, tintColor.b, 255));
}

void LabelTTF::setString(const std::string& label)
{
    if (!_renderLabel) return;
    _renderLabel->setString(label);
    _contentDirty = true;
}

const std::string& LabelTTF::getString() const
{
    static const std::string empty;
    return _renderLabel ? _renderLabel->getString() : empty;
}

TextHAlignment LabelTTF::getHorizontalAlignment() const
{
    return _renderLabel ? _renderLabel->getHorizontalAlignment() : TextHAlignment::CENTER;
}

void LabelTTF::setHorizontalAlignment(TextHAlignment alignment)
{
    if (!_renderLabel) return;
    _renderLabel->setAlignment(alignment, _renderLabel->getVerticalAlignment());
    _contentDirty = true;
}

TextVAlignment LabelTTF::getVerticalAlignment() const
{
    return _renderLabel ? _renderLabel->getVerticalAlignment() : TextVAlignment::TOP;
}

void LabelTTF::setVerticalAlignment(TextVAlignment verticalAlignment)
{
    if (!_renderLabel) return;
    _renderLabel->setAlignment(_renderLabel->getHorizontalAlignment(), verticalAlignment);
    _contentDirty = true;
}

const Size& LabelTTF::getDimensions() const
{
    return _renderLabel ? _renderLabel->getDimensions() : Size::ZERO;
}

void LabelTTF::setDimensions(const Size& dim)
{
    if (!_renderLabel) return;
    _renderLabel->setDimensions(dim.width, dim.height);
    _contentDirty = true;
}

float LabelTTF::getFontSize() const
{
    return _renderLabel ? _renderLabel->getSystemFontSize() : 0.f;
}

void LabelTTF::setFontSize(float fontSize)
{
    if (!_renderLabel) return;
    _renderLabel->setSystemFontSize(fontSize);
    _contentDirty = true;
}

const std::string& LabelTTF::getFontName() const
{
    static const std::string empty;
    return _renderLabel ? _renderLabel->getSystemFontName() : empty;
}

void LabelTTF::setFontName(const std::string& fontName)
{
    if (!_renderLabel) return;
    _renderLabel->setSystemFontName(fontName);
    _contentDirty = true;
}

void LabelTTF::setBlendFunc(const BlendFunc& blendFunc)
{
    if (_renderLabel) _renderLabel->setBlendFunc(blendFunc);
}

const BlendFunc& LabelTTF::getBlendFunc() const
{
    return _renderLabel ? _renderLabel->getBlendFunc() : BlendFunc::PREMULTIPLIED_ALPHA;
}

void LabelTTF::setFlippedX(bool flippedX)
{
    if (_renderLabel) _renderLabel->setScaleX(flippedX ? -1.f : 1.f);
}

void LabelTTF::setFlippedY(bool flippedY)
{
    if (_renderLabel) _renderLabel->setScaleY(flippedY ? -1.f : 1.f);
}

std::string LabelTTF::getDescription() const
{
    return StringUtils::format("<LabelTTF | FontName = %s, FontSize = %f, Label = '%s'>", getFontName().c_str(),
                               getFontSize(), getString().c_str());
}

void LabelTTF::visit(Renderer* renderer, const Mat4& parentTransform, uint32_t parentFlags)
{
    if (_contentDirty && _renderLabel) {
        Node::setContentSize(_renderLabel->getContentSize());
        _contentDirty = false;
    }
    Node::visit(renderer, parentTransform, parentFlags);
}

const Size& LabelTTF::getContentSize() const
{
    if (_renderLabel) const_cast<LabelTTF*>(this)->Node::setContentSize(_renderLabel->getContentSize());
    return Node::getContentSize();
}

Rect LabelTTF::getBoundingBox() const
{
    getContentSize();
    return Node::getBoundingBox();
}

} // namespace vexel
