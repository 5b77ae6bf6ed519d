#pragma once

namespace hostkit {

// Work that a thread starts beside the thread that started it runs on another processor from its
// first moment, where the process may use more than one.
//
// The kernel puts a new thread on its creator's processor and, as measured on the client's start,
// may leave it there sharing that processor in turns of a few milliseconds while another processor
// the process may use sits idle: the GL driver's loading took twice as long, and the main thread's
// work beside it too. The creator takes `creatorProcessor()` before it starts the thread; the
// thread calls `moveOffProcessor` with it first thing. The thread is then on another processor
// and may again run on all of them, so the threads it starts in turn (the driver's) are not
// narrowed. Nothing happens where the process has one processor or the kernel refuses.
int creatorProcessor();
void moveOffProcessor(int creator);

} // namespace hostkit
