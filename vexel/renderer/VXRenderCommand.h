#pragma once

#include <GLES2/gl2.h>

#include <cstdint>

#include "vexel/math/VXMat4.h"
#include "vexel/math/VXTypes.h"

namespace vexel {

class GLProgramState;

// A record of what to draw and how, filled by a node during the visit and executed by the
// Renderer after it. Commands carry data only; the order and batching rules live in the renderer.
// The renderer keeps pointers: a command must outlive the frame it was added in.
class RenderCommand {
public:
    enum class Type : uint32_t {
        UNKNOWN_COMMAND = 0,
        QUAD_COMMAND = 1,
        CUSTOM_COMMAND = 2,
        BATCH_COMMAND = 3,
        GROUP_COMMAND = 4,
        MESH_COMMAND = 5,
        PRIMITIVE_COMMAND = 6,
        TRIANGLES_COMMAND = 7,
    };

    // The visit flag that marks a command issued while rendering as 3D.
    static constexpr uint32_t FLAGS_RENDER_AS_3D = 8;

    virtual ~RenderCommand() = default;

    // Inline: every drawn node initialises its command each frame. A field that keeps its value is
    // not written again: a command that did not change then leaves its cache lines clean, and a
    // frame of many sprites does not write them all back to memory.
    void init(float globalZOrder, const Mat4& modelViewTransform, uint32_t flags)
    {
        if (_globalOrder != globalZOrder) _globalOrder = globalZOrder;
        if (flags & FLAGS_RENDER_AS_3D) {
            initAs3D(modelViewTransform);
        } else {
            if (_is3D) _is3D = false;
            if (_depth != 0.0f) _depth = 0.0f;
        }
    }

    Type getType() const { return _type; }
    float getGlobalOrder() const { return _globalOrder; }
    bool isTransparent() const { return _isTransparent; }
    void setTransparent(bool transparent) { _isTransparent = transparent; }
    bool isSkipBatching() const { return _skipBatching; }
    void setSkipBatching(bool skip) { _skipBatching = skip; }
    bool is3D() const { return _is3D; }
    void set3D(bool value) { _is3D = value; }
    float getDepth() const { return _depth; }

protected:
    RenderCommand() = default;
    void initAs3D(const Mat4& modelViewTransform);
    // Keeps the texture, blend and program state given in the fields of a command that draws with
    // them; true when any changed, so that the command works out its material id again.
    static bool keepMaterial(GLuint& texture, BlendFunc& blend, GLProgramState*& state, GLuint newTexture,
                             const BlendFunc& newBlend, GLProgramState* newState)
    {
        if (texture == newTexture && blend == newBlend && state == newState) return false;
        texture = newTexture;
        blend = newBlend;
        state = newState;
        return true;
    }

    Type _type = Type::UNKNOWN_COMMAND;
    float _globalOrder = 0.0f;
    bool _isTransparent = true;
    bool _skipBatching = false;
    bool _is3D = false;
    float _depth = 0.0f; // in the view of the camera that issued it
};

} // namespace vexel
