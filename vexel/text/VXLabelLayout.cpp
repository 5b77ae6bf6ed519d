// The layout of atlas-based labels: line breaking, alignment and the quads of the letters.
#include <algorithm>

#include "vexel/core/VXStringUtils.h"
#include "vexel/renderer/VXTexture2D.h"
#include "vexel/renderer/VXTextureAtlas.h"
#include "vexel/scene/VXSprite.h"
#include "vexel/scene/VXSpriteBatchNode.h"
#include "vexel/text/VXFontAtlas.h"
#include "vexel/core/VXDirector.h"
#include "vexel/text/VXLabel.h"

namespace vexel {

// The pen and the extent of the text laid out so far. Positions are in font pixels until placed.
struct Label::LetterLayoutCursor {
    float scale = 1;
    float nextX = 0;        // pen
    float nextY = 0;        // top of the current line
    int lineIndex = 0;
    float letterRight = 0;  // right edge of the last letter of the line, points
    float longestLine = 0;
    float highestY = 0;
    float lowestY = 0;
};

namespace label_layout {

bool isBreakingLetter(char16_t c)
{
    return StringUtils::isUnicodeSpace(c) || StringUtils::isCJKUnicode(c) || c == u'\n';
}

} // namespace label_layout

bool Label::alignText()
{
    if (!_fontAtlas || _utf16Text.empty()) {
        setContentSize(Size::ZERO);
        return true;
    }
    _fontAtlas->prepareLetterDefinitions(_utf16Text);

    const auto& textures = _fontAtlas->getTextures();
    for (auto index = static_cast<int64_t>(_batchNodes.size()); index < static_cast<int64_t>(textures.size());
         ++index) {
        auto page = textures.find(index);
        if (page == textures.end() || !page->second) break;
        SpriteBatchNode* batchNode = SpriteBatchNode::createWithTexture(page->second, 29);
        if (!batchNode) continue;
        _isOpacityModifyRGB = batchNode->getTexture()->hasPremultipliedAlpha();
        _blendFunc = batchNode->getBlendFunc();
        batchNode->setAnchorPoint(Vec2(0, 1));
        batchNode->setPosition(Vec2::ZERO);
        _batchNodes.pushBack(batchNode);
    }
    if (_batchNodes.empty()) return true;

    if (_reusedLetter) _reusedLetter->setBatchNode(_batchNodes.at(0));
    _lengthOfString = 0;
    _textDesiredHeight = 0;
    _linesWidth.clear();

    if (_maxLineWidth > 0 && !_lineBreakWithoutSpaces) {
        multilineTextWrapByWord();
    } else {
        multilineTextWrapByChar();
    }
    computeAlignmentOffset();
    updateQuads();
    updateLetterSprites();
    updateColor();
    return true;
}

void Label::recordLetterInfo(const Vec2& point, char16_t utf16Char, int letterIndex, int lineIndex)
{
    if (letterIndex < 0) return;
    if (static_cast<size_t>(letterIndex) >= _lettersInfo.size()) _lettersInfo.resize(letterIndex + 1);
    LetterInfo& info = _lettersInfo[letterIndex];
    info.lineIndex = lineIndex;
    info.utf16Char = utf16Char;
    FontLetterDefinition definition;
    info.valid = _fontAtlas && _fontAtlas->getLetterDefinitionForChar(utf16Char, definition) && definition.valid;
    info.positionX = point.x;
    info.positionY = point.y;
    info.atlasIndex = -1;
}

void Label::recordPlaceholderInfo(int letterIndex, char16_t utf16Char)
{
    if (letterIndex < 0) return;
    if (static_cast<size_t>(letterIndex) >= _lettersInfo.size()) _lettersInfo.resize(letterIndex + 1);
    _lettersInfo[letterIndex].utf16Char = utf16Char;
    _lettersInfo[letterIndex].valid = false;
}

void Label::placeLetter(LetterLayoutCursor& cursor, const FontLetterDefinition& definition, float x, char16_t code,
                        int index)
{
    const float positionY = (cursor.nextY - definition.offsetY) / cursor.scale;
    recordLetterInfo(Vec2(x, positionY), code, index, cursor.lineIndex);
    if (_horizontalKernings && index < _lengthOfString - 1) cursor.nextX += _horizontalKernings[index + 1];
    cursor.nextX += definition.xAdvance + _additionalKerning;
    cursor.letterRight = x + definition.width;
    cursor.highestY = std::max(cursor.highestY, positionY);
    cursor.lowestY = std::min(cursor.lowestY, positionY - definition.height);
}

void Label::startNewLine(LetterLayoutCursor& cursor)
{
    _linesWidth.push_back(cursor.letterRight);
    cursor.letterRight = 0;
    cursor.lineIndex++;
    cursor.nextX = 0;
    cursor.nextY -= _lineHeight;
}

bool Label::multilineTextWrapByChar()
{
    LetterLayoutCursor cursor;
    cursor.scale = Director::getContentScaleFactorOrOne();
    _lengthOfString = static_cast<int>(_utf16Text.length());
    FontLetterDefinition definition;
    for (int index = 0; index < _lengthOfString; ++index) {
        const char16_t character = _utf16Text[index];
        if (character == u'\n') {
            startNewLine(cursor);
            recordPlaceholderInfo(index, character);
            continue;
        }
        if (character == u'\r' || !_fontAtlas->getLetterDefinitionForChar(character, definition)) {
            recordPlaceholderInfo(index, character);
            continue;
        }
        float letterX = (cursor.nextX + definition.offsetX) / cursor.scale;
        if (_maxLineWidth > 0 && cursor.nextX > 0 && letterX + definition.width > _maxLineWidth) {
            startNewLine(cursor);
            letterX = definition.offsetX / cursor.scale;
        }
        placeLetter(cursor, definition, letterX, character, index);
        cursor.longestLine = std::max(cursor.longestLine, cursor.letterRight);
    }
    finishLayout(cursor);
    return true;
}

bool Label::multilineTextWrapByWord()
{
    LetterLayoutCursor cursor;
    cursor.scale = Director::getContentScaleFactorOrOne();
    _lengthOfString = static_cast<int>(_utf16Text.length());
    FontLetterDefinition definition;
    int index = 0;
    while (index < _lengthOfString) {
        const char16_t character = _utf16Text[index];
        if (character == u'\n') {
            startNewLine(cursor);
            recordPlaceholderInfo(index, character);
            ++index;
            continue;
        }
        int wordLength = 1;
        if (!label_layout::isBreakingLetter(character) && index + 1 < _lengthOfString) {
            int end = index + 1;
            while (end < _lengthOfString && !label_layout::isBreakingLetter(_utf16Text[end])) ++end;
            wordLength = end - index;
        }

        // The word is placed from a copy of the cursor; when it does not fit, it is placed again
        // from its first letter on a new line.
        LetterLayoutCursor word = cursor;
        for (int offset = 0; offset < wordLength; ++offset) {
            const int letterIndex = index + offset;
            const char16_t letter = _utf16Text[letterIndex];
            if (letter == u'\r' || !_fontAtlas->getLetterDefinitionForChar(letter, definition)) {
                recordPlaceholderInfo(letterIndex, letter);
                continue;
            }
            const float letterX = (word.nextX + definition.offsetX) / word.scale;
            if (_maxLineWidth > 0 && cursor.nextX > 0 && letterX + definition.width > _maxLineWidth) {
                startNewLine(cursor);
                word = cursor;
                offset = -1;
                continue;
            }
            placeLetter(word, definition, letterX, letter, letterIndex);
        }
        cursor.nextX = word.nextX;
        cursor.letterRight = word.letterRight;
        cursor.highestY = word.highestY;
        cursor.lowestY = word.lowestY;
        cursor.longestLine = std::max(cursor.longestLine, cursor.letterRight);
        index += wordLength;
    }
    finishLayout(cursor);
    return true;
}

void Label::finishLayout(const LetterLayoutCursor& cursor)
{
    _linesWidth.push_back(cursor.letterRight);
    _numberOfLines = cursor.lineIndex + 1;
    _textDesiredHeight = _numberOfLines * _lineHeight / cursor.scale;
    Size contentSize(_labelWidth, _labelHeight);
    if (_labelWidth <= 0.f) contentSize.width = cursor.longestLine;
    if (_labelHeight <= 0.f) contentSize.height = _textDesiredHeight;
    setContentSize(contentSize);

    _tailoredTopY = contentSize.height;
    if (cursor.highestY > 0) _tailoredTopY = contentSize.height + cursor.highestY;
    _tailoredBottomY = 0;
    if (cursor.lowestY < -_textDesiredHeight) _tailoredBottomY = _textDesiredHeight + cursor.lowestY;
}

void Label::computeAlignmentOffset()
{
    _linesOffsetX.clear();
    const float width = _contentSize.width;
    for (float lineWidth : _linesWidth) {
        switch (_hAlignment) {
        case TextHAlignment::LEFT: _linesOffsetX.push_back(0); break;
        case TextHAlignment::CENTER: _linesOffsetX.push_back((width - lineWidth) / 2.f); break;
        case TextHAlignment::RIGHT: _linesOffsetX.push_back(width - lineWidth); break;
        }
    }
    switch (_vAlignment) {
    case TextVAlignment::TOP: _letterOffsetY = _contentSize.height; break;
    case TextVAlignment::CENTER: _letterOffsetY = (_contentSize.height + _textDesiredHeight) / 2.f; break;
    case TextVAlignment::BOTTOM: _letterOffsetY = _textDesiredHeight; break;
    }
}

void Label::updateQuads()
{
    for (SpriteBatchNode* batchNode : _batchNodes) batchNode->getTextureAtlas()->removeAllQuads();
    if (!_reusedLetter) return;

    FontLetterDefinition definition;
    for (int index = 0; index < _lengthOfString && index < static_cast<int>(_lettersInfo.size()); ++index) {
        LetterInfo& info = _lettersInfo[index];
        if (!info.valid || !_fontAtlas->getLetterDefinitionForChar(info.utf16Char, definition)) continue;
        _reusedRect = Rect(definition.u, definition.v, definition.width, definition.height);
        float py = info.positionY + _letterOffsetY;
        if (_labelHeight > 0.f) {
            if (py > _tailoredTopY) {
                const float excess = py - _tailoredTopY;
                _reusedRect.origin.y += excess;
                _reusedRect.size.height -= excess;
                py -= excess;
            }
            if (py - definition.height < _tailoredBottomY) {
                _reusedRect.size.height = (py < _tailoredBottomY) ? 0.f : (py - _tailoredBottomY);
            }
        }
        if (_reusedRect.size.height <= 0.f || _reusedRect.size.width <= 0.f) continue;
        if (definition.textureID < 0 || definition.textureID >= static_cast<int>(_batchNodes.size())) continue;

        const float lineOffset = info.lineIndex < static_cast<int>(_linesOffsetX.size())
                                     ? _linesOffsetX[info.lineIndex]
                                     : 0.f;
        _reusedLetter->setTextureRect(_reusedRect, false, _reusedRect.size);
        _reusedLetter->setPosition(info.positionX + lineOffset, py);
        SpriteBatchNode* batchNode = _batchNodes.at(definition.textureID);
        const auto quadIndex = static_cast<int>(batchNode->getTextureAtlas()->getTotalQuads());
        info.atlasIndex = quadIndex;
        batchNode->insertQuadFromSprite(_reusedLetter, quadIndex);
    }
}

} // namespace vexel
