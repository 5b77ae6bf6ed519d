#pragma once

#include <AL/al.h>
#include <AL/alc.h>

#include <functional>
#include <string>

#include "hostkit/avfoundation/AudioEnvironment.h"

namespace hostkit {

// The process's sound output through OpenAL Soft. On a machine without a sound card no output
// device opens: a device is then made on OpenAL Soft's loopback (ALC_SOFT_loopback), which mixes
// only when its owner renders it, so the sounds advance with whatever clock the owner keeps and
// nothing is heard.

// Makes `context` the calling thread's OpenAL context for one scope (ALC_EXT_thread_local_context),
// and gives the thread back the context it had at the end. Two sound engines, each with a device and
// context of its own, share the process: each makes every OpenAL call, on every thread it uses,
// inside such a scope of its own context, so that no call reaches the other's context (source and
// buffer names of two contexts are alike, so such a call would not even fail). The process's current
// context is left to nobody: a null context then gives the scope no context at all. Cheap enough for
// each entry of an engine: a scope that changes nothing costs one thread-local read.
class AudioContextScope {
public:
    explicit AudioContextScope(ALCcontext* context);
    ~AudioContextScope();
    AudioContextScope(const AudioContextScope&) = delete;
    AudioContextScope& operator=(const AudioContextScope&) = delete;

private:
    ALCcontext* _previous;
    bool _changed;
};

// What the engines log, once a process, when their output is silent.
constexpr const char* kSilentOutputMessage = "no sound device: sounds play silently";

struct AudioOutput {
    ALCdevice* device = nullptr;
    // The loopback device: mixed only by renderAudioOutput.
    bool silent = false;
    // True for the first silent output of the process only, for its one log line.
    bool firstSilent = false;
};

// The default output device, or a silent one when no device opens; null device only when the
// library cannot even make a loopback device. Once the default device failed, later calls go
// straight to a silent one. Any thread.
AudioOutput openAudioOutput();
// openAudioOutput in two steps, for an output made ahead of its use on a thread of its own: the
// output, then, once an engine takes it, whether it is the one to log the silent output's line.
AudioOutput openAudioOutputUnannounced();
void announceSilentOutput(AudioOutput& output);
// Tries the default device once and answers it (null when none opens), remembering a failure for
// openAudioOutput; for opening the device ahead on a thread of its own.
ALCdevice* openDefaultAudioDevice();
// A context on `device` (with the loopback's render format when the device is silent).
ALCcontext* createAudioContext(ALCdevice* device);
bool isSilentAudioDevice(ALCdevice* device);
void closeAudioOutput(ALCdevice* device);

// The render format of silent devices.
constexpr int kSilentOutputRate = 44100;

// Mixes `frames` frames of a silent device's sounds into a scratch buffer that nobody hears, in
// slices shorter than a streamed sound's buffer, telling the device's listeners before each slice
// and after the last.
void renderSilentFrames(ALCdevice* device, int frames);

// A streaming player on a silent device refills its queue here, before each slice is mixed (on the
// thread that mixes), so that its stream never runs dry however long a frame is, and notes its end
// after the frame's mix. Answers a token
// for removeSilentMixListener, which must be called before the listener goes.
int addSilentMixListener(ALCdevice* device, std::function<void()> beforeMix);
void removeSilentMixListener(int token);

} // namespace hostkit
