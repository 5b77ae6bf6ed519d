// Sound files as the audio engine decodes them: the cache's decoding task (static files into one
// buffer, long ones into the first stream buffers), then a player's stream going on from there.
#include <AL/al.h>
#include <AL/alc.h>

#include <cstdlib>
#include <memory>
#include <vector>

#include "hostkit/audio_toolbox/AudioFile.h"
#include "tests/fuzz/FuzzFiles.h"
#include "vexel/audio/VXAudioCache.h"

namespace {

// The cache's task, on the calling thread, and what a player reads to go on with its stream.
struct Decoded : vexel::experimental::AudioCache {
    explicit Decoded(const std::string& path) { _fileFullPath = path; }

    void streamSome()
    {
        if (!isStreamed()) return;
        hostkit::ExtAudioFileRef file = nullptr;
        if (hostkit::ExtAudioFileOpenURL(_fileFullPath, &file) != hostkit::noErr) return;
        hostkit::ExtAudioFileSetProperty(file, hostkit::kExtAudioFileProperty_ClientDataFormat, sizeof(_outputFormat),
                                         &_outputFormat);
        std::vector<char> work(_queueBufferBytes);
        hostkit::ExtAudioFileSeek(file, kQueueBufferCount * static_cast<int64_t>(_queueBufferFrames));
        for (int i = 0; i < 4; ++i) {
            if (hostkit::ExtAudioFileReadInterleaved(file, work.data(), _queueBufferFrames) == 0) {
                hostkit::ExtAudioFileSeek(file, 0);
            }
        }
        hostkit::ExtAudioFileDispose(file);
    }
};

// OpenAL's null output: the static buffers need a current context.
bool openAudio()
{
    setenv("ALSOFT_DRIVERS", "null", 1);
    ALCdevice* device = alcOpenDevice(nullptr);
    ALCcontext* context = device ? alcCreateContext(device, nullptr) : nullptr;
    return context && alcMakeContextCurrent(context);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool audio = openAudio();
    (void)audio;
    const std::string path = vexel_fuzz::writeInputFile(data, size, "sound");
    auto cache = std::make_shared<Decoded>(path);
    cache->readDataTask();
    cache->streamSome();
    return 0;
}
