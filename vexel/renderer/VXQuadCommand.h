#pragma once

#include <GLES2/gl2.h>

#include <cstdint>

#include "vexel/math/VXTypes.h"
#include "vexel/renderer/VXRenderCommand.h"

namespace vexel {

class GLProgramState;

// Quads (four corners each, in the node's space) drawn with one texture, program state and blend
// function; the renderer transforms them by `mv` into its quad batch.
class QuadCommand : public RenderCommand {
public:
    QuadCommand();

    void init(float globalOrder, GLuint textureID, GLProgramState* glProgramState, const BlendFunc& blendType,
              V3F_C4B_T2F_Quad* quads, int64_t quadCount, const Mat4& mv, uint32_t flags);

    // Binds the texture, blend and program state, with the model view given (the command's own,
    // or the first of its run's).
    void useMaterial(const Mat4& modelView) const;

    uint32_t getMaterialID() const { return _materialID; }
    GLuint getTextureID() const { return _textureID; }
    V3F_C4B_T2F_Quad* getQuads() const { return _quads; }
    int64_t getQuadCount() const { return _quadsCount; }
    GLProgramState* getGLProgramState() const { return _glProgramState; }
    const BlendFunc& getBlendType() const { return _blendType; }
    const Mat4& getModelView() const { return _mv; }

protected:
    void generateMaterialID();

    uint32_t _materialID = 0;
    GLuint _textureID = 0;
    GLProgramState* _glProgramState = nullptr; // not retained
    BlendFunc _blendType = BlendFunc::NO_BLEND;
    V3F_C4B_T2F_Quad* _quads = nullptr; // not owned
    int64_t _quadsCount = 0;
    Mat4 _mv;
};

} // namespace vexel
