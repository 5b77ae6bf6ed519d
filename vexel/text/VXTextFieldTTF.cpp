#include "vexel/text/VXTextFieldTTF.h"

#include "vexel/core/VXDirector.h"
#include "vexel/platform/VXGLView.h"

namespace vexel {

namespace text_field_detail {

// The UTF-8 encoding of U+2022, shown once for every byte of a masked input.
const char* const kBullet = "\xe2\x80\xa2";

void setKeyboardState(bool open)
{
    Director* director = Director::getInstanceIfCreated();
    if (!director) return;
    if (GLView* view = director->getOpenGLView()) view->setIMEKeyboardState(open);
}

} // namespace text_field_detail

TextFieldTTF::TextFieldTTF() : Label(TextHAlignment::LEFT, TextVAlignment::TOP) {}

TextFieldTTF::~TextFieldTTF() = default;

TextFieldTTF* TextFieldTTF::textFieldWithPlaceHolder(const std::string& placeholder, const Size& dimensions,
                                                     TextHAlignment alignment, const std::string& fontName,
                                                     float fontSize)
{
    auto* field = new (std::nothrow) TextFieldTTF();
    if (!field) return nullptr;
    field->initWithPlaceHolder("", dimensions, alignment, fontName, fontSize);
    field->autorelease();
    if (!placeholder.empty()) field->setPlaceHolder(placeholder);
    return field;
}

TextFieldTTF* TextFieldTTF::textFieldWithPlaceHolder(const std::string& placeholder, const std::string& fontName,
                                                     float fontSize)
{
    auto* field = new (std::nothrow) TextFieldTTF();
    if (!field) return nullptr;
    field->initWithPlaceHolder("", fontName, fontSize);
    field->autorelease();
    if (!placeholder.empty()) field->setPlaceHolder(placeholder);
    return field;
}

bool TextFieldTTF::initWithPlaceHolder(const std::string& placeholder, const Size& dimensions,
                                       TextHAlignment alignment, const std::string& fontName, float fontSize)
{
    _placeHolder = placeholder;
    setDimensions(dimensions.width, dimensions.height);
    setSystemFontName(fontName);
    setSystemFontSize(fontSize);
    setAlignment(alignment, TextVAlignment::CENTER);
    Label::setTextColor(_colorSpaceHolder);
    Label::setString(_placeHolder);
    return true;
}

bool TextFieldTTF::initWithPlaceHolder(const std::string& placeholder, const std::string& fontName, float fontSize)
{
    _placeHolder = placeholder;
    setSystemFontName(fontName);
    setSystemFontSize(fontSize);
    Label::setTextColor(_colorSpaceHolder);
    Label::setString(_placeHolder);
    return true;
}

int TextFieldTTF::countUTF8Characters(const std::string& text)
{
    int count = 0;
    for (char byte : text) {
        if (byte == '\0') break;
        if (static_cast<signed char>(byte) >= -64) ++count;
    }
    return count;
}

// ---- Keyboard

bool TextFieldTTF::attachWithIME()
{
    const bool attached = IMEDelegate::attachWithIME();
    if (attached) text_field_detail::setKeyboardState(true);
    return attached;
}

bool TextFieldTTF::detachWithIME()
{
    const bool detached = IMEDelegate::detachWithIME();
    if (detached) text_field_detail::setKeyboardState(false);
    return detached;
}

bool TextFieldTTF::canAttachWithIME()
{
    return _delegate ? !_delegate->onTextFieldAttachWithIME(this) : true;
}

bool TextFieldTTF::canDetachWithIME()
{
    return _delegate ? !_delegate->onTextFieldDetachWithIME(this) : true;
}

void TextFieldTTF::insertText(const char* text, size_t len)
{
    if (!text) return;
    std::string inserted(text, len);
    const size_t lineFeed = inserted.find('\n');
    if (lineFeed != std::string::npos) {
        len = lineFeed;
        inserted.erase(lineFeed);
    }
    if (len > 0) {
        if (_delegate && _delegate->onTextFieldInsertText(this, inserted.c_str(), len)) return;
        _charCount += countUTF8Characters(inserted);
        setString(_inputText + inserted);
    }
    if (lineFeed == std::string::npos) return;
    if (_delegate && _delegate->onTextFieldInsertText(this, "\n", 1)) return;
    detachWithIME();
}

void TextFieldTTF::deleteBackward()
{
    const size_t length = _inputText.length();
    if (length == 0) return;
    size_t deleteLength = 1;
    while (length - deleteLength > 0 &&
           (static_cast<unsigned char>(_inputText[length - deleteLength]) & 0xC0) == 0x80) {
        ++deleteLength;
    }
    if (_delegate && _delegate->onTextFieldDeleteBackward(this, _inputText.c_str() + length - deleteLength,
                                                          deleteLength)) {
        return;
    }
    if (length <= deleteLength) {
        _inputText.clear();
        _charCount = 0;
        showPlaceHolder();
        return;
    }
    setString(_inputText.substr(0, length - deleteLength));
}

// ---- Text and colours

void TextFieldTTF::showPlaceHolder()
{
    Label::setTextColor(_colorSpaceHolder);
    Label::setString(_placeHolder);
}

void TextFieldTTF::setString(const std::string& text)
{
    std::string displayText;
    if (!text.empty()) {
        _inputText = text;
        if (_secureTextEntry) {
            displayText.reserve(_inputText.length() * 3);
            for (size_t i = 0; i < _inputText.length(); ++i) displayText += text_field_detail::kBullet;
        } else {
            displayText = _inputText;
        }
    } else {
        _inputText.clear();
    }
    if (_inputText.empty()) {
        showPlaceHolder();
    } else {
        Label::setTextColor(_colorText);
        Label::setString(displayText);
    }
    _charCount = countUTF8Characters(_inputText);
}

void TextFieldTTF::setTextColor(const Color4B& textColor)
{
    _colorText = textColor;
    if (!_inputText.empty()) Label::setTextColor(_colorText);
}

void TextFieldTTF::setColorSpaceHolder(const Color3B& color)
{
    setColorSpaceHolder(Color4B(color.r, color.g, color.b, 255));
}

void TextFieldTTF::setColorSpaceHolder(const Color4B& color)
{
    _colorSpaceHolder = color;
    if (_inputText.empty()) Label::setTextColor(_colorSpaceHolder);
}

void TextFieldTTF::setPlaceHolder(const std::string& text)
{
    _placeHolder = text;
    if (_inputText.empty()) showPlaceHolder();
}

void TextFieldTTF::setSecureTextEntry(bool value)
{
    if (_secureTextEntry == value) return;
    _secureTextEntry = value;
    setString(_inputText);
}

void TextFieldTTF::visit(Renderer* renderer, const Mat4& parentTransform, uint32_t parentFlags)
{
    if (_delegate && _delegate->onTextFieldVisit(this, renderer, parentTransform, parentFlags)) return;
    Label::visit(renderer, parentTransform, parentFlags);
}

} // namespace vexel
