#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "vexel/core/VXRef.h"

namespace vexel {

// A cursor over the bytes of a loaded binary model bundle (little-endian, copied byte for byte).
// It does not own the bytes.
class BundleReader : public Ref {
public:
    BundleReader() = default;
    ~BundleReader() override = default;

    void init(const char* buffer, int64_t length);

    // Copies up to `count` whole elements of `size` bytes and answers how many. A read that runs
    // short consumes the rest of the buffer; a last element cut short is not copied and not counted,
    // so a caller that compares the result with `count` never takes stale bytes for data.
    int64_t read(void* destination, size_t size, size_t count);
    // A u32 length, then that many bytes; the empty string for a length of 0 or one that runs past
    // the end (only the 4 length bytes are consumed then).
    std::string readString();
    // 16 floats; true when all arrived.
    bool readMatrix(float* matrix);
    // Origin 0: from the start, 1: from the position, 2: from the end. No range check: reads after
    // a seek past the end fail.
    bool seek(int64_t offset, int origin);

    template <typename T>
    bool read(T* value)
    {
        return read(value, sizeof(T), 1) == 1;
    }

    int64_t tell() const { return _position; }
    int64_t length() const { return _length; }
    bool eof() const { return _position >= _length; }
    // Bytes between the position and the end (0 past the end, or before the start after a seek).
    int64_t bytesLeft() const { return _position >= 0 && _position < _length ? _length - _position : 0; }

private:
    int64_t _position = 0;
    int64_t _length = 0;
    const char* _buffer = nullptr;
};

} // namespace vexel
