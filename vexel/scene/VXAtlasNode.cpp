#include "vexel/scene/VXAtlasNode.h"

#include <algorithm>
#include <new>

#include "vexel/core/VXDirector.h"
#include "vexel/renderer/VXGLProgram.h"
#include "vexel/renderer/VXGLProgramState.h"
#include "vexel/renderer/VXRenderer.h"
#include "vexel/renderer/VXTexture2D.h"
#include "vexel/renderer/VXTextureAtlas.h"
#include "vexel/renderer/VXTextureCache.h"

namespace vexel {

AtlasNode* AtlasNode::create(const std::string& tile, int tileWidth, int tileHeight, int itemsToRender)
{
    return createAutoreleased(new (std::nothrow) AtlasNode(), [&](AtlasNode* node) {
        return node->initWithTileFile(tile, tileWidth, tileHeight, itemsToRender);
    });
}

AtlasNode::~AtlasNode()
{
    VX_SAFE_RELEASE(_textureAtlas);
}

bool AtlasNode::initWithTileFile(const std::string& tile, int tileWidth, int tileHeight, int itemsToRender)
{
    TextureCache* cache = _director->getTextureCache();
    Texture2D* texture = cache && !tile.empty() ? cache->addImage(tile) : nullptr;
    return texture && initWithTexture(texture, tileWidth, tileHeight, itemsToRender);
}

bool AtlasNode::initWithTexture(Texture2D* texture, int tileWidth, int tileHeight, int itemsToRender)
{
    if (!texture || tileWidth <= 0 || tileHeight <= 0 || itemsToRender < 0) return false;
    _itemWidth = tileWidth;
    _itemHeight = tileHeight;
    _colorUnmodified = Color3B::WHITE;
    _isOpacityModifyRGB = true;
    _blendFunc = BlendFunc::PREMULTIPLIED_ALPHA;

    TextureAtlas* atlas = new (std::nothrow) TextureAtlas();
    if (!atlas || !atlas->initWithTexture(texture, itemsToRender)) {
        delete atlas;
        return false;
    }
    VX_SAFE_RELEASE(_textureAtlas);
    _textureAtlas = atlas;

    updateBlendFunc();
    _isOpacityModifyRGB = texture->hasPremultipliedAlpha();
    calculateMaxItems();
    _quadsToDraw = itemsToRender;
    setGLProgramState(
        GLProgramState::getOrCreateWithGLProgramName(GLProgram::SHADER_NAME_POSITION_TEXTURE_COLOR_NO_MVP));
    return true;
}

void AtlasNode::calculateMaxItems()
{
    Texture2D* texture = getTexture();
    if (!texture) return;
    const Size size = _ignoreContentScaleFactor ? texture->getContentSizeInPixels() : texture->getContentSize();
    _itemsPerColumn = static_cast<int>(size.height / _itemHeight);
    _itemsPerRow = static_cast<int>(size.width / _itemWidth);
}

void AtlasNode::updateBlendFunc()
{
    Texture2D* texture = getTexture();
    if (texture && !texture->hasPremultipliedAlpha()) {
        _blendFunc = BlendFunc::STRAIGHT_ALPHA;
        setOpacityModifyRGB(false);
    } else {
        _blendFunc = BlendFunc::PREMULTIPLIED_ALPHA;
        setOpacityModifyRGB(true);
    }
}

void AtlasNode::draw(Renderer* renderer, const Mat4& transform, uint32_t flags)
{
    Texture2D* texture = getTexture();
    if (!renderer || !texture) return;
    // Subclasses write quads straight into the atlas; the atlas's memory bounds what is drawn.
    const int64_t count = std::min<int64_t>(_quadsToDraw, _textureAtlas->getCapacity());
    _quadCommand.init(_globalZOrder, texture->getName(), getGLProgramState(), _blendFunc, _textureAtlas->getQuads(),
                      count < 0 ? 0 : count, transform, flags);
    renderer->addCommand(&_quadCommand);
}

const Color3B& AtlasNode::getColor() const
{
    return _isOpacityModifyRGB ? _colorUnmodified : Node::getColor();
}

void AtlasNode::setColor(const Color3B& color)
{
    Color3B tmp = color;
    _colorUnmodified = color;
    if (_isOpacityModifyRGB) {
        tmp.r = static_cast<uint8_t>(tmp.r * _displayedOpacity / 255);
        tmp.g = static_cast<uint8_t>(tmp.g * _displayedOpacity / 255);
        tmp.b = static_cast<uint8_t>(tmp.b * _displayedOpacity / 255);
    }
    Node::setColor(tmp);
}

void AtlasNode::setOpacity(uint8_t opacity)
{
    Node::setOpacity(opacity);
    if (_isOpacityModifyRGB) setColor(_colorUnmodified);
}

void AtlasNode::setOpacityModifyRGB(bool modify)
{
    const Color3B oldColor = getColor();
    _isOpacityModifyRGB = modify;
    setColor(oldColor);
}

Texture2D* AtlasNode::getTexture() const
{
    return _textureAtlas ? _textureAtlas->getTexture() : nullptr;
}

void AtlasNode::setTexture(Texture2D* texture)
{
    if (!_textureAtlas) return;
    _textureAtlas->setTexture(texture);
    updateBlendFunc();
    _isOpacityModifyRGB = texture && texture->hasPremultipliedAlpha();
}

void AtlasNode::setTextureAtlas(TextureAtlas* textureAtlas)
{
    if (textureAtlas == _textureAtlas) return;
    VX_SAFE_RETAIN(textureAtlas);
    VX_SAFE_RELEASE(_textureAtlas);
    _textureAtlas = textureAtlas;
}

} // namespace vexel
