#pragma once

#include <cstddef>
#include <cstdint>

#include "vexel/core/VXAutoreleasePool.h"
#include "vexel/core/VXGPUTextureSupport.h"
#include "vexel/platform/VXImage.h"
#include "vexel/text/VXLabel.h"

namespace vexel_fuzz {

// The first input byte chooses what the GPU is said to support, so that both the compressed and
// the software-decoded paths of the readers are reached. Answers the bytes after it.
inline const uint8_t* takeGPUSupport(const uint8_t* data, size_t& size)
{
    vexel::GPUTextureSupport support;
    if (size > 0) {
        support.pvrtc = data[0] & 1;
        support.atitc = data[0] & 2;
        support.npot = data[0] & 4;
        support.bgra8888 = data[0] & 8;
        --size;
        ++data;
    }
    vexel::setGPUTextureSupport(support);
    return data;
}

// Reads the first and last byte of every level and of the data, so that a length that claims more
// than was allocated shows as a bad read.
inline void touchImage(const vexel::Image& image)
{
    volatile uint8_t sink = 0;
    for (int i = 0; i < image.getNumberOfMipmaps(); ++i) {
        const vexel::MipmapInfo& level = image.getMipmaps()[i];
        if (level.len > 0) sink = sink ^ level.address[0] ^ level.address[level.len - 1];
    }
    if (image.getDataLen() > 0) sink = sink ^ image.getData()[0] ^ image.getData()[image.getDataLen() - 1];
}

// One reader of Image over the input, after the GPU-support byte.
inline int fuzzImageReader(const uint8_t* data, size_t size, bool (vexel::Image::*reader)(const unsigned char*, ssize_t))
{
    const uint8_t* bytes = takeGPUSupport(data, size);
    vexel::Image image;
    if ((image.*reader)(bytes, static_cast<ssize_t>(size))) touchImage(image);
    return 0;
}

// Font look-up sets up fontconfig once for the process: done at start, it is not counted against the
// first input that names a font.
inline void warmFontLookup()
{
    vexel::Label* label = vexel::Label::create();
    label->setSystemFontName("DejaVu Sans");
    label->setSystemFontSize(12);
    label->setString("warm");
    vexel::PoolManager::getInstance()->getCurrentPool()->clear();
}

} // namespace vexel_fuzz
