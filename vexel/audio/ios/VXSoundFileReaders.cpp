#include "vexel/audio/ios/VXSoundFileReaders.h"

#include <cstdlib>
#include <cstring>
#include <limits>
#include <strings.h>

#include "hostkit/audio_toolbox/AudioFile.h"
#include "vexel/core/VXLog.h"

namespace VexelAudio {
namespace ios {

namespace {

std::string pathExtension(const std::string& path)
{
    size_t slash = path.find_last_of('/');
    std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    size_t dot = name.find_last_of('.');
    if (dot == std::string::npos || dot == 0) return {};
    return name.substr(dot + 1);
}

// OpenAL takes a signed 32-bit size: a larger count from a file is refused rather than truncated.
constexpr uint64_t kMaxBytes = static_cast<uint64_t>(std::numeric_limits<int32_t>::max());

// A rate no device plays is refused with a line, like every other damaged file of a game.
bool isPlayable(const std::string& path, const hostkit::AudioStreamBasicDescription& format)
{
    const char* reason = hostkit::unplayableFormatReason(format);
    if (!reason) return true;
    vexel::log("SoundEngine: %s cannot be played: %s (%.0f Hz)", path.c_str(), reason, format.mSampleRate);
    return false;
}

} // namespace

void* VAGetOpenALAudioData(const std::string& path, uint32_t* outSize, ALenum* outFormat, int* outRate)
{
    std::string extension = pathExtension(path);
    if (!extension.empty() && strcasecmp(extension.c_str(), "wav") != 0) {
        return VADecodeAudioFile(path, outSize, outFormat, outRate);
    }
    return VALoadLinearPcmFile(path, outSize, outFormat, outRate);
}

void* VALoadLinearPcmFile(const std::string& path, uint32_t* outSize, ALenum* outFormat, int* outRate)
{
    hostkit::AudioFileID file = nullptr;
    if (hostkit::AudioFileOpenURL(path, &file) != hostkit::noErr) return nullptr;
    void* data = nullptr;
    do {
        hostkit::AudioStreamBasicDescription format;
        uint32_t size = sizeof(format);
        if (hostkit::AudioFileGetProperty(file, hostkit::kAudioFilePropertyDataFormat, &size, &format) != hostkit::noErr) break;
        if (format.mChannelsPerFrame < 1 || format.mChannelsPerFrame > 2) break;
        if (!isPlayable(path, format)) break;
        if (format.mFormatID != hostkit::kAudioFormatLinearPCM) break;
        if (format.mFormatFlags & hostkit::kAudioFormatFlagIsBigEndian) break;
        if (format.mBitsPerChannel != 16 && format.mBitsPerChannel != 8) break;
        uint64_t byteCount = 0;
        size = sizeof(byteCount);
        if (hostkit::AudioFileGetProperty(file, hostkit::kAudioFilePropertyAudioDataByteCount, &size, &byteCount) != hostkit::noErr) break;
        if (byteCount == 0 || byteCount > kMaxBytes) break;
        uint32_t bytes = static_cast<uint32_t>(byteCount);
        data = std::calloc(bytes, 1);
        if (!data) break;
        if (hostkit::AudioFileReadBytes(file, false, 0, &bytes, data) != hostkit::noErr || bytes == 0) {
            std::free(data);
            data = nullptr;
            break;
        }
        *outSize = bytes;
        bool stereo = format.mChannelsPerFrame == 2;
        if (format.mBitsPerChannel == 16) *outFormat = stereo ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16;
        else *outFormat = stereo ? AL_FORMAT_STEREO8 : AL_FORMAT_MONO8;
        *outRate = static_cast<int>(format.mSampleRate);
    } while (false);
    hostkit::AudioFileClose(file);
    return data;
}

void* VADecodeAudioFile(const std::string& path, uint32_t* outSize, ALenum* outFormat, int* outRate)
{
    hostkit::ExtAudioFileRef file = nullptr;
    if (hostkit::ExtAudioFileOpenURL(path, &file) != hostkit::noErr) return nullptr;
    void* data = nullptr;
    do {
        hostkit::AudioStreamBasicDescription format;
        uint32_t size = sizeof(format);
        if (hostkit::ExtAudioFileGetProperty(file, hostkit::kExtAudioFileProperty_FileDataFormat, &size, &format) != hostkit::noErr) break;
        if (format.mChannelsPerFrame > 2 || !isPlayable(path, format)) break;
        hostkit::AudioStreamBasicDescription client = hostkit::int16ClientFormat(format);
        if (hostkit::ExtAudioFileSetProperty(file, hostkit::kExtAudioFileProperty_ClientDataFormat, sizeof(client), &client) != hostkit::noErr) break;
        int64_t frames = 0;
        size = sizeof(frames);
        if (hostkit::ExtAudioFileGetProperty(file, hostkit::kExtAudioFileProperty_FileLengthFrames, &size, &frames) != hostkit::noErr) break;
        uint64_t byteCount = static_cast<uint64_t>(frames > 0 ? frames : 0) * client.mBytesPerFrame;
        if (byteCount == 0 || byteCount > kMaxBytes) break;
        data = std::calloc(static_cast<size_t>(byteCount), 1);
        if (!data) break;
        // A file that gives fewer frames than it announced keeps zeros for the rest.
        if (hostkit::ExtAudioFileReadInterleaved(file, data, static_cast<uint32_t>(frames)) == 0) {
            std::free(data);
            data = nullptr;
            break;
        }
        *outSize = static_cast<uint32_t>(byteCount);
        *outFormat = client.mChannelsPerFrame < 2 ? AL_FORMAT_MONO16 : AL_FORMAT_STEREO16;
        *outRate = static_cast<int>(format.mSampleRate);
    } while (false);
    hostkit::ExtAudioFileDispose(file);
    return data;
}

} // namespace ios
} // namespace VexelAudio
