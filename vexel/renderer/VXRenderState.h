#pragma once

#include <GLES2/gl2.h>

#include <cstdint>
#include <string>

#include "vexel/core/VXRef.h"

namespace vexel {

class Pass;
class Texture2D;

// The base of materials, techniques and passes: a parent link and a block of fixed-function GL
// settings (blending, face culling, depth test, depth writes, depth function). Binding a pass resets
// what an earlier bind changed and the pass's chain does not set, then applies the chain from the
// outermost parent inwards, so inner objects override outer ones.
class RenderState : public Ref {
public:
    // Fixed-function settings. A block records only what differs from the GL defaults, in `bits`.
    // One shared default block mirrors what these settings currently are in GL, so that redundant
    // GL calls are skipped; code that sets them directly keeps it current through its setters.
    class StateBlock : public Ref {
    public:
        enum : uint64_t {
            RS_BLEND = 0x1,
            RS_BLEND_FUNC = 0x2,
            RS_CULL_FACE = 0x4,
            RS_DEPTH_TEST = 0x8,
            RS_DEPTH_WRITE = 0x10,
            RS_DEPTH_FUNC = 0x20,
            RS_CULL_FACE_SIDE = 0x40,
            RS_FRONT_FACE = 0x800,
        };

        static StateBlock* create();
        // The shared default block, or null outside initialize ... finalize.
        static StateBlock* getDefaultState();

        // Resets in GL, to the defaults, every setting the default block marks as changed and the
        // override bits do not cover.
        static void restore(uint64_t overrideBits);

        void bind();
        void bindNoRestore();

        void setBlend(bool enabled);
        void setBlendSrc(GLenum factor);
        void setBlendDst(GLenum factor);
        void setCullFace(bool enabled);
        void setCullFaceSide(GLenum side);
        void setFrontFace(GLenum winding);
        void setDepthTest(bool enabled);
        void setDepthWrite(bool enabled);
        void setDepthFunction(GLenum function);

        // The text form of material files: "blend", "blendSrc", "blendDst", "cullFace",
        // "cullFaceSide", "frontFace", "depthTest", "depthWrite", "depthFunc". Other names are ignored.
        void setState(const std::string& name, const std::string& value);

        bool isBlend() const { return _blendEnabled; }
        GLenum getBlendSrc() const { return _blendSrc; }
        GLenum getBlendDst() const { return _blendDst; }
        bool isCullFace() const { return _cullFaceEnabled; }
        GLenum getCullFaceSide() const { return _cullFaceSide; }
        GLenum getFrontFace() const { return _frontFace; }
        bool isDepthTest() const { return _depthTestEnabled; }
        bool isDepthWrite() const { return _depthWriteEnabled; }
        GLenum getDepthFunction() const { return _depthFunction; }
        uint64_t getBits() const { return _bits; }

        uint32_t getHash() const { return 0x12345678; }
        bool isDirty() const { return true; }

        // Copies every field value and the bits into another block.
        void cloneInto(StateBlock* other) const;

    protected:
        // Queued render commands read it: a delete hold keeps it (see Ref::holdDeletes).
        bool keptByDeleteHolds() const override { return true; }

    private:
        friend class RenderState;
        StateBlock() = default;
        void updateBlendFuncBit();

        bool _cullFaceEnabled = false;
        bool _depthTestEnabled = true;
        bool _depthWriteEnabled = false;
        GLenum _depthFunction = GL_LESS;
        bool _blendEnabled = true;
        GLenum _blendSrc = GL_ONE;
        GLenum _blendDst = GL_ZERO;
        GLenum _cullFaceSide = GL_BACK;
        GLenum _frontFace = GL_CCW;
        uint64_t _bits = 0;
    };

    // Create and release the shared default block (director start-up, restart and reset).
    static void initialize();
    static void finalize();

    StateBlock* getStateBlock() const { return _state; }
    const std::string& getName() const { return _name; }

    // Only this object's own texture is bound (on unit 0); the parents' are not.
    void setTexture(Texture2D* texture);
    Texture2D* getTexture() const { return _texture; }

    // Restores what this chain does not set, then applies the blocks from the outermost parent in.
    void bind(Pass* pass);
    // The outermost object of the parent chain below `below` (none when this object is `below`).
    RenderState* getTopmost(RenderState* below);
    void cloneInto(RenderState* other) const;

protected:
    // Queued render commands read materials, their techniques and their passes: a delete hold
    // keeps them (see Ref::holdDeletes).
    bool keptByDeleteHolds() const override { return true; }
    RenderState();
    ~RenderState() override;

    uint32_t _hash = 0;
    bool _hashDirty = true;
    StateBlock* _state = nullptr;
    Texture2D* _texture = nullptr;
    RenderState* _parent = nullptr; // not retained: pass -> technique -> material
    std::string _name;
};

} // namespace vexel
