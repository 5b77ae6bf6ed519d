#pragma once

namespace vexel {

// What the GPU can sample directly, as far as the image decoders need to know: formats it cannot
// take are decoded in software. Read on any thread; set on the main thread once GL is up. Until then
// every answer is false, as before the engine has gathered the GPU's capabilities.
struct GPUTextureSupport {
    bool pvrtc = false;
    bool etc = false;
    bool s3tc = false;
    bool atitc = false;
    bool npot = false;
    bool bgra8888 = false;
};

GPUTextureSupport getGPUTextureSupport();
void setGPUTextureSupport(const GPUTextureSupport& support);

// Reads the extension text of the current GL context, stores the answers and returns them. ETC and
// S3TC stay false on this platform whatever the driver says (their textures are always decoded in
// software); NPOT textures are always supported by ES 2.0 within its rules.
GPUTextureSupport gatherGPUTextureSupport();

} // namespace vexel
