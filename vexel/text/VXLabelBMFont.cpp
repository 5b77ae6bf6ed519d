#include "vexel/text/VXLabelBMFont.h"

#include "vexel/core/VXStringUtils.h"
#include "vexel/text/VXLabel.h"
#include "vexel/text/VXLabelLetter.h"

namespace vexel {

LabelBMFont::LabelBMFont()
{
    _label = Label::create();
    if (_label) {
        _label->setAnchorPoint(Vec2::ZERO);
        addChild(_label);
    }
    setAnchorPoint(Vec2(0.5f, 0.5f));
    _cascadeOpacityEnabled = true;
}

LabelBMFont* LabelBMFont::create()
{
    auto* label = new (std::nothrow) LabelBMFont();
    if (label) label->autorelease();
    return label;
}

LabelBMFont* LabelBMFont::create(const std::string& str, const std::string& fntFile, float width,
                                 TextHAlignment alignment, const Vec2& imageOffset)
{
    auto* label = new (std::nothrow) LabelBMFont();
    if (label && label->initWithString(str, fntFile, width, alignment, imageOffset)) {
        label->autorelease();
        return label;
    }
    delete label;
    return nullptr;
}

bool LabelBMFont::initWithString(const std::string& str, const std::string& fntFile, float width,
                                 TextHAlignment alignment, const Vec2& imageOffset)
{
    if (!_label || !_label->setBMFontFilePath(fntFile, imageOffset)) return false;
    _fntFile = fntFile;
    _label->setMaxLineWidth(width);
    _label->setAlignment(alignment, _label->getVerticalAlignment());
    _label->setString(str);
    takeInnerContentSize();
    return true;
}

void LabelBMFont::takeInnerContentSize()
{
    if (_label) Node::setContentSize(_label->getContentSize());
}

void LabelBMFont::setFntFile(const std::string& fntFile, const Vec2& imageOffset)
{
    if (fntFile == _fntFile || !_label) return;
    _fntFile = fntFile;
    _label->setBMFontFilePath(fntFile, imageOffset);
}

void LabelBMFont::setString(const std::string& newString)
{
    if (!_label) return;
    _label->setString(newString);
    takeInnerContentSize();
}

const std::string& LabelBMFont::getString() const
{
    static const std::string empty;
    return _label ? _label->getString() : empty;
}

void LabelBMFont::setAlignment(TextHAlignment alignment)
{
    if (!_label) return;
    _label->setAlignment(alignment, _label->getVerticalAlignment());
    takeInnerContentSize();
}

void LabelBMFont::setWidth(float width)
{
    if (!_label) return;
    _label->setMaxLineWidth(width);
    takeInnerContentSize();
}

void LabelBMFont::setLineBreakWithoutSpace(bool breakWithoutSpace)
{
    if (!_label) return;
    _label->setLineBreakWithoutSpace(breakWithoutSpace);
    takeInnerContentSize();
}

void LabelBMFont::setBlendFunc(const BlendFunc& blendFunc)
{
    if (_label) _label->setBlendFunc(blendFunc);
}

const BlendFunc& LabelBMFont::getBlendFunc() const
{
    return _label ? _label->getBlendFunc() : BlendFunc::PREMULTIPLIED_ALPHA;
}

LabelLetter* LabelBMFont::getLetter(int index)
{
    return _label ? _label->getLetter(index) : nullptr;
}

std::string LabelBMFont::getDescription() const
{
    return StringUtils::format("<LabelBMFont | Tag = %d, Label = '%s'>", _tag, getString().c_str());
}

const Size& LabelBMFont::getContentSize() const
{
    const_cast<LabelBMFont*>(this)->takeInnerContentSize();
    return _contentSize;
}

Node* LabelBMFont::getChildByTag(int tag) const
{
    return _label ? _label->getLetter(tag) : nullptr;
}

Rect LabelBMFont::getBoundingBox() const
{
    return Node::getBoundingBox();
}

void LabelBMFont::setColor(const Color3B& color)
{
    if (_label) _label->setColor(color);
}

void LabelBMFont::setOpacityModifyRGB(bool isOpacityModifyRGB)
{
    if (_label) _label->setOpacityModifyRGB(isOpacityModifyRGB);
    for (Node* child : _children) child->setOpacityModifyRGB(isOpacityModifyRGB);
}

bool LabelBMFont::isOpacityModifyRGB() const
{
    return _label && _label->isOpacityModifyRGB();
}

} // namespace vexel
