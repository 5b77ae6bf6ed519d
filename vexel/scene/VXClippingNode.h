#pragma once

#include <GLES2/gl2.h>

#include "vexel/renderer/VXCustomCommand.h"
#include "vexel/renderer/VXGroupCommand.h"
#include "vexel/renderer/VXStencilState.h"
#include "vexel/scene/VXNode.h"

namespace vexel {

// Draws its children only where its stencil node draws (or, inverted, only where it does not),
// through the GL stencil buffer: every clipping node being drawn owns one stencil bit, one more per
// level of nesting, and its children pass only where its bit and those of all enclosing clipping
// nodes are set. All GL work runs in custom commands queued in the node's own render group.
// A node without a stencil draws its children unclipped; nesting deeper than the stencil buffer
// has bits clips by the enclosing levels only, with a log line. Main thread only.
class ClippingNode : public Node {
public:
    static ClippingNode* create();
    static ClippingNode* create(Node* stencil);

    ~ClippingNode() override;

    Node* getStencil() const { return _stencil; }
    void setStencil(Node* stencil);
    // Stencil pixels whose texture alpha is not above the threshold stay out of the mask; 1 or more
    // turns the alpha test off.
    GLfloat getAlphaThreshold() const { return _alphaThreshold; }
    void setAlphaThreshold(GLfloat alphaThreshold) { _alphaThreshold = alphaThreshold; }
    bool isInverted() const { return _inverted; }
    void setInverted(bool inverted) { _inverted = inverted; }

    void onEnter() override;
    void onEnterTransitionDidFinish() override;
    void onExitTransitionDidStart() override;
    void onExit() override;
    void visit(Renderer* renderer, const Mat4& parentTransform, uint32_t parentFlags) override;
    using Node::visit;
    void setCameraMask(unsigned short mask, bool applyChildren = true) override;
    bool init() override;

    virtual bool hasContent() const { return !_children.empty(); }
    virtual bool init(Node* stencil);

    // The stencil layer of the clipping node being drawn (-1 between frames) and the bits of the
    // stencil buffer read at the first initialisation (-1 before it).
    static GLint getCurrentStencilLayer() { return s_currentStencilLayer; }
    static GLint getStencilBits() { return s_stencilBits; }

protected:
    ClippingNode() = default;

    // Executed by the renderer, in this order around the stencil and the children.
    void prepareStencilLayer();
    void clearStencilLayer();
    void applyStencilTest();
    void restoreStencilState();

    void visitChildrenAndSelf(Renderer* renderer, uint32_t flags);
    void visitWithStencil(Renderer* renderer, const Mat4& parentTransform, uint32_t parentFlags);
    bool isAncestorOf(const Node* node) const;

    // The walks through this node under way (the lifecycle calls, the camera mask), one bit
    // each: a stencil can lead back to the node (its ancestor, or a clipping node whose stencil is
    // this one), and a walk that arrives here again goes no further.
    enum Walk : uint8_t {
        kWalkEnter = 2,
        kWalkEnterFinished = 4,
        kWalkExitStarted = 8,
        kWalkExit = 16,
        kWalkCameraMask = 32,
    };
    class WalkScope;
    uint8_t _walks = 0;
    bool _cycleLogged = false;
    DrawEdgeGuard _drawGuard;

    Node* _stencil = nullptr;
    GLfloat _alphaThreshold = 0.0f;
    bool _inverted = false;

    StencilState _savedState;
    GLint _mask_layer_le = 0;

    // This frame's layer lies beyond the stencil bits: the stencil draws nothing and the children
    // keep the enclosing levels' test.
    bool _layerRefused = false;
    bool _refusalLogged = false;
    GLboolean _savedColorMask[4] = {GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE};

    GroupCommand _groupCommand;
    CustomCommand _beforeVisitCmd;
    CustomCommand _afterDrawStencilCmd;
    CustomCommand _afterVisitCmd;

    static GLint s_stencilBits;
    static GLint s_currentStencilLayer;
};

} // namespace vexel
