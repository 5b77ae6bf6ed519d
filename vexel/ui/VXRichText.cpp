#include "vexel/ui/VXRichText.h"

#include <algorithm>
#include <new>

#include "vexel/core/VXLog.h"
#include "vexel/platform/VXFileUtils.h"
#include "vexel/scene/VXSprite.h"
#include "vexel/text/VXLabel.h"
#include "vexel/text/VXTextFieldTTF.h"
#include "vexel/ui/VXHelper.h"

namespace vexel {
namespace ui {

namespace {

constexpr int kRichTextRendererZ = 1;

Label* makeRunLabel(const std::string& text, const std::string& fontName, float fontSize)
{
    if (FileUtils::getInstance()->isFileExist(fontName)) {
        return Label::createWithTTF(text, fontName, fontSize, Size::ZERO, TextHAlignment::LEFT, TextVAlignment::TOP);
    }
    return Label::createWithSystemFont(text, fontName, fontSize, Size::ZERO, TextHAlignment::LEFT,
                                       TextVAlignment::TOP);
}

} // namespace

// ---- Elements

bool RichElement::init(int tag, const Color3B& color, uint8_t opacity)
{
    _tag = tag;
    _color = color;
    _opacity = opacity;
    return true;
}

RichElementText* RichElementText::create(int tag, const Color3B& color, uint8_t opacity, const std::string& text,
                                         const std::string& fontName, float fontSize)
{
    return createAutoreleased(new (std::nothrow) RichElementText(), [&](RichElementText* e) {
        e->_type = Type::TEXT;
        return e->init(tag, color, opacity, text, fontName, fontSize);
    });
}

bool RichElementText::init(int tag, const Color3B& color, uint8_t opacity, const std::string& text,
                           const std::string& fontName, float fontSize)
{
    if (!RichElement::init(tag, color, opacity)) return false;
    _text = text;
    _fontName = fontName;
    _fontSize = fontSize;
    return true;
}

RichElementImage* RichElementImage::create(int tag, const Color3B& color, uint8_t opacity, const std::string& filePath)
{
    return createAutoreleased(new (std::nothrow) RichElementImage(), [&](RichElementImage* e) {
        e->_type = Type::IMAGE;
        return e->init(tag, color, opacity, filePath);
    });
}

bool RichElementImage::init(int tag, const Color3B& color, uint8_t opacity, const std::string& filePath)
{
    if (!RichElement::init(tag, color, opacity)) return false;
    _filePath = filePath;
    return true;
}

RichElementCustomNode* RichElementCustomNode::create(int tag, const Color3B& color, uint8_t opacity,
                                                     Node* customNode)
{
    return createAutoreleased(new (std::nothrow) RichElementCustomNode(), [&](RichElementCustomNode* e) {
        e->_type = Type::CUSTOM;
        return e->init(tag, color, opacity, customNode);
    });
}

RichElementCustomNode::~RichElementCustomNode()
{
    VX_SAFE_RELEASE(_customNode);
}

bool RichElementCustomNode::init(int tag, const Color3B& color, uint8_t opacity, Node* customNode)
{
    if (!RichElement::init(tag, color, opacity)) return false;
    VX_SAFE_RETAIN(customNode);
    VX_SAFE_RELEASE(_customNode);
    _customNode = customNode;
    return true;
}

// ---- RichText

RichText* RichText::create()
{
    return createAutoreleased(new (std::nothrow) RichText(), [](RichText* r) { return r->init(); });
}

bool RichText::init()
{
    return Widget::init();
}

void RichText::insertElement(RichElement* element, int index)
{
    if (!element || index < 0 || index > static_cast<int>(_richElements.size())) {
        log("RichText: no place %d for an element in a list of %zd", index, _richElements.size());
        return;
    }
    _richElements.insert(index, element);
    _formatTextDirty = true;
}

void RichText::pushBackElement(RichElement* element)
{
    if (!element) return;
    _richElements.pushBack(element);
    _formatTextDirty = true;
}

void RichText::removeElement(int index)
{
    if (index < 0 || index >= static_cast<int>(_richElements.size())) {
        log("RichText: no element %d in a list of %zd", index, _richElements.size());
        return;
    }
    _richElements.erase(index);
    _formatTextDirty = true;
}

void RichText::removeElement(RichElement* element)
{
    if (element) _richElements.eraseObject(element);
    _formatTextDirty = true;
}

void RichText::ignoreContentAdaptWithSize(bool ignore)
{
    if (_ignoreSize == ignore) return;
    _formatTextDirty = true;
    Widget::ignoreContentAdaptWithSize(ignore);
}

void RichText::adaptRenderers()
{
    formatText();
}

void RichText::formatText()
{
    if (!_formatTextDirty) return;
    removeAllProtectedChildren();
    _elementRenders.clear();
    addNewLine();
    for (RichElement* element : _richElements) {
        if (_ignoreSize) {
            Node* renderer = nullptr;
            switch (element->_type) {
            case RichElement::Type::TEXT: {
                auto* text = static_cast<RichElementText*>(element);
                renderer = makeRunLabel(text->_text, text->_fontName, text->_fontSize);
                break;
            }
            case RichElement::Type::IMAGE: {
                auto* image = static_cast<RichElementImage*>(element);
                renderer = Sprite::create(image->_filePath);
                if (!renderer) log("RichText: the image '%s' could not be loaded", image->_filePath.c_str());
                break;
            }
            case RichElement::Type::CUSTOM:
                renderer = static_cast<RichElementCustomNode*>(element)->_customNode;
                break;
            default:
                break;
            }
            if (!renderer) continue;
            renderer->setColor(element->_color);
            renderer->setOpacity(element->_opacity);
            pushToContainer(renderer);
        } else {
            switch (element->_type) {
            case RichElement::Type::TEXT: {
                auto* text = static_cast<RichElementText*>(element);
                handleTextRenderer(text->_text, text->_fontName, text->_fontSize, text->_color, text->_opacity);
                break;
            }
            case RichElement::Type::IMAGE:
                handleImageRenderer(static_cast<RichElementImage*>(element)->_filePath);
                break;
            case RichElement::Type::CUSTOM:
                handleCustomRenderer(static_cast<RichElementCustomNode*>(element)->_customNode);
                break;
            default:
                break;
            }
        }
    }
    formatRenderers();
    _formatTextDirty = false;
}

void RichText::addNewLine()
{
    _leftSpaceWidth = _customSize.width;
    _elementRenders.emplace_back();
}

void RichText::pushToContainer(Node* renderer)
{
    if (_elementRenders.empty()) return;
    _elementRenders.back().pushBack(renderer);
}

void RichText::handleTextRenderer(const std::string& text, const std::string& fontName, float fontSize,
                                  const Color3B& color, uint8_t opacity)
{
    // A run that begins after a node wider than the row starts on a row of its own rather than
    // being split into nothing.
    if (_leftSpaceWidth < 0) addNewLine();
    Label* whole = makeRunLabel(text, fontName, fontSize);
    if (!whole) return;
    const float width = whole->getContentSize().width;
    _leftSpaceWidth -= width;
    const float left = _leftSpaceWidth;
    if (left >= 0) {
        whole->setColor(color);
        whole->setOpacity(opacity);
        pushToContainer(whole);
        return;
    }
    const int count = TextFieldTTF::countUTF8Characters(text);
    if (count <= 0 || width <= 0) {
        // Nothing that can be split by characters: the run stands as it is.
        whole->setColor(color);
        whole->setOpacity(opacity);
        pushToContainer(whole);
        return;
    }
    // The share of the run that fitted, as a whole number of characters. The fitting width is
    // taken exactly (width + left, not 1 + left / width, which rounds 10 down to 9.999...).
    const double fitted = (static_cast<double>(width) + left) * count / width;
    int split = static_cast<int>(fitted + 1e-6);
    split = std::max(1, std::min(split, count));
    const std::string leftText = Helper::getSubStringOfUTF8String(text, 0, static_cast<std::string::size_type>(split));
    const std::string rest = Helper::getSubStringOfUTF8String(text, static_cast<std::string::size_type>(split),
                                                              static_cast<std::string::size_type>(count - split));
    if (Label* leftRenderer = makeRunLabel(leftText, fontName, fontSize)) {
        leftRenderer->setColor(color);
        leftRenderer->setOpacity(opacity);
        pushToContainer(leftRenderer);
    }
    addNewLine();
    handleTextRenderer(rest, fontName, fontSize, color, opacity);
}

void RichText::handleImageRenderer(const std::string& filePath)
{
    Sprite* sprite = Sprite::create(filePath);
    if (!sprite) {
        log("RichText: the image '%s' could not be loaded", filePath.c_str());
        return;
    }
    handleCustomRenderer(sprite);
}

void RichText::handleCustomRenderer(Node* renderer)
{
    if (!renderer) return;
    const float width = renderer->getContentSize().width;
    _leftSpaceWidth -= width;
    if (_leftSpaceWidth < 0) {
        addNewLine();
        pushToContainer(renderer);
        _leftSpaceWidth -= width;
    } else {
        pushToContainer(renderer);
    }
}

void RichText::formatRenderers()
{
    if (_ignoreSize) {
        float width = 0;
        float height = 0;
        if (!_elementRenders.empty()) {
            for (Node* node : _elementRenders.front()) {
                node->setAnchorPoint(Vec2::ZERO);
                node->setPosition(Vec2(width, 0));
                addProtectedChild(node, kRichTextRendererZ);
                const Size& size = node->getContentSize();
                width += size.width;
                height = std::max(height, size.height);
            }
        }
        _elementRenders.clear();
        fitContentSizeToRenderer(Size(width, height));
        return;
    }
    std::vector<float> rowHeights;
    rowHeights.reserve(_elementRenders.size());
    for (const Vector<Node*>& row : _elementRenders) {
        float height = 0;
        for (Node* node : row) height = std::max(height, node->getContentSize().height);
        rowHeights.push_back(height);
    }
    float y = _customSize.height;
    for (size_t i = 0; i < _elementRenders.size(); ++i) {
        y -= rowHeights[i] + _verticalSpace;
        float x = 0;
        for (Node* node : _elementRenders[i]) {
            node->setAnchorPoint(Vec2::ZERO);
            node->setPosition(Vec2(x, y));
            addProtectedChild(node, kRichTextRendererZ);
            x += node->getContentSize().width;
        }
    }
    _elementRenders.clear();
    fitContentSizeToRenderer(_customSize);
}

} // namespace ui
} // namespace vexel
