#include "vexel/core/VXConsole.h"

#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <new>
#include <utility>
#include <vector>

#include "vexel/core/VXBase64.h"
#include "vexel/core/VXConfiguration.h"
#include "vexel/core/VXData.h"
#include "vexel/core/VXLog.h"
#include "vexel/core/VXNumberUtils.h"
#include "vexel/core/VXDirector.h"
#include "vexel/core/VXScheduler.h"
#include "vexel/platform/VXFileUtils.h"
#include "vexel/platform/VXGLView.h"
#include "vexel/renderer/VXTextureCache.h"
#include "vexel/scene/VXScene.h"

namespace vexel {

namespace {

// The console that log hands its lines to; guarded because log runs on any thread.
std::mutex s_logConsoleMutex;
Console* s_logConsole = nullptr;

void consoleLogSink(const char* line)
{
    std::lock_guard<std::mutex> lock(s_logConsoleMutex);
    if (s_logConsole) s_logConsole->log(line);
}

void consoleSendBytes(int fd, const void* bytes, size_t size)
{
    // The result of sending is ignored: a client that went away just misses the reply.
    if (send(fd, bytes, size, MSG_NOSIGNAL) < 0 && errno == ENOTSOCK) {
        ssize_t ignored = write(fd, bytes, size);
        (void)ignored;
    }
}

void consolePrompt(int fd)
{
    consoleSendBytes(fd, "> ", 2);
}

// Queued on the director's scheduler; nothing runs while no director exists.
void runInEngineThread(const std::function<void()>& function)
{
    Director* director = Director::getInstanceIfCreated();
    Scheduler* scheduler = director ? director->getScheduler() : nullptr;
    if (scheduler) scheduler->performFunctionInVexelThread(function);
}

GLView* consoleGLView()
{
    Director* director = Director::getInstanceIfCreated();
    return director ? director->getOpenGLView() : nullptr;
}

TextureCache* consoleTextureCache()
{
    Director* director = Director::getInstanceIfCreated();
    return director ? director->getTextureCache() : nullptr;
}

// Splits at every single space: two spaces in a row give an empty word.
std::vector<std::string> splitConsoleWords(const std::string& text)
{
    std::vector<std::string> words;
    if (text.empty()) return words;
    size_t start = 0;
    while (true) {
        const size_t space = text.find(' ', start);
        words.push_back(text.substr(start, space == std::string::npos ? std::string::npos : space - start));
        if (space == std::string::npos) break;
        start = space + 1;
    }
    return words;
}

bool isConsoleFloat(const std::string& word)
{
    if (word.empty()) return false;
    char* end = nullptr;
    std::strtof(word.c_str(), &end);
    return end && *end == '\0';
}

// Characters an uploaded file name may not hold: separators, wildcards and control characters.
bool isForbiddenUploadCharacter(char c)
{
    return std::strchr(":/\\?%*<>\"|\r\n\t", c) != nullptr || static_cast<unsigned char>(c) < 0x20;
}

constexpr char kDirectorHelp[] =
    "available director directives:\n"
    "\tpause, pause all scheduled timers, the draw rate will be 4 FPS to reduce CPU consumption\n"
    "\tend, exit this app.\n"
    "\tresume, resume all scheduled timers\n"
    "\tstop, Stops the animation. Nothing will be drawn.\n"
    "\tstart, Restart the animation again, Call this function only if [director stop] was called earlier\n";

constexpr char kTouchHelp[] =
    "available touch directives:\n"
    "\ttap x y: simulate touch tap at (x,y)\n"
    "\tswipe x1 y1 x2 y2: simulate touch swipe from (x1,y1) to (x2,y2).\n";

constexpr char kTouchInvalid[] = "touch: invalid arguments.\n";

void queueConsoleTouch(int phase, intptr_t id, float x, float y)
{
    runInEngineThread([phase, id, x, y] {
        GLView* view = consoleGLView();
        if (!view) return;
        intptr_t ids[1] = {id};
        float xs[1] = {x};
        float ys[1] = {y};
        if (phase == 0) view->handleTouchesBegin(1, ids, xs, ys);
        else if (phase == 1) view->handleTouchesMove(1, ids, xs, ys);
        else view->handleTouchesEnd(1, ids, xs, ys);
    });
}

} // namespace

Console* Console::create()
{
    return new (std::nothrow) Console();
}

Console* Console::getLogConsole()
{
    std::lock_guard<std::mutex> lock(s_logConsoleMutex);
    return s_logConsole;
}

void Console::setLogConsole(Console* console)
{
    std::lock_guard<std::mutex> lock(s_logConsoleMutex);
    s_logConsole = console;
    setLogSink(console ? &consoleLogSink : nullptr);
}

Console::Console()
{
    FD_ZERO(&_read_set);
    addCommand("allocator", "Display allocator diagnostics for all allocators", [](int fd, const std::string&) {
        sendFormatted(fd, "allocator diagnostics not available. VX_ENABLE_ALLOCATOR_DIAGNOSTICS must be set to 1 in vxConfig.h");
    });
    addCommand("config", "Print the Configuration object", [](int fd, const std::string&) {
        runInEngineThread([fd] {
            sendFormatted(fd, "%s", Configuration::getInstance()->getInfo().c_str());
            consolePrompt(fd);
        });
    });
    addCommand("debugmsg", "Whether or not to forward the debug messages on the console. Args: [on | off]",
               [this](int fd, const std::string& args) { commandDebugMsg(fd, args); });
    addCommand("director", "director commands, type -h or [director help] to list supported directives",
               [this](int fd, const std::string& args) { commandDirector(fd, args); });
    addCommand("exit", "Close connection to the console", [this](int fd, const std::string& args) { commandExit(fd, args); });
    addCommand("fileutils", "Flush or print the FileUtils info. Args: [flush | ] ", [](int fd, const std::string& args) {
        if (args == "flush") {
            runInEngineThread([] { FileUtils::getInstance()->purgeCachedEntries(); });
        } else if (args.empty()) {
            runInEngineThread([fd] { printFileUtils(fd); });
        } else {
            sendFormatted(fd, "Unsupported argument: '%s'. Supported arguments: 'flush' or nothing", args.c_str());
        }
    });
    addCommand("fps", "Turn on / off the FPS. Args: [on | off] ", [](int fd, const std::string& args) {
        if (args == "on" || args == "off") {
            const bool on = args == "on";
            runInEngineThread([on] {
                if (Director* director = Director::getInstanceIfCreated()) director->setDisplayStats(on);
            });
            return;
        }
        Director* director = Director::getInstanceIfCreated();
        sendFormatted(fd, "FPS is: %s\n", director && director->isDisplayStats() ? "on" : "off");
    });
    addCommand("help", "Print this message", [this](int fd, const std::string& args) { commandHelp(fd, args); });
    addCommand("projection", "Change or print the current projection. Args: [2d | 3d]", [](int fd, const std::string& args) {
        if (args == "2d" || args == "3d") {
            const auto projection = args == "2d" ? Director::Projection::_2D : Director::Projection::_3D;
            runInEngineThread([projection] {
                if (Director* director = Director::getInstanceIfCreated()) director->setProjection(projection);
            });
        } else if (args.empty()) {
            Director* director = Director::getInstanceIfCreated();
            const int projection = director ? static_cast<int>(director->getProjection()) : -1;
            const char* name = projection == 0 ? "2d" : projection == 1 ? "3d" : projection == 2 ? "custom" : "unknown";
            sendFormatted(fd, "Current projection: %s\n", name);
        } else {
            sendFormatted(fd, "Unsupported argument: '%s'. Supported arguments: '2d' or '3d'\n", args.c_str());
        }
    });
    addCommand("resolution", "Change or print the window resolution. Args: [width height resolution_policy | ]",
               [this](int fd, const std::string& args) { commandResolution(fd, args); });
    addCommand("scenegraph", "Print the scene graph", [](int fd, const std::string&) {
        runInEngineThread([fd] {
            sendFormatted(fd, "\n");
            Director* director = Director::getInstanceIfCreated();
            // Without a running scene the report counts no node.
            Scene* scene = director ? director->getRunningScene() : nullptr;
            const int total = scene ? printSceneGraph(fd, scene, 0) : 0;
            sendFormatted(fd, "Total Nodes: %d\n", total);
            consolePrompt(fd);
        });
    });
    addCommand("texture", "Flush or print the TextureCache info. Args: [flush | ] ", [](int fd, const std::string& args) {
        if (args == "flush") {
            runInEngineThread([] {
                if (TextureCache* cache = consoleTextureCache()) cache->removeAllTextures();
            });
        } else if (args.empty()) {
            runInEngineThread([fd] {
                TextureCache* cache = consoleTextureCache();
                sendFormatted(fd, "%s", cache ? cache->getCachedTextureInfo().c_str() : "");
                consolePrompt(fd);
            });
        } else {
            sendFormatted(fd, "Unsupported argument: '%s'. Supported arguments: 'flush' or nothing", args.c_str());
        }
    });
    addCommand("touch", "simulate touch event via console, type -h or [touch help] to list supported directives",
               [this](int fd, const std::string& args) { commandTouch(fd, args); });
    addCommand("upload", "upload file. Args: [filename base64_encoded_data]",
               [this](int fd, const std::string& args) { commandUpload(fd, args); });
    addCommand("version", "print version string ", [](int fd, const std::string&) { sendFormatted(fd, "%s\n", vexelVersion()); });

}

Console::~Console()
{
    {
        std::lock_guard<std::mutex> lock(s_logConsoleMutex);
        if (s_logConsole == this) {
            s_logConsole = nullptr;
            setLogSink(nullptr);
        }
    }
    if (_running) {
        _endThread = true;
        if (_thread.joinable()) _thread.join();
    }
}

void Console::addCommand(const std::string& name, const std::string& help,
                         std::function<void(int fd, const std::string& args)> callback)
{
    _commands[name] = Command{name, help, std::move(callback)};
}

void Console::log(const char* text)
{
    if (!_sendDebugStrings || !text) return;
    std::lock_guard<std::mutex> lock(_debugStringsMutex);
    _debugStrings.push_back(text);
}

std::vector<std::string> Console::getDebugStrings()
{
    std::lock_guard<std::mutex> lock(_debugStringsMutex);
    return _debugStrings;
}

bool Console::executeCommand(int fd, const std::string& name, const std::string& args)
{
    auto found = _commands.find(name);
    if (found == _commands.end()) return false;
    found->second.callback(fd, args);
    return true;
}

void Console::sendFormatted(int fd, const char* format, ...)
{
    char buffer[kSendBufferSize];
    va_list args;
    va_start(args, format);
    const int written = std::vsnprintf(buffer, sizeof buffer, format, args);
    va_end(args);
    if (written < 0) return;
    consoleSendBytes(fd, buffer, std::min(static_cast<size_t>(written), sizeof buffer - 1));
}

ssize_t Console::readline(int fd, char* buffer, size_t max, bool* more)
{
    *more = false;
    size_t n = 0;
    for (size_t attempts = 0; attempts < max; ++attempts) {
        char c = 0;
        const ssize_t got = read(fd, &c, 1);
        if (got == 1) {
            buffer[n] = c;
            if (c == '\n') return static_cast<ssize_t>(n);
            ++n;
            continue;
        }
        if (got == 0) return 0;
        if (errno == EINTR) continue;
        return -1;
    }
    *more = true;
    return static_cast<ssize_t>(max);
}

int Console::printSceneGraph(int fd, Node* node, int depth)
{
    // Parents before children, children in order, in a loop: a tree may be deep.
    std::vector<std::pair<Node*, int>> stack;
    if (node) stack.emplace_back(node, depth);
    int count = 0;
    while (!stack.empty()) {
        const auto [next, level] = stack.back();
        stack.pop_back();
        for (int i = 0; i < level; ++i) consoleSendBytes(fd, "-", 1);
        sendFormatted(fd, " %s\n", next->getDescription().c_str());
        ++count;
        const Vector<Node*>& children = next->getChildrenToWalk();
        for (ssize_t i = children.size() - 1; i >= 0; --i) stack.emplace_back(children.at(i), level + 1);
    }
    return count;
}

void Console::printFileUtils(int fd)
{
    FileUtils* files = FileUtils::getInstance();
    sendFormatted(fd, "\nSearch Paths:\n");
    for (const std::string& path : files->getSearchPaths()) sendFormatted(fd, "%s\n", path.c_str());
    sendFormatted(fd, "\nResolution Order:\n");
    for (const std::string& order : files->getSearchResolutionsOrder()) sendFormatted(fd, "%s\n", order.c_str());
    sendFormatted(fd, "\nWriteble Path:\n");
    sendFormatted(fd, "%s\n", files->getWritablePath().c_str());
    sendFormatted(fd, "\nFull Path Cache:\n");
    for (const auto& [name, fullPath] : files->getFullPathCache()) sendFormatted(fd, "%s -> %s\n", name.c_str(), fullPath.c_str());
    consolePrompt(fd);
}

void Console::commandHelp(int fd, const std::string&)
{
    // The header goes out with its terminating zero.
    static const char header[] = "\nAvailable commands:\n";
    consoleSendBytes(fd, header, sizeof header);
    for (const auto& [name, command] : _commands) {
        sendFormatted(fd, "\t%s", name.c_str());
        const int tabs = 3 - static_cast<int>(name.size() / 8);
        for (int i = 0; i < tabs; ++i) sendFormatted(fd, "\t");
        sendFormatted(fd, "%s\n", command.help.c_str());
    }
}

void Console::commandExit(int fd, const std::string&)
{
    if (fd >= 0 && fd < FD_SETSIZE) FD_CLR(fd, &_read_set);
    _fds.erase(std::remove(_fds.begin(), _fds.end(), fd), _fds.end());
    close(fd);
}

void Console::commandDebugMsg(int fd, const std::string& args)
{
    if (args == "on" || args == "off") {
        _sendDebugStrings = args == "on";
        return;
    }
    sendFormatted(fd, "Debug message is: %s\n", _sendDebugStrings ? "on" : "off");
}

void Console::commandDirector(int fd, const std::string& args)
{
    if (args == "help" || args == "-h") {
        consoleSendBytes(fd, kDirectorHelp, sizeof kDirectorHelp - 1);
        return;
    }
    using Action = void (*)(Director*);
    static const std::pair<const char*, Action> actions[] = {
        {"pause", [](Director* d) { d->pause(); }},
        {"resume", [](Director* d) { d->resume(); }},
        {"stop", [](Director* d) { d->stopAnimation(); }},
        {"start", [](Director* d) { d->startAnimation(); }},
        {"end", [](Director* d) { d->end(); }},
    };
    for (const auto& [name, action] : actions) {
        if (args != name) continue;
        Action act = action;
        runInEngineThread([act] {
            if (Director* director = Director::getInstanceIfCreated()) act(director);
        });
        return;
    }
}

void Console::commandResolution(int fd, const std::string& args)
{
    if (args.empty()) {
        Director* director = Director::getInstanceIfCreated();
        const Size points = director ? director->getWinSize() : Size::ZERO;
        const float scale = director ? director->getContentScaleFactor() : 1.0f;
        GLView* view = consoleGLView();
        const Size design = view ? view->getDesignResolutionSize() : Size::ZERO;
        const int policy = view ? static_cast<int>(view->getResolutionPolicy()) : 0;
        const Rect visible = view ? view->getVisibleRect() : Rect::ZERO;
        sendFormatted(fd,
                      "Window Size:\n\t%d x %d (points)\n\t%d x %d (pixels)\n\t%d x %d (design resolution)\n"
                      "Resolution Policy: %d\nVisible Rect:\n\torigin: %d x %d\n\tsize: %d x %d\n",
                      static_cast<int>(points.width), static_cast<int>(points.height), static_cast<int>(points.width * scale),
                      static_cast<int>(points.height * scale), static_cast<int>(design.width), static_cast<int>(design.height),
                      policy, static_cast<int>(visible.origin.x), static_cast<int>(visible.origin.y),
                      static_cast<int>(visible.size.width), static_cast<int>(visible.size.height));
        return;
    }
    int width = 0, height = 0, policy = 0;
    std::sscanf(args.c_str(), "%d %d %d", &width, &height, &policy);
    runInEngineThread([width, height, policy] {
        if (GLView* view = consoleGLView()) {
            view->setDesignResolutionSize(static_cast<float>(width), static_cast<float>(height),
                                          static_cast<ResolutionPolicy>(policy));
        }
    });
}

void Console::commandTouch(int fd, const std::string& args)
{
    if (args == "help" || args == "-h") {
        consoleSendBytes(fd, kTouchHelp, sizeof kTouchHelp - 1);
        return;
    }
    const std::vector<std::string> words = splitConsoleWords(args);
    if (words.empty()) return;
    const bool tap = words[0] == "tap";
    const bool swipe = words[0] == "swipe";
    if (!tap && !swipe) return;

    const size_t expected = tap ? 3 : 5;
    bool valid = words.size() == expected;
    for (size_t i = 1; valid && i < expected; ++i) valid = isConsoleFloat(words[i]);
    if (!valid) {
        consoleSendBytes(fd, kTouchInvalid, sizeof kTouchInvalid - 1);
        return;
    }
    std::srand(static_cast<unsigned>(std::time(nullptr)));
    _touchId = std::rand();
    // Each queued call carries the id it was queued with: the console may be gone when it runs.
    const intptr_t id = _touchId;

    const float x1 = static_cast<float>(atofTruncated(words[1].c_str()));
    const float y1 = static_cast<float>(atofTruncated(words[2].c_str()));
    if (tap) {
        queueConsoleTouch(0, id, x1, y1);
        queueConsoleTouch(2, id, x1, y1);
        return;
    }
    const float x2 = static_cast<float>(atofTruncated(words[3].c_str()));
    const float y2 = static_cast<float>(atofTruncated(words[4].c_str()));
    queueConsoleTouch(0, id, x1, y1);
    float dx = std::abs(x1 - x2);
    float dy = std::abs(y1 - y2);
    float x = x1, y = y1;
    auto towards = [](float from, float to, float step) { return from < to ? step : from > to ? -step : 0.0f; };
    if (dx > dy) {
        while (dx > 1) {
            x += towards(x1, x2, 1);
            y += towards(y1, y2, dy / dx);
            queueConsoleTouch(1, id, x, y);
            dx -= 1;
        }
    } else {
        while (dy > 1) {
            x += towards(x1, x2, dx / dy);
            y += towards(y1, y2, 1);
            queueConsoleTouch(1, id, x, y);
            dy -= 1;
        }
    }
    queueConsoleTouch(2, id, x2, y2);
}

void Console::commandUpload(int fd, const std::string&)
{
    static const char invalidName[] = "upload: invalid file name!\n";
    static const char cannotCreate[] = "can't create file!\n";

    std::string name;
    while (name.size() < kMaxUploadNameLength) {
        char c = 0;
        const ssize_t got = read(fd, &c, 1);
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0 || c == ' ') break;
        if (isForbiddenUploadCharacter(c)) {
            consoleSendBytes(fd, invalidName, sizeof invalidName);
            return;
        }
        name.push_back(c);
    }
    // Only a plain file name inside the writable path: no separators, and no "." or "..".
    if (name.empty() || name == "." || name == "..") {
        consoleSendBytes(fd, invalidName, sizeof invalidName);
        return;
    }

    static const std::string writablePath = FileUtils::getInstance()->getWritablePath();
    const std::string path = FileUtils::getInstance()->getSuitableFOpen(writablePath + name);

    std::vector<unsigned char> bytes;
    while (true) {
        char block[4] = {'=', '=', '=', '='};
        bool more = false;
        const ssize_t got = readline(fd, block, sizeof block, &more);
        if (got != 4 || !more) break;
        unsigned char decoded[3];
        unsigned int length = sizeof decoded;
        if (base64DecodeInto(reinterpret_cast<unsigned char*>(block), 4, decoded, &length) != 0) break;
        bytes.insert(bytes.end(), decoded, decoded + length);
    }
    Data data;
    data.copy(bytes.data(), static_cast<ssize_t>(bytes.size()));
    // Written to a temporary name and renamed, so a failed upload never leaves half a file.
    if (!FileUtils::getInstance()->writeDataToFile(data, path)) {
        consoleSendBytes(fd, cannotCreate, sizeof cannotCreate);
    }
}

} // namespace vexel
