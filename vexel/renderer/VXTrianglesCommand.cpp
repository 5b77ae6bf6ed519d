#include "vexel/renderer/VXTrianglesCommand.h"

#include "vexel/renderer/VXGLProgram.h"
#include "vexel/renderer/VXGLProgramState.h"
#include "vexel/renderer/VXGLStateCache.h"
#include "vexel/renderer/VXMaterialID.h"

namespace vexel {

TrianglesCommand::TrianglesCommand() { _type = Type::TRIANGLES_COMMAND; }

void TrianglesCommand::generateMaterialID()
{
    // Unlike quads, a state with uniform values keeps skipBatching: id 0 alone starts a new call.
    if (!_glProgramState || _glProgramState->getUniformCount() > 0) {
        _materialID = 0;
        return;
    }
    GLProgram* program = _glProgramState->getGLProgram();
    _materialID = hashQuadMaterial(program ? program->getProgram() : 0, _textureID, _blendType.src, _blendType.dst);
}

void TrianglesCommand::useMaterial(const Mat4& modelView) const
{
    GLStateCache::bindTexture2D(_textureID);
    GLStateCache::blendFunc(_blendType.src, _blendType.dst);
    if (_glProgramState) _glProgramState->apply(modelView);
}

} // namespace vexel
