#pragma once

// A shared library loaded the first time one of its entry points is called, not with the program.
//
// Each library linked into the client is loaded and relocated at every start, with the libraries it
// brings, whether or not the start uses it; most starts open no connection, decode no TIFF or WebP
// image and read no zip archive. So nothing links against those libraries: a file per library
// (CurlOnDemand.cpp, ImageCodecsOnDemand.cpp...) defines the entry points the engine calls, each
// handing its call on to the library through this. Without the library each entry point fails as
// the library's own fails (a null handle, an error code), and the library's one log line says so.

#include <mutex>

namespace hostkit {

class LibraryOnDemand {
public:
    // `soname` as the dynamic loader finds it; `withoutIt` ends the log line when it cannot be
    // loaded ("no connection can be made").
    constexpr LibraryOnDemand(const char* soname, const char* withoutIt) : _soname(soname), _withoutIt(withoutIt) {}
    LibraryOnDemand(const LibraryOnDemand&) = delete;
    LibraryOnDemand& operator=(const LibraryOnDemand&) = delete;

    // The entry point `name`, loading the library on the first call from any thread; null when the
    // library cannot be loaded or lacks it. The library is never unloaded.
    void* entry(const char* name);

    // Loads the library now, on the calling thread, for a start that will soon call it from a thread
    // that must not wait: the first entry then finds it loaded. Says nothing when it cannot be
    // loaded; the first entry says so, as without this.
    void loadAhead();

private:
    const char* _soname;
    const char* _withoutIt;
    std::once_flag _loaded;
    void* _handle = nullptr;
};

} // namespace hostkit

// In an entry point's definition: `real`, the library's own `name` (null without it), looked up
// once.
#define VX_ON_DEMAND_ENTRY(library, name) \
    static const auto real = reinterpret_cast<decltype(&name)>((library).entry(#name))
