#include "vexel/core/VXDirector.h"

#include <climits>
#include <functional>
#include <new>

#include "hostkit/foundation/RunLoop.h"
#include "vexel/actions/VXActionManager.h"
#include "vexel/actions/VXAnimationCache.h"
#include "vexel/core/VXAsyncTaskPool.h"
#include "vexel/core/VXAutoreleasePool.h"
#include "vexel/core/VXConfiguration.h"
#include "vexel/core/VXConsole.h"
#include "vexel/core/VXDirectorStatsImage.h"
#include "vexel/core/VXEventCustom.h"
#include "vexel/core/VXEventDispatcher.h"
#include "vexel/core/VXLog.h"
#include "vexel/core/VXRefLink.h"
#include "vexel/core/VXScheduler.h"
#include "vexel/core/VXScriptEngineManager.h"
#include "vexel/core/VXStringUtils.h"
#include "vexel/platform/VXApplication.h"
#include "vexel/platform/VXFileUtils.h"
#include "vexel/platform/VXGLView.h"
#include "vexel/platform/VXImage.h"
#include "vexel/core/VXDrawingPrimitives.h"
#include "vexel/renderer/VXFrameBuffer.h"
#include "vexel/renderer/VXGLProgramCache.h"
#include "vexel/renderer/VXGLProgramState.h"
#include "vexel/renderer/VXGLStateCache.h"
#include "vexel/renderer/VXRenderer.h"
#include "vexel/renderer/VXRenderState.h"
#include "vexel/renderer/VXTexture2D.h"
#include "vexel/renderer/VXTextureCache.h"
#include "vexel/scene/VXCamera.h"
#include "vexel/scene/VXScene.h"
#include "vexel/scene/VXSpriteFrameCache.h"
#include "vexel/scene/VXTransition.h"
#include "vexel/text/VXBMFontConfiguration.h"
#include "vexel/text/VXFontAtlasCache.h"
#include "vexel/text/VXFontFreeType.h"
#include "vexel/text/VXLabelAtlas.h"

namespace vexel {

// What the director asks of classes that are built by later issues: transitions, the statistics
// labels and the text caches. Each question is answered in exactly one function here, so wiring the
// owner in when it lands is a change to these lines alone; until then each does nothing.
namespace director_seams {

// Scenes that run a transition between two others: the director sends no enter or exit calls
// across them.
bool isTransitionScene(Scene* scene) { return dynamic_cast<TransitionScene*>(scene) != nullptr; }
// Bitmap-font configurations, the FreeType library, the animation and sprite-frame caches.
void dropTextAndAnimationCaches()
{
    FontAtlasCache::purgeCachedData();
    BMFontConfiguration::purgeCachedData();
    FontFreeType::shutdownFreeType();
    AnimationCache::destroyInstance();
    SpriteFrameCache::destroyInstance();
}
// Bitmap-font configurations and the font-atlas cache; sprite frames nothing else holds.
void purgeFontCaches()
{
    FontAtlasCache::purgeCachedData();
    BMFontConfiguration::purgeCachedData();
}
void purgeUnusedSpriteFrames()
{
    if (SpriteFrameCache* cache = SpriteFrameCache::getInstance()) cache->removeUnusedSpriteFrames();
}
void releaseStatsLabels(LabelAtlas** fps, LabelAtlas** drawCalls, LabelAtlas** vertices)
{
    for (LabelAtlas** label : {fps, drawCalls, vertices}) {
        if (*label) (*label)->release();
        *label = nullptr;
    }
}
void visitStatsLabels(Renderer* renderer, LabelAtlas* vertices, LabelAtlas* drawCalls, LabelAtlas* fps)
{
    for (LabelAtlas* label : {vertices, drawCalls, fps}) label->visit(renderer, Mat4::IDENTITY, 0);
}

} // namespace director_seams

namespace director_detail {

DisplayLinkDirector* s_sharedDirector = nullptr;

constexpr float kZEyeFactor = 1.1566f;
constexpr double kPausedAnimationInterval = 1.0 / 4;

bool readTimeOfDay(struct timeval* now)
{
    hostkit::RunLoop::main().timeOfDay(now);
    return true;
}

float secondsBetween(const struct timeval& later, const struct timeval& earlier)
{
    return static_cast<float>(later.tv_sec - earlier.tv_sec) +
           static_cast<float>(later.tv_usec - earlier.tv_usec) / 1000000.0f;
}

} // namespace director_detail

const char* Director::EVENT_PROJECTION_CHANGED = "director_projection_changed";
const char* Director::EVENT_AFTER_DRAW = "director_after_draw";
const char* Director::EVENT_AFTER_VISIT = "director_after_visit";
const char* Director::EVENT_AFTER_UPDATE = "director_after_update";

Director* Director::getInstance()
{
    if (!director_detail::s_sharedDirector) {
        director_detail::s_sharedDirector = new (std::nothrow) DisplayLinkDirector();
        if (director_detail::s_sharedDirector) director_detail::s_sharedDirector->init();
    }
    return director_detail::s_sharedDirector;
}

Director* Director::getInstanceIfCreated()
{
    return director_detail::s_sharedDirector;
}

float Director::getContentScaleFactorOrOne()
{
    return director_detail::s_sharedDirector ? director_detail::s_sharedDirector->_contentScaleFactor : 1.0f;
}

Director::Director() = default;

bool Director::init()
{
    DirectorBridge::setInstance(this);
    // Until an animation starts, the engine runs on the thread that made the director.
    _vexelThreadId = std::this_thread::get_id();
    setDefaultValues();

    _scenesStack.reserve(15);
    _lastUpdate = new struct timeval();
    _lastUpdate->tv_sec = 0;
    _lastUpdate->tv_usec = 0;

    _console = Console::create(); // owned: created with its one reference
    Console::setLogConsole(_console);
    _scheduler = new (std::nothrow) Scheduler();
    _actionManager = new (std::nothrow) ActionManager();
    if (_scheduler && _actionManager) {
        _scheduler->scheduleUpdate(_actionManager, Scheduler::PRIORITY_SYSTEM, false);
    }
    AsyncTaskPool::setScheduler(_scheduler);
    _eventDispatcher = new (std::nothrow) EventDispatcher();

    _eventAfterDraw = new (std::nothrow) EventCustom(EVENT_AFTER_DRAW);
    _eventAfterVisit = new (std::nothrow) EventCustom(EVENT_AFTER_VISIT);
    _eventAfterUpdate = new (std::nothrow) EventCustom(EVENT_AFTER_UPDATE);
    _eventProjectionChanged = new (std::nothrow) EventCustom(EVENT_PROJECTION_CHANGED);
    for (EventCustom* event : {_eventAfterDraw, _eventAfterVisit, _eventAfterUpdate, _eventProjectionChanged}) {
        if (event) event->setUserData(this);
    }

    _textureCache = new (std::nothrow) TextureCache();
    resetMatrixStack();
    _renderer = new (std::nothrow) Renderer();
    RenderState::initialize();
    return true;
}

Director::~Director()
{
    director_seams::releaseStatsLabels(&_FPSLabel, &_drawnBatchesLabel, &_drawnVerticesLabel);
    VX_SAFE_RELEASE_NULL(_runningScene);
    VX_SAFE_RELEASE_NULL(_notificationNode);
    destroyTextureCache();
    AsyncTaskPool::setScheduler(nullptr);
    VX_SAFE_RELEASE_NULL(_scheduler);
    VX_SAFE_RELEASE_NULL(_actionManager);
    VX_SAFE_RELEASE_NULL(_defaultFBO);
    delete _eventAfterUpdate;
    delete _eventAfterDraw;
    delete _eventAfterVisit;
    delete _eventProjectionChanged;
    delete _renderer;
    _renderer = nullptr;
    if (Console::getLogConsole() == _console) Console::setLogConsole(nullptr);
    VX_SAFE_RELEASE_NULL(_console);
    VX_SAFE_RELEASE_NULL(_eventDispatcher);
    delete _lastUpdate;
    _lastUpdate = nullptr;
    Configuration::destroyInstance();
    if (director_detail::s_sharedDirector == this) director_detail::s_sharedDirector = nullptr;
    if (DirectorBridge::getInstance() == this) DirectorBridge::setInstance(nullptr);
    // The scenes still on the stack are released by the stack itself.
}

void Director::setDefaultValues()
{
    Configuration* conf = Configuration::getInstance();

    double fps = conf->getValue("vexel.x.fps", Value(60)).asDouble();
    _oldAnimationInterval = _animationInterval = 1.0 / fps;

    _displayStats = conf->getValue("vexel.x.display_fps", Value(false)).asBool();

    std::string projection = conf->getValue("vexel.x.gl.projection", Value("3d")).asString();
    if (projection == "3d") {
        _projection = Projection::_3D;
    } else if (projection == "2d") {
        _projection = Projection::_2D;
    } else if (projection == "custom") {
        _projection = Projection::CUSTOM;
    } else {
        // No other name is ever set; an unknown one keeps the default projection.
        _projection = Projection::DEFAULT;
    }

    std::string pixelFormat = conf->getValue("vexel.x.texture.pixel_format_for_png", Value("rgba8888")).asString();
    if (pixelFormat == "rgba8888") {
        Texture2D::setDefaultAlphaPixelFormat(Texture2D::PixelFormat::RGBA8888);
    } else if (pixelFormat == "rgba4444") {
        Texture2D::setDefaultAlphaPixelFormat(Texture2D::PixelFormat::RGBA4444);
    } else if (pixelFormat == "rgba5551") {
        Texture2D::setDefaultAlphaPixelFormat(Texture2D::PixelFormat::RGB5A1);
    }

    bool pvrAlphaPremultiplied =
        conf->getValue("vexel.x.texture.pvrv2_has_alpha_premultiplied", Value(false)).asBool();
    Image::setPVRImagesHavePremultipliedAlpha(pvrAlphaPremultiplied);
}

void Director::destroyTextureCache()
{
    if (!_textureCache) return;
    _textureCache->waitForQuit();
    VX_SAFE_RELEASE_NULL(_textureCache);
}

// ---- Services

void Director::setOpenGLView(GLView* view)
{
    if (view == _openGLView) return;
    Configuration::getInstance()->gatherGPUInfo();

    VX_SAFE_RETAIN(view);
    VX_SAFE_RELEASE(_openGLView);
    _openGLView = view;
    if (!_openGLView) return;

    _winSizeInPoints = _openGLView->getDesignResolutionSize();
    _isStatusLabelUpdated = true;
    setGLDefaultValues();
    if (_renderer) _renderer->initGLView();
    if (_eventDispatcher) _eventDispatcher->setEnabled(true);
    VX_SAFE_RELEASE_NULL(_defaultFBO);
    _defaultFBO = experimental::FrameBuffer::getOrCreateDefaultFBO(_openGLView);
    VX_SAFE_RETAIN(_defaultFBO);
}

void Director::setScheduler(Scheduler* scheduler)
{
    if (_scheduler == scheduler) return;
    VX_SAFE_RETAIN(scheduler);
    AsyncTaskPool::setScheduler(scheduler);
    VX_SAFE_RELEASE(_scheduler);
    _scheduler = scheduler;
}

void Director::setActionManager(ActionManager* actionManager)
{
    if (_actionManager == actionManager) return;
    VX_SAFE_RETAIN(actionManager);
    VX_SAFE_RELEASE(_actionManager);
    _actionManager = actionManager;
}

void Director::setEventDispatcher(EventDispatcher* dispatcher)
{
    if (_eventDispatcher == dispatcher) return;
    VX_SAFE_RETAIN(dispatcher);
    VX_SAFE_RELEASE(_eventDispatcher);
    _eventDispatcher = dispatcher;
}

void Director::setNotificationNode(Node* node)
{
    VX_SAFE_RETAIN(node);
    VX_SAFE_RELEASE(_notificationNode);
    _notificationNode = node;
}

// ---- Frames

void Director::calculateDeltaTime()
{
    struct timeval now;
    if (!director_detail::readTimeOfDay(&now)) {
        _deltaTime = 0.0f;
        return;
    }
    if (_nextDeltaTimeZero) {
        _deltaTime = 0.0f;
        _nextDeltaTimeZero = false;
    } else {
        // A clock stepped backwards gives no time rather than negative time.
        _deltaTime = std::max(0.0f, director_detail::secondsBetween(now, *_lastUpdate));
    }
    *_lastUpdate = now;
}

void Director::drawScene()
{
    calculateDeltaTime();
    if (_openGLView) _openGLView->pollEvents();

    // A service set to null through its setter is skipped: the frame still draws.
    if (!_paused) {
        if (_scheduler) _scheduler->update(_deltaTime);
        if (_eventDispatcher) _eventDispatcher->dispatchEvent(_eventAfterUpdate);
    }

    if (_renderer) _renderer->clear();
    experimental::FrameBuffer::clearAllFBOs();

    if (_nextScene) setNextScene();

    pushMatrix(MATRIX_STACK_TYPE::MATRIX_STACK_MODELVIEW);
    if (_runningScene) {
        _runningScene->stepPhysicsAndNavigation(_deltaTime);
        if (_renderer) _renderer->clearDrawStatistics();
        _runningScene->render(_renderer);
        if (_eventDispatcher) _eventDispatcher->dispatchEvent(_eventAfterVisit);
    }
    {
        Renderer::FramePass pass;
        if (_notificationNode) _notificationNode->visit(_renderer, Mat4::IDENTITY, 0);
        if (_displayStats) showStats();
        if (_renderer) _renderer->render();
    }
    if (_eventDispatcher) _eventDispatcher->dispatchEvent(_eventAfterDraw);
    popMatrix(MATRIX_STACK_TYPE::MATRIX_STACK_MODELVIEW);

    _totalFrames++;
    if (_openGLView) _openGLView->swapBuffers();
    if (_displayStats) calculateMPF();
}

void Director::setNextScene()
{
    bool runningIsTransition = director_seams::isTransitionScene(_runningScene);
    bool newIsTransition = director_seams::isTransitionScene(_nextScene);

    // The leaving scene's exit may call out to script, which may pop the scene coming in off the
    // stack: it is held until it runs.
    CallOutScope hold(_nextScene);
    if (!newIsTransition && _runningScene) {
        _runningScene->onExitTransitionDidStart();
        _runningScene->onExit();
        if (_sendCleanupToScene) _runningScene->cleanup();
    }
    VX_SAFE_RELEASE(_runningScene);
    _runningScene = _nextScene;
    VX_SAFE_RETAIN(_runningScene);
    _nextScene = nullptr;

    if (!runningIsTransition && _runningScene) {
        _runningScene->onEnter();
        _runningScene->onEnterTransitionDidFinish();
    }
}

void Director::pause()
{
    if (_paused) return;
    _oldAnimationInterval = _animationInterval;
    setAnimationInterval(director_detail::kPausedAnimationInterval);
    _paused = true;
}

void Director::resume()
{
    if (!_paused) return;
    setAnimationInterval(_oldAnimationInterval);
    _paused = false;
    _deltaTime = 0.0f;
    setNextDeltaTimeZero(true);
}

// ---- Scenes

void Director::runWithScene(Scene* scene)
{
    if (!scene) return;
    pushScene(scene);
    startAnimation();
}

void Director::pushScene(Scene* scene)
{
    if (!scene) return;
    _sendCleanupToScene = false;
    _scenesStack.pushBack(scene);
    _nextScene = scene;
}

void Director::replaceScene(Scene* scene)
{
    if (!scene) return;
    if (!_runningScene) {
        runWithScene(scene);
        return;
    }
    if (scene == _nextScene) return;
    // The pending scene's exit may call out to script, which may replace, push or pop scenes and
    // let go of the scene given here, whose caller need hold none of it: it is held until the
    // stack holds it. A replacement made from there leaves its own pending scene, which goes too.
    CallOutScope hold(scene);
    while (_nextScene && _nextScene != scene) {
        Scene* pending = _nextScene;
        _nextScene = nullptr;
        CallOutScope holdPending(pending);
        if (pending->isRunning()) pending->onExit();
        pending->cleanup();
    }
    ssize_t index = _scenesStack.size() - 1;
    _sendCleanupToScene = true;
    if (index >= 0) {
        _scenesStack.replace(index, scene);
    } else {
        _scenesStack.pushBack(scene);
    }
    _nextScene = scene;
}

void Director::popScene()
{
    if (!_runningScene || _scenesStack.empty()) return;
    _scenesStack.popBack();
    if (_scenesStack.empty()) {
        end();
    } else {
        _sendCleanupToScene = true;
        _nextScene = _scenesStack.back();
    }
}

void Director::popToRootScene()
{
    popToSceneStackLevel(1);
}

void Director::popToSceneStackLevel(int level)
{
    if (level == 0) {
        end();
        return;
    }
    if (level < 0 || level >= _scenesStack.size()) return;

    // The running scene leaves at the next switch, with its exit and cleanup then.
    if (_scenesStack.back() == _runningScene) _scenesStack.popBack();
    while (_scenesStack.size() > level) {
        // Its exit may call out to script, which may change the stack: the scene is held through
        // it, and taken off only where it still lies on top.
        Scene* current = _scenesStack.back();
        CallOutScope hold(current);
        if (current->isRunning()) current->onExit();
        current->cleanup();
        if (!_scenesStack.empty() && _scenesStack.back() == current) _scenesStack.popBack();
    }
    if (_scenesStack.empty()) {
        end();
        return;
    }
    _nextScene = _scenesStack.back();
    _sendCleanupToScene = true;
}

// ---- Ending and restarting

void Director::reset()
{
    if (_runningScene) {
        _runningScene->onExit();
        _runningScene->cleanup();
        _runningScene->release();
    }
    _runningScene = nullptr;
    _nextScene = nullptr;

    if (_scheduler) _scheduler->unscheduleAll();
    if (_eventDispatcher) _eventDispatcher->removeAllEventListeners();

    _scenesStack.clear();
    stopAnimation();

    VX_SAFE_RELEASE_NULL(_notificationNode);
    director_seams::releaseStatsLabels(&_FPSLabel, &_drawnBatchesLabel, &_drawnVerticesLabel);

    director_seams::dropTextAndAnimationCaches();
    DrawPrimitives::drawPrimitivesFree();
    GLProgramCache::destroyInstance();
    GLProgramStateCache::destroyInstance();
    // The texture loader and the task pool's workers read files through the file utilities: they
    // stop (each finishing the file it is reading) before those go.
    if (_textureCache) _textureCache->waitForQuit();
    AsyncTaskPool::destoryInstance();
    FileUtils::destroyInstance();
    GLStateCache::invalidateStateCache();
    RenderState::finalize();
    destroyTextureCache();
}

void Director::purgeDirector()
{
    reset();
    if (_openGLView) {
        // The view's end gives up the reference this director took in setOpenGLView.
        _openGLView->end();
        _openGLView = nullptr;
    }
    release();
}

void Director::restartDirector()
{
    reset();
    RenderState::initialize();
    _textureCache = new (std::nothrow) TextureCache();
    if (_scheduler && _actionManager) _scheduler->scheduleUpdate(_actionManager, Scheduler::PRIORITY_SYSTEM, false);
    PoolManager::getInstance()->getCurrentPool()->clear();

    ScriptEngineManager* manager = ScriptEngineManager::getInstanceIfCreated();
    if (ScriptEngineProtocol* engine = manager ? manager->getScriptEngine() : nullptr) {
        ScriptEvent event(kRestartGame, nullptr);
        engine->handleScriptEvent(&event);
    }
}

void Director::purgeCachedData()
{
    director_seams::purgeFontCaches();
    if (_openGLView && _textureCache) {
        director_seams::purgeUnusedSpriteFrames();
        _textureCache->removeUnusedTextures();
        log("%s\n", _textureCache->getDescription().c_str());
    }
    FileUtils::getInstance()->purgeCachedEntries();
}

// ---- Statistics

void Director::setContentScaleFactor(float scaleFactor)
{
    if (scaleFactor == _contentScaleFactor) return;
    _contentScaleFactor = scaleFactor;
    _isStatusLabelUpdated = true;
}

void Director::showStats()
{
    if (_isStatusLabelUpdated) {
        createStatsLabel();
        _isStatusLabelUpdated = false;
    }
    _accumDt += _deltaTime;
    if (!_displayStats || !_FPSLabel || !_drawnBatchesLabel || !_drawnVerticesLabel) return;

    static float s_prevDeltaTime = 0.016f;
    static uint64_t s_prevCalls = 0;
    static uint64_t s_prevVerts = 0;
    const float smoothedDelta = _deltaTime * 0.1f + s_prevDeltaTime * 0.9f;
    s_prevDeltaTime = smoothedDelta;
    _frameRate = 1.0f / smoothedDelta;
    if (_accumDt > 0.1f) {
        _FPSLabel->setString(StringUtils::format("%.1f / %.3f", _frameRate, _secondsPerFrame));
        _accumDt = 0;
    }
    const uint64_t calls = _renderer->getDrawCallCount();
    const uint64_t verts = _renderer->getDrawnIndexCount();
    if (calls != s_prevCalls) {
        _drawnBatchesLabel->setString(StringUtils::format("GL calls:%6lu", static_cast<unsigned long>(calls)));
        s_prevCalls = calls;
    }
    if (verts != s_prevVerts) {
        _drawnVerticesLabel->setString(StringUtils::format("GL verts:%6lu", static_cast<unsigned long>(verts)));
        s_prevVerts = verts;
    }
    director_seams::visitStatsLabels(_renderer, _drawnVerticesLabel, _drawnBatchesLabel, _FPSLabel);
}

void Director::calculateMPF()
{
    static float s_previousSecondsPerFrame = 0.0f;
    struct timeval now;
    if (!director_detail::readTimeOfDay(&now)) return;
    float cost = director_detail::secondsBetween(now, *_lastUpdate);
    _secondsPerFrame = cost * 0.1f + s_previousSecondsPerFrame * 0.9f;
    s_previousSecondsPerFrame = _secondsPerFrame;
}

void Director::createStatsLabel()
{
    static const char* const kStatsTextureKey = "/vx_fps_images";
    std::string fpsText = "00.0";
    std::string callsText = "000";
    std::string vertsText = "00000";
    if (_FPSLabel) {
        fpsText = _FPSLabel->getString();
        callsText = _drawnBatchesLabel->getString();
        vertsText = _drawnVerticesLabel->getString();
        director_seams::releaseStatsLabels(&_FPSLabel, &_drawnBatchesLabel, &_drawnVerticesLabel);
        _textureCache->removeTextureForKey(kStatsTextureKey);
        FileUtils::getInstance()->purgeCachedEntries();
    }

    const Texture2D::PixelFormat savedFormat = Texture2D::getDefaultAlphaPixelFormat();
    Texture2D::setDefaultAlphaPixelFormat(Texture2D::PixelFormat::RGBA4444);
    auto* image = new (std::nothrow) Image();
    if (!image || !image->initWithImageData(kDirectorStatsImagePNG, static_cast<ssize_t>(kDirectorStatsImagePNGLength))) {
        delete image;
        Texture2D::setDefaultAlphaPixelFormat(savedFormat);
        return;
    }
    Texture2D* texture = _textureCache->addImage(image, kStatsTextureKey);
    image->release();
    if (!texture) {
        Texture2D::setDefaultAlphaPixelFormat(savedFormat);
        return;
    }

    const float scale = _contentScaleFactor;
    const auto makeLabel = [&](const std::string& text) -> LabelAtlas* {
        LabelAtlas* label = LabelAtlas::create();
        if (!label) return nullptr;
        label->retain();
        label->setIgnoreContentScaleFactor(true);
        label->initWithString(text, texture, 12, 32, '.');
        label->setScale(1.0f / scale);
        return label;
    };
    _FPSLabel = makeLabel(fpsText);
    _drawnBatchesLabel = makeLabel(callsText);
    _drawnVerticesLabel = makeLabel(vertsText);
    Texture2D::setDefaultAlphaPixelFormat(savedFormat);
    if (!_FPSLabel || !_drawnBatchesLabel || !_drawnVerticesLabel) {
        director_seams::releaseStatsLabels(&_FPSLabel, &_drawnBatchesLabel, &_drawnVerticesLabel);
        return;
    }

    const int spacing = static_cast<int>(22 / scale);
    const Vec2 origin = getVisibleOrigin();
    _drawnVerticesLabel->setPosition(Vec2(0, static_cast<float>(spacing * 2)) + origin);
    _drawnBatchesLabel->setPosition(Vec2(0, static_cast<float>(spacing)) + origin);
    _FPSLabel->setPosition(Vec2::ZERO + origin);
}

// ---- Sizes

Size Director::getWinSizeInPixels() const
{
    return Size(_winSizeInPoints.width * _contentScaleFactor, _winSizeInPoints.height * _contentScaleFactor);
}

Size Director::getVisibleSize() const
{
    return _openGLView ? _openGLView->getVisibleSize() : Size::ZERO;
}

Vec2 Director::getVisibleOrigin() const
{
    return _openGLView ? _openGLView->getVisibleOrigin() : Vec2::ZERO;
}

float Director::getZEye() const
{
    return _winSizeInPoints.height / director_detail::kZEyeFactor;
}

// ---- Matrix stacks

void Director::resetMatrixStack()
{
    for (MatrixStack* stack : {&_modelViewMatrixStack, &_projectionMatrixStack, &_textureMatrixStack}) {
        while (!stack->empty()) stack->pop();
        stack->push(Mat4::IDENTITY);
    }
}

// Pushing, loading or multiplying an empty stack is the caller's error; it is refused rather than
// reading a top that is not there.
void Director::pushMatrix(MATRIX_STACK_TYPE type)
{
    MatrixStack* stack = stackOf(type);
    if (!stack || stack->empty()) return;
    stack->pushTop();
}

void Director::loadIdentityMatrix(MATRIX_STACK_TYPE type)
{
    MatrixStack* stack = stackOf(type);
    if (!stack || stack->empty()) return;
    stack->ownTop() = Mat4::IDENTITY;
}

void Director::loadMatrix(MATRIX_STACK_TYPE type, const Mat4& mat)
{
    MatrixStack* stack = stackOf(type);
    if (!stack || stack->empty()) return;
    const Mat4 value = mat; // mat may be an entry that making the top its own moves
    stack->ownTop() = value;
}

void Director::multiplyMatrix(MATRIX_STACK_TYPE type, const Mat4& mat)
{
    MatrixStack* stack = stackOf(type);
    if (!stack || stack->empty()) return;
    const Mat4 factor = mat; // as in loadMatrix
    stack->ownTop() *= factor;
}

const Mat4& Director::getMatrix(MATRIX_STACK_TYPE type) const
{
    const MatrixStack* stack = &_modelViewMatrixStack;
    if (type == MATRIX_STACK_TYPE::MATRIX_STACK_PROJECTION) stack = &_projectionMatrixStack;
    if (type == MATRIX_STACK_TYPE::MATRIX_STACK_TEXTURE) stack = &_textureMatrixStack;
    return stack->empty() ? Mat4::IDENTITY : stack->top();
}

size_t Director::getMatrixStackDepth(MATRIX_STACK_TYPE type) const
{
    const MatrixStack* stack = const_cast<Director*>(this)->stackOf(type);
    return stack ? stack->size() : 0;
}

Mat4 Director::getGLToClipTransform() const
{
    return getMatrix(MATRIX_STACK_TYPE::MATRIX_STACK_PROJECTION) * getMatrix(MATRIX_STACK_TYPE::MATRIX_STACK_MODELVIEW);
}

// ---- Projection and GL defaults

void Director::setDefaultViewport(const Rect& viewportInPixels)
{
    Camera::setDefaultViewport(Viewport(viewportInPixels.origin.x, viewportInPixels.origin.y,
                                        viewportInPixels.size.width, viewportInPixels.size.height));
}

void Director::setViewport()
{
    if (_openGLView) _openGLView->setViewPortInPoints(0, 0, _winSizeInPoints.width, _winSizeInPoints.height);
}

void Director::setProjection(Projection projection)
{
    Size size = _winSizeInPoints;
    setViewport();

    switch (projection) {
    case Projection::_2D: {
        Mat4 orthographic;
        Mat4::createOrthographicOffCenter(0, size.width, 0, size.height, -1024, 1024, &orthographic);
        loadMatrix(MATRIX_STACK_TYPE::MATRIX_STACK_PROJECTION, orthographic);
        loadIdentityMatrix(MATRIX_STACK_TYPE::MATRIX_STACK_MODELVIEW);
        break;
    }
    case Projection::_3D: {
        float zeye = getZEye();
        Mat4 perspective;
        Mat4 lookAt;
        Mat4::createPerspective(60, size.width / size.height, 10, zeye + size.height / 2, &perspective);
        Vec3 eye(size.width / 2, size.height / 2, zeye);
        Vec3 center(size.width / 2, size.height / 2, 0.0f);
        Vec3 up(0.0f, 1.0f, 0.0f);
        Mat4::createLookAt(eye, center, up, &lookAt);
        loadMatrix(MATRIX_STACK_TYPE::MATRIX_STACK_PROJECTION, perspective * lookAt);
        loadIdentityMatrix(MATRIX_STACK_TYPE::MATRIX_STACK_MODELVIEW);
        break;
    }
    case Projection::CUSTOM:
        // Installed by listeners of the projection-changed event or by cameras.
        break;
    }

    _projection = projection;
    GLStateCache::markProjectionDirty();
    if (_eventDispatcher && _eventProjectionChanged) _eventDispatcher->dispatchEvent(_eventProjectionChanged);
}

void Director::setGLDefaultValues()
{
    setAlphaBlending(true);
    setDepthTest(false);
    setProjection(_projection);
}

void Director::setAlphaBlending(bool on)
{
    // Colours are premultiplied throughout the engine.
    if (on) {
        GLStateCache::blendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    } else {
        GLStateCache::blendFunc(GL_ONE, GL_ZERO);
    }
}

void Director::setDepthTest(bool on)
{
    if (_renderer) _renderer->setDepthTest(on);
}

void Director::setClearColor(const Color4F& clearColor)
{
    if (_renderer) _renderer->setClearColor(clearColor);
    if (_defaultFBO) _defaultFBO->setClearColor(clearColor);
}

// ---- Coordinates

Vec2 Director::convertToGL(const Vec2& point)
{
    if (!_openGLView) return point;
    Mat4 transform = getGLToClipTransform();
    Mat4 inverse = transform.getInversed();
    float zClip = transform.m[14] / transform.m[15];
    Size size = _openGLView->getDesignResolutionSize();
    Vec4 clip(2.0f * point.x / size.width - 1.0f, 1.0f - 2.0f * point.y / size.height, zClip, 1.0f);
    Vec4 glCoord;
    inverse.transformVector(clip, &glCoord);
    return Vec2(glCoord.x / glCoord.w, glCoord.y / glCoord.w);
}

Vec2 Director::convertToUI(const Vec2& point)
{
    if (!_openGLView) return point;
    Mat4 transform = getGLToClipTransform();
    Vec4 clip;
    transform.transformVector(Vec4(point.x, point.y, 0.0f, 1.0f), &clip);
    clip.x /= clip.w;
    clip.y /= clip.w;
    clip.z /= clip.w;
    Size size = _openGLView->getDesignResolutionSize();
    double x = size.width * (clip.x * 0.5 + 0.5);
    double y = size.height * (-clip.y * 0.5 + 0.5);
    return Vec2(static_cast<float>(x), static_cast<float>(y));
}

// ---- The platform's view

void Director::designResolutionChanged(const Size& designSize)
{
    _winSizeInPoints = designSize;
    _isStatusLabelUpdated = true;
    setGLDefaultValues();
}

// ---- DisplayLinkDirector

void DisplayLinkDirector::mainLoop()
{
    if (_purgeDirectorInNextLoop) {
        _purgeDirectorInNextLoop = false;
        purgeDirector();
    } else if (_restartDirectorInNextLoop) {
        _restartDirectorInNextLoop = false;
        restartDirector();
    } else if (!_invalid) {
        drawScene();
        PoolManager::getInstance()->getCurrentPool()->clear();
    }
}

void DisplayLinkDirector::setAnimationInterval(double interval)
{
    _animationInterval = interval;
    if (!_invalid) {
        stopAnimation();
        startAnimation();
    }
}

void DisplayLinkDirector::startAnimation()
{
    director_detail::readTimeOfDay(_lastUpdate);
    _invalid = false;
    _vexelThreadId = std::this_thread::get_id();
    if (Application* application = Application::getInstance()) {
        application->setAnimationInterval(static_cast<float>(_animationInterval));
    }
    setNextDeltaTimeZero(true);
}

void DisplayLinkDirector::stopAnimation()
{
    _invalid = true;
}

} // namespace vexel
