#include "vexel/scene/VXClippingNode.h"

#include <new>
#include <vector>

#include "vexel/core/VXDirector.h"
#include "vexel/core/VXLog.h"
#include "vexel/core/VXRefLink.h"
#include "vexel/core/VXScriptEngineProtocol.h"
#include "vexel/renderer/VXGLProgram.h"
#include "vexel/renderer/VXGLProgramCache.h"
#include "vexel/renderer/VXRenderer.h"

namespace vexel {

namespace clipping_node_detail {

// One bit per level, and `1 << layer` must stay defined.
constexpr GLint kMaxStencilLayers = 31;

void giveProgramToSubtree(Node* node, GLProgram* program)
{
    std::vector<Node*> stack{node};
    while (!stack.empty()) {
        Node* next = stack.back();
        stack.pop_back();
        next->setGLProgram(program);
        const Vector<Node*>& children = next->getChildrenToWalk();
        stack.insert(stack.end(), children.rbegin(), children.rend());
    }
}

} // namespace clipping_node_detail

// Marks a walk through the node for its length, and holds the node for it (the callbacks the walk
// reaches may let go of it); entered() is false when the walk is under way already, which only a
// stencil that leads back to the node makes happen.
class ClippingNode::WalkScope {
public:
    WalkScope(ClippingNode& node, Walk walk) : _node(node), _walk(walk), _entered(!(node._walks & walk))
    {
        if (_entered) {
            _node.retain();
            _node._walks |= walk;
        } else if (!_node._cycleLogged) {
            log("ClippingNode: the stencil leads back to the clipping node; the node is not walked through it again");
            _node._cycleLogged = true;
        }
    }
    ~WalkScope()
    {
        if (!_entered) return;
        _node._walks &= static_cast<uint8_t>(~_walk);
        _node.release();
    }
    WalkScope(const WalkScope&) = delete;
    WalkScope& operator=(const WalkScope&) = delete;
    bool entered() const { return _entered; }

private:
    ClippingNode& _node;
    Walk _walk;
    bool _entered;
};

GLint ClippingNode::s_stencilBits = -1;
GLint ClippingNode::s_currentStencilLayer = -1;

ClippingNode* ClippingNode::create()
{
    return createAutoreleased(new (std::nothrow) ClippingNode(), [](ClippingNode* node) { return node->init(); });
}

ClippingNode* ClippingNode::create(Node* stencil)
{
    return createAutoreleased(new (std::nothrow) ClippingNode(),
                              [stencil](ClippingNode* node) { return node->init(stencil); });
}

ClippingNode::~ClippingNode()
{
    if (_stencil) {
        _stencil->stopAllActions();
        // A stencil may be a clipping node with a stencil of its own, and so on: let go of in a loop.
        releaseLater(_stencil);
        _stencil = nullptr;
    }
}

bool ClippingNode::init() { return init(nullptr); }

bool ClippingNode::init(Node* stencil)
{
    _alphaThreshold = 1.0f;
    _inverted = false;
    if (s_stencilBits < 0) glGetIntegerv(GL_STENCIL_BITS, &s_stencilBits);
    setStencil(stencil);
    return true;
}

void ClippingNode::setStencil(Node* stencil)
{
    if (stencil == _stencil) return;
    if (stencil == this) {
        log("ClippingNode::setStencil: a clipping node cannot be its own stencil");
        return;
    }
    // An ancestor would draw itself through its stencil without end; a descendant would be drawn
    // twice, once as the stencil and once below, and a chain of such nodes twice as often a level.
    if (!acceptsDrawEdgeTo(stencil, "ClippingNode::setStencil", true)) return;
    VX_SAFE_RETAIN(stencil);
    Node* previous = _stencil;
    _stencil = stencil;
    // A running node's stencil runs with it: the new one enters now, and the old one leaves unless
    // a running tree of its own keeps it running. Left running, a stencil let go of went on with its
    // actions and callbacks (a transition left the input off) as long as a script kept it.
    if (_running) {
        if (previous && previous->isRunning() && !(previous->getParent() && previous->getParent()->isRunning())) {
            previous->onExitTransitionDidStart();
            previous->onExit();
        }
        if (stencil && !stencil->isRunning() && nativeStackHasRoom()) {
            CallOutScope hold(stencil);
            stencil->onEnter();
            stencil->onEnterTransitionDidFinish();
        }
    }
    // Last: the stencil let go of may have been all that kept this node (through its children).
    VX_SAFE_RELEASE(previous);
}

// ---- Lifecycle: the stencil enters and leaves with the node without being its child; a chain of
// stencils nests the calls once a link, as far as the stack holds them. A script's override of one
// of these calls back into it (its super call): the walk is marked only past the offer to the
// script. The stencil is held through its call, whose callbacks may let it go.

void ClippingNode::onEnter()
{
    if (offerToScript(kNodeOnEnter)) return;
    WalkScope walk(*this, kWalkEnter);
    if (!walk.entered()) return;
    Node::onEnter();
    // Not again when it runs already: shared by another clipping node, or one's child too.
    if (Node* stencil = _stencil; stencil && !stencil->isRunning() && nativeStackHasRoom()) {
        CallOutScope hold(stencil);
        stencil->onEnter();
    }
}

void ClippingNode::onEnterTransitionDidFinish()
{
    if (offerToScript(kNodeOnEnterTransitionDidFinish)) return;
    WalkScope walk(*this, kWalkEnterFinished);
    if (!walk.entered()) return;
    Node::onEnterTransitionDidFinish();
    if (Node* stencil = _stencil; stencil && nativeStackHasRoom()) {
        CallOutScope hold(stencil);
        stencil->onEnterTransitionDidFinish();
    }
}

void ClippingNode::onExitTransitionDidStart()
{
    if (offerToScript(kNodeOnExitTransitionDidStart)) return;
    WalkScope walk(*this, kWalkExitStarted);
    if (!walk.entered()) return;
    if (Node* stencil = _stencil; stencil && nativeStackHasRoom()) {
        CallOutScope hold(stencil);
        stencil->onExitTransitionDidStart();
    }
    Node::onExitTransitionDidStart();
}

void ClippingNode::onExit()
{
    if (offerToScript(kNodeOnExit)) return;
    WalkScope walk(*this, kWalkExit);
    if (!walk.entered()) return;
    if (Node* stencil = _stencil; stencil && stencil->isRunning() && nativeStackHasRoom()) {
        CallOutScope hold(stencil);
        stencil->onExit();
    }
    Node::onExit();
}

void ClippingNode::setCameraMask(unsigned short mask, bool applyChildren)
{
    WalkScope walk(*this, kWalkCameraMask);
    if (!walk.entered()) return;
    Node::setCameraMask(mask, applyChildren);
    if (!_stencil || (applyChildren && isAncestorOf(_stencil)) || !nativeStackHasRoom()) return;
    _stencil->setCameraMask(mask, applyChildren);
}

// A stencil made this node's descendant after it was set has had the mask from the children's walk.
bool ClippingNode::isAncestorOf(const Node* node) const
{
    for (const Node* above = node->getParent(); above; above = above->getParent()) {
        if (above == this) return true;
    }
    return false;
}

// ---- Visit

void ClippingNode::visit(Renderer* renderer, const Mat4& parentTransform, uint32_t parentFlags)
{
    if (!_visible || !hasContent()) return;
    // Nothing defines a mask: the children are drawn as a plain node draws them.
    if (!_stencil) {
        Node::visit(renderer, parentTransform, parentFlags);
        return;
    }
    if (!_drawGuard.enter("ClippingNode")) return;
    visitWithStencil(renderer, parentTransform, parentFlags);
    _drawGuard.leave();
}

void ClippingNode::visitWithStencil(Renderer* renderer, const Mat4& parentTransform, uint32_t parentFlags)
{
    uint32_t flags = processParentFlags(parentTransform, parentFlags);
    _director->pushMatrix(MATRIX_STACK_TYPE::MATRIX_STACK_MODELVIEW);
    _director->loadMatrix(MATRIX_STACK_TYPE::MATRIX_STACK_MODELVIEW, _modelViewTransform);

    _groupCommand.init(_globalZOrder);
    renderer->addCommand(&_groupCommand);
    renderer->pushGroup(_groupCommand.getRenderQueueID());

    _beforeVisitCmd.init(_globalZOrder);
    _beforeVisitCmd.func = [this] { prepareStencilLayer(); };
    renderer->addCommand(&_beforeVisitCmd);

    if (_alphaThreshold < 1.0f) {
        GLProgram* program = GLProgramCache::getInstance()->getGLProgram(
            GLProgram::SHADER_NAME_POSITION_TEXTURE_ALPHA_TEST_NO_MV);
        if (program) clipping_node_detail::giveProgramToSubtree(_stencil, program);
    }
    _stencil->visit(renderer, _modelViewTransform, flags);

    _afterDrawStencilCmd.init(_globalZOrder);
    _afterDrawStencilCmd.func = [this] { applyStencilTest(); };
    renderer->addCommand(&_afterDrawStencilCmd);

    visitChildrenAndSelf(renderer, flags);

    _afterVisitCmd.init(_globalZOrder);
    _afterVisitCmd.func = [this] { restoreStencilState(); };
    renderer->addCommand(&_afterVisitCmd);

    renderer->popGroup();
    _director->popMatrix(MATRIX_STACK_TYPE::MATRIX_STACK_MODELVIEW);
}

void ClippingNode::visitChildrenAndSelf(Renderer* renderer, uint32_t flags)
{
    bool visibleByCamera = isVisitableByVisitingCamera();
    sortAllChildren();
    const ssize_t i = visitNodesBehind(_children, renderer, flags);
    if (visibleByCamera) draw(renderer, _modelViewTransform, flags);
    visitNodesFrom(_children, i, renderer, flags);
}

// ---- Executed by the renderer

void ClippingNode::prepareStencilLayer()
{
    ++s_currentStencilLayer;

    _savedState.saveAndStopDepthWrites();

    const GLint layers = s_stencilBits < clipping_node_detail::kMaxStencilLayers
        ? s_stencilBits : clipping_node_detail::kMaxStencilLayers;
    _layerRefused = s_currentStencilLayer >= layers;
    if (_layerRefused) {
        if (!_refusalLogged) {
            log("ClippingNode: nesting level %d exceeds the %d stencil bits; this level does not clip",
                s_currentStencilLayer + 1, s_stencilBits < 0 ? 0 : s_stencilBits);
            _refusalLogged = true;
        }
        // The stencil must still draw nothing: without a stencil buffer the stencil test would pass.
        glGetBooleanv(GL_COLOR_WRITEMASK, _savedColorMask);
        glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
        glEnable(GL_STENCIL_TEST);
        glStencilMask(0);
        glStencilFunc(GL_NEVER, 0, 0);
        return;
    }

    const GLint maskLayer = 1 << s_currentStencilLayer;
    _mask_layer_le = maskLayer | (maskLayer - 1);

    glEnable(GL_STENCIL_TEST);
    glStencilMask(static_cast<GLuint>(maskLayer));

    glStencilFunc(GL_NEVER, maskLayer, static_cast<GLuint>(maskLayer));
    glStencilOp(_inverted ? GL_REPLACE : GL_ZERO, GL_KEEP, GL_KEEP);
    clearStencilLayer();

    glStencilFunc(GL_NEVER, maskLayer, static_cast<GLuint>(maskLayer));
    glStencilOp(_inverted ? GL_ZERO : GL_REPLACE, GL_KEEP, GL_KEEP);

    // Done here rather than during the visit so that each clipping node's stencil is tested with its
    // own threshold even when several share the program in one frame.
    if (_alphaThreshold < 1.0f) {
        GLProgram* program = GLProgramCache::getInstance()->getGLProgram(
            GLProgram::SHADER_NAME_POSITION_TEXTURE_ALPHA_TEST_NO_MV);
        if (program) {
            program->use();
            program->setUniformLocationWith1f(
                program->getUniformLocationForName(GLProgram::UNIFORM_NAME_ALPHA_TEST_VALUE), _alphaThreshold);
        }
    }
}

void ClippingNode::clearStencilLayer()
{
    StencilState::drawFullScreenQuad(_director);
}

void ClippingNode::applyStencilTest()
{
    _savedState.restoreDepthWrite();
    if (_layerRefused) {
        glColorMask(_savedColorMask[0], _savedColorMask[1], _savedColorMask[2], _savedColorMask[3]);
        // The enclosing levels' test, as it stood before this node.
        _savedState.restoreTest();
        return;
    }
    glStencilFunc(GL_EQUAL, _mask_layer_le, static_cast<GLuint>(_mask_layer_le));
    glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
}

void ClippingNode::restoreStencilState()
{
    _savedState.restoreTest();
    --s_currentStencilLayer;
}

} // namespace vexel
