#include "vexel/scene/VXClippingNode.h"

#include <new>

#include "vexel/core/VXDirector.h"
#include "vexel/core/VXLog.h"
#include "vexel/core/VXScriptEngineManager.h"
#include "vexel/core/VXScriptEngineProtocol.h"
#include "vexel/renderer/VXGLProgram.h"
#include "vexel/renderer/VXGLProgramCache.h"
#include "vexel/renderer/VXGLStateCache.h"
#include "vexel/renderer/VXRenderState.h"
#include "vexel/renderer/VXRenderer.h"

namespace vexel {

namespace clipping_node_detail {

// One bit per level, and `1 << layer` must stay defined.
constexpr GLint kMaxStencilLayers = 31;

void setDefaultDepthWrite(bool enabled)
{
    if (RenderState::StateBlock* block = RenderState::StateBlock::getDefaultState()) block->setDepthWrite(enabled);
}

void giveProgramToSubtree(Node* node, GLProgram* program)
{
    node->setGLProgram(program);
    for (Node* child : node->getChildren()) giveProgramToSubtree(child, program);
}

} // namespace clipping_node_detail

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
        _stencil->release();
    }
}

bool ClippingNode::init() { return init(nullptr); }

bool ClippingNode::init(Node* stencil)
{
    VX_SAFE_RETAIN(stencil);
    VX_SAFE_RELEASE(_stencil);
    _stencil = stencil;
    _alphaThreshold = 1.0f;
    _inverted = false;
    if (s_stencilBits < 0) glGetIntegerv(GL_STENCIL_BITS, &s_stencilBits);
    return true;
}

void ClippingNode::setStencil(Node* stencil)
{
    if (stencil == _stencil) return;
    VX_SAFE_RETAIN(stencil);
    VX_SAFE_RELEASE(_stencil);
    _stencil = stencil;
}

// ---- Lifecycle: the stencil enters and leaves with the node without being its child.

bool ClippingNode::offerToScript(int action)
{
    return _scriptType == kScriptTypeJavascript && ScriptEngineManager::sendNodeEventToScriptExtended(this, action);
}

void ClippingNode::onEnter()
{
    if (offerToScript(kNodeOnEnter)) return;
    Node::onEnter();
    if (_stencil) _stencil->onEnter();
}

void ClippingNode::onEnterTransitionDidFinish()
{
    if (offerToScript(kNodeOnEnterTransitionDidFinish)) return;
    Node::onEnterTransitionDidFinish();
    if (_stencil) _stencil->onEnterTransitionDidFinish();
}

void ClippingNode::onExitTransitionDidStart()
{
    if (offerToScript(kNodeOnExitTransitionDidStart)) return;
    if (_stencil) _stencil->onExitTransitionDidStart();
    Node::onExitTransitionDidStart();
}

void ClippingNode::onExit()
{
    if (offerToScript(kNodeOnExit)) return;
    if (_stencil) _stencil->onExit();
    Node::onExit();
}

void ClippingNode::setCameraMask(unsigned short mask, bool applyChildren)
{
    Node::setCameraMask(mask, applyChildren);
    if (_stencil) _stencil->setCameraMask(mask, applyChildren);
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
    ssize_t i = 0;
    for (; i < _children.size(); ++i) {
        Node* child = _children.at(i);
        if (!child || child->getLocalZOrder() >= 0) break;
        child->visit(renderer, _modelViewTransform, flags);
    }
    if (visibleByCamera) draw(renderer, _modelViewTransform, flags);
    for (; i < _children.size(); ++i) {
        if (Node* child = _children.at(i)) child->visit(renderer, _modelViewTransform, flags);
    }
}

// ---- Executed by the renderer

void ClippingNode::prepareStencilLayer()
{
    ++s_currentStencilLayer;

    glGetBooleanv(GL_STENCIL_TEST, &_currentStencilEnabled);
    GLint value = 0;
    glGetIntegerv(GL_STENCIL_WRITEMASK, &value);
    _currentStencilWriteMask = static_cast<GLuint>(value);
    glGetIntegerv(GL_STENCIL_FUNC, &value);
    _currentStencilFunc = static_cast<GLenum>(value);
    glGetIntegerv(GL_STENCIL_REF, &_currentStencilRef);
    glGetIntegerv(GL_STENCIL_VALUE_MASK, &value);
    _currentStencilValueMask = static_cast<GLuint>(value);
    glGetIntegerv(GL_STENCIL_FAIL, &value);
    _currentStencilFail = static_cast<GLenum>(value);
    glGetIntegerv(GL_STENCIL_PASS_DEPTH_FAIL, &value);
    _currentStencilPassDepthFail = static_cast<GLenum>(value);
    glGetIntegerv(GL_STENCIL_PASS_DEPTH_PASS, &value);
    _currentStencilPassDepthPass = static_cast<GLenum>(value);

    glGetBooleanv(GL_DEPTH_WRITEMASK, &_currentDepthWriteMask);
    glDepthMask(GL_FALSE);
    clipping_node_detail::setDefaultDepthWrite(false);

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
    _director->pushMatrix(MATRIX_STACK_TYPE::MATRIX_STACK_MODELVIEW);
    _director->loadIdentityMatrix(MATRIX_STACK_TYPE::MATRIX_STACK_MODELVIEW);
    _director->pushMatrix(MATRIX_STACK_TYPE::MATRIX_STACK_PROJECTION);
    _director->loadIdentityMatrix(MATRIX_STACK_TYPE::MATRIX_STACK_PROJECTION);

    static const GLfloat kScreenCorners[] = {-1, -1, 1, -1, 1, 1, -1, 1};
    if (GLProgram* program = GLProgramCache::getInstance()->getGLProgram(GLProgram::SHADER_NAME_POSITION_U_COLOR)) {
        const GLint colorLocation = program->getUniformLocation("u_color");
        const GLfloat white[] = {1, 1, 1, 1};
        program->use();
        program->setUniformsForBuiltins();
        program->setUniformLocationWith4fv(colorLocation, white, 1);
        GLStateCache::bindVAO(0);
        glBindBuffer(GL_ARRAY_BUFFER, 0);
        GLStateCache::enableVertexAttribs(GLStateCache::VERTEX_ATTRIB_FLAG_POSITION);
        glVertexAttribPointer(GLProgram::VERTEX_ATTRIB_POSITION, 2, GL_FLOAT, GL_FALSE, 0, kScreenCorners);
        glDrawArrays(GL_TRIANGLE_FAN, 0, 4);
        if (Renderer* renderer = _director->getRenderer()) {
            renderer->addDrawCalls(1);
            renderer->addDrawnIndices(4);
        }
    }

    _director->popMatrix(MATRIX_STACK_TYPE::MATRIX_STACK_PROJECTION);
    _director->popMatrix(MATRIX_STACK_TYPE::MATRIX_STACK_MODELVIEW);
}

void ClippingNode::applyStencilTest()
{
    glDepthMask(_currentDepthWriteMask);
    clipping_node_detail::setDefaultDepthWrite(_currentDepthWriteMask != GL_FALSE);
    if (_layerRefused) {
        glColorMask(_savedColorMask[0], _savedColorMask[1], _savedColorMask[2], _savedColorMask[3]);
        // The enclosing levels' test, as it stood before this node.
        glStencilMask(_currentStencilWriteMask);
        glStencilFunc(_currentStencilFunc, _currentStencilRef, _currentStencilValueMask);
        glStencilOp(_currentStencilFail, _currentStencilPassDepthFail, _currentStencilPassDepthPass);
        if (!_currentStencilEnabled) glDisable(GL_STENCIL_TEST);
        return;
    }
    glStencilFunc(GL_EQUAL, _mask_layer_le, static_cast<GLuint>(_mask_layer_le));
    glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
}

void ClippingNode::restoreStencilState()
{
    glStencilFunc(_currentStencilFunc, _currentStencilRef, _currentStencilValueMask);
    glStencilOp(_currentStencilFail, _currentStencilPassDepthFail, _currentStencilPassDepthPass);
    glStencilMask(_currentStencilWriteMask);
    if (!_currentStencilEnabled) glDisable(GL_STENCIL_TEST);
    --s_currentStencilLayer;
}

} // namespace vexel
