#pragma once

#include <GLES2/gl2.h>

#include <cstdint>

#include "vexel/renderer/VXRenderCommand.h"
#include "vexel/renderer/VXRenderState.h"

namespace vexel {

class GLProgramState;
class Material;

// An indexed mesh in GL buffers, drawn either with a material's passes (mode A) or with a program
// state, a render-state block and a texture (mode B). Always 3D. In mode A every GL setting comes
// from the passes of the material's current technique: each is bound, drawn with and unbound. In
// a run of mode A commands drawn in a row the last pass stays bound until the next command binds
// its own passes over it (a pass's bind resets what it does not set itself), and the run's end
// (postBatchDraw without a next command) unbinds it: one set-up and one restore a run, not a draw.
class MeshCommand : public RenderCommand {
public:
    MeshCommand();
    ~MeshCommand() override;

    // Mode A.
    void init(float globalOrder, Material* material, GLuint vertexBuffer, GLuint indexBuffer, GLenum primitive,
              GLenum indexFormat, int64_t indexCount, const Mat4& mv, uint32_t flags);
    // Mode B.
    void init(float globalOrder, GLuint textureID, GLProgramState* glProgramState, RenderState::StateBlock* stateBlock,
              GLuint vertexBuffer, GLuint indexBuffer, GLenum primitive, GLenum indexFormat, int64_t indexCount,
              const Mat4& mv, uint32_t flags);

    void genMaterialID(GLuint textureID, GLProgramState* glProgramState, GLuint vertexBuffer, GLuint indexBuffer,
                       uint32_t blendSrc, uint32_t blendDst);
    uint32_t getMaterialID() const { return _materialID; }

    void preBatchDraw();
    void batchDraw();
    // `next`: the mesh command the renderer draws right after this one, which may take over the
    // state this one's run left bound; none ends the run.
    void postBatchDraw(const MeshCommand* next = nullptr);
    void execute();
    // Asks the processor for the records a draw of this command reads, a hop further each stage
    // (0 to kPrefetchStages - 1): each stage reads only what the one before asked for, issued a
    // few commands before.
    void prefetchDrawState(int stage) const;
    static constexpr int kPrefetchStages = 5;
    // Records the draw reads that no pointer of the command leads to in one hop (the uniform values
    // the queuing code set): asked for with the last stage. Only ever prefetched, never read, so a
    // record freed since costs a line and nothing else. Init forgets them.
    void setPrefetchHints(const void* first, const void* second)
    {
        _prefetchHints[0] = first;
        _prefetchHints[1] = second;
    }

protected:
    void initGeometry(float globalOrder, GLuint vertexBuffer, GLuint indexBuffer, GLenum primitive, GLenum indexFormat,
                      int64_t indexCount, const Mat4& mv, uint32_t flags);
    void buildVAO();
    void releaseVAO();
    void draw();
    void drawPasses(bool holdLastPass);

    uint32_t _materialID = 0;
    GLuint _vao = 0;
    GLuint _vertexBuffer = 0;
    GLuint _indexBuffer = 0;
    GLenum _primitive = 0;
    GLenum _indexFormat = 0;
    int64_t _indexCount = 0;
    Mat4 _mv;
    Material* _material = nullptr; // mode A, not retained
    const void* _prefetchHints[2] = {nullptr, nullptr}; // next to _material: read in the same line
    GLProgramState* _glProgramState = nullptr; // mode B, not retained
    RenderState::StateBlock* _stateBlock = nullptr; // mode B, not retained
    GLuint _textureID = 0;
};

} // namespace vexel
