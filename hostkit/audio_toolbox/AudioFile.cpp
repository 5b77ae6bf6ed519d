#include "hostkit/audio_toolbox/AudioFile.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <mutex>
#include <vector>

#include <mpg123.h>
#include <sndfile.h>

namespace hostkit {

// Named rather than anonymous: the opaque file types below hold these decoders.
namespace audio_file_detail {

// MP3 goes to libmpg123, everything else to libsndfile. A file is taken for MP3 only when it starts
// with an ID3 tag or an MPEG frame sync, so that a mislabelled or damaged file is not "decoded" by a
// reader that resynchronises on noise.
bool looksLikeMPEG(const std::string& path)
{
    FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) return false;
    unsigned char head[3] = {0, 0, 0};
    size_t got = std::fread(head, 1, sizeof(head), file);
    std::fclose(file);
    if (got < 3) return false;
    if (head[0] == 'I' && head[1] == 'D' && head[2] == '3') return true;
    return head[0] == 0xFF && (head[1] & 0xE0) == 0xE0 && (head[1] & 0x18) != 0x08 && (head[1] & 0x06) != 0;
}

int16_t floatToInt16(float sample)
{
    if (std::isnan(sample)) return 0;
    if (sample <= -1.0f) return INT16_MIN;
    if (sample >= 32767.0f / 32768.0f) return INT16_MAX;
    return static_cast<int16_t>(std::lrint(sample * 32768.0f));
}

// One open file decoding to interleaved 16-bit frames.
class Decoder {
public:
    virtual ~Decoder() = default;
    virtual AudioStreamBasicDescription fileFormat() const = 0;
    virtual int64_t lengthFrames() const = 0;
    virtual int64_t readFrames(int16_t* out, int64_t frames) = 0;
    virtual bool seek(int64_t frame) = 0;
};

class SndfileDecoder : public Decoder {
public:
    ~SndfileDecoder() override
    {
        if (_file) sf_close(_file);
    }
    bool open(const std::string& path)
    {
        _file = sf_open(path.c_str(), SFM_READ, &_info);
        return _file && _info.channels > 0 && _info.samplerate > 0 && _info.frames >= 0;
    }
    AudioStreamBasicDescription fileFormat() const override
    {
        AudioStreamBasicDescription format;
        format.mSampleRate = _info.samplerate;
        format.mChannelsPerFrame = static_cast<uint32_t>(_info.channels);
        format.mFramesPerPacket = 1;
        int bits = storedBits();
        int sub = _info.format & SF_FORMAT_SUBMASK;
        if (bits > 0) {
            format.mFormatID = kAudioFormatLinearPCM;
            format.mBitsPerChannel = static_cast<uint32_t>(bits);
            bool isFloat = sub == SF_FORMAT_FLOAT || sub == SF_FORMAT_DOUBLE;
            format.mFormatFlags = (isFloat ? kAudioFormatFlagIsFloat : 0) | kAudioFormatFlagIsPacked;
            if (!isFloat && sub != SF_FORMAT_PCM_U8) format.mFormatFlags |= kAudioFormatFlagIsSignedInteger;
            if (sf_command(_file, SFC_RAW_DATA_NEEDS_ENDSWAP, nullptr, 0) == SF_TRUE) format.mFormatFlags |= kAudioFormatFlagIsBigEndian;
            format.mBytesPerFrame = format.mBytesPerPacket = format.mChannelsPerFrame * (format.mBitsPerChannel / 8);
        } else if (sub == SF_FORMAT_VORBIS) {
            format.mFormatID = kAudioFormatVorbis;
        } else if ((_info.format & SF_FORMAT_TYPEMASK) == SF_FORMAT_FLAC) {
            format.mFormatID = kAudioFormatFLAC;
        } else {
            format.mFormatID = kAudioFormatOther;
        }
        return format;
    }
    int64_t lengthFrames() const override { return _info.frames; }
    int64_t readFrames(int16_t* out, int64_t frames) override
    {
        if (!storesFloats()) return sf_readf_short(_file, out, frames);
        // libsndfile would truncate each float to -1, 0 or +1: floats are read as floats and scaled
        // the way integer samples are read as floats (full scale 32768), clipped at the ends.
        const int64_t samplesPerChunk = 4096;
        const int64_t framesPerChunk = std::max<int64_t>(1, samplesPerChunk / _info.channels);
        _floats.resize(static_cast<size_t>(framesPerChunk * _info.channels));
        int64_t done = 0;
        while (done < frames) {
            const sf_count_t got = sf_readf_float(_file, _floats.data(), std::min(framesPerChunk, frames - done));
            if (got <= 0) break;
            int16_t* to = out + done * _info.channels;
            for (sf_count_t i = 0; i < got * _info.channels; ++i) to[i] = floatToInt16(_floats[static_cast<size_t>(i)]);
            done += got;
        }
        return done;
    }
    bool seek(int64_t frame) override { return sf_seek(_file, frame, SEEK_SET) == frame; }

    // Bits of one stored sample for uncompressed PCM and float, 0 for compressed data.
    int storedBits() const
    {
        switch (_info.format & SF_FORMAT_SUBMASK) {
        case SF_FORMAT_PCM_S8:
        case SF_FORMAT_PCM_U8: return 8;
        case SF_FORMAT_PCM_16: return 16;
        case SF_FORMAT_PCM_24: return 24;
        case SF_FORMAT_PCM_32:
        case SF_FORMAT_FLOAT: return 32;
        case SF_FORMAT_DOUBLE: return 64;
        default: return 0;
        }
    }
    bool storesFloats() const
    {
        const int sub = _info.format & SF_FORMAT_SUBMASK;
        return sub == SF_FORMAT_FLOAT || sub == SF_FORMAT_DOUBLE;
    }
    SNDFILE* handle() const { return _file; }
    const SF_INFO& info() const { return _info; }

private:
    SNDFILE* _file = nullptr;
    SF_INFO _info{};
    std::vector<float> _floats;
};

class MPEGDecoder : public Decoder {
public:
    ~MPEGDecoder() override
    {
        if (_handle) {
            mpg123_close(_handle);
            mpg123_delete(_handle);
        }
    }
    bool open(const std::string& path)
    {
        static std::once_flag once;
        std::call_once(once, [] { mpg123_init(); });
        _handle = mpg123_new(nullptr, nullptr);
        if (!_handle) return false;
        mpg123_param(_handle, MPG123_ADD_FLAGS, MPG123_QUIET, 0);
        if (mpg123_open(_handle, path.c_str()) != MPG123_OK) return false;
        int encoding = 0;
        if (mpg123_getformat(_handle, &_rate, &_channels, &encoding) != MPG123_OK) return false;
        if (_rate <= 0 || _channels <= 0) return false;
        mpg123_format_none(_handle);
        if (mpg123_format(_handle, _rate, _channels, MPG123_ENC_SIGNED_16) != MPG123_OK) return false;
        if (mpg123_scan(_handle) != MPG123_OK) return false;
        _length = mpg123_length(_handle);
        return _length >= 0;
    }
    AudioStreamBasicDescription fileFormat() const override
    {
        AudioStreamBasicDescription format;
        format.mSampleRate = static_cast<double>(_rate);
        format.mFormatID = kAudioFormatMPEGLayer3;
        format.mChannelsPerFrame = static_cast<uint32_t>(_channels);
        format.mFramesPerPacket = 1152;
        return format;
    }
    int64_t lengthFrames() const override { return _length; }
    int64_t readFrames(int16_t* out, int64_t frames) override
    {
        size_t wanted = static_cast<size_t>(frames) * static_cast<size_t>(_channels) * sizeof(int16_t);
        size_t done = 0;
        while (done < wanted) {
            size_t got = 0;
            int status = mpg123_read(_handle, reinterpret_cast<unsigned char*>(out) + done, wanted - done, &got);
            done += got;
            if (status == MPG123_NEW_FORMAT) continue;
            if (status != MPG123_OK || got == 0) break;
        }
        return static_cast<int64_t>(done / (static_cast<size_t>(_channels) * sizeof(int16_t)));
    }
    bool seek(int64_t frame) override { return mpg123_seek(_handle, static_cast<off_t>(frame), SEEK_SET) >= 0; }

private:
    mpg123_handle* _handle = nullptr;
    long _rate = 0;
    int _channels = 0;
    int64_t _length = 0;
};

std::unique_ptr<Decoder> openDecoder(const std::string& path)
{
    if (looksLikeMPEG(path)) {
        auto decoder = std::make_unique<MPEGDecoder>();
        if (decoder->open(path)) return decoder;
        return nullptr;
    }
    auto decoder = std::make_unique<SndfileDecoder>();
    if (decoder->open(path)) return decoder;
    return nullptr;
}

template <typename T>
OSStatus copyProperty(const T& value, uint32_t* ioSize, void* outData)
{
    if (!ioSize || !outData || *ioSize < sizeof(T)) return kAudioFileBadPropertySizeError;
    std::memcpy(outData, &value, sizeof(T));
    *ioSize = sizeof(T);
    return noErr;
}

} // namespace audio_file_detail

using namespace audio_file_detail;

struct OpaqueExtAudioFile {
    std::unique_ptr<Decoder> decoder;
    bool clientFormatSet = false;
};

OSStatus ExtAudioFileOpenURL(const std::string& path, ExtAudioFileRef* outFile)
{
    if (!outFile) return kAudioFileUnspecifiedError;
    *outFile = nullptr;
    std::unique_ptr<Decoder> decoder = openDecoder(path);
    if (!decoder) return kAudioFileUnsupportedFileTypeError;
    *outFile = new OpaqueExtAudioFile{std::move(decoder), false};
    return noErr;
}

OSStatus ExtAudioFileGetProperty(ExtAudioFileRef file, ExtAudioFilePropertyID id, uint32_t* ioSize, void* outData)
{
    if (!file) return kAudioFileNotOpenError;
    switch (id) {
    case kExtAudioFileProperty_FileDataFormat: return copyProperty(file->decoder->fileFormat(), ioSize, outData);
    case kExtAudioFileProperty_FileLengthFrames: return copyProperty(file->decoder->lengthFrames(), ioSize, outData);
    default: return kAudioFileUnsupportedPropertyError;
    }
}

OSStatus ExtAudioFileSetProperty(ExtAudioFileRef file, ExtAudioFilePropertyID id, uint32_t size, const void* data)
{
    if (!file) return kAudioFileNotOpenError;
    if (id != kExtAudioFileProperty_ClientDataFormat) return kAudioFileUnsupportedPropertyError;
    if (!data || size < sizeof(AudioStreamBasicDescription)) return kAudioFileBadPropertySizeError;
    AudioStreamBasicDescription client;
    std::memcpy(&client, data, sizeof(client));
    AudioStreamBasicDescription source = file->decoder->fileFormat();
    if (client.mFormatID != kAudioFormatLinearPCM) return kExtAudioFileError_NonPCMClientFormat;
    bool supported = client.mBitsPerChannel == 16 && (client.mFormatFlags & kAudioFormatFlagIsSignedInteger) &&
                     !(client.mFormatFlags & (kAudioFormatFlagIsFloat | kAudioFormatFlagIsBigEndian)) &&
                     client.mChannelsPerFrame == source.mChannelsPerFrame &&
                     client.mBytesPerFrame == 2 * client.mChannelsPerFrame && client.mSampleRate == source.mSampleRate;
    if (!supported) return kAudioConverterErr_FormatNotSupported;
    file->clientFormatSet = true;
    return noErr;
}

OSStatus ExtAudioFileRead(ExtAudioFileRef file, uint32_t* ioFrames, AudioBufferList* data)
{
    if (!file) return kAudioFileNotOpenError;
    if (!ioFrames || !data || data->mNumberBuffers < 1 || !data->mBuffers[0].mData) return kAudioFileUnspecifiedError;
    if (!file->clientFormatSet) return kExtAudioFileError_NonPCMClientFormat;
    uint32_t bytesPerFrame = 2 * file->decoder->fileFormat().mChannelsPerFrame;
    uint32_t room = data->mBuffers[0].mDataByteSize / bytesPerFrame;
    int64_t wanted = *ioFrames < room ? *ioFrames : room;
    int64_t got = wanted > 0 ? file->decoder->readFrames(static_cast<int16_t*>(data->mBuffers[0].mData), wanted) : 0;
    if (got < 0) got = 0;
    *ioFrames = static_cast<uint32_t>(got);
    data->mBuffers[0].mDataByteSize = static_cast<uint32_t>(got) * bytesPerFrame;
    return noErr;
}

OSStatus ExtAudioFileSeek(ExtAudioFileRef file, int64_t frame)
{
    if (!file) return kAudioFileNotOpenError;
    if (frame < 0 || !file->decoder->seek(frame)) return kExtAudioFileError_InvalidSeek;
    return noErr;
}

OSStatus ExtAudioFileDispose(ExtAudioFileRef file)
{
    if (!file) return kAudioFileNotOpenError;
    delete file;
    return noErr;
}

const char* unplayableFormatReason(const AudioStreamBasicDescription& fileFormat)
{
    if (!(fileFormat.mSampleRate >= kMinPlayableSampleRate && fileFormat.mSampleRate <= kMaxPlayableSampleRate)) {
        return "sample rate out of range";
    }
    if (fileFormat.mChannelsPerFrame < 1) return "no channels";
    return nullptr;
}

AudioStreamBasicDescription int16ClientFormat(const AudioStreamBasicDescription& fileFormat)
{
    AudioStreamBasicDescription client;
    client.mSampleRate = fileFormat.mSampleRate;
    client.mFormatID = kAudioFormatLinearPCM;
    client.mFormatFlags = kAudioFormatFlagIsSignedInteger | kAudioFormatFlagIsPacked;
    client.mBytesPerPacket = 2 * fileFormat.mChannelsPerFrame;
    client.mFramesPerPacket = 1;
    client.mBytesPerFrame = 2 * fileFormat.mChannelsPerFrame;
    client.mChannelsPerFrame = fileFormat.mChannelsPerFrame;
    client.mBitsPerChannel = 16;
    return client;
}

uint32_t ExtAudioFileReadInterleaved(ExtAudioFileRef file, void* out, uint32_t frames)
{
    if (!file || !out) return 0;
    uint32_t channels = file->decoder->fileFormat().mChannelsPerFrame;
    AudioBufferList list;
    list.mNumberBuffers = 1;
    list.mBuffers[0].mNumberChannels = channels;
    list.mBuffers[0].mDataByteSize = frames * 2 * channels;
    list.mBuffers[0].mData = out;
    uint32_t got = frames;
    if (ExtAudioFileRead(file, &got, &list) != noErr) return 0;
    return got;
}

struct OpaqueAudioFile {
    std::unique_ptr<Decoder> decoder;
    SndfileDecoder* raw = nullptr; // the same decoder when the file holds uncompressed samples
};

OSStatus AudioFileOpenURL(const std::string& path, AudioFileID* outFile)
{
    if (!outFile) return kAudioFileUnspecifiedError;
    *outFile = nullptr;
    std::unique_ptr<Decoder> decoder = openDecoder(path);
    if (!decoder) return kAudioFileUnsupportedFileTypeError;
    auto* file = new OpaqueAudioFile;
    file->raw = dynamic_cast<SndfileDecoder*>(decoder.get());
    if (file->raw && file->raw->storedBits() == 0) file->raw = nullptr;
    file->decoder = std::move(decoder);
    *outFile = file;
    return noErr;
}

OSStatus AudioFileGetProperty(AudioFileID file, AudioFilePropertyID id, uint32_t* ioSize, void* outData)
{
    if (!file) return kAudioFileNotOpenError;
    switch (id) {
    case kAudioFilePropertyDataFormat: return copyProperty(file->decoder->fileFormat(), ioSize, outData);
    case kAudioFilePropertyAudioDataByteCount: {
        if (!file->raw) return kAudioFileUnsupportedPropertyError;
        const SF_INFO& info = file->raw->info();
        uint64_t bytes = static_cast<uint64_t>(info.frames) * static_cast<uint64_t>(info.channels) *
                         static_cast<uint64_t>(file->raw->storedBits() / 8);
        return copyProperty(bytes, ioSize, outData);
    }
    default: return kAudioFileUnsupportedPropertyError;
    }
}

OSStatus AudioFileReadBytes(AudioFileID file, bool, int64_t startingByte, uint32_t* ioNumBytes, void* buffer)
{
    if (!file) return kAudioFileNotOpenError;
    if (!ioNumBytes || !buffer) return kAudioFileUnspecifiedError;
    if (!file->raw) return kAudioFileUnsupportedPropertyError;
    const SF_INFO& info = file->raw->info();
    int64_t bytesPerFrame = static_cast<int64_t>(info.channels) * (file->raw->storedBits() / 8);
    if (startingByte < 0 || startingByte % bytesPerFrame != 0) return kAudioFileInvalidPacketOffsetError;
    if (sf_seek(file->raw->handle(), startingByte / bytesPerFrame, SEEK_SET) < 0) return kAudioFileInvalidPacketOffsetError;
    sf_count_t wanted = static_cast<sf_count_t>(*ioNumBytes / bytesPerFrame * bytesPerFrame);
    sf_count_t got = sf_read_raw(file->raw->handle(), buffer, wanted);
    *ioNumBytes = got > 0 ? static_cast<uint32_t>(got) : 0;
    return got > 0 || wanted == 0 ? noErr : kAudioFileEndOfFileError;
}

OSStatus AudioFileClose(AudioFileID file)
{
    if (!file) return kAudioFileNotOpenError;
    delete file;
    return noErr;
}

} // namespace hostkit
