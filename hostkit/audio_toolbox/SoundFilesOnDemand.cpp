// libsndfile and libmpg123, loaded with the first sound file opened (see LibraryOnDemand.h):
// libsndfile brings seven codec libraries of its own (FLAC, Vorbis, Opus, MP3...), and a start
// opens its first sound on the audio engine's loading thread, if at all. Without the library the
// file does not open, as a file neither library can read.
#include <mpg123.h>
#include <sndfile.h>

#include "hostkit/audio_toolbox/AudioFile.h"
#include "hostkit/foundation/LibraryOnDemand.h"

namespace {

hostkit::LibraryOnDemand s_sndfile("libsndfile.so.1", "no WAV, AIFF, FLAC or Ogg sound can be played");
hostkit::LibraryOnDemand s_mpg123("libmpg123.so.0", "no MP3 sound can be played");

} // namespace

// libsndfile brings libmpg123 too.
void hostkit::loadSoundFileLibraryAhead()
{
    s_sndfile.loadAhead();
}

// mpg123.h renames some entry points with macros (mpg123_param is mpg123_param2): the name looked
// up is the one the macro gives, which is the one the library defines.
#define VX_EXPANDED_NAME(name) #name
#define VX_LIBRARY_NAME(name) VX_EXPANDED_NAME(name)
#define VX_MPG123_ENTRY(name) \
    static const auto real = reinterpret_cast<decltype(&name)>(s_mpg123.entry(VX_LIBRARY_NAME(name)))
#define VX_SNDFILE_ENTRY(name) VX_ON_DEMAND_ENTRY(s_sndfile, name)

extern "C" {

SNDFILE* sf_open(const char* path, int mode, SF_INFO* info)
{
    VX_SNDFILE_ENTRY(sf_open);
    return real ? real(path, mode, info) : nullptr;
}

int sf_close(SNDFILE* file)
{
    VX_SNDFILE_ENTRY(sf_close);
    return real ? real(file) : 0;
}

int sf_command(SNDFILE* file, int command, void* data, int size)
{
    VX_SNDFILE_ENTRY(sf_command);
    return real ? real(file, command, data, size) : 0;
}

sf_count_t sf_seek(SNDFILE* file, sf_count_t frames, int whence)
{
    VX_SNDFILE_ENTRY(sf_seek);
    return real ? real(file, frames, whence) : -1;
}

sf_count_t sf_read_raw(SNDFILE* file, void* buffer, sf_count_t bytes)
{
    VX_SNDFILE_ENTRY(sf_read_raw);
    return real ? real(file, buffer, bytes) : 0;
}

sf_count_t sf_readf_short(SNDFILE* file, short* buffer, sf_count_t frames)
{
    VX_SNDFILE_ENTRY(sf_readf_short);
    return real ? real(file, buffer, frames) : 0;
}

sf_count_t sf_readf_float(SNDFILE* file, float* buffer, sf_count_t frames)
{
    VX_SNDFILE_ENTRY(sf_readf_float);
    return real ? real(file, buffer, frames) : 0;
}

int mpg123_init(void)
{
    VX_MPG123_ENTRY(mpg123_init);
    return real ? real() : MPG123_ERR;
}

mpg123_handle* mpg123_new(const char* decoder, int* error)
{
    VX_MPG123_ENTRY(mpg123_new);
    if (real) return real(decoder, error);
    if (error) *error = MPG123_ERR;
    return nullptr;
}

void mpg123_delete(mpg123_handle* handle)
{
    VX_MPG123_ENTRY(mpg123_delete);
    if (real) real(handle);
}

int mpg123_param(mpg123_handle* handle, int type, long value, double floatValue)
{
    VX_MPG123_ENTRY(mpg123_param);
    return real ? real(handle, type, value, floatValue) : MPG123_ERR;
}

int mpg123_open(mpg123_handle* handle, const char* path)
{
    VX_MPG123_ENTRY(mpg123_open);
    return real ? real(handle, path) : MPG123_ERR;
}

int mpg123_close(mpg123_handle* handle)
{
    VX_MPG123_ENTRY(mpg123_close);
    return real ? real(handle) : MPG123_ERR;
}

int mpg123_getformat(mpg123_handle* handle, long* rate, int* channels, int* encoding)
{
    VX_MPG123_ENTRY(mpg123_getformat);
    return real ? real(handle, rate, channels, encoding) : MPG123_ERR;
}

int mpg123_format_none(mpg123_handle* handle)
{
    VX_MPG123_ENTRY(mpg123_format_none);
    return real ? real(handle) : MPG123_ERR;
}

int mpg123_format(mpg123_handle* handle, long rate, int channels, int encodings)
{
    VX_MPG123_ENTRY(mpg123_format);
    return real ? real(handle, rate, channels, encodings) : MPG123_ERR;
}

int mpg123_scan(mpg123_handle* handle)
{
    VX_MPG123_ENTRY(mpg123_scan);
    return real ? real(handle) : MPG123_ERR;
}

off_t mpg123_length(mpg123_handle* handle)
{
    VX_MPG123_ENTRY(mpg123_length);
    return real ? real(handle) : static_cast<off_t>(MPG123_ERR);
}

int mpg123_read(mpg123_handle* handle, void* out, size_t size, size_t* done)
{
    VX_MPG123_ENTRY(mpg123_read);
    if (real) return real(handle, out, size, done);
    if (done) *done = 0;
    return MPG123_ERR;
}

off_t mpg123_seek(mpg123_handle* handle, off_t offset, int whence)
{
    VX_MPG123_ENTRY(mpg123_seek);
    return real ? real(handle, offset, whence) : static_cast<off_t>(MPG123_ERR);
}

} // extern "C"
