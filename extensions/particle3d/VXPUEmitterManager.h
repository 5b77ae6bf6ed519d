#pragma once

#include <string>

#include "extensions/particle3d/VXPUBoxEmitter.h"
#include "extensions/particle3d/VXPUCircleEmitter.h"
#include "extensions/particle3d/VXPULineEmitter.h"
#include "extensions/particle3d/VXPUMeshSurfaceEmitter.h"
#include "extensions/particle3d/VXPUPointEmitter.h"
#include "extensions/particle3d/VXPUPositionEmitter.h"
#include "extensions/particle3d/VXPUSlaveEmitter.h"
#include "extensions/particle3d/VXPUSphereSurfaceEmitter.h"

namespace vexel {

class PUEmitter;
class PUScriptTranslator;

// Makes emitters and their kind translators by kind word (exact match); any other word, and
// "Vertex", gives null.
class PUEmitterManager {
public:
    static PUEmitterManager* getInstance();

    PUScriptTranslator* getTranslator(const std::string& type);
    PUEmitter* createEmitter(const std::string& type) const;

private:
    PUEmitterManager() = default;

    VXPUBoxEmitterTranslator _boxEmitterTranslator;
    PUCircleEmitterTranslator _circleEmitterTranslator;
    PULineEmitterTranslator _lineEmitterTranslator;
    PUMeshSurfaceEmitterTranslator _meshSurfaceEmitterTranslator;
    PUPointEmitterTranslator _pointEmitterTranslator;
    PUPositionEmitterTranslator _positionEmitterTranslator;
    PUSlaveEmitterTranslator _slaveEmitterTranslator;
    PUSphereSurfaceEmitterTranslator _sphereSurfaceEmitterTranslator;
};

} // namespace vexel
