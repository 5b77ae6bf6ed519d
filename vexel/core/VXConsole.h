#pragma once

#include <sys/select.h>

#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "vexel/core/VXRef.h"

namespace vexel {

class Node;

// The debug console: a table of text commands that inspect and drive the running engine, and the
// hand-off of logged lines to clients. It has no network side: nothing listens, no thread runs, and
// its debug-message forwarding starts off. Commands reach the engine through the director; work on
// engine state is queued on the director's scheduler. A host that attaches a client connection runs commands
// with executeCommand on the client's descriptor; replies go to that descriptor.
class Console : public Ref {
public:
    struct Command {
        std::string name;
        std::string help;
        std::function<void(int fd, const std::string& args)> callback;
    };

    // The console's command buffer sizes: formatted replies and upload file names.
    static constexpr size_t kSendBufferSize = 16386;
    static constexpr size_t kMaxUploadNameLength = 511;

    static Console* create();
    // The console that logged lines are handed to: the director's, set when it makes its console
    // and cleared when it goes; null while there is none.
    static Console* getLogConsole();
    static void setLogConsole(Console* console);

    ~Console() override;

    // Queues a copy of a logged line for the clients while debug-message forwarding is on.
    void log(const char* text);
    bool isSendingDebugStrings() const { return _sendDebugStrings; }
    std::vector<std::string> getDebugStrings();

    const std::map<std::string, Command>& getCommands() const { return _commands; }
    // Runs one command with the text after its name. False when no command has that name.
    bool executeCommand(int fd, const std::string& name, const std::string& args);

    // Sends the formatted text (cut at 16385 characters) without its terminating zero.
    static void sendFormatted(int fd, const char* format, ...)
#if defined(__GNUC__)
        __attribute__((format(printf, 2, 3)))
#endif
        ;
    // Reads one byte at a time: up to a newline (stored, not counted) or `max` bytes (setting
    // `more`). 0 at end of input, -1 on a read error, both with `more` clear.
    static ssize_t readline(int fd, char* buffer, size_t max, bool* more);
    // Sends `node` and its descendants, one line each after as many dashes as its depth (starting
    // at `depth`); answers the number of nodes sent.
    static int printSceneGraph(int fd, Node* node, int depth);
    static void printFileUtils(int fd);

private:
    Console();
    void addCommand(const std::string& name, const std::string& help,
                    std::function<void(int fd, const std::string& args)> callback);

    void commandHelp(int fd, const std::string& args);
    void commandExit(int fd, const std::string& args);
    void commandDebugMsg(int fd, const std::string& args);
    void commandTouch(int fd, const std::string& args);
    void commandUpload(int fd, const std::string& args);
    void commandResolution(int fd, const std::string& args);
    void commandDirector(int fd, const std::string& args);

    int _listenfd = -1;
    int _maxfd = -1;
    std::vector<int> _fds;
    std::thread _thread;
    fd_set _read_set;
    bool _running = false;
    bool _endThread = false;
    std::map<std::string, Command> _commands;
    bool _sendDebugStrings = false;
    std::mutex _debugStringsMutex;
    std::vector<std::string> _debugStrings;
    intptr_t _touchId = 0;
    std::string _bindAddress;
};

} // namespace vexel
