// libtiff and libwebp, loaded with the first TIFF or WebP image decoded (see LibraryOnDemand.h):
// libtiff brings six compression libraries of its own, and few games ship either format. Without
// the library the decoder fails as on a file it cannot read.
#include <tiffio.h>
#include <webp/decode.h>

#include <cstdarg>

#include "hostkit/foundation/LibraryOnDemand.h"

namespace {

hostkit::LibraryOnDemand s_tiff("libtiff.so.6", "no TIFF image can be decoded");
hostkit::LibraryOnDemand s_webp("libwebp.so.7", "no WebP image can be decoded");

} // namespace

extern "C" {

TIFF* TIFFClientOpen(const char* name, const char* mode, thandle_t handle, TIFFReadWriteProc read,
                     TIFFReadWriteProc write, TIFFSeekProc seek, TIFFCloseProc close, TIFFSizeProc size,
                     TIFFMapFileProc map, TIFFUnmapFileProc unmap)
{
    VX_ON_DEMAND_ENTRY(s_tiff, TIFFClientOpen);
    return real ? real(name, mode, handle, read, write, seek, close, size, map, unmap) : nullptr;
}

TIFF* TIFFClientOpenExt(const char* name, const char* mode, thandle_t handle, TIFFReadWriteProc read,
                        TIFFReadWriteProc write, TIFFSeekProc seek, TIFFCloseProc close, TIFFSizeProc size,
                        TIFFMapFileProc map, TIFFUnmapFileProc unmap, TIFFOpenOptions* options)
{
    VX_ON_DEMAND_ENTRY(s_tiff, TIFFClientOpenExt);
    return real ? real(name, mode, handle, read, write, seek, close, size, map, unmap, options) : nullptr;
}

TIFFOpenOptions* TIFFOpenOptionsAlloc(void)
{
    VX_ON_DEMAND_ENTRY(s_tiff, TIFFOpenOptionsAlloc);
    return real ? real() : nullptr;
}

void TIFFOpenOptionsFree(TIFFOpenOptions* options)
{
    VX_ON_DEMAND_ENTRY(s_tiff, TIFFOpenOptionsFree);
    if (real) real(options);
}

void TIFFOpenOptionsSetMaxSingleMemAlloc(TIFFOpenOptions* options, tmsize_t most)
{
    VX_ON_DEMAND_ENTRY(s_tiff, TIFFOpenOptionsSetMaxSingleMemAlloc);
    if (real) real(options, most);
}

void TIFFOpenOptionsSetErrorHandlerExtR(TIFFOpenOptions* options, TIFFErrorHandlerExtR handler, void* user)
{
    VX_ON_DEMAND_ENTRY(s_tiff, TIFFOpenOptionsSetErrorHandlerExtR);
    if (real) real(options, handler, user);
}

void TIFFOpenOptionsSetWarningHandlerExtR(TIFFOpenOptions* options, TIFFErrorHandlerExtR handler, void* user)
{
    VX_ON_DEMAND_ENTRY(s_tiff, TIFFOpenOptionsSetWarningHandlerExtR);
    if (real) real(options, handler, user);
}

void TIFFClose(TIFF* tiff)
{
    VX_ON_DEMAND_ENTRY(s_tiff, TIFFClose);
    if (real) real(tiff);
}

// The tag's values travel on as the library's own va_list form takes them.
int TIFFGetField(TIFF* tiff, uint32_t tag, ...)
{
    VX_ON_DEMAND_ENTRY(s_tiff, TIFFVGetField);
    if (!real) return 0;
    va_list values;
    va_start(values, tag);
    const int found = real(tiff, tag, values);
    va_end(values);
    return found;
}

int TIFFReadRGBAImageOriented(TIFF* tiff, uint32_t width, uint32_t height, uint32_t* raster, int orientation, int stop)
{
    VX_ON_DEMAND_ENTRY(s_tiff, TIFFReadRGBAImageOriented);
    return real ? real(tiff, width, height, raster, orientation, stop) : 0;
}

void* _TIFFmalloc(tmsize_t size)
{
    VX_ON_DEMAND_ENTRY(s_tiff, _TIFFmalloc);
    return real ? real(size) : nullptr;
}

void _TIFFfree(void* memory)
{
    VX_ON_DEMAND_ENTRY(s_tiff, _TIFFfree);
    if (real) real(memory);
}

void _TIFFmemset(void* memory, int value, tmsize_t size)
{
    VX_ON_DEMAND_ENTRY(s_tiff, _TIFFmemset);
    if (real) real(memory, value, size);
}

int WebPInitDecoderConfigInternal(WebPDecoderConfig* config, int version)
{
    VX_ON_DEMAND_ENTRY(s_webp, WebPInitDecoderConfigInternal);
    return real ? real(config, version) : 0;
}

VP8StatusCode WebPGetFeaturesInternal(const uint8_t* data, size_t size, WebPBitstreamFeatures* features, int version)
{
    VX_ON_DEMAND_ENTRY(s_webp, WebPGetFeaturesInternal);
    return real ? real(data, size, features, version) : VP8_STATUS_UNSUPPORTED_FEATURE;
}

VP8StatusCode WebPDecode(const uint8_t* data, size_t size, WebPDecoderConfig* config)
{
    VX_ON_DEMAND_ENTRY(s_webp, WebPDecode);
    return real ? real(data, size, config) : VP8_STATUS_UNSUPPORTED_FEATURE;
}

} // extern "C"
