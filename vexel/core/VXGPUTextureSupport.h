#pragma once

namespace vexel {

// What the GPU can sample directly, as far as the image decoders need to know: formats it cannot
// take are decoded in software. A snapshot of the configuration's answers that the texture loader
// thread may read (the configuration itself belongs to the engine thread); Configuration::gatherGPUInfo
// sets it. Until then every answer is false, as in a configuration that has not gathered them.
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

} // namespace vexel
