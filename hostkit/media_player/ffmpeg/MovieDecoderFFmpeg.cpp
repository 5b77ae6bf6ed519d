// The movie module: MovieDecoder over FFmpeg, built as a shared module of its own and loaded with
// the first movie a process opens.
#include "hostkit/media_player/MovieDecoder.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/avutil.h>
#include <libavutil/error.h>
#include <libswscale/swscale.h>
}

#include <algorithm>
#include <cctype>
#include <chrono>
#include <new>
#include <vector>

#include "hostkit/media_player/MPMoviePlayerController.h"

namespace hostkit {

namespace {

// How long one open or read of a network stream may block before it is abandoned.
constexpr double kStreamTimeoutSeconds = 10.0;
constexpr const char* kFileScheme = "file://";

// The demuxers a movie may be read by: formats that hold their media in themselves. Play lists and
// lists of files (HLS, DASH, concat, image sequences...) would open whatever files or addresses they
// name, and a list that names itself, or a live list without its end, would never finish opening.
// FFmpeg matches these against each demuxer's names ("mov" covers mp4, m4a, 3gp; "matroska" webm).
constexpr const char* kSelfContainedFormats = "mov,matroska,avi,flv,mpeg,mpegts,mpegvideo,m4v,ogg,ivf,asf,h264,hevc";

// Larger pictures than any texture can hold are decoded but not shown.
constexpr int kLargestShownSide = 8192;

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

class FFmpegMovieDecoder final : public MovieDecoder {
public:
    ~FFmpegMovieDecoder() override
    {
        sws_freeContext(_scaler);
        av_frame_free(&_shown);
        av_frame_free(&_frame);
        av_packet_free(&_packet);
        avcodec_free_context(&_codec);
        avformat_close_input(&_format);
    }

    std::string open(const std::string& url, int sourceType) override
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

        _format = avformat_alloc_context();
        _packet = av_packet_alloc();
        _frame = av_frame_alloc();
        _shown = av_frame_alloc();
        if (!_format || !_packet || !_frame || !_shown) return "out of memory";
        _format->interrupt_callback.callback = &FFmpegMovieDecoder::interrupted;
        _format->interrupt_callback.opaque = this;
        AVDictionary* options = nullptr;
        av_dict_set(&options, "protocol_whitelist", protocols, 0);
        av_dict_set(&options, "format_whitelist", kSelfContainedFormats, 0);
        arm();
        int result = avformat_open_input(&_format, target.c_str(), nullptr, &options);
        av_dict_free(&options);
        if (result < 0) return avErrorText(result); // the format is freed by the failed open
        arm();
        if ((result = avformat_find_stream_info(_format, nullptr)) < 0) return avErrorText(result);

        const AVCodec* decoder = nullptr;
        _stream = av_find_best_stream(_format, AVMEDIA_TYPE_VIDEO, -1, -1, &decoder, 0);
        if (_stream < 0 || !decoder) return "no video stream";
        AVStream* video = _format->streams[_stream];
        _codec = avcodec_alloc_context3(decoder);
        if (!_codec) return "out of memory";
        if ((result = avcodec_parameters_to_context(_codec, video->codecpar)) < 0) return avErrorText(result);
        if ((result = avcodec_open2(_codec, decoder, nullptr)) < 0) return avErrorText(result);

        _timeBase = video->time_base;
        if (_timeBase.num <= 0 || _timeBase.den <= 0) return "no time base";
        _startPts = video->start_time != AV_NOPTS_VALUE ? video->start_time : 0;
        if (_format->duration != AV_NOPTS_VALUE && _format->duration > 0) {
            _duration = static_cast<double>(_format->duration) / AV_TIME_BASE;
        } else if (video->duration != AV_NOPTS_VALUE && video->duration > 0) {
            _duration = seconds(video->duration);
        }
        return std::string();
    }

    bool decodeNext() override
    {
        while (!_decoderDone) {
            const int received = avcodec_receive_frame(_codec, _frame);
            if (received == 0) {
                const int64_t pts =
                    _frame->best_effort_timestamp != AV_NOPTS_VALUE ? _frame->best_effort_timestamp : _frame->pts;
                pendingTime = pts != AV_NOPTS_VALUE ? seconds(pts - _startPts) : _lastFrameEnd;
                const double frameLength = _frame->pkt_duration > 0 ? seconds(_frame->pkt_duration) : 0;
                _lastFrameEnd = std::max(_lastFrameEnd, pendingTime + frameLength);
                hasPending = true;
                ++decoded;
                return true;
            }
            if (received == AVERROR_EOF || received != AVERROR(EAGAIN)) {
                _decoderDone = true;
                break;
            }
            if (_demuxerDone) {
                _decoderDone = true;
                break;
            }
            arm();
            const int read = av_read_frame(_format, _packet);
            if (read < 0) {
                // The end of the file, or a stream that stopped answering: drain what was sent.
                if (read != AVERROR_EOF) readError = avErrorText(read);
                _demuxerDone = true;
                avcodec_send_packet(_codec, nullptr);
                continue;
            }
            if (_packet->stream_index == _stream) avcodec_send_packet(_codec, _packet);
            av_packet_unref(_packet);
        }
        return false;
    }

    void seek(double position) override
    {
        // A bad file may claim any duration: keep the tick count inside the integer's range.
        const double ticks = std::min(position * _timeBase.den / _timeBase.num, 1e18);
        const int64_t target = _startPts + static_cast<int64_t>(ticks);
        arm();
        if (av_seek_frame(_format, _stream, target, AVSEEK_FLAG_BACKWARD) < 0) {
            av_seek_frame(_format, _stream, _startPts, AVSEEK_FLAG_BACKWARD);
        }
        avcodec_flush_buffers(_codec);
        _demuxerDone = false;
        _decoderDone = false;
        hasPending = false;
        av_frame_unref(_frame);
        displayedTime = -1;
    }

    void showPending() override
    {
        displayedTime = pendingTime;
        hasPending = false;
        av_frame_unref(_shown);
        av_frame_move_ref(_shown, _frame);
        _hasShown = true;
        _converted = false;
    }

    void forgetShown() override
    {
        displayedTime = -1;
        av_frame_unref(_shown);
        _hasShown = false;
    }

    bool shownRGBA(const uint8_t** rgba, int* width, int* height) override
    {
        if (!_hasShown) return false;
        if (!_converted) {
            _converted = true;
            if (!convertShown()) _rgbaWidth = _rgbaHeight = 0;
        }
        if (_rgbaWidth <= 0 || _rgbaHeight <= 0) return false;
        *rgba = _rgba.data();
        *width = _rgbaWidth;
        *height = _rgbaHeight;
        return true;
    }

    double endTime() const override { return _duration > 0 ? _duration : _lastFrameEnd; }

private:
    static int interrupted(void* opaque)
    {
        const auto* movie = static_cast<const FFmpegMovieDecoder*>(opaque);
        if (movie->cancelled && movie->cancelled->load()) return 1;
        return movie->_deadline > 0 && monotonicSeconds() > movie->_deadline ? 1 : 0;
    }
    void arm() { _deadline = monotonicSeconds() + kStreamTimeoutSeconds; }

    double seconds(int64_t ticks) const { return static_cast<double>(ticks) * _timeBase.num / _timeBase.den; }

    bool convertShown()
    {
        const int width = _shown->width, height = _shown->height;
        if (width <= 0 || height <= 0 || width > kLargestShownSide || height > kLargestShownSide) return false;
        _scaler = sws_getCachedContext(_scaler, width, height, static_cast<AVPixelFormat>(_shown->format), width, height,
                                       AV_PIX_FMT_RGBA, SWS_POINT, nullptr, nullptr, nullptr);
        if (!_scaler) return false;
        _rgba.resize(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
        uint8_t* planes[4] = {_rgba.data(), nullptr, nullptr, nullptr};
        const int strides[4] = {width * 4, 0, 0, 0};
        if (sws_scale(_scaler, _shown->data, _shown->linesize, 0, height, planes, strides) != height) return false;
        _rgbaWidth = width;
        _rgbaHeight = height;
        return true;
    }

    AVFormatContext* _format = nullptr;
    AVCodecContext* _codec = nullptr;
    AVPacket* _packet = nullptr;
    AVFrame* _frame = nullptr; // the frame decoded last, while it waits for its time
    AVFrame* _shown = nullptr; // the frame on display, empty when none
    bool _hasShown = false;
    // `_shown` as RGBA, converted only when the view asks for it.
    SwsContext* _scaler = nullptr;
    std::vector<uint8_t> _rgba;
    int _rgbaWidth = 0;
    int _rgbaHeight = 0;
    bool _converted = false;
    int _stream = -1;
    AVRational _timeBase{0, 1};
    int64_t _startPts = 0;
    double _duration = 0;
    double _deadline = 0; // monotonic seconds after which a blocking call is abandoned
    bool _demuxerDone = false;
    bool _decoderDone = false;
    double _lastFrameEnd = 0;
};

} // namespace

} // namespace hostkit

extern "C" __attribute__((visibility("default"))) hostkit::MovieDecoder* vexel_movie_create_decoder()
{
    hostkit::quietLibraries();
    return new (std::nothrow) hostkit::FFmpegMovieDecoder();
}
