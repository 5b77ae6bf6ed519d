#include <gtest/gtest.h>

#include <memory>

#include "tests/audio/AudioTestSupport.h"
#include "vexel/audio/VXAudioCache.h"
#include "vexel/audio/VXAudioEngine.h"

using namespace vexel_test;

namespace {

// Reads the cache's sizes after its decoding task ran on this thread.
struct DecodedCache : vexel::experimental::AudioCache {
    explicit DecodedCache(const std::string& path)
    {
        _fileFullPath = path;
    }
    int32_t dataSize() const { return _dataSize; }
    uint32_t queueBufferFrames() const { return _queueBufferFrames; }
    uint32_t queueBufferBytes() const { return _queueBufferBytes; }
    uint32_t firstQueueBufferSize() const { return _queueBufferSizes[0]; }
    int64_t bytesRead() const { return _bytesRead; }
};

TEST(AudioCache, StreamsOnlyFilesWhosePCMExceedsOneMebibyte)
{
    waveOutputPath();
    vexel::Director::getInstance();
    ASSERT_TRUE(vexel::experimental::AudioEngine::lazyInit()); // an OpenAL context for the buffers
    struct Case {
        const char* name;
        ToneSpec tone;
        int32_t dataSize;
        bool streamed;
        uint32_t queueFrames;
    };
    const Case cases[] = {
        {"s59.wav", {440, 5.9, 44100, 2}, 1040760, false, 0},
        {"s60.wav", {440, 6.0, 44100, 2}, 1058400, true, 4410},
        {"m22.wav", {440, 24.0, 22050, 1}, 1058400, true, 2205},
        {"exact.wav", {440, 524288.0 / 44100, 44100, 1}, 0x100000, false, 0},
        {"tiny.wav", {440, 0.1, 44100, 2}, 17640, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto cache = std::make_shared<DecodedCache>(writeTone(c.name, c.tone));
        cache->readDataTask();
        EXPECT_TRUE(cache->isReady());
        EXPECT_EQ(cache->dataSize(), c.dataSize);
        EXPECT_EQ(cache->isStreamed(), c.streamed);
        EXPECT_EQ(cache->queueBufferFrames(), c.queueFrames);
        if (c.streamed) {
            EXPECT_EQ(cache->queueBufferBytes(), c.queueFrames * 2 * c.tone.channels);
            EXPECT_EQ(cache->firstQueueBufferSize(), cache->queueBufferBytes());
        } else {
            EXPECT_EQ(cache->bytesRead(), c.dataSize);
        }
    }
    vexel::experimental::AudioEngine::end();
}

} // namespace
