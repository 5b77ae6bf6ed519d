#include "hostkit/avfoundation/AudioOutput.h"

#include <AL/alext.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace hostkit {

namespace {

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

} // namespace

namespace {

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

ALCdevice* openDefaultAudioDevice()
{
    quietAudioLibrary();
    if (s_defaultFailed) return nullptr;
    ALCdevice* device = alcOpenDevice(nullptr);
    if (!device) s_defaultFailed = true;
    return device;
}

AudioOutput openAudioOutputUnannounced()
{
    AudioOutput output;
    output.device = openDefaultAudioDevice();
    if (output.device) return output;
    output.device = openLoopback();
    output.silent = output.device != nullptr;
    return output;
}

void announceSilentOutput(AudioOutput& output)
{
    output.firstSilent = output.silent && !s_silentAnnounced.exchange(true);
}

AudioOutput openAudioOutput()
{
    AudioOutput output = openAudioOutputUnannounced();
    announceSilentOutput(output);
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
