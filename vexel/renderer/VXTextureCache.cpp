#include "vexel/renderer/VXTextureCache.h"

#include <cstdio>
#include <new>

#include "vexel/core/VXLog.h"
#include "vexel/core/VXScheduler.h"
#include "vexel/platform/VXFileUtils.h"
#include "vexel/platform/VXImage.h"
#include "vexel/core/VXDirector.h"
#include "vexel/renderer/VXNinePatchImageParser.h"
#include "vexel/renderer/VXTexture2D.h"

namespace vexel {

namespace {
constexpr size_t kTextureInfoLineBytes = 4096;
} // namespace

TextureCache::TextureCache() = default;

TextureCache::~TextureCache()
{
    waitForQuit();
    for (auto& entry : _textures) entry.second->release();
    _textures.clear();
    for (AsyncStruct* request : _asyncStructQueue) {
        VX_SAFE_RELEASE(request->image);
        delete request;
    }
    Director* director = Director::getInstanceIfCreated();
    if (Scheduler* scheduler = director ? director->getScheduler() : nullptr) {
        if (_asyncRefCount > 0) {
            scheduler->unschedule(static_cast<ScheduleSelector>(&TextureCache::addImageAsyncCallBack), this);
        }
    }
}

std::string TextureCache::getDescription() const
{
    char text[64];
    std::snprintf(text, sizeof(text), "<TextureCache | Number of textures = %d>", static_cast<int>(_textures.size()));
    return text;
}

void TextureCache::recordNinePatchInsets(Texture2D* texture, Image* image, const std::string& path)
{
    if (!NinePatchImageParser::isNinePatchImage(path)) return;
    NinePatchImageParser parser(image, Rect(0, 0, static_cast<float>(image->getWidth()),
                                            static_cast<float>(image->getHeight())), false);
    texture->addSpriteFrameCapInset(nullptr, parser.parseCapInset());
}

// A new texture from the image, or null when it cannot be created (too large, an unsupported
// format, a failed upload): a texture without GL storage is never cached or handed out.
Texture2D* TextureCache::createTextureFromImage(Image* image, const std::string& key)
{
    Texture2D* texture = new (std::nothrow) Texture2D;
    if (!texture) return nullptr;
    if (!texture->initWithImage(image)) {
        log("TextureCache: could not create a texture for \"%s\"", key.c_str());
        texture->release();
        return nullptr;
    }
    return texture;
}

Texture2D* TextureCache::addImage(const std::string& path)
{
    const std::string full = FileUtils::getInstance()->fullPathForFilename(path);
    if (full.empty()) return nullptr;
    auto it = _textures.find(full);
    if (it != _textures.end()) return it->second;

    Image* image = new (std::nothrow) Image;
    if (!image) return nullptr;
    if (!image->initWithImageFile(full)) {
        image->release();
        return nullptr;
    }
    Texture2D* texture = createTextureFromImage(image, full);
    if (texture) {
        _textures.emplace(full, texture); // the cache holds the creation reference
        recordNinePatchInsets(texture, image, path);
    }
    image->release();
    return texture;
}

Texture2D* TextureCache::addImage(Image* image, const std::string& key)
{
    if (!image || key.empty()) return nullptr;
    auto it = _textures.find(key);
    if (it != _textures.end()) return it->second;
    Texture2D* texture = createTextureFromImage(image, key);
    if (!texture) return nullptr;
    _textures.emplace(key, texture);
    // Retained for the cache on top of the creation reference, which the autorelease gives up.
    texture->retain();
    texture->autorelease();
    return texture;
}

void TextureCache::addImageAsync(const std::string& path, const TextureCallback& callback)
{
    FileUtils* files = FileUtils::getInstance();
    const std::string full = files->fullPathForFilename(path);
    auto it = _textures.find(full);
    if (!full.empty() && it != _textures.end()) {
        if (callback) callback(it->second);
        return;
    }
    if (full.empty() || !files->isFileExist(full)) {
        if (callback) callback(nullptr);
        return;
    }
    Director* director = Director::getInstanceIfCreated();
    Scheduler* scheduler = director ? director->getScheduler() : nullptr;
    if (!scheduler) {
        log("TextureCache: no scheduler to deliver \"%s\" with", full.c_str());
        if (callback) callback(nullptr);
        return;
    }

    if (!_loadingThread) {
        {
            std::lock_guard<std::mutex> lock(_requestMutex);
            _needQuit = false;
        }
        _loadingThread = new (std::nothrow) std::thread(&TextureCache::loadImage, this);
        if (!_loadingThread) {
            if (callback) callback(nullptr);
            return;
        }
    }

    if (_asyncRefCount == 0) {
        scheduler->schedule(static_cast<ScheduleSelector>(&TextureCache::addImageAsyncCallBack), this, 0.0f, false);
    }
    ++_asyncRefCount;

    AsyncStruct* request = new AsyncStruct;
    request->filename = full;
    request->callback = callback;
    request->image = new Image;
    _asyncStructQueue.push_back(request);
    {
        std::lock_guard<std::mutex> lock(_requestMutex);
        _requestQueue.push_back(request);
    }
    _sleepCondition.notify_one();
}

void TextureCache::loadImage()
{
    for (;;) {
        AsyncStruct* request = nullptr;
        {
            std::unique_lock<std::mutex> lock(_requestMutex);
            _sleepCondition.wait(lock, [this] { return _needQuit || !_requestQueue.empty(); });
            if (_needQuit) break;
            request = _requestQueue.front();
            _requestQueue.pop_front();
        }
        // The image was made on the main thread and stays its; decoding touches only its pixels.
        request->loadSuccess = request->image->initWithImageFileThreadSafe(request->filename);
        {
            std::lock_guard<std::mutex> lock(_responseMutex);
            _responseQueue.push_back(request);
        }
    }
}

void TextureCache::addImageAsyncCallBack(float)
{
    for (;;) {
        AsyncStruct* request = nullptr;
        {
            std::lock_guard<std::mutex> lock(_responseMutex);
            if (_responseQueue.empty()) break;
            request = _responseQueue.front();
            _responseQueue.pop_front();
        }
        // Requests complete in request order, so the heads of both queues are the same request.
        _asyncStructQueue.pop_front();

        Texture2D* texture = nullptr;
        auto it = _textures.find(request->filename);
        if (it != _textures.end()) {
            texture = it->second;
        } else if (request->loadSuccess) {
            texture = createTextureFromImage(request->image, request->filename);
            if (texture) {
                recordNinePatchInsets(texture, request->image, request->filename);
                _textures.emplace(request->filename, texture);
                texture->retain();
                texture->autorelease();
            }
        }
        if (request->callback) request->callback(texture);

        VX_SAFE_RELEASE(request->image);
        delete request;
        --_asyncRefCount;
    }
    if (_asyncRefCount == 0) {
        Director* director = Director::getInstanceIfCreated();
        if (Scheduler* scheduler = director ? director->getScheduler() : nullptr) {
            scheduler->unschedule(static_cast<ScheduleSelector>(&TextureCache::addImageAsyncCallBack), this);
        }
    }
}

void TextureCache::unbindImageAsync(const std::string& path)
{
    if (_asyncStructQueue.empty()) return;
    const std::string full = FileUtils::getInstance()->fullPathForFilename(path);
    for (AsyncStruct* request : _asyncStructQueue) {
        if (request->filename == full) request->callback = nullptr;
    }
}

void TextureCache::unbindAllImageAsync()
{
    for (AsyncStruct* request : _asyncStructQueue) request->callback = nullptr;
}

bool TextureCache::reloadTexture(const std::string& path)
{
    const std::string full = FileUtils::getInstance()->fullPathForFilename(path);
    if (full.empty()) return false;
    auto it = _textures.find(full);
    if (it == _textures.end()) return addImage(path) != nullptr;

    Image* image = new (std::nothrow) Image;
    if (!image) return false;
    bool ok = image->initWithImageFile(full) && it->second->initWithImage(image);
    image->release();
    return ok;
}

Texture2D* TextureCache::getTextureForKey(const std::string& key) const
{
    auto it = _textures.find(key);
    if (it != _textures.end()) return it->second;
    it = _textures.find(FileUtils::getInstance()->fullPathForFilename(key));
    return it != _textures.end() ? it->second : nullptr;
}

std::string TextureCache::getTextureFilePath(Texture2D* texture) const
{
    for (const auto& entry : _textures) {
        if (entry.second == texture) return entry.first;
    }
    return std::string();
}

void TextureCache::removeTexture(Texture2D* texture)
{
    if (!texture) return;
    for (auto it = _textures.begin(); it != _textures.end(); ++it) {
        if (it->second == texture) {
            it->second->release();
            _textures.erase(it);
            return;
        }
    }
}

void TextureCache::removeTextureForKey(const std::string& key)
{
    auto it = _textures.find(key);
    if (it == _textures.end()) it = _textures.find(FileUtils::getInstance()->fullPathForFilename(key));
    if (it == _textures.end()) return;
    it->second->release();
    _textures.erase(it);
}

void TextureCache::removeAllTextures()
{
    for (auto& entry : _textures) entry.second->release();
    _textures.clear();
}

void TextureCache::removeUnusedTextures()
{
    for (auto it = _textures.begin(); it != _textures.end();) {
        if (it->second->getReferenceCount() == 1) {
            it->second->release();
            it = _textures.erase(it);
        } else {
            ++it;
        }
    }
}

void TextureCache::waitForQuit()
{
    {
        std::lock_guard<std::mutex> lock(_requestMutex);
        _needQuit = true;
    }
    _sleepCondition.notify_one();
    if (!_loadingThread) return;
    if (_loadingThread->joinable()) _loadingThread->join();
    delete _loadingThread;
    _loadingThread = nullptr;
}

std::string TextureCache::getCachedTextureInfo() const
{
    std::string report;
    char line[kTextureInfoLineBytes];
    uint32_t totalBytes = 0;
    for (const auto& entry : _textures) {
        const Texture2D* texture = entry.second;
        const uint32_t bpp = texture->getBitsPerPixelForFormat();
        const uint32_t bytes = bpp * static_cast<uint32_t>(texture->getPixelsWide()) *
                               static_cast<uint32_t>(texture->getPixelsHigh()) / 8;
        totalBytes += bytes;
        std::snprintf(line, sizeof(line), "\"%s\" rc=%lu id=%lu %lu x %lu @ %ld bpp => %lu KB\n", entry.first.c_str(),
                      static_cast<unsigned long>(texture->getReferenceCount()), static_cast<unsigned long>(texture->getName()),
                      static_cast<unsigned long>(texture->getPixelsWide()), static_cast<unsigned long>(texture->getPixelsHigh()),
                      static_cast<long>(bpp), static_cast<unsigned long>(bytes / 1024));
        report += line;
    }
    std::snprintf(line, sizeof(line), "TextureCache dumpDebugInfo: %ld textures, for %lu KB (%.2f MB)\n",
                  static_cast<long>(_textures.size()), static_cast<unsigned long>(totalBytes / 1024),
                  totalBytes / (1024.0 * 1024.0));
    report += line;
    return report;
}

} // namespace vexel
