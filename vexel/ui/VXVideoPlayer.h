#pragma once

#include <functional>
#include <memory>
#include <string>

#include "vexel/ui/VXWidget.h"

namespace vexel {
namespace experimental {
namespace ui {

class UIVideoViewWrapperIos;

// Plays a movie from a file or a URL in a native movie view laid over the GL view. The widget
// draws nothing itself: it keeps the source and options, forwards commands to its platform view,
// and moves that view to the node's world rectangle whenever its transform changes. Playback
// state changes come back from the platform as events.
class VideoPlayer : public vexel::ui::Widget {
public:
    enum class EventType { PLAYING = 0, PAUSED = 1, STOPPED = 2, COMPLETED = 3 };
    using ccVideoPlayerCallback = std::function<void(Ref*, EventType)>;

    // Where the native view goes, in platform points (origin top left).
    struct NativeFrame {
        int left = 0;
        int top = 0;
        int width = 0;
        int height = 0;
    };

    static VideoPlayer* create();
    ~VideoPlayer() override;

    void setVisible(bool visible) override;
    void draw(Renderer* renderer, const Mat4& transform, uint32_t flags) override;
    void resume() override;
    void pause() override;
    void onEnter() override;
    void onExit() override;

    virtual void setFileName(const std::string& videoPath);
    virtual const std::string& getFileName() const { return _videoURL; }
    virtual void setURL(const std::string& videoURL);
    virtual const std::string& getURL() const { return _videoURL; }
    virtual void play();
    virtual void stop();
    virtual void seekTo(float sec);
    virtual bool isPlaying() const { return _isPlaying; }
    virtual void setKeepAspectRatioEnabled(bool enable);
    virtual bool isKeepAspectRatioEnabled() const { return _keepAspectRatioEnabled; }
    virtual void setFullScreenEnabled(bool enabled);
    virtual bool isFullScreenEnabled() const;
    virtual void addEventListener(const ccVideoPlayerCallback& callback) { _eventCallback = callback; }
    virtual void onPlayEvent(int event);

    // 0 for a file, 1 for a URL.
    int getSourceKind() const { return _videoSource; }
    UIVideoViewWrapperIos* getNativeView() const { return _videoView.get(); }

    // The native frame of a node whose world corners are `lb` (0, 0) and `rt` (content size), for a
    // GL view of frame size `frame`, scale `sx` × `sy`, a window of `win` points and a platform view
    // of content scale factor `contentScale`.
    static NativeFrame nativeFrameFor(const Vec2& lb, const Vec2& rt, const Size& frame, const Size& win, float sx,
                                      float sy, float contentScale);

    std::string getDescription() const override { return "VideoPlayer"; }

protected:
    VideoPlayer();

    vexel::ui::Widget* createCloneInstance() override;
    void copySpecialProperties(vexel::ui::Widget* model) override;

    bool _isPlaying = false;
    bool _keepAspectRatioEnabled = false;
    std::string _videoURL;
    int _videoSource = 0;
    ccVideoPlayerCallback _eventCallback;
    std::unique_ptr<UIVideoViewWrapperIos> _videoView;
    // Set while the scene enters or leaves: the node's own pausing applies then, the movie's does not.
    bool _inSceneTransition = false;
};

} // namespace ui
} // namespace experimental
} // namespace vexel
