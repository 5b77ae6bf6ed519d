#pragma once

#include <memory>
#include <string>

#include "hostkit/foundation/NotificationCenter.h"
#include "hostkit/media_player/MPMoviePlayerController.h"

namespace vexel {
namespace experimental {
namespace ui {

class VideoPlayer;

// The platform half of a video player: owns the movie player of the current source, lays its view
// over the GL view's platform view, and turns the player's notifications into the owner's events.
class UIVideoViewWrapperIos {
public:
    explicit UIVideoViewWrapperIos(VideoPlayer* videoPlayer);
    ~UIVideoViewWrapperIos();

    UIVideoViewWrapperIos(const UIVideoViewWrapperIos&) = delete;
    UIVideoViewWrapperIos& operator=(const UIVideoViewWrapperIos&) = delete;

    // Source kind 0: a file path; 1: a URL.
    void setURL(int videoSource, const std::string& videoUrl);
    void setFrame(int left, int top, int width, int height);
    void play();
    void pause();
    void resume();
    void stop();
    void seekTo(float sec);
    void setVisible(bool visible);
    void setKeepRatioEnabled(bool enabled);
    void setFullScreenEnabled(bool enabled);
    bool isFullScreenEnabled() const;

    void videoFinished(const hostkit::Notification& notification);
    void playStateChange();

    // The content scale factor of the GL view's platform view; 1 without one.
    static float platformContentScale();

    hostkit::MPMoviePlayerController* moviePlayer() const { return _moviePlayer.get(); }
    hostkit::CGRect frame() const { return hostkit::CGRectMake(_left, _top, _width, _height); }

private:
    void cleanup();

    int _left = 0;
    int _top = 0;
    int _width = 0;
    int _height = 0;
    bool _keepRatioEnabled = false;
    VideoPlayer* _videoPlayer = nullptr; // the owner, not retained
    std::unique_ptr<hostkit::MPMoviePlayerController> _moviePlayer;
    int _finishObserver = 0;
    int _stateObserver = 0;
};

} // namespace ui
} // namespace experimental
} // namespace vexel
