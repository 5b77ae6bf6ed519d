#include "vexel/editor-support/spine/VXSpineExtension.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace {
spAllocationHook allocationHook = std::malloc;
spDebugAllocationHook debugAllocationHook = nullptr;
spReleaseHook releaseHook = std::free;
} // namespace

void spSetAllocationHooks(spAllocationHook allocation, spDebugAllocationHook debugAllocation, spReleaseHook release)
{
    allocationHook = allocation ? allocation : std::malloc;
    debugAllocationHook = debugAllocation;
    releaseHook = release ? release : std::free;
}

void* spMalloc(size_t size, const char* file, int line)
{
    if (debugAllocationHook) return debugAllocationHook(size, file, line);
    return allocationHook(size);
}

void* spCalloc(size_t count, size_t size, const char* file, int line)
{
    if (size != 0 && count > SIZE_MAX / size) return nullptr;
    void* pointer = spMalloc(count * size, file, line);
    if (pointer) std::memset(pointer, 0, count * size);
    return pointer;
}

void spFree(void* pointer)
{
    releaseHook(pointer);
}

char* spCopyString(const char* text)
{
    if (!text) return nullptr;
    size_t length = std::strlen(text) + 1;
    char* copy = static_cast<char*>(spMalloc(length, __FILE__, __LINE__));
    if (copy) std::memcpy(copy, text, length);
    return copy;
}
