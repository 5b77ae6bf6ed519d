#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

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

namespace {

// The 16-bit samples the decoder gives for `path`.
std::vector<int16_t> decodedSamples(const std::string& path)
{
    Read r;
    readWith(VADecodeAudioFile, path, r);
    if (!r.data) return {};
    const auto* samples = static_cast<const int16_t*>(r.data);
    return std::vector<int16_t>(samples, samples + r.size / 2);
}

TEST(SoundFileReaders, FloatFilesDecodeToTheSamplesOfTheSameSoundInSixteenBits)
{
    // One sine from sox, stored as 16-bit integers (no dither) and as 32- and 64-bit floats.
    const std::string master = audioScratch() + "/sine-f32.wav";
    runProgram({"sox", "-n", "-r", "44100", "-c", "2", "-e", "floating-point", "-b", "32", master, "synth", "0.2",
                "sine", "440", "vol", "0.9"});
    const std::string reference = audioScratch() + "/sine-s16.wav";
    runProgram({"sox", master, "-D", "-b", "16", "-e", "signed-integer", reference});
    const std::vector<int16_t> expected = decodedSamples(reference);
    ASSERT_EQ(expected.size(), 2u * 8820);

    std::vector<std::string> floats = {master};
    for (const char* name : {"sine-f64.wav", "sine-f32.aifc", "sine-f64.aifc"}) {
        const std::string path = audioScratch() + "/" + name;
        const bool wide = std::string(name).find("f64") != std::string::npos;
        runProgram({"sox", master, "-e", "floating-point", "-b", wide ? "64" : "32", path});
        floats.push_back(path);
    }
    // sox writes no CAF: libsndfile copies the master's floats into one.
    SF_INFO masterInfo{};
    SNDFILE* in = sf_open(master.c_str(), SFM_READ, &masterInfo);
    ASSERT_NE(in, nullptr);
    std::vector<float> masterSamples(static_cast<size_t>(masterInfo.frames) * 2);
    sf_readf_float(in, masterSamples.data(), masterInfo.frames);
    sf_close(in);
    for (int sub : {SF_FORMAT_FLOAT, SF_FORMAT_DOUBLE}) {
        floats.push_back(writeSamples(sub == SF_FORMAT_FLOAT ? "sine-f32.caf" : "sine-f64.caf", masterInfo.samplerate,
                                      masterInfo.channels, SF_FORMAT_CAF | sub, masterSamples));
    }
    for (const std::string& path : floats) {
        SCOPED_TRACE(path);
        const std::vector<int16_t> got = decodedSamples(path);
        ASSERT_EQ(got.size(), expected.size());
        int worst = 0;
        for (size_t i = 0; i < got.size(); ++i) worst = std::max(worst, std::abs(got[i] - expected[i]));
        EXPECT_LE(worst, 1); // sox and the decoder may round a half the other way
    }

    // Floats beyond full scale clip; a NaN is silence.
    const std::string loud = writeSamples("loud.wav", 44100, 1, SF_FORMAT_WAV | SF_FORMAT_FLOAT,
                                          std::vector<float>{1.5f, -1.5f, 1.0f, -1.0f, 0.5f, -0.25f, std::nanf(""), 0.0f});
    EXPECT_EQ(decodedSamples(loud), (std::vector<int16_t>{32767, -32768, 32767, -32768, 16384, -8192, 0, 0}));
}

} // namespace
