#pragma once

#include <cstddef>
#include <cstdint>

namespace vexel {

// Threads that share a frame's large per-item passes with the main thread (the sprite pass over a
// node's children, a sprite batch placing its quads): the main thread hands out a pass in chunks,
// takes chunks itself like every worker, and returns once every chunk is done. The workers sleep
// between passes, so they leave the cores to the driver's rasteriser threads.
//
// What a pass does on a worker stays inside the items it was given: it never retains or releases
// an engine object (reference counts are not atomic), never calls GL and never logs; whatever needs
// the engine is left for the main thread, which reads the pass's results after it returns (or, for
// a pass run in order, each chunk's as it is done). The main thread owns the engine throughout:
// while a pass runs, no other engine code does, but for what the main thread does with the chunks
// done, which the pass's work never meets.
class FrameWorkers {
public:
    // Calls work(chunk) once for every chunk in [0, chunks), on the main thread and the workers,
    // and returns when every call has returned. Main thread only; passes do not nest.
    template <typename Work>
    static void run(size_t chunks, Work& work)
    {
        runChunks(chunks, [](void* context, size_t chunk) { (*static_cast<Work*>(context))(chunk); }, &work);
    }
    static void runChunks(size_t chunks, void (*work)(void* context, size_t chunk), void* context);

    // run, with each chunk handed to consume(chunk) on the main thread, in order, as soon as it and
    // those before it are done, while the workers go on with the rest, until consume answers false
    // (it did not take that chunk); answers how many it took. The consumer may do only what the
    // pass's work cannot meet (the renderer drawing what the pass made, say); whatever else the
    // caller does with the chunks not taken waits until this returns, when every chunk is done.
    template <typename Work, typename Consume>
    static size_t runInOrder(size_t chunks, Work& work, Consume& consume)
    {
        return runChunksInOrder(
            chunks, [](void* context, size_t chunk) { (*static_cast<Work*>(context))(chunk); }, &work,
            [](void* context, size_t chunk) { return (*static_cast<Consume*>(context))(chunk); }, &consume);
    }
    static size_t runChunksInOrder(size_t chunks, void (*work)(void* context, size_t chunk), void* context,
                                   bool (*consume)(void* context, size_t chunk), void* consumeContext);

    // The threads a pass runs on, the main thread among them: 1 until the workers started (they
    // start with the first pass of more than one chunk), or when none could.
    static size_t threadCount();

    // The most workers a pass may use, beside the main thread (tests use 0 to have the main thread
    // do every chunk, or a few to make the passes' interleaving likely). The default is one fewer
    // than the cores the process may run on, up to kMaxWorkers.
    static void setWorkerLimit(size_t limit);
    static constexpr size_t kMaxWorkers = 11;

    // Reference counts changed by the work of a pass, on whichever thread ran it, since the process
    // started (see Ref::retain): 0 while every pass keeps the rule above.
    static uint64_t referenceCountChangesInPasses();
};

} // namespace vexel
