#pragma once

// Peers of the network tests, all on 127.0.0.1 and owned by the test that starts them: a Node
// server from tests/network/peers (its stdout read line by line), a TCP listener that accepts and
// never answers, and a pump that runs the engine's scheduler until a condition holds.

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "vexel/core/VXDirector.h"
#include "vexel/core/VXScheduler.h"

extern char** environ;

namespace vexel_test {

// Runs the engine's scheduler (as the main loop would, one 16 ms frame at a time) until `done`
// holds or `seconds` pass. Returns whether `done` held.
inline bool pumpUntil(const std::function<bool()>& done, double seconds = 10.0)
{
    auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    vexel::Scheduler* scheduler = vexel::Director::getInstance()->getScheduler();
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        scheduler->update(0.016f);
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
}

inline void pumpFor(double seconds)
{
    pumpUntil([] { return false; }, seconds);
}

// A child process whose stdout is collected line by line; stopped with SIGTERM by its owner.
class PeerProcess {
public:
    explicit PeerProcess(const std::vector<std::string>& argv)
    {
        int fds[2];
        if (pipe(fds) != 0) return;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, fds[1], 1);
        posix_spawn_file_actions_addclose(&actions, fds[0]);
        std::vector<char*> args;
        for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
        args.push_back(nullptr);
        if (posix_spawnp(&_pid, args[0], &actions, nullptr, args.data(), environ) != 0) _pid = -1;
        posix_spawn_file_actions_destroy(&actions);
        ::close(fds[1]);
        _fd = fds[0];
        _reader = std::thread([this] { readLines(); });
    }

    ~PeerProcess() { stop(); }

    void stop()
    {
        if (_pid > 0) {
            kill(_pid, SIGTERM);
            int status = 0;
            waitpid(_pid, &status, 0);
            _pid = -1;
        }
        if (_reader.joinable()) _reader.join();
        if (_fd >= 0) ::close(_fd);
        _fd = -1;
    }

    // Waits (without pumping) for a line starting with `prefix`, returning it, or "" on timeout or
    // when the peer closed its output without writing it (a peer that failed to start ends the wait
    // at once instead of after the whole timeout).
    std::string waitForLine(const std::string& prefix, double seconds = 10.0)
    {
        std::unique_lock<std::mutex> lock(_mutex);
        std::string found;
        _changed.wait_for(lock, std::chrono::duration<double>(seconds),
                          [&] { return findLine(prefix, found) || _ended; });
        return found;
    }

    // True when a line starting with `prefix` has arrived.
    bool hasLine(const std::string& prefix)
    {
        std::lock_guard<std::mutex> lock(_mutex);
        std::string found;
        return findLine(prefix, found);
    }

    std::vector<std::string> lines()
    {
        std::lock_guard<std::mutex> lock(_mutex);
        return _lines;
    }

    // The port from the peer's "port N" line, or 0 when it did not start. The line comes as soon as
    // the peer listens; the long wait only ends one that never starts (Node takes long to start on a
    // machine busy with tests side by side).
    int waitForPort()
    {
        std::string line = waitForLine("port ", 120.0);
        return line.empty() ? 0 : std::stoi(line.substr(5));
    }

private:
    bool findLine(const std::string& prefix, std::string& found)
    {
        for (const std::string& line : _lines) {
            if (line.compare(0, prefix.size(), prefix) == 0) {
                found = line;
                return true;
            }
        }
        return false;
    }

    void readLines()
    {
        std::string pending;
        char buffer[4096];
        for (;;) {
            ssize_t n = read(_fd, buffer, sizeof(buffer));
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) break;
            pending.append(buffer, static_cast<size_t>(n));
            size_t end;
            while ((end = pending.find('\n')) != std::string::npos) {
                std::lock_guard<std::mutex> lock(_mutex);
                _lines.push_back(pending.substr(0, end));
                pending.erase(0, end + 1);
                _changed.notify_all();
            }
        }
        std::lock_guard<std::mutex> lock(_mutex);
        _ended = true;
        _changed.notify_all();
    }

    pid_t _pid = -1;
    int _fd = -1;
    std::thread _reader;
    std::mutex _mutex;
    std::condition_variable _changed;
    std::vector<std::string> _lines;
    bool _ended = false;
};

// A Node peer from tests/network/peers.
inline std::vector<std::string> nodePeer(const std::string& script, std::vector<std::string> args = {})
{
    std::vector<std::string> argv{"node", std::string(VX_TEST_PEERS) + "/" + script};
    argv.insert(argv.end(), args.begin(), args.end());
    return argv;
}

// Runs a command to its end; true when it exited with 0.
inline bool runCommand(const std::vector<std::string>& argv)
{
    std::vector<char*> args;
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid;
    bool started = posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), environ) == 0;
    posix_spawn_file_actions_destroy(&actions);
    if (!started) return false;
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// Accepts TCP connections on 127.0.0.1 and never writes a byte: a peer that never answers.
class SilentListener {
public:
    SilentListener()
    {
        _fd = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        address.sin_port = 0;
        bind(_fd, reinterpret_cast<sockaddr*>(&address), sizeof(address));
        listen(_fd, 4);
        socklen_t length = sizeof(address);
        getsockname(_fd, reinterpret_cast<sockaddr*>(&address), &length);
        _port = ntohs(address.sin_port);
        _thread = std::thread([this] {
            for (;;) {
                int client = accept(_fd, nullptr, nullptr);
                if (client < 0) break;
                std::lock_guard<std::mutex> lock(_mutex);
                _clients.push_back(client);
            }
        });
    }

    ~SilentListener()
    {
        shutdown(_fd, SHUT_RDWR);
        ::close(_fd);
        _thread.join();
        for (int client : _clients) ::close(client);
    }

    int port() const { return _port; }
    size_t accepted()
    {
        std::lock_guard<std::mutex> lock(_mutex);
        return _clients.size();
    }

private:
    int _fd = -1;
    int _port = 0;
    std::thread _thread;
    std::mutex _mutex;
    std::vector<int> _clients;
};

} // namespace vexel_test
