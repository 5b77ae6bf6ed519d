#pragma once

// Starts the HTTP test peer (tests/fixtures/network/http_test_server.py) on 127.0.0.1 and stops
// it again; optionally over TLS with a certificate made for 127.0.0.1 when the server starts.

#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <vector>

#include "tests/support/ScratchFolder.h"

extern char** environ;

namespace vexel_test {

class HttpTestServer {
public:
    HttpTestServer() = default;
    HttpTestServer(const HttpTestServer&) = delete;
    HttpTestServer& operator=(const HttpTestServer&) = delete;
    ~HttpTestServer() { stop(); }

    // root: the folder that /files/ serves. With tls, certificates are made in scratch first:
    // certificateDer() then names the DER form that a client adds to its anchors.
    bool start(const std::string& root, bool tls = false, const std::string& scratch = "")
    {
        std::vector<std::string> args = {VX_TEST_PYTHON, std::string(VX_TEST_FIXTURES) + "/network/http_test_server.py",
                                         "--root", root};
        if (tls) {
            makeFolder(scratch);
            _der = scratch + "/server-cert.der";
            const std::string key = scratch + "/server-key.pem", cert = scratch + "/server-cert.pem";
            const std::string make =
                "openssl req -x509 -newkey ec -pkeyopt ec_paramgen_curve:prime256v1 -nodes -days 1 -subj "
                "/CN=127.0.0.1 -addext subjectAltName=IP:127.0.0.1 -keyout '" + key + "' -out '" + cert +
                "' 2>/dev/null && openssl x509 -in '" + cert + "' -outform der -out '" + _der + "'";
            if (std::system(make.c_str()) != 0) return false;
            args.insert(args.end(), {"--cert", cert, "--key", key});
        }
        int out[2];
        if (pipe(out) != 0) return false;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, out[1], 1);
        posix_spawn_file_actions_addclose(&actions, out[0]);
        std::vector<char*> argv;
        for (auto& arg : args) argv.push_back(&arg[0]);
        argv.push_back(nullptr);
        const int spawned = posix_spawnp(&_pid, VX_TEST_PYTHON, &actions, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        close(out[1]);
        if (spawned != 0) {
            close(out[0]);
            _pid = -1;
            return false;
        }
        // "PORT <n>\n", which comes as soon as the server listens. The deadline only catches a server
        // that never starts: on a machine busy with tests side by side Python alone can take over
        // 20 s to start, and a shorter wait turned such a run into failed tests.
        std::string line;
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(120);
        while (line.find('\n') == std::string::npos && std::chrono::steady_clock::now() < deadline) {
            pollfd fd{out[0], POLLIN, 0};
            if (poll(&fd, 1, 200) <= 0) continue;
            char buffer[64];
            const ssize_t n = read(out[0], buffer, sizeof(buffer));
            if (n <= 0) break;
            line.append(buffer, static_cast<size_t>(n));
        }
        close(out[0]);
        if (line.compare(0, 5, "PORT ") != 0) {
            stop();
            return false;
        }
        _port = std::atoi(line.c_str() + 5);
        _base = std::string(tls ? "https" : "http") + "://127.0.0.1:" + std::to_string(_port);
        return _port > 0;
    }

    void stop()
    {
        if (_pid <= 0) return;
        kill(_pid, SIGTERM);
        int status = 0;
        waitpid(_pid, &status, 0);
        _pid = -1;
    }

    int port() const { return _port; }
    // "http://127.0.0.1:<port>" or "https://...", without a trailing "/".
    const std::string& base() const { return _base; }
    std::string url(const std::string& path) const { return _base + path; }
    const std::string& certificateDer() const { return _der; }

private:
    pid_t _pid = -1;
    int _port = 0;
    std::string _base;
    std::string _der;
};

// The bytes the server's /pattern/ route sends, from offset on.
inline std::string testPattern(size_t offset, size_t length)
{
    std::string out(length, '\0');
    for (size_t i = 0; i < length; ++i) {
        const size_t k = (offset + i) % 65521;
        out[i] = static_cast<char>(((k * 131) + (k >> 8) * 7) & 0xFF);
    }
    return out;
}

} // namespace vexel_test
