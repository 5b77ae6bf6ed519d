#pragma once

#include <sys/types.h>

namespace vexel {

// An owned byte buffer: what file reads return. The bytes are a malloc'd block that the Data frees;
// an empty Data holds a null pointer and a size of 0.
class Data {
public:
    // The shared empty buffer, for functions that return a reference when there is nothing to return.
    static const Data Null;

    Data() = default;
    Data(const Data& other);
    Data(Data&& other) noexcept;
    ~Data();

    Data& operator=(const Data& other);
    Data& operator=(Data&& other) noexcept;

    unsigned char* getBytes() const { return _bytes; }
    ssize_t getSize() const { return _size; }
    bool isNull() const { return _bytes == nullptr || _size == 0; }

    // Replaces the contents with a copy of size bytes; a size of 0 or less leaves the buffer empty.
    void copy(const unsigned char* bytes, ssize_t size);
    // Adopts a malloc'd buffer without copying. A buffer already held is not freed, so callers use
    // this on an empty Data.
    void fastSet(unsigned char* bytes, ssize_t size);
    void clear();

private:
    unsigned char* _bytes = nullptr;
    ssize_t _size = 0;
};

} // namespace vexel
