#include "vexel/platform/VXGPUTextureSupport.h"

#include <GLES2/gl2.h>

#include <atomic>
#include <cstring>

namespace vexel {

namespace gpu_texture_support_detail {

// One word, so that the loader thread reads a consistent set.
std::atomic<unsigned> g_bits{0};

enum : unsigned { kPVRTC = 1, kETC = 2, kS3TC = 4, kATITC = 8, kNPOT = 16, kBGRA = 32 };

bool hasExtension(const char* extensions, const char* name)
{
    return extensions && std::strstr(extensions, name) != nullptr;
}

} // namespace gpu_texture_support_detail

GPUTextureSupport getGPUTextureSupport()
{
    using namespace gpu_texture_support_detail;
    const unsigned bits = g_bits.load(std::memory_order_acquire);
    GPUTextureSupport s;
    s.pvrtc = bits & kPVRTC;
    s.etc = bits & kETC;
    s.s3tc = bits & kS3TC;
    s.atitc = bits & kATITC;
    s.npot = bits & kNPOT;
    s.bgra8888 = bits & kBGRA;
    return s;
}

void setGPUTextureSupport(const GPUTextureSupport& s)
{
    using namespace gpu_texture_support_detail;
    const unsigned bits = (s.pvrtc ? kPVRTC : 0u) | (s.etc ? kETC : 0u) | (s.s3tc ? kS3TC : 0u) |
                          (s.atitc ? kATITC : 0u) | (s.npot ? kNPOT : 0u) | (s.bgra8888 ? kBGRA : 0u);
    g_bits.store(bits, std::memory_order_release);
}

GPUTextureSupport gatherGPUTextureSupport()
{
    using gpu_texture_support_detail::hasExtension;
    const char* extensions = reinterpret_cast<const char*>(glGetString(GL_EXTENSIONS));
    GPUTextureSupport s;
    s.pvrtc = hasExtension(extensions, "GL_IMG_texture_compression_pvrtc");
    s.atitc = hasExtension(extensions, "GL_AMD_compressed_ATC_texture");
    s.bgra8888 = hasExtension(extensions, "GL_IMG_texture_format_BGRA888");
    s.npot = true;
    setGPUTextureSupport(s);
    return s;
}

} // namespace vexel
