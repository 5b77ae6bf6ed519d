#pragma once

#include <condition_variable>
#include <functional>
#include <mutex>
#include <queue>
#include <thread>

namespace vexel {

class Scheduler;

// Runs work off the engine thread: three independent queues, each served by one worker thread.
// A task runs on its queue's worker; its completion callback then runs on the engine thread,
// queued through the scheduler's performFunctionInVexelThread.
class AsyncTaskPool {
public:
    using TaskCallBack = std::function<void(void*)>;

    enum class TaskType {
        TASK_IO,
        TASK_NETWORK,
        TASK_OTHER,
        TASK_MAX_TYPE,
    };

    // Null only when a worker thread could not be started.
    static AsyncTaskPool* getInstance();
    // Joins the workers (a running task finishes first); tasks not yet started are dropped, and
    // their callbacks run at once with a null parameter.
    static void destoryInstance();

    // The scheduler that completion callbacks are queued on; the director hands over its own.
    // Clearing it waits until no worker is queueing, so the old scheduler may be released after.
    // While none is set, completion callbacks are dropped with a log line.
    static void setScheduler(Scheduler* scheduler);
    // Queues `function` to run on the engine thread through that scheduler, from any thread: false
    // (nothing queued) while none is set.
    static bool performOnEngineThread(const std::function<void()>& function);

    // Drops every queued task of the type; a task already taken keeps running. The callback of
    // each dropped task still runs, on the engine thread, with a null parameter: whoever queued it
    // learns that it is over and lets go of what it kept for it.
    void stopTasks(TaskType type);

    // False when the task is refused (an unknown type, or a queue that has stopped): neither the
    // task nor its callback will run.
    bool enqueue(TaskType type, const TaskCallBack& callback, void* callbackParam,
                 const std::function<void()>& task);

    class ThreadTasks {
    public:
        ThreadTasks() = default;
        ~ThreadTasks();
        ThreadTasks(const ThreadTasks&) = delete;
        ThreadTasks& operator=(const ThreadTasks&) = delete;

        // Starts the worker; false when the thread cannot be created.
        bool start();
        void clear();
        bool enqueue(const TaskCallBack& callback, void* callbackParam, const std::function<void()>& task);

    private:
        struct AsyncTaskCallBack {
            TaskCallBack callback;
            void* callbackParam;
        };

        void run();
        // Empties the queues, answering the callbacks of the dropped tasks.
        std::queue<AsyncTaskCallBack> takeQueued();

        std::thread _thread;
        std::queue<std::function<void()>> _tasks;
        std::queue<AsyncTaskCallBack> _taskCallBacks; // the n-th belongs to the n-th task
        std::mutex _queueMutex;
        std::condition_variable _condition;
        bool _stop = false;
    };

private:
    AsyncTaskPool() = default;
    ~AsyncTaskPool();

    bool init();

    ThreadTasks* _threadTasks[static_cast<int>(TaskType::TASK_MAX_TYPE)] = {};
};

} // namespace vexel
