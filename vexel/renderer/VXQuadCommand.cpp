#include "vexel/renderer/VXQuadCommand.h"

#include "vexel/renderer/VXGLProgram.h"
#include "vexel/renderer/VXGLProgramState.h"
#include "vexel/renderer/VXGLStateCache.h"
#include "vexel/renderer/VXMaterialID.h"

namespace vexel {

QuadCommand::QuadCommand() { _type = Type::QUAD_COMMAND; }

void QuadCommand::init(float globalOrder, GLuint textureID, GLProgramState* glProgramState,
                       const BlendFunc& blendType, V3F_C4B_T2F_Quad* quads, int64_t quadCount, const Mat4& mv,
                       uint32_t flags)
{
    RenderCommand::init(globalOrder, mv, flags);
    _quads = quads;
    _quadsCount = quadCount;
    _mv = mv;
    if (keepMaterial(_textureID, _blendType, _glProgramState, textureID, blendType, glProgramState)) generateMaterialID();
}

void QuadCommand::generateMaterialID()
{
    _skipBatching = false;
    if (!_glProgramState) {
        _materialID = 0;
        return;
    }
    // Uniform values can change after the id was taken without the id noticing, so a state that
    // holds any is never merged with another command.
    if (_glProgramState->getUniformCount() > 0) {
        _materialID = 0;
        _skipBatching = true;
        return;
    }
    GLProgram* program = _glProgramState->getGLProgram();
    _materialID = hashQuadMaterial(program ? program->getProgram() : 0, _textureID, _blendType.src, _blendType.dst);
}

void QuadCommand::useMaterial(const Mat4& modelView) const
{
    GLStateCache::bindTexture2D(_textureID);
    GLStateCache::blendFunc(_blendType.src, _blendType.dst);
    if (!_glProgramState) return;
    _glProgramState->applyGLProgram(modelView);
    _glProgramState->applyUniforms();
}

} // namespace vexel
