#include "vexel/text/VXLabelAtlas.h"

#include <algorithm>

#include "vexel/core/VXDirector.h"
#include "vexel/core/VXLog.h"
#include "vexel/core/VXStringUtils.h"
#include "vexel/platform/VXFileUtils.h"
#include "vexel/renderer/VXTexture2D.h"
#include "vexel/renderer/VXTextureAtlas.h"
#include "vexel/renderer/VXTextureCache.h"
#include "vexel/text/VXLabelColors.h"

namespace vexel {

LabelAtlas* LabelAtlas::create()
{
    auto* label = new (std::nothrow) LabelAtlas();
    if (label) label->autorelease();
    return label;
}

LabelAtlas* LabelAtlas::create(const std::string& string, const std::string& charMapFile, int itemWidth,
                               int itemHeight, int startCharMap)
{
    auto* label = new (std::nothrow) LabelAtlas();
    if (label && label->initWithString(string, charMapFile, itemWidth, itemHeight, startCharMap)) {
        label->autorelease();
        return label;
    }
    delete label;
    return nullptr;
}

LabelAtlas* LabelAtlas::create(const std::string& string, const std::string& fntFile)
{
    auto* label = new (std::nothrow) LabelAtlas();
    if (label && label->initWithString(string, fntFile)) {
        label->autorelease();
        return label;
    }
    delete label;
    return nullptr;
}

bool LabelAtlas::initWithString(const std::string& string, const std::string& charMapFile, int itemWidth,
                                int itemHeight, int startCharMap)
{
    Director* director = Director::getInstanceIfCreated();
    TextureCache* cache = director ? director->getTextureCache() : nullptr;
    Texture2D* texture = cache ? cache->addImage(charMapFile) : nullptr;
    return initWithString(string, texture, itemWidth, itemHeight, startCharMap);
}

bool LabelAtlas::initWithString(const std::string& string, Texture2D* texture, int itemWidth, int itemHeight,
                                int startCharMap)
{
    // Cells without size would divide the texture by zero.
    if (!texture || itemWidth <= 0 || itemHeight <= 0) return false;
    if (!AtlasNode::initWithTexture(texture, itemWidth, itemHeight, static_cast<int>(string.size()))) return false;
    _mapStartChar = startCharMap;
    setString(string);
    return true;
}

bool LabelAtlas::initWithString(const std::string& string, const std::string& fntFile)
{
    const std::string path = FileUtils::getInstance()->fullPathForFilename(fntFile);
    ValueMap dict = FileUtils::getInstance()->getValueMapFromFile(path);
    auto textureName = dict.find("textureFilename");
    auto width = dict.find("itemWidth");
    auto height = dict.find("itemHeight");
    auto first = dict.find("firstChar");
    if (dict.empty() || textureName == dict.end() || width == dict.end() || height == dict.end() ||
        first == dict.end()) {
        log("LabelAtlas: cannot read the character map \"%s\"", fntFile.c_str());
        return false;
    }
    const size_t slash = path.rfind('/');
    const std::string directory = slash == std::string::npos ? std::string() : path.substr(0, slash) + "/";
    const std::string sheet = textureName->second.asString();
    const std::string textureFile = FileUtils::getInstance()->confineReference(directory, sheet);
    if (textureFile.empty()) {
        log("LabelAtlas: %s names \"%s\", which is outside the game's folders; it is not loaded", fntFile.c_str(),
            sheet.c_str());
        return false;
    }
    const float scale = Director::getContentScaleFactorOrOne();
    const auto toCells = [scale](int pixels) {
        const float points = static_cast<float>(pixels) / scale;
        return points > 0 ? static_cast<int>(static_cast<unsigned int>(points)) : 0;
    };
    return initWithString(string, textureFile, toCells(width->second.asInt()), toCells(height->second.asInt()),
                          first->second.asInt());
}

void LabelAtlas::setString(const std::string& label)
{
    const ssize_t length = static_cast<ssize_t>(label.size());
    if (_textureAtlas && length > _textureAtlas->getTotalQuads()) _textureAtlas->resizeCapacity(length);
    _string = label;
    updateAtlasValues();
    setContentSize(Size(static_cast<float>(length * _itemWidth), static_cast<float>(_itemHeight)));
    _quadsToDraw = length;
}

void LabelAtlas::updateAtlasValues()
{
    if (_itemsPerRow == 0 || !_textureAtlas) return;
    const ssize_t n = static_cast<ssize_t>(_string.size());
    if (n > _textureAtlas->getCapacity()) return;

    Texture2D* texture = _textureAtlas->getTexture();
    const float textureWide = static_cast<float>(texture->getPixelsWide());
    const float textureHigh = static_cast<float>(texture->getPixelsHigh());
    float itemWidthInPixels = static_cast<float>(_itemWidth);
    float itemHeightInPixels = static_cast<float>(_itemHeight);
    if (!_ignoreContentScaleFactor) {
        itemWidthInPixels *= Director::getContentScaleFactorOrOne();
        itemHeightInPixels *= Director::getContentScaleFactorOrOne();
    }

    V3F_C4B_T2F_Quad* quads = _textureAtlas->getQuads();
    const Color4B colour(_displayedColor.r, _displayedColor.g, _displayedColor.b, _displayedOpacity);
    for (ssize_t i = 0; i < n; ++i) {
        const auto cell = static_cast<unsigned char>(static_cast<unsigned char>(_string[i]) - _mapStartChar);
        const int row = cell / _itemsPerRow;
        const int column = cell % _itemsPerRow;
        const float left = column * itemWidthInPixels / textureWide;
        const float right = left + itemWidthInPixels / textureWide;
        const float top = row * itemHeightInPixels / textureHigh;
        const float bottom = top + itemHeightInPixels / textureHigh;

        V3F_C4B_T2F_Quad& quad = quads[i];
        quad.tl.texCoords = Tex2F(left, top);
        quad.tr.texCoords = Tex2F(right, top);
        quad.bl.texCoords = Tex2F(left, bottom);
        quad.br.texCoords = Tex2F(right, bottom);

        const float x0 = static_cast<float>(i * _itemWidth);
        const float x1 = static_cast<float>((i + 1) * _itemWidth);
        const float y1 = static_cast<float>(_itemHeight);
        quad.bl.vertices = Vec3(x0, 0, 0);
        quad.br.vertices = Vec3(x1, 0, 0);
        quad.tl.vertices = Vec3(x0, y1, 0);
        quad.tr.vertices = Vec3(x1, y1, 0);
        paintLabelQuad(quad, colour);
    }
    // getQuads has marked the atlas dirty, so the next draw uploads the cells.
    if (n > 0) {
        if (_textureAtlas->getTotalQuads() < n) _textureAtlas->increaseTotalQuadsWith(n - _textureAtlas->getTotalQuads());
    }
}

void LabelAtlas::updateColor()
{
    if (!_textureAtlas) return;
    const Color4B colour = labelQuadColor(_displayedColor, _displayedOpacity, _isOpacityModifyRGB);
    V3F_C4B_T2F_Quad* quads = _textureAtlas->getQuads();
    const ssize_t count = std::min<ssize_t>(static_cast<ssize_t>(_string.size()), _textureAtlas->getTotalQuads());
    for (ssize_t index = 0; index < count; ++index) {
        paintLabelQuad(quads[index], colour);
        _textureAtlas->updateQuad(&quads[index], index);
    }
}

std::string LabelAtlas::getDescription() const
{
    return StringUtils::format("<LabelAtlas | Tag = %d, Label = '%s'>", _tag, _string.c_str());
}

} // namespace vexel
