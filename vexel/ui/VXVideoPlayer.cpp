#include "vexel/core/VXRefLink.h"
#include "vexel/ui/VXVideoPlayer.h"

#include <new>

#include "vexel/core/VXDirector.h"
#include "vexel/core/VXLog.h"
#include "vexel/platform/VXFileUtils.h"
#include "vexel/platform/VXGLView.h"
#include "vexel/ui/ios/VXUIVideoViewWrapperIos.h"

namespace vexel {
namespace experimental {
namespace ui {

namespace {

constexpr int kSourceFile = 0;
constexpr int kSourceURL = 1;

} // namespace

VideoPlayer::VideoPlayer() : _videoView(new (std::nothrow) UIVideoViewWrapperIos(this)) {}

VideoPlayer::~VideoPlayer() = default;

VideoPlayer* VideoPlayer::create()
{
    return createAutoreleased(new (std::nothrow) VideoPlayer(),
                              [](VideoPlayer* player) { return player->_videoView && player->init(); });
}

void VideoPlayer::setFileName(const std::string& videoPath)
{
    _videoURL = FileUtils::getInstance()->fullPathForFilename(videoPath);
    if (_videoURL.empty() && !videoPath.empty()) log("VideoPlayer: no file %s", videoPath.c_str());
    _videoSource = kSourceFile;
    _videoView->setURL(_videoSource, _videoURL);
}

void VideoPlayer::setURL(const std::string& videoURL)
{
    _videoURL = videoURL;
    _videoSource = kSourceURL;
    _videoView->setURL(_videoSource, _videoURL);
}

void VideoPlayer::play()
{
    if (!_videoURL.empty()) _videoView->play();
}

void VideoPlayer::stop()
{
    if (!_videoURL.empty()) _videoView->stop();
}

void VideoPlayer::seekTo(float sec)
{
    if (!_videoURL.empty()) _videoView->seekTo(sec);
}

// Called by the game, these pause and resume the movie only. Entering and leaving the scene pause
// and resume the node as for every node, and leave the movie alone.
void VideoPlayer::pause()
{
    if (_inSceneTransition) {
        Widget::pause();
        return;
    }
    if (!_videoURL.empty()) _videoView->pause();
}

void VideoPlayer::resume()
{
    if (_inSceneTransition) {
        Widget::resume();
        return;
    }
    if (!_videoURL.empty()) _videoView->resume();
}

void VideoPlayer::onEnter()
{
    _inSceneTransition = true;
    Widget::onEnter();
    _inSceneTransition = false;
}

void VideoPlayer::onExit()
{
    _inSceneTransition = true;
    Widget::onExit();
    _inSceneTransition = false;
}

void VideoPlayer::setKeepAspectRatioEnabled(bool enable)
{
    if (_keepAspectRatioEnabled == enable) return;
    _keepAspectRatioEnabled = enable;
    _videoView->setKeepRatioEnabled(enable);
}

void VideoPlayer::setFullScreenEnabled(bool enabled)
{
    _videoView->setFullScreenEnabled(enabled);
}

bool VideoPlayer::isFullScreenEnabled() const
{
    return _videoView->isFullScreenEnabled();
}

void VideoPlayer::setVisible(bool visible)
{
    Widget::setVisible(visible);
    if (!_videoURL.empty()) _videoView->setVisible(visible);
}

void VideoPlayer::onPlayEvent(int event)
{
    _isPlaying = event == static_cast<int>(EventType::PLAYING);
    if (!_eventCallback) return;
    // The listener may replace itself or drop the last reference to this player.
    const ccVideoPlayerCallback callback = _eventCallback;
    CallOutScope hold(this);
    callback(this, static_cast<EventType>(event));
}

VideoPlayer::NativeFrame VideoPlayer::nativeFrameFor(const Vec2& lb, const Vec2& rt, const Size& frame, const Size& win,
                                                     float sx, float sy, float contentScale)
{
    const float f = contentScale > 0 ? contentScale : 1.0f;
    NativeFrame native;
    native.left = static_cast<int>((frame.width / 2 + sx * (lb.x - win.width / 2)) / f);
    native.top = static_cast<int>((frame.height / 2 - sy * (rt.y - win.height / 2)) / f);
    native.width = static_cast<int>((rt.x - lb.x) * sx / f);
    native.height = static_cast<int>((rt.y - lb.y) * sy / f);
    return native;
}

void VideoPlayer::draw(Renderer* renderer, const Mat4& transform, uint32_t flags)
{
    Widget::draw(renderer, transform, flags);
    if (!(flags & FLAGS_TRANSFORM_DIRTY)) return;
    Director* director = Director::getInstanceIfCreated();
    GLView* glView = director ? director->getOpenGLView() : nullptr;
    if (!glView) return;
    const float contentScale = UIVideoViewWrapperIos::platformContentScale();
    const Vec2 lb = convertToWorldSpace(Vec2(0, 0));
    const Vec2 rt = convertToWorldSpace(Vec2(_contentSize.width, _contentSize.height));
    const NativeFrame native = nativeFrameFor(lb, rt, glView->getFrameSize(), director->getWinSize(),
                                              glView->getScaleX(), glView->getScaleY(), contentScale);
    _videoView->setFrame(native.left, native.top, native.width, native.height);
}

vexel::ui::Widget* VideoPlayer::createCloneInstance()
{
    return VideoPlayer::create();
}

// The clone keeps its own native view, loaded with the same source, so that it plays by itself.
void VideoPlayer::copySpecialProperties(vexel::ui::Widget* model)
{
    auto* player = dynamic_cast<VideoPlayer*>(model);
    if (!player) return;
    _isPlaying = player->_isPlaying;
    _videoURL = player->_videoURL;
    _keepAspectRatioEnabled = player->_keepAspectRatioEnabled;
    _videoSource = player->_videoSource;
    _eventCallback = player->_eventCallback;
    _videoView->setKeepRatioEnabled(_keepAspectRatioEnabled);
    if (!_videoURL.empty()) _videoView->setURL(_videoSource, _videoURL);
}

} // namespace ui
} // namespace experimental
} // namespace vexel
