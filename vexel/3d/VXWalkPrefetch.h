#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "vexel/core/VXDirector.h"

namespace vexel {

// A frame visits the sprites in the order the frame before did: the memory the next visit read
// last frame is what it reads now, so each visit asks for those lines one visit ahead, while the
// work of this one hides their way from memory. Only addresses are kept, never read: a prefetch
// of memory freed since costs a line and nothing else.
class WalkPrefetch {
public:
    struct Span {
        const void* begin;
        size_t bytes;
    };

    // Called by each visit of a frame with the memory it reads and writes.
    // (`foreseen` as for visitAskingLater.)
    void visit(Span first, Span second = {nullptr, 0}, Span third = {nullptr, 0}, Span fourth = {nullptr, 0},
               bool* foreseen = nullptr)
    {
        const Span later = visitAskingLater(first, second, third, fourth, foreseen);
        prefetch(later);
    }

    // The same, except that the next visit's `second` span is handed back instead of asked for:
    // the caller asks for it a few lines at a time while it works, so that its own loads do not
    // queue behind a whole span of requests.
    // `foreseen`, when given, tells whether the visit before asked for this one's memory: the
    // frame before visited the same memory at this place in the walk.
    Span visitAskingLater(Span first, Span second = {nullptr, 0}, Span third = {nullptr, 0}, Span fourth = {nullptr, 0},
                          bool* foreseen = nullptr)
    {
        Span later{nullptr, 0};
        const Director* director = Director::getInstanceIfCreated();
        if (!director) return later;
        const unsigned int frame = director->getTotalFrames();
        if (frame != _frame) {
            _last.swap(_current);
            _current.clear();
            _frame = frame;
            _index = 0;
        }
        if (foreseen) {
            *foreseen = _index > 0 && _index < _last.size() && _last[_index].spans[0] == pack(first) &&
                _last[_index].spans[1] == pack(second);
        }
        // The records themselves lie where the frame's other work has pushed them out of the
        // cache: the ones read and written a few visits from now are asked for as well.
        if (_index + kAhead + kRecordsAhead < _last.size()) {
            prefetchRecord(&_last[_index + kAhead + kRecordsAhead], 0);
        }
        if (_current.size() + kRecordsAhead < _current.capacity()) {
            prefetchRecord(_current.data() + _current.size() + kRecordsAhead, 1);
        }
        if (_index + kAhead < _last.size()) {
            const Visit& next = _last[_index + kAhead];
            prefetch(unpack(next.spans[0]));
            later = unpack(next.spans[1]);
            prefetch(unpack(next.spans[2]));
            prefetch(unpack(next.spans[3]));
        }
        ++_index;
        // A frame of more visits than this asks ahead no further.
        if (_current.size() < kMaxVisits) {
            _current.push_back({{pack(first), pack(second), pack(third), pack(fourth)}});
        }
        return later;
    }

    // Asks for up to `lines` lines from the front of `span` and moves its front past them.
    static void prefetchFront(Span& span, size_t lines)
    {
        const char* line = static_cast<const char*>(span.begin);
        size_t offset = 0;
        for (; offset < span.bytes && lines > 0; offset += 64, --lines) __builtin_prefetch(line + offset, 1);
        offset = offset < span.bytes ? offset : span.bytes;
        span.begin = line + offset;
        span.bytes -= offset;
    }

private:
    static constexpr size_t kMaxVisits = 1 << 14;
    static constexpr size_t kAhead = 1;
    static constexpr size_t kRecordsAhead = 4;
    static constexpr size_t kMaxBytes = 16 * 1024; // of one span

    // A span as a record keeps it: the address in the low 48 bits (where a user address of the
    // 64-bit targets lies; a prefetch of a wrong one would cost a line, nothing more) and above
    // them the bytes, no more than are ever asked for. A record is then half a line, and the
    // walk's own reads and writes half a line a visit.
    static constexpr uint64_t kAddressMask = (uint64_t(1) << 48) - 1;
    static_assert(kMaxBytes < (size_t(1) << 16), "a span's bytes fit above its address");
    static uint64_t pack(Span span)
    {
        const uint64_t bytes = span.bytes < kMaxBytes ? span.bytes : kMaxBytes;
        return (static_cast<uint64_t>(reinterpret_cast<uintptr_t>(span.begin)) & kAddressMask) | bytes << 48;
    }
    static Span unpack(uint64_t packed)
    {
        return {reinterpret_cast<const void*>(static_cast<uintptr_t>(packed & kAddressMask)),
                static_cast<size_t>(packed >> 48)};
    }
    struct Visit {
        uint64_t spans[4];
    };

    // A record may straddle two lines.
    static void prefetchRecord(const Visit* record, int write)
    {
        const char* bytes = reinterpret_cast<const char*>(record);
        if (write) {
            __builtin_prefetch(bytes, 1);
            __builtin_prefetch(bytes + sizeof(Visit) - 1, 1);
        } else {
            __builtin_prefetch(bytes);
            __builtin_prefetch(bytes + sizeof(Visit) - 1);
        }
    }

    static void prefetch(const Span& span)
    {
        const char* line = static_cast<const char*>(span.begin);
        const size_t bytes = span.bytes < kMaxBytes ? span.bytes : kMaxBytes;
        for (size_t offset = 0; offset < bytes; offset += 64) __builtin_prefetch(line + offset, 1);
    }

    std::vector<Visit> _last;
    std::vector<Visit> _current;
    unsigned int _frame = ~0u;
    size_t _index = 0;
};

} // namespace vexel
