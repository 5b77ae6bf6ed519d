// OpenAL, loaded with the first sound device opened (see LibraryOnDemand.h): the client opens its
// device on a thread of its own once the GL driver has loaded, so the library and the two it brings
// leave the loading of the engine, which every start waits for before anything runs beside it.
// Without the library no device opens, as without a sound card: sounds play silently. The calls
// that need a context find none, as OpenAL's own do before one is made: they change nothing, the
// names they would make are 0, and the error asked for is AL_INVALID_OPERATION.
#include <AL/al.h>
#include <AL/alc.h>

#include <algorithm>

#include "hostkit/foundation/LibraryOnDemand.h"

namespace {

hostkit::LibraryOnDemand s_openal("libopenal.so.1", "no sound device can be opened: sounds play silently");

} // namespace

#define VX_OPENAL_ENTRY(name) VX_ON_DEMAND_ENTRY(s_openal, name)

extern "C" {

ALCdevice* ALC_APIENTRY alcOpenDevice(const ALCchar* devicename)
{
    VX_OPENAL_ENTRY(alcOpenDevice);
    return real ? real(devicename) : nullptr;
}

ALCboolean ALC_APIENTRY alcCloseDevice(ALCdevice* device)
{
    VX_OPENAL_ENTRY(alcCloseDevice);
    return real ? real(device) : ALC_FALSE;
}

ALCcontext* ALC_APIENTRY alcCreateContext(ALCdevice* device, const ALCint* attrlist)
{
    VX_OPENAL_ENTRY(alcCreateContext);
    return real ? real(device, attrlist) : nullptr;
}

void ALC_APIENTRY alcDestroyContext(ALCcontext* context)
{
    VX_OPENAL_ENTRY(alcDestroyContext);
    if (real) real(context);
}

ALCcontext* ALC_APIENTRY alcGetCurrentContext(void)
{
    VX_OPENAL_ENTRY(alcGetCurrentContext);
    return real ? real() : nullptr;
}

ALCdevice* ALC_APIENTRY alcGetContextsDevice(ALCcontext* context)
{
    VX_OPENAL_ENTRY(alcGetContextsDevice);
    return real ? real(context) : nullptr;
}

void* ALC_APIENTRY alcGetProcAddress(ALCdevice* device, const ALCchar* funcname)
{
    VX_OPENAL_ENTRY(alcGetProcAddress);
    return real ? real(device, funcname) : nullptr;
}

ALenum AL_APIENTRY alGetError(void)
{
    VX_OPENAL_ENTRY(alGetError);
    return real ? real() : AL_INVALID_OPERATION;
}

void* AL_APIENTRY alGetProcAddress(const ALchar* fname)
{
    VX_OPENAL_ENTRY(alGetProcAddress);
    return real ? real(fname) : nullptr;
}

void AL_APIENTRY alListenerf(ALenum param, ALfloat value)
{
    VX_OPENAL_ENTRY(alListenerf);
    if (real) real(param, value);
}

void AL_APIENTRY alGetListenerf(ALenum param, ALfloat* value)
{
    VX_OPENAL_ENTRY(alGetListenerf);
    if (real) real(param, value);
}

void AL_APIENTRY alGenSources(ALsizei n, ALuint* sources)
{
    VX_OPENAL_ENTRY(alGenSources);
    if (real) real(n, sources);
    else if (sources && n > 0) std::fill(sources, sources + n, 0u);
}

void AL_APIENTRY alDeleteSources(ALsizei n, const ALuint* sources)
{
    VX_OPENAL_ENTRY(alDeleteSources);
    if (real) real(n, sources);
}

void AL_APIENTRY alSourcef(ALuint source, ALenum param, ALfloat value)
{
    VX_OPENAL_ENTRY(alSourcef);
    if (real) real(source, param, value);
}

void AL_APIENTRY alSourcefv(ALuint source, ALenum param, const ALfloat* values)
{
    VX_OPENAL_ENTRY(alSourcefv);
    if (real) real(source, param, values);
}

void AL_APIENTRY alSourcei(ALuint source, ALenum param, ALint value)
{
    VX_OPENAL_ENTRY(alSourcei);
    if (real) real(source, param, value);
}

void AL_APIENTRY alGetSourcef(ALuint source, ALenum param, ALfloat* value)
{
    VX_OPENAL_ENTRY(alGetSourcef);
    if (real) real(source, param, value);
}

void AL_APIENTRY alGetSourcefv(ALuint source, ALenum param, ALfloat* values)
{
    VX_OPENAL_ENTRY(alGetSourcefv);
    if (real) real(source, param, values);
}

void AL_APIENTRY alGetSourcei(ALuint source, ALenum param, ALint* value)
{
    VX_OPENAL_ENTRY(alGetSourcei);
    if (real) real(source, param, value);
}

void AL_APIENTRY alSourcePlay(ALuint source)
{
    VX_OPENAL_ENTRY(alSourcePlay);
    if (real) real(source);
}

void AL_APIENTRY alSourceStop(ALuint source)
{
    VX_OPENAL_ENTRY(alSourceStop);
    if (real) real(source);
}

void AL_APIENTRY alSourceRewind(ALuint source)
{
    VX_OPENAL_ENTRY(alSourceRewind);
    if (real) real(source);
}

void AL_APIENTRY alSourcePause(ALuint source)
{
    VX_OPENAL_ENTRY(alSourcePause);
    if (real) real(source);
}

void AL_APIENTRY alSourceQueueBuffers(ALuint source, ALsizei nb, const ALuint* buffers)
{
    VX_OPENAL_ENTRY(alSourceQueueBuffers);
    if (real) real(source, nb, buffers);
}

void AL_APIENTRY alSourceUnqueueBuffers(ALuint source, ALsizei nb, ALuint* buffers)
{
    VX_OPENAL_ENTRY(alSourceUnqueueBuffers);
    if (real) real(source, nb, buffers);
}

void AL_APIENTRY alGenBuffers(ALsizei n, ALuint* buffers)
{
    VX_OPENAL_ENTRY(alGenBuffers);
    if (real) real(n, buffers);
    else if (buffers && n > 0) std::fill(buffers, buffers + n, 0u);
}

void AL_APIENTRY alDeleteBuffers(ALsizei n, const ALuint* buffers)
{
    VX_OPENAL_ENTRY(alDeleteBuffers);
    if (real) real(n, buffers);
}

void AL_APIENTRY alBufferData(ALuint buffer, ALenum format, const ALvoid* data, ALsizei size, ALsizei freq)
{
    VX_OPENAL_ENTRY(alBufferData);
    if (real) real(buffer, format, data, size, freq);
}

} // extern "C"
