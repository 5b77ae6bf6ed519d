#pragma once

#include <cstdint>
#include <string>

namespace hostkit {

// Audio Toolbox's audio file readers over libsndfile (WAV, AIFF, CAF, FLAC, Ogg Vorbis) and libmpg123
// (MP3). File URLs are plain paths. Status codes and property ids carry Apple's four-character values.
using OSStatus = int32_t;
using AudioFilePropertyID = uint32_t;
using ExtAudioFilePropertyID = uint32_t;

constexpr OSStatus noErr = 0;
constexpr OSStatus kAudioFileUnspecifiedError = 0x7768743f;        // 'wht?'
constexpr OSStatus kAudioFileUnsupportedFileTypeError = 0x7479703f; // 'typ?'
constexpr OSStatus kAudioFileUnsupportedPropertyError = 0x7074793f; // 'pty?'
constexpr OSStatus kAudioFileBadPropertySizeError = 0x2173697a;     // '!siz'
constexpr OSStatus kAudioFileInvalidFileError = 0x6474613f;         // 'dta?'
constexpr OSStatus kAudioFileNotOpenError = -38;
constexpr OSStatus kAudioFileEndOfFileError = -39;
constexpr OSStatus kAudioFileInvalidPacketOffsetError = -40;
constexpr OSStatus kExtAudioFileError_InvalidSeek = -66566;
constexpr OSStatus kExtAudioFileError_NonPCMClientFormat = -66563;
constexpr OSStatus kAudioConverterErr_FormatNotSupported = 0x666d743f; // 'fmt?'

constexpr uint32_t kAudioFormatLinearPCM = 0x6c70636d; // 'lpcm'
constexpr uint32_t kAudioFormatMPEGLayer3 = 0x2e6d7033; // '.mp3'
constexpr uint32_t kAudioFormatFLAC = 0x666c6163;       // 'flac'
constexpr uint32_t kAudioFormatVorbis = 0x766f7262;     // 'vorb'
constexpr uint32_t kAudioFormatOther = 0x3f3f3f3f;      // '????': anything else the reader decodes

constexpr uint32_t kAudioFormatFlagIsFloat = 1u << 0;
constexpr uint32_t kAudioFormatFlagIsBigEndian = 1u << 1;
constexpr uint32_t kAudioFormatFlagIsSignedInteger = 1u << 2;
constexpr uint32_t kAudioFormatFlagIsPacked = 1u << 3;

constexpr AudioFilePropertyID kAudioFilePropertyDataFormat = 0x64666d74;       // 'dfmt'
constexpr AudioFilePropertyID kAudioFilePropertyAudioDataByteCount = 0x62636e74; // 'bcnt'
constexpr ExtAudioFilePropertyID kExtAudioFileProperty_FileDataFormat = 0x66666d74;   // 'ffmt'
constexpr ExtAudioFilePropertyID kExtAudioFileProperty_ClientDataFormat = 0x63666d74; // 'cfmt'
constexpr ExtAudioFilePropertyID kExtAudioFileProperty_FileLengthFrames = 0x2366726d; // '#frm'

struct AudioStreamBasicDescription {
    double mSampleRate = 0;
    uint32_t mFormatID = 0;
    uint32_t mFormatFlags = 0;
    uint32_t mBytesPerPacket = 0;
    uint32_t mFramesPerPacket = 0;
    uint32_t mBytesPerFrame = 0;
    uint32_t mChannelsPerFrame = 0;
    uint32_t mBitsPerChannel = 0;
    uint32_t mReserved = 0;
};

struct AudioBuffer {
    uint32_t mNumberChannels = 0;
    uint32_t mDataByteSize = 0;
    void* mData = nullptr;
};

struct AudioBufferList {
    uint32_t mNumberBuffers = 0;
    AudioBuffer mBuffers[1];
};

// Extended audio file: decodes to the client format. The client format must be interleaved packed
// 16-bit signed integers at the file's own rate and channel count (the one conversion this system asks
// for); any other is refused with kAudioConverterErr_FormatNotSupported. Float samples are scaled to
// it (full scale 1.0), clipped at both ends.
struct OpaqueExtAudioFile;
using ExtAudioFileRef = OpaqueExtAudioFile*;

OSStatus ExtAudioFileOpenURL(const std::string& path, ExtAudioFileRef* outFile);
OSStatus ExtAudioFileGetProperty(ExtAudioFileRef file, ExtAudioFilePropertyID id, uint32_t* ioSize, void* outData);
OSStatus ExtAudioFileSetProperty(ExtAudioFileRef file, ExtAudioFilePropertyID id, uint32_t size, const void* data);
// Reads up to *ioFrames frames into the first buffer (bounded by its byte size); *ioFrames becomes the
// frames read, 0 at the end of the file.
OSStatus ExtAudioFileRead(ExtAudioFileRef file, uint32_t* ioFrames, AudioBufferList* data);
OSStatus ExtAudioFileSeek(ExtAudioFileRef file, int64_t frame);
OSStatus ExtAudioFileDispose(ExtAudioFileRef file);

// Sample rates an output device can be asked to play, in Hz. A file declaring a rate outside them is
// damaged or made to harm: buffers sized by the rate would be empty below, enormous above.
constexpr double kMinPlayableSampleRate = 4000;
constexpr double kMaxPlayableSampleRate = 384000;
// Why a file's format cannot go to an output device (its rate, or no channel at all); null when it
// can. Channel counts above stereo are left to the callers, which refuse them in their own words.
const char* unplayableFormatReason(const AudioStreamBasicDescription& fileFormat);

// The client format this system's readers ask for: interleaved packed 16-bit signed integers at the
// file's own rate and channel count.
AudioStreamBasicDescription int16ClientFormat(const AudioStreamBasicDescription& fileFormat);
// ExtAudioFileRead of up to `frames` frames into one interleaved buffer that holds them; answers the
// frames read, 0 at the end of the file or on an error.
uint32_t ExtAudioFileReadInterleaved(ExtAudioFileRef file, void* out, uint32_t frames);

// Plain audio file: the stored bytes as they are.
struct OpaqueAudioFile;
using AudioFileID = OpaqueAudioFile*;

OSStatus AudioFileOpenURL(const std::string& path, AudioFileID* outFile);
OSStatus AudioFileGetProperty(AudioFileID file, AudioFilePropertyID id, uint32_t* ioSize, void* outData);
// Reads up to *ioNumBytes stored audio bytes from `startingByte`; *ioNumBytes becomes the bytes read.
OSStatus AudioFileReadBytes(AudioFileID file, bool useCache, int64_t startingByte, uint32_t* ioNumBytes, void* buffer);
OSStatus AudioFileClose(AudioFileID file);

// Loads the sound file library (SoundFilesOnDemand.cpp) on the calling thread, ahead of the first
// sound file opened; without it, nothing is said until a file is opened.
void loadSoundFileLibraryAhead();

} // namespace hostkit
