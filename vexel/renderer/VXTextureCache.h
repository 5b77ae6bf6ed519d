#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <unordered_map>

#include "vexel/core/VXRef.h"

namespace vexel {

class Image;
class Texture2D;

// Maps image files (by full path) to textures, so each file is decoded and uploaded once. Loads
// synchronously, or asynchronously: a loader thread decodes files while the main thread draws, and a
// per-frame callback on the director's scheduler (Director::getScheduler) turns the decoded
// images into textures on the main thread, in request order. A texture that cannot be created is
// never cached: its caller gets null.
class TextureCache : public Ref {
public:
    using TextureCallback = std::function<void(Texture2D*)>;

    TextureCache();
    ~TextureCache() override;

    virtual std::string getDescription() const;

    Texture2D* addImage(const std::string& path);
    // The texture under exactly `key`, created from the image when absent.
    Texture2D* addImage(Image* image, const std::string& key);
    virtual void addImageAsync(const std::string& path, const TextureCallback& callback);
    virtual void unbindImageAsync(const std::string& path);
    virtual void unbindAllImageAsync();

    bool reloadTexture(const std::string& path);

    Texture2D* getTextureForKey(const std::string& key) const;
    std::string getTextureFilePath(Texture2D* texture) const;

    void removeTexture(Texture2D* texture);
    void removeTextureForKey(const std::string& key);
    void removeAllTextures();
    void removeUnusedTextures();

    // Stops and joins the loader thread; requests still queued stay undelivered.
    void waitForQuit();

    std::string getCachedTextureInfo() const;

    size_t getTextureCount() const { return _textures.size(); }
    // Requests issued and not yet delivered.
    int getPendingAsyncCount() const { return _asyncRefCount; }

private:
    struct AsyncStruct {
        std::string filename; // full path
        TextureCallback callback;
        Image* image = nullptr; // decoded by the loader; created and released on the main thread
        bool loadSuccess = false;
    };

    void loadImage();
    void addImageAsyncCallBack(float dt);
    Texture2D* createTextureFromImage(Image* image, const std::string& fullPath);
    void recordNinePatchInsets(Texture2D* texture, Image* image, const std::string& path);

    std::thread* _loadingThread = nullptr;
    std::deque<AsyncStruct*> _asyncStructQueue; // main thread only
    std::deque<AsyncStruct*> _requestQueue; // under _requestMutex
    std::deque<AsyncStruct*> _responseQueue; // under _responseMutex
    std::mutex _requestMutex;
    std::mutex _responseMutex;
    std::condition_variable _sleepCondition;
    bool _needQuit = false; // under _requestMutex
    int _asyncRefCount = 0;
    std::unordered_map<std::string, Texture2D*> _textures;
};

} // namespace vexel
