#include "vexel/text/VXLabel.h"

#include "vexel/core/VXDirector.h"
#include "vexel/core/VXEventCustom.h"
#include "vexel/core/VXEventDispatcher.h"
#include "vexel/core/VXEventListenerCustom.h"
#include "vexel/core/VXLimits.h"
#include "vexel/core/VXLog.h"
#include "vexel/core/VXStringUtils.h"
#include "vexel/platform/VXFileUtils.h"
#include "vexel/renderer/VXGLProgram.h"
#include "vexel/renderer/VXGLProgramState.h"
#include "vexel/renderer/VXTexture2D.h"
#include "vexel/scene/VXSprite.h"
#include "vexel/scene/VXSpriteBatchNode.h"
#include "vexel/text/VXFont.h"
#include "vexel/text/VXFontAtlas.h"
#include "vexel/text/VXFontAtlasCache.h"
#include "vexel/text/VXLabelLetter.h"

namespace vexel {

namespace label_detail {

Color4F toColor4F(const Color4B& c)
{
    return Color4F(c.r / 255.0f, c.g / 255.0f, c.b / 255.0f, c.a / 255.0f);
}

template <typename Setter>
Label* createInitialised(Label* label, Setter&& setUp)
{
    if (!label) return nullptr;
    if (!setUp(label)) {
        label->release();
        return nullptr;
    }
    label->autorelease();
    return label;
}

} // namespace label_detail

// ---- Creation

Label::Label(TextHAlignment hAlignment, TextVAlignment vAlignment)
{
    setAnchorPoint(Vec2(0.5f, 0.5f));
    reset();
    _hAlignment = hAlignment;
    _vAlignment = vAlignment;

    _purgeTextureListener = EventListenerCustom::create(FontAtlas::CMD_PURGE_FONTATLAS, [this](EventCustom* event) {
        if (!_fontAtlas || _currentLabelType != LabelType::TRUETYPE || event->getUserData() != _fontAtlas) return;
        for (auto& entry : _letters) entry.second->setTexture(nullptr);
        detachLettersFromAtlases();
        _batchNodes.clear();
        FontAtlasCache::releaseFontAtlas(_fontAtlas);
    });
    _resetTextureListener = EventListenerCustom::create(FontAtlas::CMD_RESET_FONTATLAS, [this](EventCustom* event) {
        if (!_fontAtlas || _currentLabelType != LabelType::TRUETYPE || event->getUserData() != _fontAtlas) return;
        _fontAtlas = nullptr;
        setTTFConfig(_fontConfig);
        // getLetter may lay the text out again, which edits the map.
        std::vector<int> indices;
        for (auto& entry : _letters) indices.push_back(entry.first);
        for (int index : indices) getLetter(index);
    });
    if (_eventDispatcher) {
        _eventDispatcher->addEventListenerWithFixedPriority(_purgeTextureListener, 1);
        _eventDispatcher->addEventListenerWithFixedPriority(_resetTextureListener, 2);
    }
}

Label::~Label()
{
    delete[] _horizontalKernings;
    _horizontalKernings = nullptr;
    if (_fontAtlas) {
        Node::removeAllChildrenWithCleanup(true);
        _letters.clear();
        if (_reusedLetter) _reusedLetter->release();
        _reusedLetter = nullptr;
        _batchNodes.clear();
        FontAtlasCache::releaseFontAtlas(_fontAtlas);
        _fontAtlas = nullptr;
    } else if (_reusedLetter) {
        _reusedLetter->release();
        _reusedLetter = nullptr;
    }
    if (_eventDispatcher) {
        _eventDispatcher->removeEventListener(_purgeTextureListener);
        _eventDispatcher->removeEventListener(_resetTextureListener);
    }
    releaseSystemFontSprites();
}

Label* Label::create()
{
    Label* label = new (std::nothrow) Label();
    if (label) label->autorelease();
    return label;
}

Label* Label::createWithSystemFont(const std::string& text, const std::string& font, float fontSize,
                                   const Size& dimensions, TextHAlignment hAlignment, TextVAlignment vAlignment)
{
    if (!limits::withinMeasureLimit("Label", "font size", fontSize, limits::kMaxFontSize)) return nullptr;
    return label_detail::createInitialised(new (std::nothrow) Label(hAlignment, vAlignment), [&](Label* label) {
        label->setSystemFontName(font);
        label->setSystemFontSize(fontSize);
        label->setDimensions(dimensions.width, dimensions.height);
        label->setString(text);
        return true;
    });
}

Label* Label::createWithTTF(const std::string& text, const std::string& fontFilePath, float fontSize,
                            const Size& dimensions, TextHAlignment hAlignment, TextVAlignment vAlignment)
{
    return label_detail::createInitialised(new (std::nothrow) Label(hAlignment, vAlignment), [&](Label* label) {
        if (!FileUtils::getInstance()->isFileExist(fontFilePath)) {
            log("Label: no font file \"%s\"", fontFilePath.c_str());
            return false;
        }
        TTFConfig config(fontFilePath, static_cast<int>(fontSize), GlyphSet::DYNAMIC);
        if (!label->setTTFConfig(config)) return false;
        label->setDimensions(dimensions.width, dimensions.height);
        label->setString(text);
        return true;
    });
}

Label* Label::createWithTTF(const TTFConfig& ttfConfig, const std::string& text, TextHAlignment hAlignment,
                            int maxLineWidth)
{
    return label_detail::createInitialised(new (std::nothrow) Label(hAlignment, TextVAlignment::TOP),
                                           [&](Label* label) {
                                               if (!FileUtils::getInstance()->isFileExist(ttfConfig.fontFilePath)) {
                                                   log("Label: no font file \"%s\"", ttfConfig.fontFilePath.c_str());
                                                   return false;
                                               }
                                               if (!label->setTTFConfig(ttfConfig)) return false;
                                               label->setMaxLineWidth(static_cast<float>(maxLineWidth));
                                               label->setString(text);
                                               return true;
                                           });
}

Label* Label::createWithBMFont(const std::string& bmfontPath, const std::string& text, TextHAlignment hAlignment,
                               int maxLineWidth, const Vec2& imageOffset)
{
    return label_detail::createInitialised(new (std::nothrow) Label(hAlignment, TextVAlignment::TOP),
                                           [&](Label* label) {
                                               if (!label->setBMFontFilePath(bmfontPath, imageOffset)) return false;
                                               label->setMaxLineWidth(static_cast<float>(maxLineWidth));
                                               label->setString(text);
                                               return true;
                                           });
}

Label* Label::createWithCharMap(const std::string& charMapFile, int itemWidth, int itemHeight, int startCharMap)
{
    return label_detail::createInitialised(new (std::nothrow) Label(), [&](Label* label) {
        return label->setCharMap(charMapFile, itemWidth, itemHeight, startCharMap);
    });
}

Label* Label::createWithCharMap(Texture2D* texture, int itemWidth, int itemHeight, int startCharMap)
{
    return label_detail::createInitialised(new (std::nothrow) Label(), [&](Label* label) {
        return label->setCharMap(texture, itemWidth, itemHeight, startCharMap);
    });
}

Label* Label::createWithCharMap(const std::string& plistFile)
{
    return label_detail::createInitialised(new (std::nothrow) Label(),
                                           [&](Label* label) { return label->setCharMap(plistFile); });
}

void Label::reset()
{
    releaseSystemFontSprites();
    Node::removeAllChildrenWithCleanup(true);
    if (_reusedLetter) _reusedLetter->release();
    _reusedLetter = nullptr;
    _letters.clear();
    _batchNodes.clear();
    _lettersInfo.clear();
    if (_fontAtlas) FontAtlasCache::releaseFontAtlas(_fontAtlas);
    _fontAtlas = nullptr;

    _currentLabelType = LabelType::SYSTEM_FONT;
    _currLabelEffect = LabelEffect::NORMAL;
    _contentDirty = false;
    _numberOfLines = 0;
    _lengthOfString = 0;
    _utf16Text.clear();
    _utf8Text.clear();

    _fontConfig = TTFConfig();
    _outlineSize = 0;
    _bmFontPath.clear();
    _systemFontDirty = false;
    _systemFont = "Helvetica";
    _systemFontSize = 12;

    delete[] _horizontalKernings;
    _horizontalKernings = nullptr;
    _lineHeight = 0;
    _additionalKerning = 0;
    _lineBreakWithoutSpaces = false;
    _maxLineWidth = 0;
    _labelDimensions = Size::ZERO;
    _labelWidth = 0;
    _labelHeight = 0;
    _hAlignment = TextHAlignment::LEFT;
    _vAlignment = TextVAlignment::TOP;

    _effectColorF = Color4F::BLACK;
    _textColor = Color4B::WHITE;
    _textColorF = Color4F::WHITE;
    setColor(Color3B::WHITE);

    _shadowBlurRadius = 0;
    _clipEnabled = false;
    _blendFuncDirty = false;
    _useDistanceField = false;
    _useA8Shader = false;
    _blendFunc = BlendFunc::PREMULTIPLIED_ALPHA;
    _insideBounds = true;
}

void Label::releaseSystemFontSprites()
{
    if (_textSprite) _textSprite->release();
    _textSprite = nullptr;
    if (_shadowNode) _shadowNode->release();
    _shadowNode = nullptr;
}

void Label::detachLettersFromAtlases()
{
    // The atlases belong to the batch nodes; a letter must not write into one that is gone.
    for (auto& entry : _letters) entry.second->setTextureAtlas(nullptr);
}

void Label::clearBatchNodesAndReleaseAtlas()
{
    detachLettersFromAtlases();
    _batchNodes.clear();
    FontAtlasCache::releaseFontAtlas(_fontAtlas);
    _fontAtlas = nullptr;
}

// ---- Fonts

bool Label::setTTFConfig(const TTFConfig& ttfConfig)
{
    FontAtlas* atlas = FontAtlasCache::getFontAtlasTTF(&ttfConfig);
    if (!atlas) {
        log("Label: cannot load the TrueType font \"%s\"", ttfConfig.fontFilePath.c_str());
        reset();
        return false;
    }
    _systemFontDirty = false;
    _currentLabelType = LabelType::TRUETYPE;
    setFontAtlas(atlas, ttfConfig.distanceFieldEnabled, true);
    _fontConfig = ttfConfig;
    if (_fontConfig.outlineSize > 0) {
        // An outline is drawn from the glyph's stroke, which a distance field cannot carry.
        _fontConfig.distanceFieldEnabled = false;
        _useDistanceField = false;
        _useA8Shader = false;
        _currLabelEffect = LabelEffect::OUTLINE;
    } else {
        _currLabelEffect = LabelEffect::NORMAL;
    }
    updateShaderProgram();
    return true;
}

bool Label::setBMFontFilePath(const std::string& bmfontFilePath, const Vec2& imageOffset)
{
    FontAtlas* atlas = FontAtlasCache::getFontAtlasFNT(bmfontFilePath, imageOffset);
    if (!atlas) {
        log("Label: cannot load the bitmap font \"%s\"", bmfontFilePath.c_str());
        reset();
        return false;
    }
    _bmFontPath = bmfontFilePath;
    _currentLabelType = LabelType::BITMAP_FONT;
    setFontAtlas(atlas);
    return true;
}

bool Label::setCharMap(const std::string& charMapFile, int itemWidth, int itemHeight, int startCharMap)
{
    FontAtlas* atlas = FontAtlasCache::getFontAtlasCharMap(charMapFile, itemWidth, itemHeight, startCharMap);
    if (!atlas) {
        log("Label: cannot load the character map \"%s\"", charMapFile.c_str());
        reset();
        return false;
    }
    _currentLabelType = LabelType::CHAR_MAP;
    setFontAtlas(atlas);
    return true;
}

bool Label::setCharMap(Texture2D* texture, int itemWidth, int itemHeight, int startCharMap)
{
    FontAtlas* atlas = FontAtlasCache::getFontAtlasCharMap(texture, itemWidth, itemHeight, startCharMap);
    if (!atlas) {
        log("Label: cannot make a character map of %d x %d cells", itemWidth, itemHeight);
        reset();
        return false;
    }
    _currentLabelType = LabelType::CHAR_MAP;
    setFontAtlas(atlas);
    return true;
}

bool Label::setCharMap(const std::string& plistFile)
{
    FontAtlas* atlas = FontAtlasCache::getFontAtlasCharMap(plistFile);
    if (!atlas) {
        log("Label: cannot load the character map \"%s\"", plistFile.c_str());
        reset();
        return false;
    }
    _currentLabelType = LabelType::CHAR_MAP;
    setFontAtlas(atlas);
    return true;
}

void Label::setFontAtlas(FontAtlas* atlas, bool distanceFont, bool useA8Shader)
{
    if (atlas == _fontAtlas) {
        // The cache handed out one more use of the atlas this label already holds.
        FontAtlasCache::releaseFontAtlas(atlas);
        return;
    }
    if (_fontAtlas) clearBatchNodesAndReleaseAtlas();
    _fontAtlas = atlas;
    if (!_reusedLetter) {
        _reusedLetter = Sprite::create();
        if (_reusedLetter) {
            _reusedLetter->setOpacityModifyRGB(_isOpacityModifyRGB);
            _reusedLetter->retain();
            _reusedLetter->setAnchorPoint(Vec2(0, 1));
        }
    }
    if (_fontAtlas) {
        _lineHeight = _fontAtlas->getLineHeight();
        _contentDirty = true;
    }
    _useDistanceField = distanceFont;
    _useA8Shader = useA8Shader;
    if (_currentLabelType != LabelType::TRUETYPE) {
        _currLabelEffect = LabelEffect::NORMAL;
        updateShaderProgram();
    }
}

void Label::setSystemFontName(const std::string& systemFont)
{
    if (systemFont == _systemFont) return;
    _systemFont = systemFont;
    _systemFontDirty = true;
}

void Label::setSystemFontSize(float fontSize)
{
    // The font renders each glyph at this size: past the limit the size is refused, as files' are.
    if (!limits::withinMeasureLimit("Label", "font size", fontSize, limits::kMaxFontSize)) return;
    if (_systemFontSize == fontSize) return;
    _systemFontSize = fontSize;
    _systemFontDirty = true;
}

void Label::setFontDefinition(const FontDefinition& textDefinition)
{
    if (!limits::withinMeasureLimit("Label", "font size", textDefinition._fontSize, limits::kMaxFontSize)) return;
    _systemFont = textDefinition._fontName;
    _systemFontSize = static_cast<float>(textDefinition._fontSize);
    _hAlignment = textDefinition._alignment;
    _vAlignment = textDefinition._vertAlignment;
    setDimensions(textDefinition._dimensions.width, textDefinition._dimensions.height);
    const Color3B& fill = textDefinition._fontFillColor;
    setTextColor(Color4B(fill.r, fill.g, fill.b, textDefinition._fontAlpha));
    const FontStroke& stroke = textDefinition._stroke;
    if (stroke._strokeEnabled && stroke._strokeSize > 0) {
        enableOutline(Color4B(stroke._strokeColor.r, stroke._strokeColor.g, stroke._strokeColor.b, stroke._strokeAlpha),
                      static_cast<int>(stroke._strokeSize));
    }
    const FontShadow& shadow = textDefinition._shadow;
    if (shadow._shadowEnabled) {
        enableShadow(Color4B(0, 0, 0, static_cast<uint8_t>(255 * shadow._shadowOpacity)), shadow._shadowOffset,
                     static_cast<int>(shadow._shadowBlur));
    }
}

FontDefinition Label::makeSystemFontDefinition() const
{
    FontDefinition fontDef;
    fontDef._fontName = _systemFont;
    fontDef._fontSize = static_cast<int>(_systemFontSize);
    fontDef._alignment = _hAlignment;
    fontDef._vertAlignment = _vAlignment;
    fontDef._dimensions.width = _labelWidth;
    fontDef._dimensions.height = _labelHeight;
    fontDef._fontFillColor = Color3B(_textColor.r, _textColor.g, _textColor.b);
    fontDef._fontAlpha = _textColor.a;
    fontDef._shadow._shadowEnabled = false;
    if (_currLabelEffect == LabelEffect::OUTLINE && _outlineSize > 0) {
        fontDef._stroke._strokeEnabled = true;
        fontDef._stroke._strokeSize = _outlineSize;
        fontDef._stroke._strokeColor = Color3B(static_cast<uint8_t>(_effectColorF.r * 255),
                                               static_cast<uint8_t>(_effectColorF.g * 255),
                                               static_cast<uint8_t>(_effectColorF.b * 255));
        fontDef._stroke._strokeAlpha = static_cast<uint8_t>(_effectColorF.a * 255);
    } else {
        fontDef._stroke._strokeEnabled = false;
    }
    return fontDef;
}

// ---- Text and layout properties

void Label::setString(const std::string& text)
{
    if (text == _utf8Text) return;
    _utf8Text = text;
    _contentDirty = true;
    std::u16string utf16;
    if (StringUtils::UTF8ToUTF16(_utf8Text, utf16)) _utf16Text = utf16;
}

void Label::setAlignment(TextHAlignment hAlignment, TextVAlignment vAlignment)
{
    if (hAlignment == _hAlignment && vAlignment == _vAlignment) return;
    _hAlignment = hAlignment;
    _vAlignment = vAlignment;
    _contentDirty = true;
}

void Label::setDimensions(float width, float height)
{
    if (height == _labelHeight && width == _labelWidth) return;
    _labelWidth = width;
    _labelHeight = height;
    _labelDimensions.width = width;
    _labelDimensions.height = height;
    _maxLineWidth = width;
    _contentDirty = true;
}

void Label::setMaxLineWidth(float maxLineWidth)
{
    if (_labelWidth != 0 || _maxLineWidth == maxLineWidth) return;
    _maxLineWidth = maxLineWidth;
    _contentDirty = true;
}

void Label::setLineBreakWithoutSpace(bool breakWithoutSpace)
{
    if (breakWithoutSpace == _lineBreakWithoutSpaces) return;
    _lineBreakWithoutSpaces = breakWithoutSpace;
    _contentDirty = true;
}

void Label::setLineHeight(float height)
{
    if (_lineHeight == height) return;
    _lineHeight = height;
    _contentDirty = true;
}

float Label::getLineHeight() const
{
    return _textSprite ? 0.0f : _lineHeight;
}

void Label::setAdditionalKerning(float space)
{
    if (_additionalKerning == space) return;
    _additionalKerning = space;
    _contentDirty = true;
}

void Label::setTextColor(const Color4B& color)
{
    if (_currentLabelType == LabelType::SYSTEM_FONT && color != _textColor) _contentDirty = true;
    _textColor = color;
    _textColorF = label_detail::toColor4F(color);
}

void Label::setBlendFunc(const BlendFunc& blendFunc)
{
    _blendFunc = blendFunc;
    _blendFuncDirty = true;
    if (_textSprite) {
        _textSprite->setBlendFunc(blendFunc);
        if (_shadowNode) _shadowNode->setBlendFunc(blendFunc);
    }
}

// ---- Effects

void Label::enableOutline(const Color4B& outlineColor, int outlineSize)
{
    if (outlineSize <= 0 && _currLabelEffect != LabelEffect::OUTLINE) return;
    if (_currentLabelType == LabelType::TRUETYPE) {
        _effectColorF = label_detail::toColor4F(outlineColor);
        if (outlineSize > 0 && _fontConfig.outlineSize != outlineSize) {
            TTFConfig config = _fontConfig;
            config.outlineSize = outlineSize;
            setTTFConfig(config);
        }
        return;
    }
    const Color4F colour = label_detail::toColor4F(outlineColor);
    if (colour != _effectColorF || static_cast<float>(outlineSize) != _outlineSize) {
        _effectColorF = colour;
        _outlineSize = static_cast<float>(outlineSize);
        _currLabelEffect = LabelEffect::OUTLINE;
        _contentDirty = true;
    }
}

void Label::enableGlow(const Color4B& glowColor)
{
    if (_currentLabelType != LabelType::TRUETYPE) return;
    if (!_fontConfig.distanceFieldEnabled) {
        TTFConfig config = _fontConfig;
        config.outlineSize = 0;
        config.distanceFieldEnabled = true;
        setTTFConfig(config);
        _contentDirty = true;
    }
    _currLabelEffect = LabelEffect::GLOW;
    _effectColorF = label_detail::toColor4F(glowColor);
    updateShaderProgram();
}

void Label::enableShadow(const Color4B& shadowColor, const Size& offset, int /*blurRadius*/)
{
    _shadowEnabled = true;
    _shadowDirty = true;
    const float scale = Director::getContentScaleFactorOrOne();
    _shadowOffset.width = offset.width * scale;
    _shadowOffset.height = offset.height * scale;
    _shadowBlurRadius = 0;

    const Color3B previous = _shadowColor3B;
    _shadowColor3B = Color3B(shadowColor.r, shadowColor.g, shadowColor.b);
    _shadowOpacity = shadowColor.a;

    if (!_systemFontDirty && !_contentDirty && _textSprite) {
        if (_shadowNode) {
            if (previous != _shadowColor3B) {
                _shadowNode->release();
                _shadowNode = nullptr;
                createShadowSpriteForSystemFont(makeSystemFontDefinition());
            } else {
                _shadowNode->setPosition(_shadowOffset.width, _shadowOffset.height);
            }
        } else {
            createShadowSpriteForSystemFont(makeSystemFontDefinition());
        }
    }
    _shadowColor4F = label_detail::toColor4F(shadowColor);

    if (_currentLabelType == LabelType::BITMAP_FONT || _currentLabelType == LabelType::CHAR_MAP) {
        setGLProgramState(GLProgramState::getOrCreateWithGLProgramName(
            _shadowEnabled ? GLProgram::SHADER_NAME_POSITION_TEXTURE_COLOR
                           : GLProgram::SHADER_NAME_POSITION_TEXTURE_COLOR_NO_MVP));
    }
}

void Label::disableEffect()
{
    disableEffect(LabelEffect::GLOW);
    disableEffect(LabelEffect::OUTLINE);
    disableEffect(LabelEffect::SHADOW);
}

void Label::disableEffect(LabelEffect effect)
{
    switch (effect) {
    case LabelEffect::NORMAL: break;
    case LabelEffect::OUTLINE:
        if (_currLabelEffect != LabelEffect::OUTLINE) break;
        if (_currentLabelType == LabelType::TRUETYPE) {
            TTFConfig config = _fontConfig;
            config.outlineSize = 0;
            setTTFConfig(config);
        }
        _currLabelEffect = LabelEffect::NORMAL;
        _contentDirty = true;
        break;
    case LabelEffect::SHADOW:
        if (!_shadowEnabled) break;
        _shadowEnabled = false;
        if (_shadowNode) _shadowNode->release();
        _shadowNode = nullptr;
        break;
    case LabelEffect::GLOW:
        if (_currLabelEffect != LabelEffect::GLOW) break;
        _currLabelEffect = LabelEffect::NORMAL;
        updateShaderProgram();
        break;
    case LabelEffect::ALL:
        disableEffect(LabelEffect::SHADOW);
        disableEffect(LabelEffect::GLOW);
        disableEffect(LabelEffect::OUTLINE);
        break;
    }
}

void Label::updateShaderProgram()
{
    switch (_currLabelEffect) {
    case LabelEffect::NORMAL:
        if (_useDistanceField) {
            setGLProgramState(GLProgramState::getOrCreateWithGLProgramName(GLProgram::SHADER_NAME_LABEL_DISTANCEFIELD_NORMAL));
        } else if (_useA8Shader) {
            setGLProgramState(GLProgramState::getOrCreateWithGLProgramName(GLProgram::SHADER_NAME_LABEL_NORMAL));
        } else if (_shadowEnabled) {
            setGLProgramState(GLProgramState::getOrCreateWithGLProgramName(GLProgram::SHADER_NAME_POSITION_TEXTURE_COLOR));
        } else {
            setGLProgramState(
                GLProgramState::getOrCreateWithGLProgramName(GLProgram::SHADER_NAME_POSITION_TEXTURE_COLOR_NO_MVP));
        }
        break;
    case LabelEffect::OUTLINE:
        setGLProgramState(GLProgramState::getOrCreateWithGLProgramName(GLProgram::SHADER_NAME_LABEL_OUTLINE));
        if (GLProgram* program = getGLProgram()) _uniformEffectColor = program->getUniformLocation("u_effectColor");
        break;
    case LabelEffect::GLOW:
        if (_useDistanceField) {
            setGLProgramState(GLProgramState::getOrCreateWithGLProgramName(GLProgram::SHADER_NAME_LABEL_DISTANCEFIELD_GLOW));
            if (GLProgram* program = getGLProgram()) _uniformEffectColor = program->getUniformLocation("u_effectColor");
        }
        break;
    default: return;
    }
    if (GLProgram* program = getGLProgram()) _uniformTextColor = program->getUniformLocation("u_textColor");
}

// ---- Content

void Label::updateContent()
{
    if (_systemFontDirty) {
        if (_fontAtlas) clearBatchNodesAndReleaseAtlas();
        _systemFontDirty = false;
    }
    releaseSystemFontSprites();

    if (_fontAtlas) {
        std::u16string utf16;
        if (StringUtils::UTF8ToUTF16(_utf8Text, utf16)) _utf16Text = utf16;
        delete[] _horizontalKernings;
        int letterCount = 0;
        _horizontalKernings = _fontAtlas->getFont()->getHorizontalKerning(_utf16Text, letterCount);
        alignText();
    } else {
        createSpriteForSystemFont(makeSystemFontDefinition());
        if (_shadowEnabled) createShadowSpriteForSystemFont(makeSystemFontDefinition());
    }
    _contentDirty = false;
}

void Label::createSpriteForSystemFont(const FontDefinition& fontDef)
{
    _currentLabelType = LabelType::SYSTEM_FONT;
    auto* texture = new (std::nothrow) Texture2D();
    if (!texture) return;
    // An empty text or a font the platform cannot render leaves the label without a sprite.
    if (!texture->initWithString(_utf8Text.c_str(), fontDef)) {
        texture->release();
        setContentSize(Size::ZERO);
        return;
    }
    _textSprite = Sprite::createWithTexture(texture);
    texture->release();
    if (!_textSprite) {
        setContentSize(Size::ZERO);
        return;
    }
    _textSprite->setCameraMask(getCameraMask());
    _textSprite->setGlobalZOrder(getGlobalZOrder());
    _textSprite->setAnchorPoint(Vec2::ZERO);
    setContentSize(_textSprite->getContentSize());
    if (_blendFuncDirty) _textSprite->setBlendFunc(_blendFunc);
    _textSprite->retain();
    _textSprite->updateDisplayedColor(_displayedColor);
    _textSprite->updateDisplayedOpacity(_displayedOpacity);
}

void Label::createShadowSpriteForSystemFont(const FontDefinition& fontDef)
{
    if (!_textSprite) return;
    if (!fontDef._stroke._strokeEnabled && fontDef._fontFillColor == _shadowColor3B &&
        fontDef._fontAlpha == _shadowOpacity) {
        _shadowNode = Sprite::createWithTexture(_textSprite->getTexture());
    } else {
        FontDefinition shadowDef = fontDef;
        shadowDef._fontFillColor = _shadowColor3B;
        shadowDef._fontAlpha = _shadowOpacity;
        shadowDef._stroke._strokeColor = _shadowColor3B;
        shadowDef._stroke._strokeAlpha = _shadowOpacity;
        auto* texture = new (std::nothrow) Texture2D();
        if (!texture) return;
        if (texture->initWithString(_utf8Text.c_str(), shadowDef)) _shadowNode = Sprite::createWithTexture(texture);
        texture->release();
    }
    if (!_shadowNode) return;
    if (_blendFuncDirty) _shadowNode->setBlendFunc(_blendFunc);
    _shadowNode->setCameraMask(getCameraMask());
    _shadowNode->setGlobalZOrder(getGlobalZOrder());
    _shadowNode->setAnchorPoint(Vec2::ZERO);
    _shadowNode->setPosition(_shadowOffset.width, _shadowOffset.height);
    _shadowNode->retain();
    _shadowNode->updateDisplayedColor(_displayedColor);
    _shadowNode->updateDisplayedOpacity(_displayedOpacity);
}

int Label::getStringNumLines()
{
    if (_contentDirty) updateContent();
    if (_currentLabelType == LabelType::SYSTEM_FONT) _numberOfLines = computeStringNumLines(_utf16Text);
    return _numberOfLines;
}

int Label::computeStringNumLines(const std::u16string& text)
{
    if (text.empty()) return 0;
    int lines = 1;
    for (size_t i = 0; i + 1 < text.length(); ++i) {
        if (text[i] == u'\n') ++lines;
    }
    return lines;
}

// ---- Node

std::string Label::getDescription() const
{
    return StringUtils::format("<Label | Tag = %d, Label = >", _tag) + _utf8Text;
}

const Size& Label::getContentSize() const
{
    if (_systemFontDirty || _contentDirty) const_cast<Label*>(this)->updateContent();
    return _contentSize;
}

Rect Label::getBoundingBox() const
{
    getContentSize();
    return Node::getBoundingBox();
}

void Label::removeAllChildrenWithCleanup(bool cleanup)
{
    Node::removeAllChildrenWithCleanup(cleanup);
    _letters.clear();
}

void Label::removeChild(Node* child, bool cleanup)
{
    Node::removeChild(child, cleanup);
    for (auto it = _letters.begin(); it != _letters.end(); ++it) {
        if (it->second == child) {
            _letters.erase(it);
            break;
        }
    }
}

void Label::setGlobalZOrder(float globalZOrder)
{
    Node::setGlobalZOrder(globalZOrder);
    if (_textSprite) {
        _textSprite->setGlobalZOrder(globalZOrder);
        if (_shadowNode) _shadowNode->setGlobalZOrder(globalZOrder);
    }
}

void Label::setCameraMask(unsigned short mask, bool applyChildren)
{
    Node::setCameraMask(mask, applyChildren);
    if (_textSprite) {
        _textSprite->setCameraMask(mask, applyChildren);
        if (_shadowNode) _shadowNode->setCameraMask(mask, applyChildren);
    }
}

void Label::updateDisplayedColor(const Color3B& parentColor)
{
    Node::updateDisplayedColor(parentColor);
    if (_textSprite) {
        _textSprite->updateDisplayedColor(_displayedColor);
        if (_shadowNode) _shadowNode->updateDisplayedColor(_displayedColor);
    }
    for (auto& entry : _letters) entry.second->updateDisplayedColor(_displayedColor);
}

void Label::updateDisplayedOpacity(uint8_t parentOpacity)
{
    Node::updateDisplayedOpacity(parentOpacity);
    if (_textSprite) {
        _textSprite->updateDisplayedOpacity(_displayedOpacity);
        if (_shadowNode) _shadowNode->updateDisplayedOpacity(_displayedOpacity);
    }
    for (auto& entry : _letters) entry.second->updateDisplayedOpacity(_displayedOpacity);
}

void Label::setOpacityModifyRGB(bool isOpacityModifyRGB)
{
    if (isOpacityModifyRGB == _isOpacityModifyRGB) return;
    _isOpacityModifyRGB = isOpacityModifyRGB;
    updateColor();
}

} // namespace vexel
