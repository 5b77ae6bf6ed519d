#pragma once

#include <cstdint>
#include <vector>
#include <string>
#include <thread>

#include <sys/time.h>

#include "vexel/core/VXRef.h"
#include "vexel/core/VXVector.h"
#include "vexel/math/VXGeometry.h"
#include "vexel/math/VXMat4.h"
#include "vexel/math/VXTypes.h"
#include "vexel/math/VXVec2.h"
#include "vexel/platform/VXDirectorBridge.h"

namespace vexel {

class ActionManager;
class Console;
class EventCustom;
class EventDispatcher;
namespace experimental {
class FrameBuffer;
}
class GLView;
class LabelAtlas;
class Node;
class Renderer;
class Scene;
class Scheduler;
class TextureCache;

// The kinds of the director's matrix stacks; any other value is ignored (getMatrix answers the
// model-view top for it).
enum class MATRIX_STACK_TYPE : int {
    MATRIX_STACK_MODELVIEW = 0,
    MATRIX_STACK_PROJECTION = 1,
    MATRIX_STACK_TEXTURE = 2,
};

// The engine's hub: owns the scheduler, action manager, event dispatcher and the other per-engine
// services, holds the stack of scenes and runs one frame per display-link tick.
class Director : public Ref, public DirectorBridge {
public:
    enum class Projection : int {
        _2D = 0,
        _3D = 1,
        CUSTOM = 2,
        DEFAULT = _3D,
    };

    // Names of the director's custom events; each carries the director as its user data.
    static const char* EVENT_PROJECTION_CHANGED;
    static const char* EVENT_AFTER_DRAW;
    static const char* EVENT_AFTER_VISIT;
    static const char* EVENT_AFTER_UPDATE;

    static Director* getInstance();
    // The director when it exists, without creating it.
    static Director* getInstanceIfCreated();
    // Pixels per point: the director's content scale factor, 1 while there is no director.
    static float getContentScaleFactorOrOne();

    ~Director() override;
    virtual bool init();
    virtual void setAnimationInterval(double interval) = 0;
    virtual void stopAnimation() = 0;
    virtual void startAnimation() = 0;
    void mainLoop() override = 0;

    void setDefaultValues();

    // Services.
    GLView* getOpenGLView() override { return _openGLView; }
    void setOpenGLView(GLView* view);
    Scheduler* getScheduler() const { return _scheduler; }
    void setScheduler(Scheduler* scheduler);
    ActionManager* getActionManager() const { return _actionManager; }
    void setActionManager(ActionManager* actionManager);
    EventDispatcher* getEventDispatcher() override { return _eventDispatcher; }
    void setEventDispatcher(EventDispatcher* dispatcher);
    TextureCache* getTextureCache() const { return _textureCache; }
    Renderer* getRenderer() const { return _renderer; }
    Console* getConsole() const { return _console; }
    // The thread that started the animation (the engine thread); a default id before that, which
    // matches no thread.
    std::thread::id getVexelThreadId() const { return _vexelThreadId; }
    void setNotificationNode(Node* node);
    Node* getNotificationNode() const { return _notificationNode; }

    // Frames.
    double getAnimationInterval() const { return _animationInterval; }
    void drawScene() override;
    float getDeltaTime() const { return _deltaTime; }
    void setNextDeltaTimeZero(bool nextDeltaTimeZero) { _nextDeltaTimeZero = nextDeltaTimeZero; }
    bool isNextDeltaTimeZero() const { return _nextDeltaTimeZero; }
    unsigned int getTotalFrames() const { return _totalFrames; }
    float getFrameRate() const { return _frameRate; }
    float getSecondsPerFrame() const { return _secondsPerFrame; }
    void pause();
    void resume();
    bool isPaused() const { return _paused; }

    // Scenes.
    void runWithScene(Scene* scene);
    void pushScene(Scene* scene);
    void replaceScene(Scene* scene);
    void popScene();
    void popToRootScene();
    void popToSceneStackLevel(int level);
    Scene* getRunningScene() const { return _runningScene; }
    bool isSendCleanupToScene() const { return _sendCleanupToScene; }

    // Ending and restarting: both take effect at the start of the next main-loop pass.
    void end() { _purgeDirectorInNextLoop = true; }
    void restart() { _restartDirectorInNextLoop = true; }
    void purgeCachedData();

    // Statistics: frame rate, draw calls and vertices drawn in the bottom-left corner.
    void setDisplayStats(bool displayStats) { _displayStats = displayStats; }
    bool isDisplayStats() const { return _displayStats; }
    void setContentScaleFactor(float scaleFactor);
    float getContentScaleFactor() const { return _contentScaleFactor; }

    // Sizes.
    Size getWinSize() const { return _winSizeInPoints; }
    Size getWinSizeInPixels() const;
    Size getVisibleSize() const;
    Vec2 getVisibleOrigin() const;
    float getZEye() const;

    // Matrix stacks.
    void resetMatrixStack();
    void pushMatrix(MATRIX_STACK_TYPE type);
    // pushMatrix then loadMatrix (mat), in one step, for a matrix that stays as it is until the
    // matching popMatrix: the new top refers to mat instead of copying it. Inline, with popMatrix:
    // every node's visit pushes its model view so, and pops it.
    void pushKeptMatrix(MATRIX_STACK_TYPE type, const Mat4& mat)
    {
        MatrixStack* stack = stackOf(type);
        if (!stack || stack->empty()) return;
        stack->pushKept(mat);
    }
    void popMatrix(MATRIX_STACK_TYPE type)
    {
        MatrixStack* stack = stackOf(type);
        if (!stack || stack->empty()) return;
        stack->pop();
    }
    void loadIdentityMatrix(MATRIX_STACK_TYPE type);
    void loadMatrix(MATRIX_STACK_TYPE type, const Mat4& mat);
    void multiplyMatrix(MATRIX_STACK_TYPE type, const Mat4& mat);
    const Mat4& getMatrix(MATRIX_STACK_TYPE type) const;
    // The projection stack's top times the model-view stack's top.
    Mat4 getGLToClipTransform() const;
    size_t getMatrixStackDepth(MATRIX_STACK_TYPE type) const;

    // Projection and GL defaults.
    void setProjection(Projection projection);
    Projection getProjection() const { return _projection; }
    void setViewport();
    void setGLDefaultValues();
    void setAlphaBlending(bool on);
    void setDepthTest(bool on);
    void setClearColor(const Color4F& clearColor);

    // Coordinates: UI points (origin top left, y down, design points) and GL world points.
    Vec2 convertToGL(const Vec2& point);
    Vec2 convertToUI(const Vec2& point);

    // The platform's view of the director.
    void designResolutionChanged(const Size& designSize) override;
    // Stored as the cameras' shared default viewport.
    void setDefaultViewport(const Rect& viewportInPixels) override;

protected:
    Director();

    void destroyTextureCache();
    void reset();
    void purgeDirector();
    void restartDirector();
    void setNextScene();
    void calculateDeltaTime();
    void showStats();
    void calculateMPF();
    void createStatsLabel();
    // A stack of matrices whose entries either hold their matrix or refer to one that outlives them
    // (pushKeptMatrix). An entry written through loadMatrix or multiplyMatrix holds its own.
    class MatrixStack {
    public:
        bool empty() const { return _tops.empty(); }
        size_t size() const { return _tops.size(); }
        const Mat4& top() const
        {
            const Mat4* kept = _tops.back();
            return kept ? *kept : _owned[_tops.size() - 1];
        }
        // The top as a matrix of its own, to write.
        Mat4& ownTop()
        {
            const size_t i = _tops.size() - 1;
            if (_owned.size() <= i) _owned.resize(i + 1);
            if (const Mat4* kept = _tops[i]) {
                _owned[i] = *kept;
                _tops[i] = nullptr;
            }
            return _owned[i];
        }
        void push(const Mat4& mat)
        {
            const Mat4 copy = mat; // mat may be an entry that growing the storage moves
            _tops.push_back(nullptr);
            ownTop() = copy;
        }
        void pushKept(const Mat4& mat) { _tops.push_back(&mat); }
        // A copy of the top: a kept top is kept again, as it outlives this entry too.
        void pushTop()
        {
            if (const Mat4* kept = _tops.back()) {
                _tops.push_back(kept);
            } else {
                push(_owned[_tops.size() - 1]);
            }
        }
        void pop() { _tops.pop_back(); }

    private:
        // Per entry, the matrix it refers to, or null when it holds its own in _owned at its index.
        std::vector<const Mat4*> _tops;
        std::vector<Mat4> _owned;
    };
    MatrixStack* stackOf(MATRIX_STACK_TYPE type)
    {
        switch (type) {
        case MATRIX_STACK_TYPE::MATRIX_STACK_MODELVIEW: return &_modelViewMatrixStack;
        case MATRIX_STACK_TYPE::MATRIX_STACK_PROJECTION: return &_projectionMatrixStack;
        case MATRIX_STACK_TYPE::MATRIX_STACK_TEXTURE: return &_textureMatrixStack;
        }
        return nullptr;
    }

    bool _purgeDirectorInNextLoop = false;
    bool _restartDirectorInNextLoop = false;
    MatrixStack _modelViewMatrixStack;
    MatrixStack _projectionMatrixStack;
    MatrixStack _textureMatrixStack;
    Scheduler* _scheduler = nullptr;
    ActionManager* _actionManager = nullptr;
    EventDispatcher* _eventDispatcher = nullptr;
    EventCustom* _eventProjectionChanged = nullptr;
    EventCustom* _eventAfterDraw = nullptr;
    EventCustom* _eventAfterVisit = nullptr;
    EventCustom* _eventAfterUpdate = nullptr;
    float _deltaTime = 0.0f;
    GLView* _openGLView = nullptr;
    TextureCache* _textureCache = nullptr;
    double _animationInterval = 1.0 / 60;
    double _oldAnimationInterval = 1.0 / 60;
    bool _displayStats = false;
    float _accumDt = 0.0f;
    float _frameRate = 0.0f;
    LabelAtlas* _FPSLabel = nullptr;
    LabelAtlas* _drawnBatchesLabel = nullptr;
    LabelAtlas* _drawnVerticesLabel = nullptr;
    bool _paused = false;
    unsigned int _totalFrames = 0;
    float _secondsPerFrame = 1.0f;
    Scene* _runningScene = nullptr;
    Scene* _nextScene = nullptr; // not retained
    bool _sendCleanupToScene = false;
    Vector<Scene*> _scenesStack;
    struct timeval* _lastUpdate = nullptr;
    bool _nextDeltaTimeZero = false;
    Projection _projection = Projection::DEFAULT;
    Size _winSizeInPoints;
    float _contentScaleFactor = 1.0f;
    Node* _notificationNode = nullptr;
    Renderer* _renderer = nullptr;
    experimental::FrameBuffer* _defaultFBO = nullptr;
    Console* _console = nullptr;
    bool _isStatusLabelUpdated = true;
    std::thread::id _vexelThreadId;
};

// The director of the display link: the platform's display-link caller runs its main loop.
class DisplayLinkDirector : public Director {
public:
    DisplayLinkDirector() = default;
    ~DisplayLinkDirector() override = default;

    void mainLoop() override;
    void setAnimationInterval(double interval) override;
    void startAnimation() override;
    void stopAnimation() override;
    bool isAnimationStopped() const { return _invalid; }

protected:
    bool _invalid = false;
};

} // namespace vexel
