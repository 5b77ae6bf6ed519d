#pragma once

#include <string>

namespace vexel {

class PUObserver;

// Makes observers by their kind word (exact match); any other word gives null.
class PUObserverManager {
public:
    static PUObserverManager* getInstance();

    PUObserver* createObserver(const std::string& type) const;

private:
    PUObserverManager() = default;
};

} // namespace vexel
