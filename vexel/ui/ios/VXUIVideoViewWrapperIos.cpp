#include "vexel/ui/ios/VXUIVideoViewWrapperIos.h"

#include "hostkit/foundation/NotificationCenter.h"
#include "vexel/core/VXDirector.h"
#include "vexel/core/VXLog.h"
#include "vexel/platform/VXGLView.h"
#include "vexel/platform/ios/VXEAGLView.h"
#include "vexel/ui/VXVideoPlayer.h"

namespace vexel {
namespace experimental {
namespace ui {

namespace {

// The platform view the GL view draws into; null when it has none (headless).
VXEAGLView* platformView()
{
    Director* director = Director::getInstanceIfCreated();
    GLView* view = director ? director->getOpenGLView() : nullptr;
    return view ? static_cast<VXEAGLView*>(view->getEAGLView()) : nullptr;
}

const hostkit::UIColor kClearColor{0, 0, 0, 0};

} // namespace

float UIVideoViewWrapperIos::platformContentScale()
{
    const VXEAGLView* view = platformView();
    return view && view->contentScaleFactor() > 0 ? static_cast<float>(view->contentScaleFactor()) : 1.0f;
}

UIVideoViewWrapperIos::UIVideoViewWrapperIos(VideoPlayer* videoPlayer) : _videoPlayer(videoPlayer) {}

UIVideoViewWrapperIos::~UIVideoViewWrapperIos()
{
    cleanup();
    _videoPlayer = nullptr;
}

void UIVideoViewWrapperIos::cleanup()
{
    if (!_moviePlayer) return;
    hostkit::NotificationCenter::defaultCenter().removeObserver(_finishObserver);
    hostkit::NotificationCenter::defaultCenter().removeObserver(_stateObserver);
    _finishObserver = _stateObserver = 0;
    std::unique_ptr<hostkit::MPMoviePlayerController> player = std::move(_moviePlayer);
    player->stop();
    player->view()->removeFromSuperview();
}

void UIVideoViewWrapperIos::setURL(int videoSource, const std::string& videoUrl)
{
    cleanup();

    if (videoSource == 1) {
        _moviePlayer = std::make_unique<hostkit::MPMoviePlayerController>();
        _moviePlayer->setMovieSourceType(hostkit::MPMovieSourceTypeStreaming);
        _moviePlayer->setContentURL(videoUrl);
    } else {
        _moviePlayer = std::make_unique<hostkit::MPMoviePlayerController>(
            hostkit::MPMoviePlayerController::fileURLWithPath(videoUrl));
        _moviePlayer->setMovieSourceType(hostkit::MPMovieSourceTypeFile);
    }

    _moviePlayer->allowsAirPlay = false;
    _moviePlayer->controlStyle = hostkit::MPMovieControlStyleEmbedded;
    _moviePlayer->view()->userInteractionEnabled = true;
    _moviePlayer->backgroundView()->backgroundColor = kClearColor;
    _moviePlayer->view()->backgroundColor = kClearColor;
    for (hostkit::UIView* subview : _moviePlayer->view()->subviews()) {
        if (auto* movieView = dynamic_cast<hostkit::MPMovieView*>(subview)) movieView->backgroundColor = kClearColor;
    }
    _moviePlayer->scalingMode = _keepRatioEnabled ? hostkit::MPMovieScalingModeAspectFit : hostkit::MPMovieScalingModeFill;

    if (VXEAGLView* view = platformView()) view->addSubview(_moviePlayer->view());

    const void* sender = _moviePlayer.get();
    _finishObserver = hostkit::NotificationCenter::defaultCenter().addObserver(
        hostkit::MPMoviePlayerPlaybackDidFinishNotification, sender,
        [this](const hostkit::Notification& notification) { videoFinished(notification); });
    _stateObserver = hostkit::NotificationCenter::defaultCenter().addObserver(
        hostkit::MPMoviePlayerPlaybackStateDidChangeNotification, sender,
        [this](const hostkit::Notification&) { playStateChange(); });
}

void UIVideoViewWrapperIos::setFrame(int left, int top, int width, int height)
{
    _left = left;
    _top = top;
    _width = width;
    _height = height;
    if (_moviePlayer) _moviePlayer->view()->setFrame(frame());
}

void UIVideoViewWrapperIos::play()
{
    if (!_moviePlayer) return;
    _moviePlayer->view()->setFrame(frame());
    _moviePlayer->play();
}

void UIVideoViewWrapperIos::pause()
{
    if (_moviePlayer) _moviePlayer->pause();
}

void UIVideoViewWrapperIos::resume()
{
    if (_moviePlayer && _moviePlayer->playbackState() == hostkit::MPMoviePlaybackStatePaused) _moviePlayer->play();
}

void UIVideoViewWrapperIos::stop()
{
    if (_moviePlayer) _moviePlayer->stop();
}

void UIVideoViewWrapperIos::seekTo(float sec)
{
    if (_moviePlayer) _moviePlayer->setCurrentPlaybackTime(sec);
}

void UIVideoViewWrapperIos::setVisible(bool visible)
{
    if (_moviePlayer) _moviePlayer->view()->setHidden(!visible);
}

void UIVideoViewWrapperIos::setKeepRatioEnabled(bool enabled)
{
    _keepRatioEnabled = enabled;
    if (_moviePlayer) {
        _moviePlayer->scalingMode = enabled ? hostkit::MPMovieScalingModeAspectFit : hostkit::MPMovieScalingModeFill;
    }
}

void UIVideoViewWrapperIos::setFullScreenEnabled(bool enabled)
{
    if (_moviePlayer) _moviePlayer->setFullscreen(enabled, true);
}

bool UIVideoViewWrapperIos::isFullScreenEnabled() const
{
    return _moviePlayer && _moviePlayer->isFullscreen();
}

void UIVideoViewWrapperIos::videoFinished(const hostkit::Notification& notification)
{
    if (!_videoPlayer || !_moviePlayer) return;
    const int reason = notification.value<int>(hostkit::MPMoviePlayerPlaybackDidFinishReasonUserInfoKey,
                                               hostkit::MPMovieFinishReasonPlaybackEnded);
    if (reason == hostkit::MPMovieFinishReasonPlaybackError) {
        // Nothing played: say so once, and send no completion.
        const std::string error = notification.value<std::string>(hostkit::MPMoviePlayerPlaybackErrorUserInfoKey);
        if (_videoPlayer->getSourceKind() == 0) {
            log("VideoPlayer: cannot play %s: %s", _videoPlayer->getFileName().c_str(), error.c_str());
        } else {
            log("VideoPlayer: cannot play the URL: %s", error.c_str());
        }
        return;
    }
    if (_moviePlayer->playbackState() != hostkit::MPMoviePlaybackStateStopped) _videoPlayer->onPlayEvent(3);
}

void UIVideoViewWrapperIos::playStateChange()
{
    if (!_videoPlayer || !_moviePlayer) return;
    switch (_moviePlayer->playbackState()) {
    case hostkit::MPMoviePlaybackStateStopped: _videoPlayer->onPlayEvent(2); break;
    case hostkit::MPMoviePlaybackStatePlaying: _videoPlayer->onPlayEvent(0); break;
    case hostkit::MPMoviePlaybackStatePaused: _videoPlayer->onPlayEvent(1); break;
    default: break; // interrupted and seeking send nothing
    }
}

} // namespace ui
} // namespace experimental
} // namespace vexel
