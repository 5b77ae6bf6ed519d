#include "vexel/core/VXFrameWorkers.h"

#include <pthread.h>
#include <sched.h>

#include <algorithm>
#include <atomic>
#include <condition_variable>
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
    if (sched_getaffinity(0, sizeof(set), &set) == 0) return std::max(1, CPU_COUNT(&set));
    return std::max(1u, std::thread::hardware_concurrency());
}

inline void pause()
{
#if defined(__x86_64__) || defined(__i386__)
    __builtin_ia32_pause();
#endif
}

class Pool {
public:
    static Pool& instance()
    {
        static Pool pool;
        return pool;
    }

    size_t threads() const { return _started + 1; }

    void setLimit(size_t limit) { _limit = limit; }

    void run(size_t chunks, void (*work)(void*, size_t), void* context)
    {
        if (chunks == 0) return;
        if (chunks > 1 && !_triedStart) start();
        if (chunks == 1 || _started == 0 || _limit == 0) {
            runInline(chunks, work, context);
            return;
        }
        {
            std::lock_guard<std::mutex> lock(_mutex);
            _work = work;
            _context = context;
            _chunks = chunks;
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
        take(work, context, chunks);
        // The chunks the workers took finish on their own; then none may join, and the last to
        // leave lets go of the pass (its fields are the next pass's once this returns).
        for (unsigned spins = 0; _done.load(std::memory_order_acquire) < chunks; ++spins) wait(spins);
        {
            std::lock_guard<std::mutex> lock(_mutex);
            _open = false;
        }
        for (unsigned spins = 0; _active.load(std::memory_order_acquire) > 0; ++spins) wait(spins);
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

    static void runInline(size_t chunks, void (*work)(void*, size_t), void* context)
    {
        t_inFramePassWork = true;
        for (size_t chunk = 0; chunk < chunks; ++chunk) work(context, chunk);
        t_inFramePassWork = false;
    }

    void take(void (*work)(void*, size_t), void* context, size_t chunks)
    {
        t_inFramePassWork = true;
        for (size_t chunk; (chunk = _next.fetch_add(1, std::memory_order_relaxed)) < chunks;) {
            work(context, chunk);
            _done.fetch_add(1, std::memory_order_release);
        }
        t_inFramePassWork = false;
    }

    // Chunks take tens of microseconds: a short spin, then the core is given up in turn.
    static void wait(unsigned spins)
    {
        if (spins < 2000) {
            pause();
        } else {
            std::this_thread::yield();
        }
    }

    void serve()
    {
        pthread_setname_np(pthread_self(), "vexel-worker");
        uint64_t seen = 0;
        for (;;) {
            void (*work)(void*, size_t) = nullptr;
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
    void (*_work)(void*, size_t) = nullptr;
    void* _context = nullptr;
    size_t _chunks = 0;
    std::atomic<size_t> _next{0};
    std::atomic<size_t> _done{0};
    std::atomic<size_t> _active{0};
};

} // namespace

void noteReferenceCountChangeInPass() { s_referenceCountChanges.fetch_add(1, std::memory_order_relaxed); }

void FrameWorkers::runChunks(size_t chunks, void (*work)(void*, size_t), void* context)
{
    Pool::instance().run(chunks, work, context);
}

size_t FrameWorkers::threadCount() { return Pool::instance().threads(); }

void FrameWorkers::setWorkerLimit(size_t limit) { Pool::instance().setLimit(limit); }

uint64_t FrameWorkers::referenceCountChangesInPasses() { return s_referenceCountChanges.load(std::memory_order_relaxed); }

} // namespace vexel
