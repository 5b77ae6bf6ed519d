#pragma once

#include <string>

namespace vexel {

class PUEmitter;

// Makes emitters by their kind word (exact match); any other word gives null.
class PUEmitterManager {
public:
    static PUEmitterManager* getInstance();

    PUEmitter* createEmitter(const std::string& type) const;

private:
    PUEmitterManager() = default;
};

} // namespace vexel
