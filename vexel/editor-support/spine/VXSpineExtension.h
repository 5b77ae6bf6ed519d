#pragma once

#include <cstddef>

// Memory hooks of the Spine runtime. Every runtime record is allocated and released through them,
// so a host can route or trace the runtime's memory; the defaults are the C allocator.
using spAllocationHook = void* (*)(size_t size);
using spDebugAllocationHook = void* (*)(size_t size, const char* file, int line);
using spReleaseHook = void (*)(void* pointer);

// Installs the three hooks; a null allocation or release hook restores the C default, a null debug
// hook removes it.
void spSetAllocationHooks(spAllocationHook allocation, spDebugAllocationHook debugAllocation, spReleaseHook release);

void* spMalloc(size_t size, const char* file, int line);
void* spCalloc(size_t count, size_t size, const char* file, int line);
void spFree(void* pointer);

// A copy of text through the hooks, owned by the caller (null for null).
char* spCopyString(const char* text);

#define SP_NEW(TYPE) static_cast<TYPE*>(spCalloc(1, sizeof(TYPE), __FILE__, __LINE__))
#define SP_NEW_ARRAY(TYPE, COUNT) static_cast<TYPE*>(spCalloc(static_cast<size_t>(COUNT), sizeof(TYPE), __FILE__, __LINE__))
