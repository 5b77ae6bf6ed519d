#include "vexel/3d/VXBundleReader.h"

#include <cstring>

namespace vexel {

void BundleReader::init(const char* buffer, int64_t length)
{
    _buffer = buffer;
    _length = length > 0 ? length : 0;
    _position = 0;
}

int64_t BundleReader::read(void* destination, size_t size, size_t count)
{
    const int64_t left = bytesLeft();
    if (!_buffer || left == 0 || size == 0 || count == 0) return 0;
    const uint64_t available = static_cast<uint64_t>(left);
    // Counts from files can be anything: compare without forming size x count first.
    if (count <= available / size) {
        const size_t needed = size * count;
        std::memcpy(destination, _buffer + _position, needed);
        _position += static_cast<int64_t>(needed);
        return static_cast<int64_t>(count);
    }
    const uint64_t whole = available / size;
    std::memcpy(destination, _buffer + _position, static_cast<size_t>(whole * size));
    _position = _length;
    return static_cast<int64_t>(whole);
}

std::string BundleReader::readString()
{
    uint32_t length = 0;
    if (!read(&length)) return std::string();
    if (length == 0 || static_cast<int64_t>(length) > bytesLeft()) return std::string();
    std::string text(length, '\0');
    _position += length;
    std::memcpy(&text[0], _buffer + _position - length, length);
    return text;
}

bool BundleReader::readMatrix(float* matrix)
{
    return read(matrix, sizeof(float), 16) == 16;
}

bool BundleReader::seek(int64_t offset, int origin)
{
    if (!_buffer) return false;
    switch (origin) {
    case 0: _position = offset; return true;
    case 1: _position += offset; return true;
    case 2: _position = _length + offset; return true;
    default: return false;
    }
}

} // namespace vexel
