#include "hostkit/foundation/NotificationCenter.h"

#include <algorithm>

namespace hostkit {

NotificationCenter& NotificationCenter::defaultCenter()
{
    static NotificationCenter center;
    return center;
}

int NotificationCenter::addObserver(const std::string& name, Observer observer)
{
    return addObserver(name, nullptr, std::move(observer));
}

int NotificationCenter::addObserver(const std::string& name, const void* sender, Observer observer)
{
    const int token = _nextToken++;
    _entries.push_back(Entry{token, name, std::move(observer), sender});
    return token;
}

void NotificationCenter::removeObserver(int token)
{
    _entries.erase(std::remove_if(_entries.begin(), _entries.end(), [token](const Entry& e) { return e.token == token; }),
                   _entries.end());
}

void NotificationCenter::post(const Notification& notification)
{
    // Observers may add or remove observers while being called: call a snapshot, skipping removed ones.
    std::vector<int> tokens;
    for (const Entry& e : _entries) {
        if (e.name == notification.name && (!e.sender || e.sender == notification.object)) tokens.push_back(e.token);
    }
    for (int token : tokens) {
        auto it = std::find_if(_entries.begin(), _entries.end(), [token](const Entry& e) { return e.token == token; });
        if (it == _entries.end()) continue;
        Observer observer = it->observer;
        observer(notification);
    }
}

} // namespace hostkit
