#include "hostkit/media_player/MPMoviePlayerController.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/avutil.h>
#include <libavutil/error.h>
#include <libswscale/swscale.h>
}

#include <algorithm>
#include <atomic>
#include <cctype>
#include <chrono>
#include <cmath>
#include <thread>
#include <vector>

#include "hostkit/foundation/NotificationCenter.h"
#include "hostkit/foundation/RunLoop.h"

namespace hostkit {

namespace {

// How long one open or read of a network stream may block the main thread before it is abandoned.
constexpr double kStreamTimeoutSeconds = 10.0;
constexpr const char* kFileScheme = "file://";
// Frame times and the play head are compared with this much slack, so that a frame whose time is
// the play head's, up to rounding, counts as reached.
constexpr double kTimeSlack = 1e-6;

double monotonicSeconds()
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

std::string avErrorText(int code)
{
    char text[AV_ERROR_MAX_STRING_SIZE] = {};
    av_strerror(code, text, sizeof text);
    return text;
}

std::string lowerScheme(const std::string& url)
{
    const size_t colon = url.find(':');
    if (colon == std::string::npos) return std::string();
    std::string scheme = url.substr(0, colon);
    for (char& c : scheme) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return scheme;
}

// The demuxers a movie may be read by: formats that hold their media in themselves. Play lists and
// lists of files (HLS, DASH, concat, image sequences...) would open whatever files or addresses they
// name, and a list that names itself, or a live list without its end, would never finish opening.
// FFmpeg matches these against each demuxer's names ("mov" covers mp4, m4a, 3gp; "matroska" webm).
constexpr const char* kSelfContainedFormats = "mov,matroska,avi,flv,mpeg,mpegts,mpegvideo,m4v,ogg,ivf,asf,h264,hevc";

// Frames one call may decode: catching up with the clock on a run-loop pass, and reaching the frame
// at a new play head from its key frame. A movie whose frames all claim one time would otherwise be
// decoded whole in one go; what is left over is decoded on the next passes.
constexpr int kFramesPerPass = 16;
constexpr int kFramesPerSeek = 300;

// Larger pictures than any texture can hold are decoded but not shown.
constexpr int kLargestShownSide = 8192;

UIViewContentsGravity gravityOf(int scalingMode)
{
    switch (scalingMode) {
    case MPMovieScalingModeNone: return UIViewContentsGravity::Center;
    case MPMovieScalingModeAspectFill: return UIViewContentsGravity::ResizeAspectFill;
    case MPMovieScalingModeFill: return UIViewContentsGravity::Resize;
    default: return UIViewContentsGravity::ResizeAspect;
    }
}

// FFmpeg's log goes to stderr; the player reports its failures itself.
void quietLibraries()
{
    static const bool once = [] {
        av_log_set_level(AV_LOG_QUIET);
        avformat_network_init();
        return true;
    }();
    (void)once;
}

} // namespace

// The opened movie: the demuxer, the decoder of its best video stream and the decoding position.
struct MPMoviePlayerController::Movie {
    AVFormatContext* format = nullptr;
    AVCodecContext* codec = nullptr;
    AVPacket* packet = nullptr;
    AVFrame* frame = nullptr;  // the frame decoded last, while it waits for its time
    AVFrame* shown = nullptr;  // the frame on display, empty when none
    uint64_t shownVersion = 0; // the contents version of `shown`, 0 when none
    // `shown` as RGBA, converted only when the view asks for it.
    SwsContext* scaler = nullptr;
    std::vector<uint8_t> rgba;
    int rgbaWidth = 0;
    int rgbaHeight = 0;
    uint64_t convertedVersion = 0;
    int stream = -1;
    AVRational timeBase{0, 1};
    int64_t startPts = 0;
    double duration = 0;
    double deadline = 0; // monotonic seconds after which a blocking call is abandoned
    const std::atomic<bool>* cancelled = nullptr; // set while a worker opens the movie
    std::string readError; // why the stream stopped before its end, if it did

    bool demuxerDone = false;
    bool decoderDone = false;
    bool hasPending = false; // a decoded frame not shown yet, at pendingTime
    double pendingTime = 0;
    double displayedTime = -1;
    double lastFrameEnd = 0;
    long decoded = 0;

    ~Movie()
    {
        sws_freeContext(scaler);
        av_frame_free(&shown);
        av_frame_free(&frame);
        av_packet_free(&packet);
        avcodec_free_context(&codec);
        avformat_close_input(&format);
    }

    static int interrupted(void* opaque)
    {
        const auto* movie = static_cast<const Movie*>(opaque);
        if (movie->cancelled && movie->cancelled->load()) return 1;
        return movie->deadline > 0 && monotonicSeconds() > movie->deadline ? 1 : 0;
    }
    void arm() { deadline = monotonicSeconds() + kStreamTimeoutSeconds; }

    // Opens `url` of the given source type; the empty string on success, else what went wrong.
    std::string open(const std::string& url, int sourceType)
    {
        // A file is a path and nothing else: FFmpeg's own protocols (pipe, concat, data...) are
        // never reached through a file name, and a stream speaks only what the platform's player speaks.
        std::string target;
        const char* protocols = "file";
        const std::string scheme = lowerScheme(url);
        if (scheme == "file") {
            target = "file:" + url.substr(std::min(url.size(), std::string(kFileScheme).size()));
        } else if (sourceType == MPMovieSourceTypeStreaming && (scheme == "http" || scheme == "https")) {
            target = url;
            protocols = "http,https,tls,tcp,crypto";
        } else {
            return "unsupported URL scheme";
        }

        format = avformat_alloc_context();
        packet = av_packet_alloc();
        frame = av_frame_alloc();
        shown = av_frame_alloc();
        if (!format || !packet || !frame || !shown) return "out of memory";
        format->interrupt_callback.callback = &Movie::interrupted;
        format->interrupt_callback.opaque = this;
        AVDictionary* options = nullptr;
        av_dict_set(&options, "protocol_whitelist", protocols, 0);
        av_dict_set(&options, "format_whitelist", kSelfContainedFormats, 0);
        arm();
        int result = avformat_open_input(&format, target.c_str(), nullptr, &options);
        av_dict_free(&options);
        if (result < 0) return avErrorText(result); // format is freed by the failed open
        arm();
        if ((result = avformat_find_stream_info(format, nullptr)) < 0) return avErrorText(result);

        const AVCodec* decoder = nullptr;
        stream = av_find_best_stream(format, AVMEDIA_TYPE_VIDEO, -1, -1, &decoder, 0);
        if (stream < 0 || !decoder) return "no video stream";
        AVStream* video = format->streams[stream];
        codec = avcodec_alloc_context3(decoder);
        if (!codec) return "out of memory";
        if ((result = avcodec_parameters_to_context(codec, video->codecpar)) < 0) return avErrorText(result);
        if ((result = avcodec_open2(codec, decoder, nullptr)) < 0) return avErrorText(result);

        timeBase = video->time_base;
        if (timeBase.num <= 0 || timeBase.den <= 0) return "no time base";
        startPts = video->start_time != AV_NOPTS_VALUE ? video->start_time : 0;
        if (format->duration != AV_NOPTS_VALUE && format->duration > 0) {
            duration = static_cast<double>(format->duration) / AV_TIME_BASE;
        } else if (video->duration != AV_NOPTS_VALUE && video->duration > 0) {
            duration = seconds(video->duration);
        }
        return std::string();
    }

    double seconds(int64_t ticks) const { return static_cast<double>(ticks) * timeBase.num / timeBase.den; }

    // Decodes the next frame into `pending`; false when the stream has no more frames.
    bool decodeNext()
    {
        while (!decoderDone) {
            const int received = avcodec_receive_frame(codec, frame);
            if (received == 0) {
                const int64_t pts = frame->best_effort_timestamp != AV_NOPTS_VALUE ? frame->best_effort_timestamp : frame->pts;
                pendingTime = pts != AV_NOPTS_VALUE ? seconds(pts - startPts) : lastFrameEnd;
                const double frameLength = frame->pkt_duration > 0 ? seconds(frame->pkt_duration) : 0;
                lastFrameEnd = std::max(lastFrameEnd, pendingTime + frameLength);
                hasPending = true;
                ++decoded;
                return true;
            }
            if (received == AVERROR_EOF || received != AVERROR(EAGAIN)) {
                decoderDone = true;
                break;
            }
            if (demuxerDone) {
                decoderDone = true;
                break;
            }
            arm();
            const int read = av_read_frame(format, packet);
            if (read < 0) {
                // The end of the file, or a stream that stopped answering: drain what was sent.
                if (read != AVERROR_EOF) readError = avErrorText(read);
                demuxerDone = true;
                avcodec_send_packet(codec, nullptr);
                continue;
            }
            if (packet->stream_index == stream) avcodec_send_packet(codec, packet);
            av_packet_unref(packet);
        }
        return false;
    }

    // Back to the key frame at or before `position`; frames are then decoded forward from there.
    void seek(double position)
    {
        // A bad file may claim any duration: keep the tick count inside the integer's range.
        const double ticks = std::min(position * timeBase.den / timeBase.num, 1e18);
        const int64_t target = startPts + static_cast<int64_t>(ticks);
        arm();
        if (av_seek_frame(format, stream, target, AVSEEK_FLAG_BACKWARD) < 0) {
            av_seek_frame(format, stream, startPts, AVSEEK_FLAG_BACKWARD);
        }
        avcodec_flush_buffers(codec);
        demuxerDone = false;
        decoderDone = false;
        hasPending = false;
        av_frame_unref(frame);
        displayedTime = -1;
    }

    // The pending frame goes on display.
    void showPending()
    {
        displayedTime = pendingTime;
        hasPending = false;
        av_frame_unref(shown);
        av_frame_move_ref(shown, frame);
        shownVersion = UIViewContents::nextVersion();
    }

    // Nothing is on display (stopped).
    void forgetShown()
    {
        displayedTime = -1;
        av_frame_unref(shown);
        shownVersion = 0;
    }

    // The frame on display as RGBA; empty when none, or when it cannot be converted.
    UIViewContents contents(int scalingMode)
    {
        if (shownVersion == 0) return UIViewContents();
        if (convertedVersion != shownVersion) {
            convertedVersion = shownVersion;
            if (!convertShown()) rgbaWidth = rgbaHeight = 0;
        }
        UIViewContents result;
        if (rgbaWidth <= 0 || rgbaHeight <= 0) return result;
        result.width = rgbaWidth;
        result.height = rgbaHeight;
        result.rgba = rgba.data();
        result.version = shownVersion;
        result.gravity = gravityOf(scalingMode);
        return result;
    }

    bool convertShown()
    {
        const int width = shown->width, height = shown->height;
        if (width <= 0 || height <= 0 || width > kLargestShownSide || height > kLargestShownSide) return false;
        scaler = sws_getCachedContext(scaler, width, height, static_cast<AVPixelFormat>(shown->format), width, height,
                                      AV_PIX_FMT_RGBA, SWS_POINT, nullptr, nullptr, nullptr);
        if (!scaler) return false;
        rgba.resize(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
        uint8_t* planes[4] = {rgba.data(), nullptr, nullptr, nullptr};
        const int strides[4] = {width * 4, 0, 0, 0};
        if (sws_scale(scaler, shown->data, shown->linesize, 0, height, planes, strides) != height) return false;
        rgbaWidth = width;
        rgbaHeight = height;
        return true;
    }

    double endTime() const { return duration > 0 ? duration : lastFrameEnd; }
};

// A stream being opened on a worker. The worker writes the movie or the error, then sets done; the
// main run loop takes them from there.
struct MPMoviePlayerController::Opening {
    std::thread worker;
    std::atomic<bool> cancelled{false};
    std::atomic<bool> done{false};
    std::unique_ptr<Movie> movie;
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
    quietLibraries();
    _view->addSubview(_backgroundView.get());
    // The frame on display is converted for the view only when the view is about to be shown.
    _view->setContentsProvider([this] { return _movie ? _movie->contents(scalingMode) : UIViewContents(); });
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
    _opening = std::make_unique<Opening>();
    Opening* opening = _opening.get();
    opening->movie = std::make_unique<Movie>();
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
    if (_movie) _movie->forgetShown();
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
    Movie& movie = *_movie;
    for (int decoded = 0;; ++decoded) {
        if (!movie.hasPending) {
            if (decoded == mostFrames) return false; // the rest on the next pass
            if (!movie.decodeNext()) return true;
        }
        if (movie.pendingTime > position + kTimeSlack) return false;
        movie.showPending();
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
    _movie->forgetShown();
    setState(MPMoviePlaybackStateStopped);
}

} // namespace hostkit
