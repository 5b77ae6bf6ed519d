// How a label puts its text on screen each frame, and its letter sprites.
#include "vexel/core/VXDirector.h"
#include "vexel/renderer/VXGLProgram.h"
#include "vexel/renderer/VXGLProgramState.h"
#include "vexel/renderer/VXGLStateCache.h"
#include "vexel/renderer/VXRenderer.h"
#include "vexel/renderer/VXTexture2D.h"
#include "vexel/renderer/VXTextureAtlas.h"
#include "vexel/scene/VXCamera.h"
#include "vexel/scene/VXSprite.h"
#include "vexel/scene/VXSpriteBatchNode.h"
#include "vexel/text/VXFontAtlas.h"
#include "vexel/text/VXLabel.h"
#include "vexel/text/VXLabelColors.h"
#include "vexel/text/VXLabelLetter.h"

namespace vexel {

namespace label_drawing {

// Cameras other than the scene's default one, and a default camera whose view or projection
// changed this frame, make the culling test run again; otherwise the last answer stands until the
// label's transform changes.
bool cameraRequiresCullingTest()
{
    Camera* visiting = Camera::getVisitingCamera();
    const bool defaultCameraVisiting = visiting && visiting == Camera::getDefaultCamera();
    return !defaultCameraVisiting || visiting->isViewProjectionUpdated();
}

void setUniformColour(GLProgram* program, int location, const Color4F& colour)
{
    if (program && location >= 0) program->setUniformLocationWith4f(location, colour.r, colour.g, colour.b, colour.a);
}

} // namespace label_drawing

void Label::visit(Renderer* renderer, const Mat4& parentTransform, uint32_t parentFlags)
{
    if (!_visible || (_utf8Text.empty() && _children.empty())) return;
    if (_systemFontDirty || _contentDirty) updateContent();

    const uint32_t flags = processParentFlags(parentTransform, parentFlags);

    if (!_utf8Text.empty() && _shadowEnabled && (_shadowDirty || (flags & FLAGS_DIRTY_MASK))) {
        _position.x += _shadowOffset.width;
        _position.y += _shadowOffset.height;
        _transformDirty = _inverseDirty = true;
        _shadowTransform = transform(parentTransform);
        _position.x -= _shadowOffset.width;
        _position.y -= _shadowOffset.height;
        _transformDirty = _inverseDirty = true;
        _shadowDirty = false;
    }

    const bool visibleByCamera = isVisitableByVisitingCamera();
    if (_children.empty() && !_textSprite && !visibleByCamera) return;

    _director->pushMatrix(MATRIX_STACK_TYPE::MATRIX_STACK_MODELVIEW);
    _director->loadMatrix(MATRIX_STACK_TYPE::MATRIX_STACK_MODELVIEW, _modelViewTransform);
    if (_children.empty()) {
        drawSelf(visibleByCamera, renderer, flags);
    } else {
        sortAllChildren();
        const ssize_t i = visitNodesBehind(_children, renderer, flags);
        drawSelf(visibleByCamera, renderer, flags);
        visitNodesFrom(_children, i, renderer, flags);
    }
    _director->popMatrix(MATRIX_STACK_TYPE::MATRIX_STACK_MODELVIEW);
}

void Label::drawSelf(bool visibleByCamera, Renderer* renderer, uint32_t flags)
{
    if (_textSprite) {
        if (_shadowNode) _shadowNode->visit(renderer, _modelViewTransform, flags);
        _textSprite->visit(renderer, _modelViewTransform, flags);
    } else if (visibleByCamera && !_utf8Text.empty()) {
        draw(renderer, _modelViewTransform, flags);
    }
}

void Label::draw(Renderer* renderer, const Mat4& transform, uint32_t flags)
{
    if (_batchNodes.empty() || _lengthOfString <= 0) return;
    if (label_drawing::cameraRequiresCullingTest() || (flags & FLAGS_TRANSFORM_DIRTY)) {
        _insideBounds = renderer->checkVisibility(transform, _contentSize);
    }
    if (!_insideBounds) return;

    if ((_currentLabelType == LabelType::BITMAP_FONT || _currentLabelType == LabelType::CHAR_MAP) &&
        !_shadowEnabled) {
        for (auto& entry : _letters) entry.second->updateTransform();
        SpriteBatchNode* batchNode = _batchNodes.at(0);
        TextureAtlas* atlas = batchNode->getTextureAtlas();
        _quadCommand.init(_globalZOrder, atlas->getTexture()->getName(), getGLProgramState(), _blendFunc,
                          atlas->getQuads(), atlas->getTotalQuads(), transform, flags);
        renderer->addCommand(&_quadCommand);
        return;
    }
    _customCommand.init(_globalZOrder, transform, flags);
    const bool transformUpdated = (flags & FLAGS_TRANSFORM_DIRTY) != 0;
    _customCommand.func = [this, transform, transformUpdated] { onDraw(transform, transformUpdated); };
    renderer->addCommand(&_customCommand);
}

void Label::onDraw(const Mat4& transform, bool /*transformUpdated*/)
{
    GLProgram* program = getGLProgram();
    if (!program) return;
    program->use();
    GLStateCache::blendFunc(_blendFunc.src, _blendFunc.dst);

    if (_shadowEnabled) drawShadow();

    program->setUniformsForBuiltins(transform);
    for (auto& entry : _letters) entry.second->updateTransform();

    if (_currentLabelType == LabelType::TRUETYPE) {
        switch (_currLabelEffect) {
        case LabelEffect::OUTLINE:
            label_drawing::setUniformColour(program, _uniformTextColor, _textColorF);
            label_drawing::setUniformColour(program, _uniformEffectColor, _effectColorF);
            for (SpriteBatchNode* batchNode : _batchNodes) batchNode->getTextureAtlas()->drawQuads();
            label_drawing::setUniformColour(
                program, _uniformEffectColor, Color4F(_effectColorF.r, _effectColorF.g, _effectColorF.b, 0.f));
            break;
        case LabelEffect::GLOW:
            label_drawing::setUniformColour(program, _uniformEffectColor, _effectColorF);
            label_drawing::setUniformColour(program, _uniformTextColor, _textColorF);
            break;
        case LabelEffect::NORMAL: label_drawing::setUniformColour(program, _uniformTextColor, _textColorF); break;
        default: break;
        }
    }
    for (SpriteBatchNode* batchNode : _batchNodes) batchNode->getTextureAtlas()->drawQuads();
}

void Label::drawShadow()
{
    GLProgram* program = getGLProgram();
    if (_currentLabelType == LabelType::TRUETYPE) {
        label_drawing::setUniformColour(program, _uniformTextColor, _shadowColor4F);
        if (_currLabelEffect == LabelEffect::OUTLINE || _currLabelEffect == LabelEffect::GLOW) {
            label_drawing::setUniformColour(program, _uniformEffectColor, _shadowColor4F);
        }
        program->setUniformsForBuiltins(_shadowTransform);
        for (auto& entry : _letters) entry.second->updateTransform();
        for (SpriteBatchNode* batchNode : _batchNodes) batchNode->getTextureAtlas()->drawQuads();
        return;
    }
    const Color3B savedColour = _realColor;
    const uint8_t savedOpacity = _displayedOpacity;
    _displayedOpacity = _shadowOpacity;
    setColor(_shadowColor3B);
    program->setUniformsForBuiltins(_shadowTransform);
    for (auto& entry : _letters) entry.second->updateTransform();
    for (SpriteBatchNode* batchNode : _batchNodes) batchNode->getTextureAtlas()->drawQuads();
    _displayedOpacity = savedOpacity;
    setColor(savedColour);
}

void Label::updateColor()
{
    if (_batchNodes.empty()) return;
    const Color4B colour = labelQuadColor(_displayedColor, _displayedOpacity, _isOpacityModifyRGB);
    for (SpriteBatchNode* batchNode : _batchNodes) {
        TextureAtlas* atlas = batchNode->getTextureAtlas();
        V3F_C4B_T2F_Quad* quads = atlas->getQuads();
        const ssize_t count = atlas->getTotalQuads();
        for (ssize_t index = 0; index < count; ++index) {
            paintLabelQuad(quads[index], colour);
            atlas->updateQuad(&quads[index], index);
        }
    }
}

Vec2 Label::letterSpritePosition(const LetterInfo& info, const FontLetterDefinition& definition) const
{
    const float lineOffset =
        info.lineIndex >= 0 && info.lineIndex < static_cast<int>(_linesOffsetX.size()) ? _linesOffsetX[info.lineIndex] : 0.f;
    return Vec2(info.positionX + definition.width / 2 + lineOffset,
                info.positionY - definition.height / 2 + _letterOffsetY);
}

void Label::updateLetterSprites()
{
    if (_letters.empty()) return;
    FontLetterDefinition definition;
    for (auto it = _letters.begin(); it != _letters.end();) {
        const int index = it->first;
        LabelLetter* letter = it->second;
        if (index >= _lengthOfString || index >= static_cast<int>(_lettersInfo.size())) {
            // Erased first: the label's removeChild would look the entry up again.
            it = _letters.erase(it);
            Node::removeChild(letter, true);
            continue;
        }
        const LetterInfo& info = _lettersInfo[index];
        _fontAtlas->getLetterDefinitionForChar(info.utf16Char, definition);
        letter->setTexture(_fontAtlas->getTexture(definition.textureID));
        if (definition.width <= 0.f || definition.height <= 0.f ||
            definition.textureID >= static_cast<int>(_batchNodes.size())) {
            letter->setTextureAtlas(nullptr);
        } else {
            letter->setTextureRect(Rect(definition.u, definition.v, definition.width, definition.height), false,
                                   Size(definition.width, definition.height));
            letter->setTextureAtlas(_batchNodes.at(definition.textureID)->getTextureAtlas());
            letter->setAtlasIndex(info.atlasIndex);
        }
        letter->setPosition(letterSpritePosition(info, definition));
        ++it;
    }
}

LabelLetter* Label::getLetter(int letterIndex)
{
    if (_systemFontDirty || _currentLabelType == LabelType::SYSTEM_FONT) return nullptr;
    if (_contentDirty) updateContent();
    // Negative indices would read before the letter infos.
    if (_textSprite || letterIndex < 0 || letterIndex >= _lengthOfString ||
        letterIndex >= static_cast<int>(_lettersInfo.size())) {
        return nullptr;
    }
    const LetterInfo& info = _lettersInfo[letterIndex];
    if (!info.valid) return nullptr;
    auto existing = _letters.find(letterIndex);
    if (existing != _letters.end()) return existing->second;

    FontLetterDefinition definition;
    _fontAtlas->getLetterDefinitionForChar(info.utf16Char, definition);
    LabelLetter* letter = nullptr;
    if (definition.width <= 0.f || definition.height <= 0.f ||
        definition.textureID >= static_cast<int>(_batchNodes.size())) {
        letter = LabelLetter::create();
    } else {
        letter = LabelLetter::createWithTexture(_fontAtlas->getTexture(definition.textureID),
                                                Rect(definition.u, definition.v, definition.width, definition.height));
        if (letter) {
            letter->setTextureAtlas(_batchNodes.at(definition.textureID)->getTextureAtlas());
            letter->setAtlasIndex(info.atlasIndex);
            letter->setPosition(letterSpritePosition(info, definition));
            letter->setOpacity(_realOpacity);
        }
    }
    if (!letter) return nullptr;
    addChild(letter);
    _letters[letterIndex] = letter;
    return letter;
}

} // namespace vexel
