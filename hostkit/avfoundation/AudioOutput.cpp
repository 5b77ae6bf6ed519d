#include "hostkit/avfoundation/AudioOutput.h"

#include <AL/alext.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace hostkit {

namespace {

std::once_flag s_quietOnce;
std::atomic<bool> s_defaultFailed{false};
std::atomic<bool> s_silentAnnounced{false};
std::mutex s_silentLock;
std::set<ALCdevice*> s_silentDevices;
std::mutex s_listenerLock;
std::map<int, std::pair<ALCdevice*, std::function<void()>>> s_mixListeners;
int s_nextListener = 1;

void tellMixListeners(ALCdevice* device)
{
    std::vector<std::function<void()>> listeners;
    {
        std::lock_guard<std::mutex> lock(s_listenerLock);
        for (const auto& entry : s_mixListeners) {
            if (entry.second.first == device) listeners.push_back(entry.second.second);
        }
    }
    for (const auto& listener : listeners) listener();
}

// ALSA lists its cards here, one numbered line each; without a card it says "--- no soundcards ---"
// (or the file is missing), and opening ALSA's default device then prints the library's errors.
bool hasSoundCard()
{
    std::ifstream cards("/proc/asound/cards");
    std::string line;
    while (std::getline(cards, line)) {
        size_t first = line.find_first_not_of(' ');
        if (first != std::string::npos && std::isdigit(static_cast<unsigned char>(line[first]))) return true;
    }
    return false;
}

// OpenAL Soft's drivers in its own order. JACK and PulseAudio look for their servers without a word
// (their notes go to the library's log); the ALSA-based ones and OSS need the device itself. Neither
// null nor wave is named: with no device, a loopback device takes over.
std::string presentDrivers()
{
    std::string drivers = "jack,pulse";
    if (hasSoundCard()) drivers += ",alsa,sndio,port";
    if (access("/dev/dsp", W_OK) == 0) drivers += ",oss";
    return drivers;
}

ALCdevice* openLoopback()
{
    static auto openProc = reinterpret_cast<LPALCLOOPBACKOPENDEVICESOFT>(alcGetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT"));
    if (!openProc) return nullptr;
    ALCdevice* device = openProc(nullptr);
    if (!device) return nullptr;
    std::lock_guard<std::mutex> lock(s_silentLock);
    s_silentDevices.insert(device);
    return device;
}

// OpenAL Soft has had thread-local contexts since long before the oldest version we build with;
// looked up rather than linked, so that no unit depends on which alext.h prototypes it was given.
struct ThreadContextProcs {
    PFNALCSETTHREADCONTEXTPROC set;
    PFNALCGETTHREADCONTEXTPROC get;
};

const ThreadContextProcs& threadContextProcs()
{
    static const ThreadContextProcs procs = {
        reinterpret_cast<PFNALCSETTHREADCONTEXTPROC>(alcGetProcAddress(nullptr, "alcSetThreadContext")),
        reinterpret_cast<PFNALCGETTHREADCONTEXTPROC>(alcGetProcAddress(nullptr, "alcGetThreadContext"))};
    return procs;
}

} // namespace

AudioContextScope::AudioContextScope(ALCcontext* context)
    : _previous(threadContextProcs().get()), _changed(_previous != context)
{
    if (_changed) threadContextProcs().set(context);
}

AudioContextScope::~AudioContextScope()
{
    if (_changed) threadContextProcs().set(_previous);
}

void quietAudioLibrary()
{
    std::call_once(s_quietOnce, [] {
        if (!std::getenv("ALSOFT_DRIVERS")) setenv("ALSOFT_DRIVERS", presentDrivers().c_str(), 0);
        if (!std::getenv("ALSOFT_LOGLEVEL")) setenv("ALSOFT_LOGLEVEL", "0", 0);
    });
}

ALCdevice* openDefaultAudioDevice()
{
    quietAudioLibrary();
    if (s_defaultFailed) return nullptr;
    ALCdevice* device = alcOpenDevice(nullptr);
    if (!device) s_defaultFailed = true;
    return device;
}

AudioOutput openAudioOutput()
{
    AudioOutput output;
    output.device = openDefaultAudioDevice();
    if (output.device) return output;
    output.device = openLoopback();
    if (!output.device) return output;
    output.silent = true;
    output.firstSilent = !s_silentAnnounced.exchange(true);
    return output;
}

bool isSilentAudioDevice(ALCdevice* device)
{
    std::lock_guard<std::mutex> lock(s_silentLock);
    return device && s_silentDevices.count(device) > 0;
}

ALCcontext* createAudioContext(ALCdevice* device)
{
    if (!device) return nullptr;
    if (!isSilentAudioDevice(device)) return alcCreateContext(device, nullptr);
    const ALCint attributes[] = {ALC_FORMAT_CHANNELS_SOFT, ALC_STEREO_SOFT, ALC_FORMAT_TYPE_SOFT, ALC_SHORT_SOFT,
                                 ALC_FREQUENCY, kSilentOutputRate, 0};
    return alcCreateContext(device, attributes);
}

void closeAudioOutput(ALCdevice* device)
{
    if (!device) return;
    {
        std::lock_guard<std::mutex> lock(s_silentLock);
        s_silentDevices.erase(device);
    }
    alcCloseDevice(device);
}

void renderSilentFrames(ALCdevice* device, int frames)
{
    static auto renderProc = reinterpret_cast<LPALCRENDERSAMPLESSOFT>(alcGetProcAddress(nullptr, "alcRenderSamplesSOFT"));
    if (!renderProc || !device || frames <= 0) return;
    // 50 ms: half a streamed buffer.
    constexpr int kChunkFrames = kSilentOutputRate / 20;
    static int16_t scratch[kChunkFrames * 2];
    while (frames > 0) {
        tellMixListeners(device);
        const int chunk = std::min(frames, kChunkFrames);
        renderProc(device, scratch, chunk);
        frames -= chunk;
    }
    // Once more after the last slice: a sound that ended in it is seen to have ended in this frame.
    tellMixListeners(device);
}

int addSilentMixListener(ALCdevice* device, std::function<void()> beforeMix)
{
    std::lock_guard<std::mutex> lock(s_listenerLock);
    const int token = s_nextListener++;
    s_mixListeners[token] = {device, std::move(beforeMix)};
    return token;
}

void removeSilentMixListener(int token)
{
    std::lock_guard<std::mutex> lock(s_listenerLock);
    s_mixListeners.erase(token);
}

} // namespace hostkit
