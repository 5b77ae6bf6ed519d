#include "vexel/core/VXFrameWorkers.h"

#include <pthread.h>
#include <sched.h>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "vexel/core/VXRef.h"

namespace vexel {

__thread bool t_inFramePassWork = false;

namespace {

std::atomic<uint64_t> s_referenceCountChanges{0};

// The cores this process may run on (taskset narrows them), not the machine's.
size_t coresOfProcess()
{
    cpu_set_t set;
    CPU_ZERO(&set);
    if (sched_getaffinity(0, sizeof(set), &set) == 0) return size_t(std::max(1, CPU_COUNT(&set)));
    return std::max(1u, std::thread::hardware_concurrency());
}

inline void pause()
{
#if defined(__x86_64__) || defined(__i386__)
    __builtin_ia32_pause();
#endif
}

// Chunks take tens of microseconds: a short spin, then the core is given up in turn.
void waitABit(unsigned spins)
{
    if (spins < 2000) {
        pause();
    } else {
        std::this_thread::yield();
    }
}

class Pool {
public:
    using Work = void (*)(void*, size_t);
    using Consume = bool (*)(void*, size_t);

    static Pool& instance()
    {
        static Pool pool;
        return pool;
    }

    size_t threads() const { return _started + 1; }

    void setLimit(size_t limit) { _limit = limit; }

    // The pass, and, when `consume` is given, its chunks handed to it in order as they are done
    // until it answers false; answers how many it was handed and took.
    size_t run(size_t chunks, Work work, void* context, Consume consume, void* consumeContext)
    {
        if (chunks == 0) return 0;
        if (chunks > 1 && !_triedStart) start();
        if (chunks == 1 || _started == 0 || _limit == 0) return runHere(chunks, work, context, consume, consumeContext);
        if (consume && !holdDoneMarks(chunks)) return runHere(chunks, work, context, consume, consumeContext);
        {
            std::lock_guard<std::mutex> lock(_mutex);
            _work = work;
            _context = context;
            _chunks = chunks;
            _marksDone = consume != nullptr;
            _next.store(0, std::memory_order_relaxed);
            _done.store(0, std::memory_order_relaxed);
            _admitted = 0;
            _open = true;
            ++_generation;
        }
        // Only as many as have chunks left to take, and no more than allowed.
        const size_t wanted = std::min({_started, _limit, chunks - 1});
        if (wanted >= _started) {
            _wake.notify_all();
        } else {
            for (size_t i = 0; i < wanted; ++i) _wake.notify_one();
        }
        size_t consumed = 0;
        if (consume) {
            // Each chunk as it is done, in order: one not yet taken is taken here, rather than
            // waited for.
            for (; consumed < chunks; ++consumed) {
                for (unsigned spins = 0; !_doneMarks[consumed].load(std::memory_order_acquire); ++spins) {
                    if (_next.load(std::memory_order_relaxed) <= consumed) {
                        takeOne(work, context, chunks);
                    } else {
                        waitABit(spins);
                    }
                }
                if (!consume(consumeContext, consumed)) break;
            }
        }
        take(work, context, chunks);
        // The chunks the workers took finish on their own; then none may join, and the last to
        // leave lets go of the pass (its fields are the next pass's once this returns).
        for (unsigned spins = 0; _done.load(std::memory_order_acquire) < chunks; ++spins) waitABit(spins);
        {
            std::lock_guard<std::mutex> lock(_mutex);
            _open = false;
        }
        for (unsigned spins = 0; _active.load(std::memory_order_acquire) > 0; ++spins) waitABit(spins);
        return consume ? consumed : chunks;
    }

private:
    Pool() = default;

    ~Pool()
    {
        {
            std::lock_guard<std::mutex> lock(_mutex);
            _stopping = true;
        }
        _wake.notify_all();
        for (std::thread& thread : _threads) thread.join();
    }

    void start()
    {
        _triedStart = true;
        const size_t wanted = std::min(coresOfProcess() - 1, FrameWorkers::kMaxWorkers);
        if (_limit == SIZE_MAX) _limit = wanted;
        for (size_t i = 0; i < wanted; ++i) {
            try {
                _threads.emplace_back([this] { serve(); });
            } catch (...) {
                break;
            }
        }
        _started = _threads.size();
    }

    // The done marks of an in-order pass, cleared before it starts; false when memory ran out.
    bool holdDoneMarks(size_t chunks)
    {
        if (_doneMarkCount < chunks) {
            std::unique_ptr<std::atomic<uint8_t>[]> marks(new (std::nothrow) std::atomic<uint8_t>[chunks]);
            if (!marks) return false;
            _doneMarks = std::move(marks);
            _doneMarkCount = chunks;
        }
        for (size_t chunk = 0; chunk < chunks; ++chunk) _doneMarks[chunk].store(0, std::memory_order_relaxed);
        return true;
    }

    // Without workers: each chunk, then its consumer.
    static size_t runHere(size_t chunks, Work work, void* context, Consume consume, void* consumeContext)
    {
        size_t consumed = 0;
        bool consuming = consume != nullptr;
        for (size_t chunk = 0; chunk < chunks; ++chunk) {
            t_inFramePassWork = true;
            work(context, chunk);
            t_inFramePassWork = false;
            if (consuming && consume(consumeContext, chunk)) {
                ++consumed;
            } else {
                consuming = false;
            }
        }
        return consume ? consumed : chunks;
    }

    // Takes the next chunk if one is left; false when none was.
    bool takeOne(Work work, void* context, size_t chunks)
    {
        const size_t chunk = _next.fetch_add(1, std::memory_order_relaxed);
        if (chunk >= chunks) return false;
        t_inFramePassWork = true;
        work(context, chunk);
        t_inFramePassWork = false;
        if (_marksDone) _doneMarks[chunk].store(1, std::memory_order_release);
        _done.fetch_add(1, std::memory_order_release);
        return true;
    }

    void take(Work work, void* context, size_t chunks)
    {
        while (takeOne(work, context, chunks)) {
        }
    }

    void serve()
    {
        pthread_setname_np(pthread_self(), "vexel-worker");
        uint64_t seen = 0;
        for (;;) {
            Work work = nullptr;
            void* context = nullptr;
            size_t chunks = 0;
            {
                std::unique_lock<std::mutex> lock(_mutex);
                _wake.wait(lock, [&] { return _stopping || _generation != seen; });
                if (_stopping) return;
                seen = _generation;
                if (!_open || _admitted >= _limit) continue;
                ++_admitted;
                _active.fetch_add(1, std::memory_order_relaxed);
                work = _work;
                context = _context;
                chunks = _chunks;
            }
            take(work, context, chunks);
            _active.fetch_sub(1, std::memory_order_release);
        }
    }

    std::mutex _mutex;
    std::condition_variable _wake;
    std::vector<std::thread> _threads;
    size_t _started = 0;
    bool _triedStart = false;
    size_t _limit = SIZE_MAX;
    // The pass under way, written under the mutex.
    uint64_t _generation = 0;
    bool _open = false;
    bool _stopping = false;
    size_t _admitted = 0;
    Work _work = nullptr;
    void* _context = nullptr;
    size_t _chunks = 0;
    // Whether the pass marks each chunk done (for its consumer), in _doneMarks.
    bool _marksDone = false;
    std::unique_ptr<std::atomic<uint8_t>[]> _doneMarks;
    size_t _doneMarkCount = 0;
    std::atomic<size_t> _next{0};
    std::atomic<size_t> _done{0};
    std::atomic<size_t> _active{0};
};

} // namespace

void noteReferenceCountChangeInPass() { s_referenceCountChanges.fetch_add(1, std::memory_order_relaxed); }

void FrameWorkers::runChunks(size_t chunks, void (*work)(void*, size_t), void* context)
{
    Pool::instance().run(chunks, work, context, nullptr, nullptr);
}

size_t FrameWorkers::runChunksInOrder(size_t chunks, void (*work)(void*, size_t), void* context,
                                      bool (*consume)(void*, size_t), void* consumeContext)
{
    return Pool::instance().run(chunks, work, context, consume, consumeContext);
}

size_t FrameWorkers::threadCount() { return Pool::instance().threads(); }

void FrameWorkers::setWorkerLimit(size_t limit) { Pool::instance().setLimit(limit); }

uint64_t FrameWorkers::referenceCountChangesInPasses() { return s_referenceCountChanges.load(std::memory_order_relaxed); }

} // namespace vexel
