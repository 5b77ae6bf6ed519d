#pragma once

#include <GLES2/gl2.h>

#include <cstdint>

#include "vexel/math/VXTypes.h"
#include "vexel/renderer/VXRenderCommand.h"

namespace vexel {

class GLProgramState;

// Indexed triangles (in the node's space) drawn with one texture, program state and blend
// function; the renderer transforms them by `mv` into its triangle batch.
// The command does not copy `mv`: it is read where the command is added to the renderer, and must
// stay as given until then. The renderer keeps a copy of its own wherever it reads it later.
class TrianglesCommand : public RenderCommand {
public:
    struct Triangles {
        V3F_C4B_T2F* verts = nullptr; // not owned
        unsigned short* indices = nullptr; // not owned
        int64_t vertCount = 0;
        int64_t indexCount = 0;
    };

    TrianglesCommand();

    // Inline: every drawn sprite initialises its command each frame. The material id is worked out
    // again only when the texture, blend or program state changed.
    void init(float globalOrder, GLuint textureID, GLProgramState* glProgramState, const BlendFunc& blendType,
              const Triangles& triangles, const Mat4& mv, uint32_t flags)
    {
        RenderCommand::init(globalOrder, mv, flags);
        // Written only where they changed (see RenderCommand::init).
        const int64_t indexCount = triangles.indexCount - triangles.indexCount % 3;
        if (_triangles.verts != triangles.verts || _triangles.indices != triangles.indices ||
            _triangles.vertCount != triangles.vertCount || _triangles.indexCount != indexCount) {
            _triangles = triangles;
            _triangles.indexCount = indexCount;
        }
        if (_modelView != &mv) _modelView = &mv;
        if (keepMaterial(_textureID, _blendType, _glProgramState, textureID, blendType, glProgramState)) generateMaterialID();
    }

    // Binds the texture, blend and program state, with the model view given (the renderer's copy of
    // the one this command or the first of its run was queued with).
    void useMaterial(const Mat4& modelView) const;

    // Whether init with these would keep the material id (nothing to work out again).
    bool drawsWith(GLuint textureID, const BlendFunc& blendType, GLProgramState* glProgramState) const
    {
        return _textureID == textureID && _blendType == blendType && _glProgramState == glProgramState;
    }

    uint32_t getMaterialID() const { return _materialID; }
    GLuint getTextureID() const { return _textureID; }
    const Triangles& getTriangles() const { return _triangles; }
    const V3F_C4B_T2F* getVertices() const { return _triangles.verts; }
    const unsigned short* getIndices() const { return _triangles.indices; }
    int64_t getVertexCount() const { return _triangles.vertCount; }
    int64_t getIndexCount() const { return _triangles.indexCount; }
    GLProgramState* getGLProgramState() const { return _glProgramState; }
    const BlendFunc& getBlendType() const { return _blendType; }
    const Mat4& getModelView() const { return *_modelView; }
    // Points the command's model view at `kept`, which holds the same matrix and lasts longer.
    void setKeptModelView(const Mat4* kept) { _modelView = kept; }

protected:
    void generateMaterialID();

    uint32_t _materialID = 0;
    GLuint _textureID = 0;
    GLProgramState* _glProgramState = nullptr; // not retained
    BlendFunc _blendType = BlendFunc::NO_BLEND;
    Triangles _triangles;
    const Mat4* _modelView = &Mat4::IDENTITY;
};

} // namespace vexel
