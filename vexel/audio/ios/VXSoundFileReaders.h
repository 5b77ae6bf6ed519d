#pragma once

#include <AL/al.h>

#include <cstdint>
#include <string>

namespace VexelAudio {
namespace ios {

// Sound files turned into PCM for an OpenAL buffer of the simple audio layer. Each answers a malloc'd
// block the caller frees (null on failure) and gives its size in bytes, OpenAL format and sample rate.

// By the path's extension: "wav" in any case, or none, is read as stored; anything else is decoded.
void* VAGetOpenALAudioData(const std::string& path, uint32_t* outSize, ALenum* outFormat, int* outRate);
// Uncompressed little-endian 8- or 16-bit mono or stereo, read as stored.
void* VALoadLinearPcmFile(const std::string& path, uint32_t* outSize, ALenum* outFormat, int* outRate);
// Anything the audio file reader decodes, as 16-bit mono or stereo.
void* VADecodeAudioFile(const std::string& path, uint32_t* outSize, ALenum* outFormat, int* outRate);

} // namespace ios
} // namespace VexelAudio
