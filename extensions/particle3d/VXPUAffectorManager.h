#pragma once

#include <string>

namespace vexel {

class PUAffector;

// Makes affectors by their kind word (exact match); any other word gives null.
class PUAffectorManager {
public:
    static PUAffectorManager* getInstance();

    PUAffector* createAffector(const std::string& type) const;

private:
    PUAffectorManager() = default;
};

} // namespace vexel
