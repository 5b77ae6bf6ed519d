#include "hostkit/uikit/InputScript.h"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <limits>
#include <sstream>

#include "hostkit/core_motion/MotionManager.h"
#include "hostkit/foundation/RunLoop.h"
#include "hostkit/game_controller/GCController.h"

namespace hostkit {

namespace {

bool parseInputNumber(const std::string& word, double* out)
{
    if (word.empty()) return false;
    char* end = nullptr;
    const double v = std::strtod(word.c_str(), &end);
    if (!end || *end != '\0' || !std::isfinite(v)) return false;
    *out = v;
    return true;
}

bool parseInputInteger(const std::string& word, long* out)
{
    if (word.empty()) return false;
    char* end = nullptr;
    errno = 0;
    const long v = std::strtol(word.c_str(), &end, 10);
    // Out of range reads as the largest long, a frame that never comes: refused like other junk.
    if (!end || *end != '\0' || errno == ERANGE) return false;
    *out = v;
    return true;
}

// The rest of the line after the first `skip` words, as typed.
std::string restOfLine(const std::string& line, int skip)
{
    size_t pos = 0;
    for (int i = 0; i < skip; ++i) {
        pos = line.find_first_not_of(" \t", pos);
        pos = line.find_first_of(" \t", pos);
        if (pos == std::string::npos) return {};
    }
    return pos + 1 <= line.size() ? line.substr(pos + 1) : std::string();
}

bool parseInputLine(const std::string& line, InputEvent& event, std::string& reason)
{
    std::istringstream in(line);
    std::vector<std::string> words;
    for (std::string w; in >> w;) words.push_back(w);
    if (words.size() < 3 || words[0] != "frame") {
        reason = "expected 'frame N command'";
        return false;
    }
    if (!parseInputInteger(words[1], &event.frame) || event.frame < 1) {
        reason = "frame numbers start at 1";
        return false;
    }
    const std::string& command = words[2];
    if (command == "touch") {
        static const std::pair<const char*, UITouchPhase> phases[] = {{"began", UITouchPhase::Began},
                                                                      {"moved", UITouchPhase::Moved},
                                                                      {"ended", UITouchPhase::Ended},
                                                                      {"cancelled", UITouchPhase::Cancelled}};
        bool known = false;
        for (const auto& [name, phase] : phases) {
            if (words.size() > 3 && words[3] == name) {
                event.phase = phase;
                known = true;
            }
        }
        const size_t numbers = words.size() > 4 ? words.size() - 4 : 0;
        if (!known || numbers == 0 || numbers % 3 != 0 || numbers / 3 > InputScript::kMaxTouchesPerLine) {
            reason = "expected 'touch began|moved|ended|cancelled' and one to 32 'id x y'";
            return false;
        }
        for (size_t i = 4; i < words.size(); i += 3) {
            TouchInput touch;
            if (!parseInputInteger(words[i], &touch.id) || !parseInputNumber(words[i + 1], &touch.x) ||
                !parseInputNumber(words[i + 2], &touch.y)) {
                reason = "a touch is 'id x y' with an integer id and numbers";
                return false;
            }
            event.touches.push_back(touch);
        }
        event.kind = InputEvent::Kind::Touch;
        return true;
    }
    if (command == "text" || command == "marked") {
        event.kind = command == "text" ? InputEvent::Kind::Text : InputEvent::Kind::MarkedText;
        event.text = restOfLine(line, 3);
        return true;
    }
    if (command == "unmark" && words.size() == 3) {
        event.kind = InputEvent::Kind::Unmark;
        return true;
    }
    if (command == "key" && words.size() == 4 && (words[3] == "backspace" || words[3] == "return")) {
        event.kind = words[3] == "backspace" ? InputEvent::Kind::Backspace : InputEvent::Kind::Text;
        if (words[3] == "return") event.text = "\n";
        return true;
    }
    if (command == "accel" && (words.size() == 6 || words.size() == 7)) {
        for (size_t i = 3; i < words.size(); ++i) {
            if (!parseInputNumber(words[i], &event.values[i - 3])) {
                reason = "accel takes x y z and an optional timestamp";
                return false;
            }
        }
        event.kind = InputEvent::Kind::Acceleration;
        return true;
    }
    if (command == "orientation" && words.size() == 4) {
        static const std::pair<const char*, UIInterfaceOrientation> names[] = {
            {"portrait", UIInterfaceOrientation::Portrait},
            {"upside-down", UIInterfaceOrientation::PortraitUpsideDown},
            {"landscape-left", UIInterfaceOrientation::LandscapeLeft},
            {"landscape-right", UIInterfaceOrientation::LandscapeRight}};
        for (const auto& [name, orientation] : names) {
            if (words[3] == name) {
                event.kind = InputEvent::Kind::Orientation;
                event.orientation = orientation;
                return true;
            }
        }
        reason = "unknown orientation";
        return false;
    }
    static const std::pair<const char*, LifecycleEvent> lifecycles[] = {
        {"resign", LifecycleEvent::ResignActive},       {"active", LifecycleEvent::BecomeActive},
        {"background", LifecycleEvent::EnterBackground}, {"foreground", LifecycleEvent::EnterForeground},
        {"memory-warning", LifecycleEvent::MemoryWarning}};
    for (const auto& [name, lifecycle] : lifecycles) {
        if (command == name && words.size() == 3) {
            event.kind = InputEvent::Kind::Lifecycle;
            event.lifecycle = lifecycle;
            return true;
        }
    }
    if (command == "open-url" && words.size() == 4) {
        event.kind = InputEvent::Kind::OpenURL;
        event.text = words[3];
        return true;
    }
    if (command == "controller") {
        const bool connect = words.size() > 4 && words[3] == "connect";
        if (!connect && !(words.size() > 4 && words[3] == "disconnect")) {
            reason = "expected 'controller connect|disconnect NAME'";
            return false;
        }
        event.kind = connect ? InputEvent::Kind::ControllerConnect : InputEvent::Kind::ControllerDisconnect;
        event.text = restOfLine(line, 4);
        event.text.erase(0, event.text.find_first_not_of(" \t"));
        return true;
    }
    if (command == "quit" && words.size() == 3) {
        event.kind = InputEvent::Kind::Quit;
        return true;
    }
    reason = "unknown command '" + command + "'";
    return false;
}

} // namespace

bool InputScript::parse(const std::string& text, std::string* error)
{
    std::vector<InputEvent> events;
    std::istringstream in(text);
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        ++number;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        const size_t first = line.find_first_not_of(" \t");
        if (first == std::string::npos || line[first] == '#') continue;
        InputEvent event;
        std::string reason;
        if (!parseInputLine(line.substr(first), event, reason)) {
            if (error) *error = "line " + std::to_string(number) + ": " + reason;
            return false;
        }
        events.push_back(std::move(event));
    }
    // Delivery walks the events in frame order; lines of one frame keep their file order.
    std::stable_sort(events.begin(), events.end(), [](const InputEvent& a, const InputEvent& b) { return a.frame < b.frame; });
    _events = std::move(events);
    _next = 0;
    return true;
}

bool InputScript::loadFile(const std::string& path, std::string* error)
{
    struct stat status {};
    if (stat(path.c_str(), &status) == 0 && !S_ISREG(status.st_mode)) {
        if (error) *error = path + " is not a file";
        return false;
    }
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        if (error) *error = "cannot read " + path;
        return false;
    }
    std::ostringstream text;
    text << file.rdbuf();
    return parse(text.str(), error);
}

InputScript::~InputScript()
{
    stop();
}

void InputScript::play(UIWindow* window)
{
    stop();
    _window = window;
    _frame = 0;
    _source = RunLoop::main().addSource([this](double) { deliverFrame(++_frame); });
}

void InputScript::stop()
{
    if (_source) RunLoop::main().removeSource(_source);
    _source = 0;
}

void InputScript::deliverFrame(long frame)
{
    while (_next < _events.size() && _events[_next].frame <= frame) {
        const InputEvent& e = _events[_next++];
        switch (e.kind) {
        case InputEvent::Kind::Touch:
            if (_window) _window->sendTouches(e.phase, e.touches);
            break;
        case InputEvent::Kind::Text:
            if (_window) _window->sendText(e.text);
            break;
        case InputEvent::Kind::Backspace:
            if (_window) _window->sendDeleteBackward();
            break;
        case InputEvent::Kind::MarkedText:
            if (_window) _window->sendMarkedText(e.text);
            break;
        case InputEvent::Kind::Unmark:
            if (_window) _window->sendUnmarkText();
            break;
        case InputEvent::Kind::Acceleration:
            MotionManager::injectAcceleration({e.values[0], e.values[1], e.values[2], e.values[3]});
            break;
        case InputEvent::Kind::Orientation:
            UIApplication::sharedApplication().setDeviceOrientation(e.orientation);
            break;
        case InputEvent::Kind::OpenURL:
            UIApplication::sharedApplication().deliverOpenURL(e.text);
            break;
        case InputEvent::Kind::Lifecycle:
            UIApplication::sharedApplication().sendLifecycleEvent(e.lifecycle);
            break;
        case InputEvent::Kind::ControllerConnect:
            GCController::injectConnect(e.text);
            break;
        case InputEvent::Kind::ControllerDisconnect:
            GCController::injectDisconnect(e.text);
            break;
        case InputEvent::Kind::Quit:
            RunLoop::main().stop();
            break;
        }
    }
}

} // namespace hostkit
