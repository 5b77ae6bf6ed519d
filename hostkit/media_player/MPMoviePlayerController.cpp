#include "hostkit/media_player/MPMoviePlayerController.h"

#include "hostkit/media_player/MovieDecoder.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <thread>

#include "hostkit/foundation/NotificationCenter.h"
#include "hostkit/foundation/RunLoop.h"

namespace hostkit {

namespace {

constexpr const char* kFileScheme = "file://";
// Frame times and the play head are compared with this much slack, so that a frame whose time is
// the play head's, up to rounding, counts as reached.
constexpr double kTimeSlack = 1e-6;

// Frames one call may decode: catching up with the clock on a run-loop pass, and reaching the frame
// at a new play head from its key frame. A movie whose frames all claim one time would otherwise be
// decoded whole in one go; what is left over is decoded on the next passes.
constexpr int kFramesPerPass = 16;
constexpr int kFramesPerSeek = 300;

UIViewContentsGravity gravityOf(int scalingMode)
{
    switch (scalingMode) {
    case MPMovieScalingModeNone: return UIViewContentsGravity::Center;
    case MPMovieScalingModeAspectFill: return UIViewContentsGravity::ResizeAspectFill;
    case MPMovieScalingModeFill: return UIViewContentsGravity::Resize;
    default: return UIViewContentsGravity::ResizeAspect;
    }
}

} // namespace

// A stream being opened on a worker. The worker writes the movie or the error, then sets done; the
// main run loop takes them from there.
struct MPMoviePlayerController::Opening {
    std::thread worker;
    std::atomic<bool> cancelled{false};
    std::atomic<bool> done{false};
    std::unique_ptr<MovieDecoder> movie;
    std::string error;

    ~Opening()
    {
        cancelled = true; // an open that is still waiting on the network gives up at once
        if (worker.joinable()) worker.join();
    }
};

MPMoviePlayerController::MPMoviePlayerController()
    : _sourceType(MPMovieSourceTypeUnknown), _view(std::make_unique<MPMovieView>(CGRectMake(0, 0, 0, 0))),
      _backgroundView(std::make_unique<MPMovieView>(CGRectMake(0, 0, 0, 0))), _alive(std::make_shared<bool>(true))
{
    _view->addSubview(_backgroundView.get());
    // The frame on display is converted for the view only when the view is about to be shown.
    _view->setContentsProvider([this] { return shownContents(); });
}

MPMoviePlayerController::MPMoviePlayerController(const std::string& contentURL) : MPMoviePlayerController()
{
    _contentURL = contentURL;
}

MPMoviePlayerController::~MPMoviePlayerController()
{
    *_alive = false;
    removeRunLoopSource();
    _opening.reset();
    _backgroundView->removeFromSuperview();
    _view->removeFromSuperview();
}

std::string MPMoviePlayerController::fileURLWithPath(const std::string& path)
{
    return kFileScheme + path;
}

void MPMoviePlayerController::setContentURL(const std::string& url)
{
    stop();
    removeRunLoopSource();
    _opening.reset();
    _movie.reset();
    _shownVersion = 0;
    _openFailed = false;
    _error.clear();
    _position = 0;
    _contentURL = url;
}

bool MPMoviePlayerController::isPreparedToPlay() const
{
    return _movie != nullptr;
}

void MPMoviePlayerController::prepareToPlay()
{
    if (_movie || _opening || _openFailed) return;
    if (_contentURL.empty()) {
        failToOpen("no content URL");
        return;
    }
    // A network stream may take long to answer, and a file may take long to read: either is opened
    // on a worker, never on the main thread.
    std::string error;
    std::unique_ptr<MovieDecoder> decoder = makeMovieDecoder(&error);
    if (!decoder) {
        failToOpen(error);
        return;
    }
    _opening = std::make_unique<Opening>();
    Opening* opening = _opening.get();
    opening->movie = std::move(decoder);
    opening->movie->cancelled = &opening->cancelled;
    opening->worker = std::thread([opening, url = _contentURL, type = _sourceType] {
        opening->error = opening->movie->open(url, type);
        opening->done = true;
    });
    updateRunLoopSource();
}

void MPMoviePlayerController::failToOpen(const std::string& error)
{
    _openFailed = true;
    _playWhenReady = false;
    _error = error;
    postFinished(MPMovieFinishReasonPlaybackError, _error);
}

void MPMoviePlayerController::takeOpenedMovie()
{
    if (!_opening || !_opening->done) return;
    std::unique_ptr<Opening> opening = std::move(_opening);
    opening->worker.join();
    updateRunLoopSource();
    if (!opening->error.empty()) {
        failToOpen(opening->error);
        return;
    }
    _movie = std::move(opening->movie);
    _movie->cancelled = nullptr;
    _position = std::min(_position, _movie->endTime());
    if (_playWhenReady) beginPlayback();
}

double MPMoviePlayerController::duration() const
{
    return _movie ? _movie->endTime() : 0;
}

double MPMoviePlayerController::displayedFrameTime() const
{
    return _movie ? _movie->displayedTime : -1;
}

long MPMoviePlayerController::decodedFrameCount() const
{
    return _movie ? _movie->decoded : 0;
}

void MPMoviePlayerController::play()
{
    if (_state == MPMoviePlaybackStatePlaying && !_finishing) return;
    if (_finishing) {
        // Told that the movie ended, an observer plays it again from the start.
        _finishing = false;
        _position = 0;
    }
    if (_openFailed) {
        postFinished(MPMovieFinishReasonPlaybackError, _error);
        return;
    }
    if (!_movie) {
        // Playback begins on the pass that takes the opened movie.
        _playWhenReady = true;
        prepareToPlay();
        if (!_movie) return;
    }
    beginPlayback();
}

void MPMoviePlayerController::beginPlayback()
{
    _playWhenReady = false;
    if (_movie->displayedTime < 0 || _movie->displayedTime > _position) _movie->seek(_position);
    showFramesUpTo(_position, kFramesPerSeek);
    _clockStart = RunLoop::main().now();
    _state = MPMoviePlaybackStatePlaying;
    updateRunLoopSource();
    postStateChange();
}

void MPMoviePlayerController::pause()
{
    _playWhenReady = false;
    _finishing = false;
    if (_state != MPMoviePlaybackStatePlaying) return;
    _position = currentPlaybackTime();
    setState(MPMoviePlaybackStatePaused);
}

void MPMoviePlayerController::stop()
{
    _playWhenReady = false;
    _finishing = false;
    _position = 0;
    forgetShownFrame();
    if (_state != MPMoviePlaybackStateStopped) setState(MPMoviePlaybackStateStopped);
}

double MPMoviePlayerController::currentPlaybackTime() const
{
    if (!_movie) return _position;
    double position = _position;
    if (_state == MPMoviePlaybackStatePlaying) position += RunLoop::main().now() - _clockStart;
    return std::min(position, _movie->endTime());
}

void MPMoviePlayerController::setCurrentPlaybackTime(double seconds)
{
    if (std::isnan(seconds)) return;
    _finishing = false;
    if (!_movie) prepareToPlay();
    if (!_movie) {
        // Still opening: the play head is kept for when it is open.
        if (_opening) _position = std::max(0.0, seconds);
        return;
    }
    const double target = std::clamp(seconds, 0.0, _movie->endTime());
    _movie->seek(target);
    _position = target;
    showFramesUpTo(target, kFramesPerSeek);
    if (_state == MPMoviePlaybackStatePlaying) _clockStart = RunLoop::main().now();
    updateRunLoopSource();
}

void MPMoviePlayerController::setFullscreen(bool fullscreen, bool animated)
{
    (void)animated; // the stand-in has no animation time
    _fullscreen = fullscreen;
    _view->fullscreen = fullscreen;
}

void MPMoviePlayerController::setState(int state)
{
    _state = state;
    updateRunLoopSource();
    postStateChange();
}

void MPMoviePlayerController::postStateChange()
{
    Notification changed;
    changed.name = MPMoviePlayerPlaybackStateDidChangeNotification;
    changed.object = this;
    NotificationCenter::defaultCenter().post(changed);
}

void MPMoviePlayerController::postFinished(int reason, const std::string& error)
{
    Notification finished;
    finished.name = MPMoviePlayerPlaybackDidFinishNotification;
    finished.object = this;
    finished.userInfo[MPMoviePlayerPlaybackDidFinishReasonUserInfoKey] = reason;
    if (!error.empty()) finished.userInfo[MPMoviePlayerPlaybackErrorUserInfoKey] = error;
    NotificationCenter::defaultCenter().post(finished);
}

// The player takes run-loop passes only while it plays or waits for a stream to open.
void MPMoviePlayerController::updateRunLoopSource()
{
    const bool wanted = _opening || _state == MPMoviePlaybackStatePlaying;
    if (wanted && _runLoopSource == 0) {
        _runLoopSource = RunLoop::main().addSource([this](double now) { onRunLoopPass(now); });
    } else if (!wanted) {
        removeRunLoopSource();
    }
}

void MPMoviePlayerController::removeRunLoopSource()
{
    if (_runLoopSource != 0) RunLoop::main().removeSource(_runLoopSource);
    _runLoopSource = 0;
}

bool MPMoviePlayerController::showFramesUpTo(double position, int mostFrames)
{
    MovieDecoder& movie = *_movie;
    for (int decoded = 0;; ++decoded) {
        if (!movie.hasPending) {
            if (decoded == mostFrames) return false; // the rest on the next pass
            if (!movie.decodeNext()) return true;
        }
        if (movie.pendingTime > position + kTimeSlack) return false;
        movie.showPending();
        _shownVersion = UIViewContents::nextVersion();
    }
}

void MPMoviePlayerController::onRunLoopPass(double now)
{
    if (_opening) {
        // Taking the movie may post notifications whose observers destroy this player.
        const std::shared_ptr<bool> alive = _alive;
        takeOpenedMovie();
        if (!*alive) return;
    }
    if (_state != MPMoviePlaybackStatePlaying || !_movie) return;
    const double position = _position + (now - _clockStart);
    const bool noMoreFrames = showFramesUpTo(position, kFramesPerPass);
    const bool failed = noMoreFrames && !_movie->readError.empty();
    if (!failed && (!noMoreFrames || position < _movie->endTime())) return;

    // The movie has really ended, or its stream broke off: tell the observers while it still
    // counts as playing, then stop, unless an observer gave the player a command meanwhile (to play
    // the movie again, for example).
    removeRunLoopSource();
    _position = std::min(position, _movie->endTime());
    _finishing = true;
    const std::shared_ptr<bool> alive = _alive;
    if (failed) postFinished(MPMovieFinishReasonPlaybackError, _movie->readError);
    else postFinished(MPMovieFinishReasonPlaybackEnded, std::string());
    if (!*alive || !_finishing) return;
    _finishing = false;
    _position = 0;
    forgetShownFrame();
    setState(MPMoviePlaybackStateStopped);
}

void MPMoviePlayerController::forgetShownFrame()
{
    if (_movie) _movie->forgetShown();
    _shownVersion = 0;
}

UIViewContents MPMoviePlayerController::shownContents()
{
    UIViewContents result;
    const uint8_t* rgba = nullptr;
    int width = 0, height = 0;
    if (!_movie || _shownVersion == 0 || !_movie->shownRGBA(&rgba, &width, &height)) return result;
    result.width = width;
    result.height = height;
    result.rgba = rgba;
    result.version = _shownVersion;
    result.gravity = gravityOf(scalingMode);
    return result;
}

} // namespace hostkit
