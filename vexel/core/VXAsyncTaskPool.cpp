#include "vexel/core/VXAsyncTaskPool.h"

#include <exception>
#include <new>
#include <system_error>

#include "vexel/core/VXLog.h"
#include "vexel/core/VXScheduler.h"

namespace vexel {

namespace async_task_pool_detail {
AsyncTaskPool* s_instance = nullptr;

// Workers read the scheduler under this mutex, so clearing it cannot race a callback being queued.
std::mutex s_schedulerMutex;
Scheduler* s_scheduler = nullptr;

void queueOnEngineThread(const std::function<void()>& function)
{
    if (!AsyncTaskPool::performOnEngineThread(function)) log("AsyncTaskPool: no scheduler, a completion callback is dropped");
}
} // namespace async_task_pool_detail

AsyncTaskPool* AsyncTaskPool::getInstance()
{
    using async_task_pool_detail::s_instance;
    if (s_instance) return s_instance;
    auto* pool = new (std::nothrow) AsyncTaskPool();
    if (!pool) return nullptr;
    if (!pool->init()) {
        delete pool;
        return nullptr;
    }
    s_instance = pool;
    return s_instance;
}

void AsyncTaskPool::destoryInstance()
{
    delete async_task_pool_detail::s_instance;
    async_task_pool_detail::s_instance = nullptr;
}

bool AsyncTaskPool::performOnEngineThread(const std::function<void()>& function)
{
    std::lock_guard<std::mutex> lock(async_task_pool_detail::s_schedulerMutex);
    if (!async_task_pool_detail::s_scheduler) return false;
    async_task_pool_detail::s_scheduler->performFunctionInVexelThread(function);
    return true;
}

void AsyncTaskPool::setScheduler(Scheduler* scheduler)
{
    std::lock_guard<std::mutex> lock(async_task_pool_detail::s_schedulerMutex);
    async_task_pool_detail::s_scheduler = scheduler;
}

bool AsyncTaskPool::init()
{
    for (auto& tasks : _threadTasks) {
        tasks = new (std::nothrow) ThreadTasks();
        if (!tasks || !tasks->start()) return false; // the destructor drops the ones made, last first
    }
    return true;
}

AsyncTaskPool::~AsyncTaskPool()
{
    for (int i = static_cast<int>(TaskType::TASK_MAX_TYPE) - 1; i >= 0; --i) {
        delete _threadTasks[i];
        _threadTasks[i] = nullptr;
    }
}

void AsyncTaskPool::stopTasks(TaskType type)
{
    const int index = static_cast<int>(type);
    if (index < 0 || index >= static_cast<int>(TaskType::TASK_MAX_TYPE)) return;
    _threadTasks[index]->clear();
}

bool AsyncTaskPool::enqueue(TaskType type, const TaskCallBack& callback, void* callbackParam,
                            const std::function<void()>& task)
{
    const int index = static_cast<int>(type);
    if (index < 0 || index >= static_cast<int>(TaskType::TASK_MAX_TYPE)) {
        log("AsyncTaskPool: unknown task type %d", index);
        return false;
    }
    return _threadTasks[index]->enqueue(callback, callbackParam, task);
}

// ThreadTasks

bool AsyncTaskPool::ThreadTasks::start()
{
    try {
        _thread = std::thread([this] { run(); });
    } catch (const std::system_error&) {
        log("thread constructor failed");
        return false;
    }
    return true;
}

AsyncTaskPool::ThreadTasks::~ThreadTasks()
{
    std::queue<AsyncTaskCallBack> dropped;
    {
        std::lock_guard<std::mutex> lock(_queueMutex);
        _stop = true;
        _tasks = {};
        dropped.swap(_taskCallBacks);
    }
    _condition.notify_all();
    if (_thread.joinable()) _thread.join();
    // The pool goes with the engine thread's caller: no later update would run them.
    for (; !dropped.empty(); dropped.pop()) {
        if (dropped.front().callback) dropped.front().callback(nullptr);
    }
}

std::queue<AsyncTaskPool::ThreadTasks::AsyncTaskCallBack> AsyncTaskPool::ThreadTasks::takeQueued()
{
    std::queue<AsyncTaskCallBack> dropped;
    std::lock_guard<std::mutex> lock(_queueMutex);
    _tasks = {};
    dropped.swap(_taskCallBacks);
    return dropped;
}

void AsyncTaskPool::ThreadTasks::clear()
{
    // Answered later, as completions are: the caller of stopTasks may be inside a callback.
    for (std::queue<AsyncTaskCallBack> dropped = takeQueued(); !dropped.empty(); dropped.pop()) {
        const TaskCallBack callback = dropped.front().callback;
        if (callback) async_task_pool_detail::queueOnEngineThread([callback] { callback(nullptr); });
    }
}

bool AsyncTaskPool::ThreadTasks::enqueue(const TaskCallBack& callback, void* callbackParam,
                                         const std::function<void()>& task)
{
    {
        std::lock_guard<std::mutex> lock(_queueMutex);
        if (_stop) return false;
        _tasks.push(task);
        _taskCallBacks.push({callback, callbackParam});
    }
    _condition.notify_one();
    return true;
}

void AsyncTaskPool::ThreadTasks::run()
{
    for (;;) {
        std::function<void()> task;
        AsyncTaskCallBack done;
        {
            std::unique_lock<std::mutex> lock(_queueMutex);
            _condition.wait(lock, [this] { return _stop || !_tasks.empty(); });
            if (_tasks.empty()) return;
            task = std::move(_tasks.front());
            _tasks.pop();
            done = std::move(_taskCallBacks.front());
            _taskCallBacks.pop();
        }
        // An exception escaping a worker would end the process; the callback still tells the
        // engine thread that the task is over.
        try {
            if (task) task();
        } catch (const std::exception& e) {
            log("AsyncTaskPool: a task failed: %s", e.what());
        } catch (...) {
            log("AsyncTaskPool: a task failed");
        }
        async_task_pool_detail::queueOnEngineThread([done] {
            if (done.callback) done.callback(done.callbackParam);
        });
    }
}

} // namespace vexel
