#pragma once

#include <any>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace hostkit {

struct Notification {
    std::string name;
    const void* object = nullptr;
    std::map<std::string, std::any> userInfo;

    // The user-information value under `key` when it holds a T, else `fallback`.
    template <typename T>
    T value(const std::string& key, T fallback = T()) const
    {
        auto it = userInfo.find(key);
        if (it == userInfo.end()) return fallback;
        const T* v = std::any_cast<T>(&it->second);
        return v ? *v : fallback;
    }
};

// Foundation's notification centre: observers of a name are called synchronously, in the order they
// were added, on the thread that posts (the main thread here).
class NotificationCenter {
public:
    using Observer = std::function<void(const Notification&)>;

    static NotificationCenter& defaultCenter();

    // Answers a token for removeObserver.
    int addObserver(const std::string& name, Observer observer);
    // The same, called only for notifications whose object is `sender`.
    int addObserver(const std::string& name, const void* sender, Observer observer);
    void removeObserver(int token);
    void post(const Notification& notification);

private:
    struct Entry {
        int token;
        std::string name;
        Observer observer;
        const void* sender = nullptr; // null: any sender
    };
    std::vector<Entry> _entries;
    int _nextToken = 1;
};

} // namespace hostkit
