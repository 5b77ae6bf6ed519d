#include "vexel/ui/VXRichText.h"

#include <algorithm>
#include <new>
#include <vector>

#include "vexel/core/VXLog.h"
#include "vexel/core/VXRefLink.h"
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
    // Marked first: the element let go of may hold the last reference to this text (a custom node
    // that the text lies inside).
    _formatTextDirty = true;
    _richElements.erase(index);
}

void RichText::removeElement(RichElement* element)
{
    _formatTextDirty = true;
    if (element) _richElements.eraseObject(element);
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
    if (_formatting) {
        // Asked for from inside the layout under way (a renderer's exit or enter reaching script):
        // the text is laid out again at its next visit.
        return;
    }
    // The exits and enters may also let go of this text, or change its elements: it is held, and
    // the layout reads the elements as they stood. A change made meanwhile leaves it dirty.
    CallOutScope holdThis(_referenceCount > 0 ? this : nullptr);
    _formatting = true;
    _formatTextDirty = false;
    removeAllProtectedChildren();
    _elementRenders.clear();
    addNewLine();
    const Vector<RichElement*> elements(_richElements);
    for (RichElement* element : elements) {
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
    _formatting = false;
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

namespace {

// Exact measures of the unplaced rest of a run may cost this many times the run's length in
// characters; beyond that, the rest is measured by subtracting each row placed, and measured for
// what it is again each time it has halved, so a run cut into many rows costs time in proportion to
// its length. A run of a few rows is measured exactly after every row, as it always was.
constexpr size_t kExactMeasureFactor = 16;

// Byte offsets of the characters of `text` up to its first NUL, then of its end.
std::vector<size_t> characterStarts(const std::string& text)
{
    std::vector<size_t> starts;
    size_t at = 0;
    for (; at < text.size() && text[at] != '\0'; ++at) {
        if (static_cast<signed char>(text[at]) >= -64) starts.push_back(at);
    }
    starts.push_back(at);
    return starts;
}

} // namespace

// A run longer than the row left is cut at the share of characters that fits, the rest going on to
// the next rows, one row at a time.
void RichText::handleTextRenderer(const std::string& text, const std::string& fontName, float fontSize,
                                  const Color3B& color, uint8_t opacity)
{
    auto place = [&](Label* label) {
        label->setColor(color);
        label->setOpacity(opacity);
        pushToContainer(label);
    };
    // A run that begins after a node wider than the row starts on a row of its own rather than
    // being split into nothing.
    if (_leftSpaceWidth < 0) addNewLine();
    Label* rest = makeRunLabel(text, fontName, fontSize);
    if (!rest) return;
    float restWidth = rest->getContentSize().width;
    _leftSpaceWidth -= restWidth;
    if (_leftSpaceWidth >= 0) {
        place(rest);
        return;
    }
    const std::vector<size_t> starts = characterStarts(text);
    const size_t count = starts.size() - 1;
    if (count == 0 || restWidth <= 0) {
        // Nothing that can be split by characters: the run stands as it is.
        place(rest);
        return;
    }
    auto textOf = [&](size_t from, size_t to) { return text.substr(starts[from], starts[to] - starts[from]); };
    const size_t measureBudget = kExactMeasureFactor * count;
    size_t measured = count;
    size_t lastMeasured = count; // the length of the rest at its last exact measure
    size_t first = 0;            // the first character not yet placed
    for (;;) {
        const size_t restCount = count - first;
        if (restCount == 0 || restWidth <= 0) {
            if (!rest) rest = makeRunLabel(textOf(first, count), fontName, fontSize);
            if (rest) place(rest);
            return;
        }
        // The share of the rest that fitted, as a whole number of characters. The fitting width
        // is taken exactly (width + left, not 1 + left / width, which rounds 10 down to 9.999...).
        const double fitted = (static_cast<double>(restWidth) + _leftSpaceWidth) * restCount / restWidth;
        size_t split = fitted + 1e-6 < 1 ? 1 : static_cast<size_t>(fitted + 1e-6);
        split = std::min(split, restCount);
        float rowWidth = 0;
        if (Label* row = makeRunLabel(textOf(first, first + split), fontName, fontSize)) {
            rowWidth = row->getContentSize().width;
            place(row);
        }
        addNewLine();
        first += split;

        if (_leftSpaceWidth < 0) addNewLine();
        if (measured + (count - first) <= measureBudget || 2 * (count - first) <= lastMeasured) {
            rest = makeRunLabel(textOf(first, count), fontName, fontSize);
            if (!rest) return;
            measured += count - first;
            lastMeasured = count - first;
            restWidth = rest->getContentSize().width;
        } else {
            rest = nullptr;
            restWidth -= rowWidth;
        }
        _leftSpaceWidth -= restWidth;
        if (_leftSpaceWidth >= 0 && !rest) {
            // The estimate fits: the rest is measured for what it is, as it is drawn anyway.
            _leftSpaceWidth += restWidth;
            rest = makeRunLabel(textOf(first, count), fontName, fontSize);
            if (!rest) return;
            lastMeasured = count - first;
            restWidth = rest->getContentSize().width;
            _leftSpaceWidth -= restWidth;
        }
        if (_leftSpaceWidth >= 0) {
            place(rest);
            return;
        }
    }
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
