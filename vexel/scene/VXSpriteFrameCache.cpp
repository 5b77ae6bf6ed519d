#include "vexel/scene/VXSpriteFrameCache.h"

#include <cmath>
#include <memory>
#include <new>
#include <vector>

#include "vexel/core/VXGeometryFromString.h"
#include "vexel/core/VXLog.h"
#include "vexel/platform/VXFileUtils.h"
#include "vexel/platform/VXImage.h"
#include "vexel/core/VXDirector.h"
#include "vexel/renderer/VXNinePatchImageParser.h"
#include "vexel/renderer/VXTexture2D.h"
#include "vexel/renderer/VXTextureCache.h"

namespace vexel {

namespace sprite_frame_cache_detail {

SpriteFrameCache* s_sharedSpriteFrameCache = nullptr;

const Value& entry(const ValueMap& map, const char* key)
{
    static const Value kNull;
    auto it = map.find(key);
    return it == map.end() ? kNull : it->second;
}

const ValueMap* mapEntry(const ValueMap& map, const char* key)
{
    const Value& value = entry(map, key);
    return value.getType() == Value::Type::MAP ? &value.asValueMap() : nullptr;
}

// The sheet's format: 0 without "metadata", -1 when "metadata" is there but is not a dictionary.
int sheetFormat(const ValueMap& dictionary)
{
    const Value& metadata = entry(dictionary, "metadata");
    if (metadata.isNull()) return 0;
    if (metadata.getType() != Value::Type::MAP) return -1;
    return entry(metadata.asValueMap(), "format").asInt();
}

// The decoded sheet image, made only when a nine-patch frame first needs it.
class SheetImage {
public:
    explicit SheetImage(Texture2D* texture) : _texture(texture) {}
    ~SheetImage() { VX_SAFE_RELEASE(_image); }

    Image* get()
    {
        if (_tried) return _image;
        _tried = true;
        Director* director = Director::getInstanceIfCreated();
        TextureCache* cache = director ? director->getTextureCache() : nullptr;
        const std::string path = cache ? cache->getTextureFilePath(_texture) : std::string();
        if (path.empty()) return nullptr;
        _image = new (std::nothrow) Image();
        if (_image && !_image->initWithImageFile(path)) VX_SAFE_RELEASE_NULL(_image);
        return _image;
    }

private:
    Texture2D* _texture;
    Image* _image = nullptr;
    bool _tried = false;
};

} // namespace sprite_frame_cache_detail

SpriteFrameCache* SpriteFrameCache::getInstance()
{
    using sprite_frame_cache_detail::s_sharedSpriteFrameCache;
    if (!s_sharedSpriteFrameCache) {
        s_sharedSpriteFrameCache = new (std::nothrow) SpriteFrameCache();
        if (s_sharedSpriteFrameCache && !s_sharedSpriteFrameCache->init()) {
            VX_SAFE_RELEASE_NULL(s_sharedSpriteFrameCache);
        }
    }
    return s_sharedSpriteFrameCache;
}

void SpriteFrameCache::destroyInstance()
{
    VX_SAFE_RELEASE_NULL(sprite_frame_cache_detail::s_sharedSpriteFrameCache);
}

SpriteFrameCache::~SpriteFrameCache() = default;

bool SpriteFrameCache::init()
{
    _spriteFrames.reserve(20);
    _spriteFramesAliases.reserve(20);
    _loadedFileNames.clear();
    return true;
}

bool SpriteFrameCache::addSpriteFramesWithDictionary(const ValueMap& dictionary, Texture2D* texture,
                                                     const std::string& source)
{
    using namespace sprite_frame_cache_detail;
    const ValueMap* frames = mapEntry(dictionary, "frames");
    const int format = sheetFormat(dictionary);
    if (!frames || format < 0 || format > 3) {
        log("SpriteFrameCache: %s is not a sprite sheet of format 0 to 3", source.c_str());
        return false;
    }

    SheetImage image(texture);
    NinePatchImageParser parser;
    // Frames left out are said in one line for the sheet, with the first of them.
    size_t leftOut = 0;
    std::string firstLeftOut;
    for (const auto& named : *frames) {
        const std::string& name = named.first;
        if (_spriteFrames.contains(name)) continue;
        if (named.second.getType() != Value::Type::MAP) {
            if (leftOut++ == 0) firstLeftOut = name;
            continue;
        }
        const ValueMap& f = named.second.asValueMap();
        Rect rect;
        bool rotated = false;
        Vec2 offset;
        Size original;
        if (format == 0) {
            rect = Rect(entry(f, "x").asFloat(), entry(f, "y").asFloat(), entry(f, "width").asFloat(),
                        entry(f, "height").asFloat());
            offset = Vec2(entry(f, "offsetX").asFloat(), entry(f, "offsetY").asFloat());
            original = Size(std::abs(static_cast<float>(entry(f, "originalWidth").asInt())),
                            std::abs(static_cast<float>(entry(f, "originalHeight").asInt())));
        } else if (format == 1 || format == 2) {
            rect = RectFromString(entry(f, "frame").asString());
            rotated = format == 2 && entry(f, "rotated").asBool();
            offset = PointFromString(entry(f, "offset").asString());
            original = SizeFromString(entry(f, "sourceSize").asString());
        } else {
            const Size spriteSize = SizeFromString(entry(f, "spriteSize").asString());
            const Rect textureRect = RectFromString(entry(f, "textureRect").asString());
            rect = Rect(textureRect.origin.x, textureRect.origin.y, spriteSize.width, spriteSize.height);
            rotated = entry(f, "textureRotated").asBool();
            offset = PointFromString(entry(f, "spriteOffset").asString());
            original = SizeFromString(entry(f, "spriteSourceSize").asString());
            const Value& aliases = entry(f, "aliases");
            if (aliases.getType() == Value::Type::VECTOR) {
                for (const Value& alias : aliases.asValueVector()) {
                    const std::string aliasName = alias.asString();
                    if (!aliasName.empty()) _spriteFramesAliases[aliasName] = Value(name);
                }
            }
        }

        SpriteFrame* frame = SpriteFrame::createWithTexture(texture, rect, rotated, offset, original);
        if (!frame) continue;
        if (NinePatchImageParser::isNinePatchImage(name)) {
            if (Image* decoded = image.get()) {
                parser.setSpriteFrameInfo(decoded, frame->getRectInPixels(), rotated);
                texture->addSpriteFrameCapInset(frame, parser.parseCapInset());
            }
        }
        _spriteFrames.insert(name, frame);
    }
    if (leftOut) {
        log("SpriteFrameCache: %s: %zu frames are not dictionaries and were left out (the first: %s)", source.c_str(),
            leftOut, firstLeftOut.c_str());
    }
    return true;
}

void SpriteFrameCache::addSpriteFramesWithFile(const std::string& plist)
{
    FileUtils* files = FileUtils::getInstance();
    const std::string fullPath = files->fullPathForFilename(plist);
    if (fullPath.empty() || !files->isFileExist(fullPath) || isSpriteFramesWithFileLoaded(plist)) return;
    // A list the reader refuses has had its line; an empty one is no sheet.
    ValueMap dictionary;
    if (!files->readValueMap(fullPath, dictionary)) return;
    if (dictionary.empty()) {
        log("SpriteFrameCache: %s is not a sprite sheet of format 0 to 3", plist.c_str());
        return;
    }

    std::string texturePath;
    if (const ValueMap* metadata = sprite_frame_cache_detail::mapEntry(dictionary, "metadata")) {
        const std::string name = sprite_frame_cache_detail::entry(*metadata, "textureFileName").asString();
        if (!name.empty()) {
            texturePath = files->fullPathForReferencedFile(name, plist);
            if (texturePath.empty()) return;
        }
    }
    if (texturePath.empty()) {
        // A list whose last path component has no extension gets ".png" appended.
        const size_t dot = plist.rfind('.');
        const size_t slash = plist.rfind('/');
        const bool hasExtension = dot != std::string::npos && (slash == std::string::npos || dot > slash);
        texturePath = (hasExtension ? plist.substr(0, dot) : plist) + ".png";
    }

    Director* director = Director::getInstanceIfCreated();

    TextureCache* cache = director ? director->getTextureCache() : nullptr;
    Texture2D* texture = cache ? cache->addImage(texturePath) : nullptr;
    if (!texture) return;
    if (addSpriteFramesWithDictionary(dictionary, texture, plist)) _loadedFileNames.insert(plist);
}

void SpriteFrameCache::addSpriteFramesWithFile(const std::string& plist, const std::string& textureFileName)
{
    Director* director = Director::getInstanceIfCreated();
    TextureCache* cache = director ? director->getTextureCache() : nullptr;
    Texture2D* texture = cache ? cache->addImage(textureFileName) : nullptr;
    if (texture) addSpriteFramesWithFile(plist, texture);
}

void SpriteFrameCache::addSpriteFramesWithFile(const std::string& plist, Texture2D* texture)
{
    if (isSpriteFramesWithFileLoaded(plist)) return;
    if (!texture) {
        log("SpriteFrameCache: %s is refused: it was given no texture", plist.c_str());
        return;
    }
    FileUtils* files = FileUtils::getInstance();
    const std::string fullPath = files->fullPathForFilename(plist);
    if (fullPath.empty() || !files->isFileExist(fullPath)) return;
    ValueMap dictionary;
    if (!files->readValueMap(fullPath, dictionary)) return;
    if (dictionary.empty()) {
        log("SpriteFrameCache: %s is not a sprite sheet of format 0 to 3", plist.c_str());
        return;
    }
    if (addSpriteFramesWithDictionary(dictionary, texture, plist)) _loadedFileNames.insert(plist);
}

void SpriteFrameCache::addSpriteFramesWithFileContent(const std::string& plistContent, Texture2D* texture)
{
    if (!texture || plistContent.empty()) {
        log("SpriteFrameCache: the property list content is refused: %s", texture ? "it is empty" : "it was given no texture");
        return;
    }
    const ValueMap dictionary =
        FileUtils::getInstance()->getValueMapFromData(plistContent.data(), static_cast<int>(plistContent.size()));
    // Content the reader refuses has had its line.
    if (dictionary.empty()) return;
    addSpriteFramesWithDictionary(dictionary, texture, "the property list content");
}

bool SpriteFrameCache::isSpriteFramesWithFileLoaded(const std::string& plist) const
{
    return _loadedFileNames.count(plist) != 0;
}

void SpriteFrameCache::addSpriteFrame(SpriteFrame* frame, const std::string& frameName)
{
    _spriteFrames.insert(frameName, frame);
}

SpriteFrame* SpriteFrameCache::getSpriteFrameByName(const std::string& name)
{
    if (SpriteFrame* frame = _spriteFrames.at(name)) return frame;
    auto alias = _spriteFramesAliases.find(name);
    if (alias == _spriteFramesAliases.end()) return nullptr;
    const std::string target = alias->second.asString();
    return target.empty() ? nullptr : _spriteFrames.at(target);
}

void SpriteFrameCache::removeSpriteFrames()
{
    _spriteFrames.clear();
    _spriteFramesAliases.clear();
    _loadedFileNames.clear();
}

void SpriteFrameCache::removeUnusedSpriteFrames()
{
    std::vector<std::string> unused;
    for (const auto& named : _spriteFrames) {
        SpriteFrame* frame = named.second;
        if (frame->getReferenceCount() != 1) continue;
        unused.push_back(named.first);
        if (Texture2D* texture = frame->getTexture()) texture->removeSpriteFrameCapInset(frame);
    }
    _spriteFrames.erase(unused);
    if (!unused.empty()) _loadedFileNames.clear();
}

void SpriteFrameCache::removeSpriteFrameByName(const std::string& name)
{
    if (name.empty()) return;
    auto alias = _spriteFramesAliases.find(name);
    const std::string target = alias == _spriteFramesAliases.end() ? std::string() : alias->second.asString();
    if (!target.empty()) {
        _spriteFrames.erase(target);
        _spriteFramesAliases.erase(target);
    } else {
        _spriteFrames.erase(name);
    }
    _loadedFileNames.clear();
}

void SpriteFrameCache::removeSpriteFramesFromDictionary(const ValueMap& dictionary)
{
    const ValueMap* frames = sprite_frame_cache_detail::mapEntry(dictionary, "frames");
    if (!frames) return;
    std::vector<std::string> names;
    for (const auto& named : *frames) {
        if (_spriteFrames.contains(named.first)) names.push_back(named.first);
    }
    _spriteFrames.erase(names);
}

void SpriteFrameCache::removeSpriteFramesFromFile(const std::string& plist)
{
    FileUtils* files = FileUtils::getInstance();
    const std::string fullPath = files->fullPathForFilename(plist);
    const ValueMap dictionary = fullPath.empty() ? ValueMap() : files->getValueMapFromFile(fullPath);
    if (dictionary.empty()) return;
    removeSpriteFramesFromDictionary(dictionary);
    _loadedFileNames.erase(plist);
}

void SpriteFrameCache::removeSpriteFramesFromFileContent(const std::string& plistContent)
{
    const ValueMap dictionary =
        FileUtils::getInstance()->getValueMapFromData(plistContent.data(), static_cast<int>(plistContent.size()));
    if (dictionary.empty()) return;
    removeSpriteFramesFromDictionary(dictionary);
}

void SpriteFrameCache::removeSpriteFramesFromTexture(Texture2D* texture)
{
    if (!texture) return;
    std::vector<std::string> names;
    for (const auto& named : _spriteFrames) {
        if (named.second->getTexture() == texture) names.push_back(named.first);
    }
    _spriteFrames.erase(names);
}

} // namespace vexel
