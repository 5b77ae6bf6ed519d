#include <gtest/gtest.h>

#include <cstdlib>

#include "tests/audio/AudioTestSupport.h"
#include "vexel/audio/ios/VXSoundFileReaders.h"

using namespace VexelAudio::ios;
using namespace vexel_test;

namespace {

struct Read {
    void* data = nullptr;
    uint32_t size = 0;
    ALenum format = 0;
    int rate = 0;
    ~Read() { std::free(data); }
};

using Reader = void* (*)(const std::string&, uint32_t*, ALenum*, int*);

void readWith(Reader reader, const std::string& path, Read& out)
{
    out.data = reader(path, &out.size, &out.format, &out.rate);
}

TEST(SoundFileReaders, ChooseTheReaderByExtensionAndGiveTheBufferFormat)
{
    struct Case {
        const char* name;
        ToneSpec tone;
        uint32_t size;
        ALenum format;
    };
    const Case cases[] = {
        // Stored 8-bit samples are handed over as they are, by the plain reader.
        {"TONE.WAV", {440, 0.5, 22050, 1, SF_FORMAT_WAV | SF_FORMAT_PCM_U8}, 11025, AL_FORMAT_MONO8},
        {"stereo8.wav", {440, 0.5, 8000, 2, SF_FORMAT_WAV | SF_FORMAT_PCM_U8}, 8000, AL_FORMAT_STEREO8},
        {"noextension", {440, 0.5, 44100, 2, SF_FORMAT_WAV | SF_FORMAT_PCM_16}, 88200, AL_FORMAT_STEREO16},
        // Everything else is decoded to 16 bits.
        {"tone.caf", {440, 0.5, 44100, 1, SF_FORMAT_CAF | SF_FORMAT_PCM_24}, 44100, AL_FORMAT_MONO16},
        {"tone.aiff", {440, 0.5, 32000, 2, SF_FORMAT_AIFF | SF_FORMAT_PCM_16}, 64000, AL_FORMAT_STEREO16},
        {"tone.ogg", {440, 0.5, 44100, 1, SF_FORMAT_OGG | SF_FORMAT_VORBIS}, 44100, AL_FORMAT_MONO16},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Read r;
        readWith(VAGetOpenALAudioData, writeTone(c.name, c.tone), r);
        ASSERT_NE(r.data, nullptr);
        EXPECT_EQ(r.size, c.size);
        EXPECT_EQ(r.format, c.format);
        EXPECT_EQ(r.rate, c.tone.rate);
    }
    // An MP3 goes to the decoder.
    Read mp3;
    readWith(VAGetOpenALAudioData, soxConvert(writeTone("for-mp3.wav", {440, 0.5, 44100, 2}), "tone.mp3"), mp3);
    ASSERT_NE(mp3.data, nullptr);
    EXPECT_EQ(mp3.format, AL_FORMAT_STEREO16);
    EXPECT_NEAR(mp3.size / 4.0 / 44100, 0.5, 0.06);
}

TEST(SoundFileReaders, ThePlainReaderRefusesWhatItCannotHandOverAsStored)
{
    struct Case {
        const char* name;
        ToneSpec tone;
        bool decoderAccepts;
    };
    const Case cases[] = {
        {"deep.wav", {440, 0.2, 44100, 1, SF_FORMAT_WAV | SF_FORMAT_PCM_24}, true},
        {"float.wav", {440, 0.2, 44100, 1, SF_FORMAT_WAV | SF_FORMAT_FLOAT}, true},
        {"big-endian.aiff", {440, 0.2, 44100, 1, SF_FORMAT_AIFF | SF_FORMAT_PCM_16}, true},
        {"vorbis-named.wav", {440, 0.2, 44100, 1, SF_FORMAT_OGG | SF_FORMAT_VORBIS}, true},
        {"three.wav", {440, 0.2, 44100, 3, SF_FORMAT_WAV | SF_FORMAT_PCM_16}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string path = writeTone(c.name, c.tone);
        Read plain;
        readWith(VALoadLinearPcmFile, path, plain);
        EXPECT_EQ(plain.data, nullptr);
        Read decoded;
        readWith(VADecodeAudioFile, path, decoded);
        EXPECT_EQ(decoded.data != nullptr, c.decoderAccepts);
    }
    std::string wav = readBytes(writeTone("whole.wav", {440, 0.5}));
    const std::pair<const char*, std::string> broken[] = {
        {"empty.wav", ""},
        {"empty.ogg", ""},
        {"words.wav", "RIFF but not really a wave file"},
        {"words.mp3", "no frames in here at all"},
        {"header-only.wav", wav.substr(0, 44)},
    };
    for (const auto& b : broken) {
        SCOPED_TRACE(b.first);
        Read r;
        readWith(VAGetOpenALAudioData, writeBytes(b.first, b.second), r);
        EXPECT_EQ(r.data, nullptr);
    }
    // A file cut short gives what it holds.
    Read cut;
    readWith(VAGetOpenALAudioData, writeBytes("cut.wav", wav.substr(0, 44 + 1000)), cut);
    ASSERT_NE(cut.data, nullptr);
    EXPECT_EQ(cut.size, 1000u);
}

} // namespace
