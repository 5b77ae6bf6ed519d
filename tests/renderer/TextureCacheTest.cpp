#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "RendererTestSupport.h"
#include "hostkit/uikit/ImageEncoding.h"
#include "vexel/core/VXScheduler.h"
#include "vexel/platform/VXFileUtils.h"
#include "vexel/platform/VXImage.h"
#include "vexel/renderer/VXTextureCache.h"
#include "tests/support/ScratchFolder.h"

using namespace vexel;

namespace {

class TextureCacheTest : public vexel_test::RendererGLTest {
protected:
    void SetUp() override
    {
        vexel_test::RendererGLTest::SetUp();
        if (HasFatalFailure()) return;
        _dir = vexel_test::ownFolder("texture-cache");
        // The director's scheduler delivers the asynchronous loads; the test steps it.
        scheduler = director->getScheduler();
        cache = new TextureCache;
    }

    void TearDown() override
    {
        if (cache) {
            cache->waitForQuit();
            cache->release();
        }
        vexel_test::RendererGLTest::TearDown();
    }

    // Writes a width x height PNG of one colour and answers its path.
    std::string writePNG(const std::string& name, int width, int height, Color4B color)
    {
        std::vector<uint8_t> pixels;
        for (int i = 0; i < width * height; ++i) pixels.insert(pixels.end(), {color.r, color.g, color.b, color.a});
        std::vector<uint8_t> png = hostkit::encodePNG(pixels.data(), width, height, 4);
        const std::string path = _dir + "/" + name;
        std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(png.data()), std::streamsize(png.size()));
        return path;
    }

    // Runs frames until every asynchronous request has been delivered (the loader works meanwhile).
    void deliverAll()
    {
        for (int frame = 0; frame < 60000 && cache->getPendingAsyncCount() > 0; ++frame) {
            scheduler->update(1.0f / 60);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        ASSERT_EQ(cache->getPendingAsyncCount(), 0);
    }

    Scheduler* scheduler = nullptr;
    TextureCache* cache = nullptr;
    std::string _dir;
};

TEST_F(TextureCacheTest, LoadsOncePerFullPathAndRemoves)
{
    const std::string path = writePNG("red.png", 4, 2, Color4B::RED);
    Texture2D* texture = cache->addImage(path);
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->getPixelsWide(), 4);
    EXPECT_EQ(cache->addImage(path), texture);
    EXPECT_EQ(cache->getTextureForKey(path), texture);
    EXPECT_EQ(cache->getTextureFilePath(texture), FileUtils::getInstance()->fullPathForFilename(path));
    EXPECT_EQ(cache->getDescription(), "<TextureCache | Number of textures = 1>");
    EXPECT_EQ(texture->getReferenceCount(), 1u) << "the cache holds the only reference";

    EXPECT_EQ(cache->addImage(_dir + "/missing.png"), nullptr);
    EXPECT_EQ(cache->addImage(""), nullptr);

    cache->removeTextureForKey(path);
    EXPECT_EQ(cache->getTextureForKey(path), nullptr);
    EXPECT_EQ(cache->getTextureCount(), 0u);
}

TEST_F(TextureCacheTest, FindsATextureByARelativeNameThroughTheSearchPaths)
{
    writePNG("found.png", 2, 2, Color4B::GREEN);
    FileUtils* files = FileUtils::getInstance();
    const std::vector<std::string> saved = files->getSearchPaths();
    files->addSearchPath(_dir);
    Texture2D* texture = cache->addImage("found.png");
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(cache->getTextureForKey("found.png"), texture);
    EXPECT_EQ(cache->getTextureForKey(_dir + "/found.png"), texture);
    files->setSearchPaths(saved);
}

TEST_F(TextureCacheTest, PurgesOnlyTexturesNobodyElseHolds)
{
    Texture2D* kept = cache->addImage(writePNG("kept.png", 2, 2, Color4B::RED));
    Texture2D* dropped = cache->addImage(writePNG("dropped.png", 2, 2, Color4B::BLUE));
    ASSERT_TRUE(kept && dropped);
    kept->retain(); // a sprite holds it
    cache->removeUnusedTextures();
    EXPECT_EQ(cache->getTextureCount(), 1u);
    EXPECT_EQ(cache->getTextureFilePath(kept), _dir + "/kept.png");
    cache->removeTexture(kept);
    EXPECT_EQ(cache->getTextureCount(), 0u);
    EXPECT_EQ(kept->getReferenceCount(), 1u);
    kept->release();
    cache->removeTexture(nullptr);
}

TEST_F(TextureCacheTest, ATextureThatCannotBeCreatedIsNeitherCachedNorHandedOut)
{
    GLint limit = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &limit);
    const std::string path = writePNG("wide.png", limit + 1, 1, Color4B::RED);
    EXPECT_EQ(cache->addImage(path), nullptr);

    auto* image = new Image;
    ASSERT_TRUE(image->initWithImageFile(path));
    EXPECT_EQ(cache->addImage(image, "key"), nullptr);
    image->release();

    std::vector<Texture2D*> delivered = {reinterpret_cast<Texture2D*>(1)};
    cache->addImageAsync(path, [&](Texture2D* texture) { delivered[0] = texture; });
    deliverAll();
    EXPECT_EQ(delivered[0], nullptr);
    EXPECT_EQ(cache->getTextureCount(), 0u);

    EXPECT_NE(cache->addImage(writePNG("narrow.png", limit, 1, Color4B::RED)), nullptr);
}

TEST_F(TextureCacheTest, KeepsAnImageUnderItsExactKey)
{
    auto* image = new Image;
    ASSERT_TRUE(image->initWithImageFile(writePNG("keyed.png", 2, 2, Color4B::RED)));
    Texture2D* texture = cache->addImage(image, "my key");
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(cache->addImage(image, "my key"), texture);
    image->release();
    PoolManager::getInstance()->getCurrentPool()->clear();
    EXPECT_EQ(texture->getReferenceCount(), 1u);
    EXPECT_EQ(cache->getTextureForKey("my key"), texture);
}

TEST_F(TextureCacheTest, DeliversAsynchronousLoadsInRequestOrderOnTheMainThread)
{
    std::vector<std::string> paths;
    for (int i = 0; i < 6; ++i) paths.push_back(writePNG("async" + std::to_string(i) + ".png", 8 + i, 4, Color4B::RED));
    const std::string missing = _dir + "/missing.png";
    const std::thread::id mainThread = std::this_thread::get_id();

    std::vector<std::string> order;
    std::vector<Texture2D*> textures;
    bool missingAnswered = false;
    cache->addImageAsync(missing, [&](Texture2D* texture) { missingAnswered = texture == nullptr; });
    EXPECT_TRUE(missingAnswered) << "a missing file is answered at once";
    for (const std::string& path : paths) {
        cache->addImageAsync(path, [&, path](Texture2D* texture) {
            EXPECT_EQ(std::this_thread::get_id(), mainThread);
            order.push_back(path);
            textures.push_back(texture);
        });
    }
    deliverAll();
    EXPECT_EQ(order, paths);
    for (size_t i = 0; i < textures.size(); ++i) {
        ASSERT_NE(textures[i], nullptr);
        EXPECT_EQ(textures[i]->getPixelsWide(), 8 + int(i));
        EXPECT_EQ(cache->getTextureForKey(paths[i]), textures[i]);
    }
    PoolManager::getInstance()->getCurrentPool()->clear();
    EXPECT_EQ(textures[0]->getReferenceCount(), 1u);

    // Already cached: answered before addImageAsync returns.
    Texture2D* again = nullptr;
    cache->addImageAsync(paths[0], [&](Texture2D* texture) { again = texture; });
    EXPECT_EQ(again, textures[0]);
    EXPECT_EQ(cache->getPendingAsyncCount(), 0);
}

TEST_F(TextureCacheTest, TwoRequestsForOneFileShareTheTexture)
{
    const std::string path = writePNG("twice.png", 4, 4, Color4B::BLUE);
    Texture2D* first = nullptr;
    Texture2D* second = nullptr;
    cache->addImageAsync(path, [&](Texture2D* texture) { first = texture; });
    cache->addImageAsync(path, [&](Texture2D* texture) { second = texture; });
    deliverAll();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first, second);
    EXPECT_EQ(cache->getTextureCount(), 1u);
}

TEST_F(TextureCacheTest, UnboundRequestsStillLoadButCallNobody)
{
    const std::string path = writePNG("unbound.png", 4, 4, Color4B::BLUE);
    const std::string other = writePNG("other.png", 4, 4, Color4B::BLUE);
    int calls = 0;
    cache->addImageAsync(path, [&](Texture2D*) { ++calls; });
    cache->addImageAsync(other, [&](Texture2D*) { ++calls; });
    cache->unbindImageAsync(path);
    deliverAll();
    EXPECT_EQ(calls, 1);
    EXPECT_NE(cache->getTextureForKey(path), nullptr);

    cache->removeAllTextures();
    cache->addImageAsync(path, [&](Texture2D*) { ++calls; });
    cache->unbindAllImageAsync();
    deliverAll();
    EXPECT_EQ(calls, 1);
}

TEST_F(TextureCacheTest, WaitForQuitWithoutALoaderReturnsAndTheLoaderRestarts)
{
    cache->waitForQuit();
    const std::string path = writePNG("restart.png", 2, 2, Color4B::RED);
    Texture2D* loaded = nullptr;
    cache->addImageAsync(path, [&](Texture2D* texture) { loaded = texture; });
    deliverAll();
    cache->waitForQuit();
    cache->removeAllTextures();
    cache->addImageAsync(path, [&](Texture2D* texture) { loaded = texture; });
    loaded = nullptr;
    deliverAll();
    EXPECT_NE(loaded, nullptr);
}

TEST_F(TextureCacheTest, RecordsNinePatchInsetsAndReloads)
{
    // 10 x 10, top row opaque at columns 3-6, left column opaque at rows 2-7.
    std::vector<uint8_t> pixels(10 * 10 * 4, 0);
    for (int x = 3; x <= 6; ++x) pixels[x * 4 + 3] = 255;
    for (int y = 2; y <= 7; ++y) pixels[y * 10 * 4 + 3] = 255;
    std::vector<uint8_t> png = hostkit::encodePNG(pixels.data(), 10, 10, 4);
    const std::string path = _dir + "/button.9.png";
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(png.data()), std::streamsize(png.size()));

    Texture2D* texture = cache->addImage(path);
    ASSERT_NE(texture, nullptr);
    ASSERT_TRUE(texture->hasNinePatchInfo());
    Rect insets = texture->getSpriteFrameCapInset(nullptr);
    EXPECT_EQ(insets.origin.x, 3);
    EXPECT_EQ(insets.origin.y, 2);
    EXPECT_EQ(insets.size.width, 4);
    EXPECT_EQ(insets.size.height, 6);

    EXPECT_TRUE(cache->reloadTexture(path));
    EXPECT_EQ(cache->getTextureForKey(path), texture);
    EXPECT_FALSE(cache->reloadTexture(""));
    EXPECT_TRUE(cache->reloadTexture(writePNG("fresh.png", 2, 2, Color4B::RED)));
    EXPECT_EQ(cache->getTextureCount(), 2u);
}

TEST_F(TextureCacheTest, ReportsEveryTextureAndTheTotal)
{
    EXPECT_EQ(cache->getCachedTextureInfo(), "TextureCache dumpDebugInfo: 0 textures, for 0 KB (0.00 MB)\n");
    Texture2D* texture = cache->addImage(writePNG("report.png", 64, 32, Color4B::RED));
    ASSERT_NE(texture, nullptr);
    char expected[512];
    std::snprintf(expected, sizeof(expected),
                  "\"%s\" rc=1 id=%u 64 x 32 @ 32 bpp => 8 KB\nTextureCache dumpDebugInfo: 1 textures, for 8 KB (0.01 MB)\n",
                  (_dir + "/report.png").c_str(), texture->getName());
    EXPECT_EQ(cache->getCachedTextureInfo(), expected);
}

} // namespace
