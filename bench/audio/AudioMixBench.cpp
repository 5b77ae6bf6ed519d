// CPU time of the engines keeping many effects playing for 10 s, as a ratio to OpenAL Soft alone
// playing the same effects. OpenAL Soft writes its mix to a wave file in real time, so both runs take
// the same wall time and the ratio is the engines' own overhead plus the mixing they share.

#include <benchmark/benchmark.h>

#include <AL/al.h>
#include <AL/alc.h>
#include <sndfile.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "vexel/audio/VXAudioEngine.h"
#include "vexel/audio/VXSimpleAudioEngine.h"
#include "vexel/core/VXDirector.h"
#include "vexel/core/VXScheduler.h"

namespace {

constexpr double kSeconds = 10.0;
constexpr auto kFrame = std::chrono::milliseconds(16);

const std::string& scratch()
{
    static const std::string dir = [] {
        std::string d = (std::filesystem::temp_directory_path() / ("vexel-audio-bench-" + std::to_string(getpid()))).string();
        std::filesystem::create_directories(d);
        std::string conf = d + "/alsoft.conf";
        std::ofstream(conf) << "[general]\nchannels=stereo\nsample-type=int16\nfrequency=44100\n[wave]\nfile=" << d
                            << "/mix.wav\n";
        setenv("ALSOFT_CONF", conf.c_str(), 1);
        setenv("ALSOFT_DRIVERS", "wave", 1);
        return d;
    }();
    return dir;
}

// One second of a tone, 16-bit mono at 44.1 kHz.
std::vector<short> tone()
{
    std::vector<short> pcm(44100);
    for (size_t i = 0; i < pcm.size(); ++i) pcm[i] = static_cast<short>(8000 * std::sin(2 * M_PI * 440 * i / 44100.0));
    return pcm;
}

const std::string& toneFile()
{
    static const std::string path = [] {
        std::string p = scratch() + "/tone.wav";
        SF_INFO info{};
        info.samplerate = 44100;
        info.channels = 1;
        info.format = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
        SNDFILE* file = sf_open(p.c_str(), SFM_WRITE, &info);
        std::vector<short> pcm = tone();
        sf_writef_short(file, pcm.data(), static_cast<sf_count_t>(pcm.size()));
        sf_close(file);
        return p;
    }();
    return path;
}

double cpuSeconds()
{
    timespec ts{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
    return static_cast<double>(ts.tv_sec) + ts.tv_nsec * 1e-9;
}

// Runs `frame` every 16 ms for kSeconds; answers the CPU seconds the process used meanwhile.
template <typename Frame>
double cpuWhile(Frame frame)
{
    double before = cpuSeconds();
    auto start = std::chrono::steady_clock::now();
    auto last = start;
    while (std::chrono::steady_clock::now() - start < std::chrono::duration<double>(kSeconds)) {
        auto now = std::chrono::steady_clock::now();
        frame(std::chrono::duration<float>(now - last).count());
        last = now;
        std::this_thread::sleep_for(kFrame);
    }
    return cpuSeconds() - before;
}

double plainOpenAL(int effects)
{
    ALCdevice* device = alcOpenDevice(nullptr);
    ALCcontext* context = alcCreateContext(device, nullptr);
    alcMakeContextCurrent(context);
    std::vector<short> pcm = tone();
    ALuint buffer = 0;
    alGenBuffers(1, &buffer);
    alBufferData(buffer, AL_FORMAT_MONO16, pcm.data(), static_cast<ALsizei>(pcm.size() * sizeof(short)), 44100);
    std::vector<ALuint> sources(static_cast<size_t>(effects));
    alGenSources(effects, sources.data());
    for (ALuint s : sources) {
        alSourcei(s, AL_BUFFER, static_cast<ALint>(buffer));
        alSourcei(s, AL_LOOPING, AL_TRUE);
        alSourcePlay(s);
    }
    double cpu = cpuWhile([](float) {});
    alDeleteSources(effects, sources.data());
    alDeleteBuffers(1, &buffer);
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(context);
    alcCloseDevice(device);
    return cpu;
}

void report(benchmark::State& state, double baseline, double engine)
{
    state.SetIterationTime(kSeconds);
    state.counters["cpu_s_openal"] = baseline;
    state.counters["cpu_s_engine"] = engine;
    state.counters["ratio_to_baseline"] = baseline > 0 ? engine / baseline : 0;
}

// The audio engine at its instance limit (24), against OpenAL Soft playing 24 sources.
void BM_AudioEngineEffects(benchmark::State& state)
{
    using vexel::experimental::AudioEngine;
    const int effects = AudioEngine::getMaxAudioInstance();
    const std::string& file = toneFile();
    vexel::Scheduler* scheduler = vexel::Director::getInstance()->getScheduler();
    for (auto _ : state) {
        double baseline = plainOpenAL(effects);
        for (int i = 0; i < effects; ++i) AudioEngine::play2d(file, true);
        double engine = cpuWhile([scheduler](float dt) { scheduler->update(dt); });
        AudioEngine::end();
        report(state, baseline, engine);
    }
}

// The simple audio engine with 32 effects, against OpenAL Soft playing 32 sources.
void BM_SimpleAudioEngineEffects(benchmark::State& state)
{
    const int effects = 32;
    const std::string& file = toneFile();
    vexel::Scheduler* scheduler = vexel::Director::getInstance()->getScheduler();
    for (auto _ : state) {
        double baseline = plainOpenAL(effects);
        VexelAudio::SimpleAudioEngine* audio = VexelAudio::SimpleAudioEngine::getInstance();
        for (int i = 0; i < effects; ++i) audio->playEffect(file.c_str(), true);
        double engine = cpuWhile([scheduler](float dt) { scheduler->update(dt); });
        VexelAudio::SimpleAudioEngine::end();
        report(state, baseline, engine);
    }
}

// Nanoseconds of each call of `call(i)`, over `calls` calls.
template <typename Call>
double nanosecondsPerCall(int calls, Call call)
{
    auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < calls; ++i) call(i);
    return std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - start).count() / calls;
}

// One call of the audio engine that reaches OpenAL (a playing instance's volume), made in the
// engine's own context for the call's length, against the same OpenAL call with a context current
// for the whole process.
void BM_AudioEngineCallInItsOwnContext(benchmark::State& state)
{
    using vexel::experimental::AudioEngine;
    constexpr int kCalls = 200000;
    // Two volumes in turn, so that the front end never skips a call as changing nothing.
    auto volume = [](int i) { return i & 1 ? 0.5f : 0.25f; };
    const std::string& file = toneFile();
    vexel::Scheduler* scheduler = vexel::Director::getInstance()->getScheduler();
    for (auto _ : state) {
        ALCdevice* device = alcOpenDevice(nullptr);
        ALCcontext* context = alcCreateContext(device, nullptr);
        alcMakeContextCurrent(context);
        ALuint source = 0;
        alGenSources(1, &source);
        double baseline = nanosecondsPerCall(kCalls, [&](int i) {
            alSourcef(source, AL_GAIN, volume(i));
            alGetError();
        });
        alDeleteSources(1, &source);
        alcMakeContextCurrent(nullptr);
        alcDestroyContext(context);
        alcCloseDevice(device);

        int id = AudioEngine::play2d(file, true);
        for (int i = 0; i < 200 && AudioEngine::getState(id) != AudioEngine::AudioState::PLAYING; ++i) {
            scheduler->update(0.016f);
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        double engine = nanosecondsPerCall(kCalls, [&](int i) { AudioEngine::setVolume(id, volume(i)); });
        AudioEngine::end();
        state.SetIterationTime(engine * kCalls * 1e-9);
        state.counters["ns_per_call_openal"] = baseline;
        state.counters["ns_per_call_engine"] = engine;
        state.counters["ratio_to_baseline"] = baseline > 0 ? engine / baseline : 0;
    }
}

} // namespace

BENCHMARK(BM_AudioEngineCallInItsOwnContext)->Iterations(1)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_AudioEngineEffects)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);
BENCHMARK(BM_SimpleAudioEngineEffects)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);
