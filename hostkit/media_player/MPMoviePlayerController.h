#pragma once

#include <memory>
#include <string>

#include "hostkit/uikit/UITextField.h"
#include "hostkit/uikit/UIView.h"

namespace hostkit {

class MovieDecoder;

// Posted (object: the player) when playback ends: at the end of the movie, or when the movie cannot
// be played. The reason is under MPMoviePlayerPlaybackDidFinishReasonUserInfoKey (an int); a failure
// also carries its message under "error" (a std::string).
constexpr const char* MPMoviePlayerPlaybackDidFinishNotification = "MPMoviePlayerPlaybackDidFinishNotification";
constexpr const char* MPMoviePlayerPlaybackDidFinishReasonUserInfoKey = "MPMoviePlayerPlaybackDidFinishReasonUserInfoKey";
constexpr const char* MPMoviePlayerPlaybackErrorUserInfoKey = "error";
// Posted (object: the player) after every change of playbackState.
constexpr const char* MPMoviePlayerPlaybackStateDidChangeNotification =
    "MPMoviePlayerPlaybackStateDidChangeNotification";

enum : int { MPMovieFinishReasonPlaybackEnded = 0, MPMovieFinishReasonPlaybackError = 1 };
enum : int {
    MPMoviePlaybackStateStopped = 0,
    MPMoviePlaybackStatePlaying = 1,
    MPMoviePlaybackStatePaused = 2,
    MPMoviePlaybackStateInterrupted = 3,
    MPMoviePlaybackStateSeekingForward = 4,
    MPMoviePlaybackStateSeekingBackward = 5,
};
enum : int { MPMovieSourceTypeUnknown = 0, MPMovieSourceTypeFile = 1, MPMovieSourceTypeStreaming = 2 };
enum : int { MPMovieControlStyleNone = 0, MPMovieControlStyleEmbedded = 1, MPMovieControlStyleFullscreen = 2 };
enum : int {
    MPMovieScalingModeNone = 0,
    MPMovieScalingModeAspectFit = 1,
    MPMovieScalingModeAspectFill = 2,
    MPMovieScalingModeFill = 3,
};

// A view of the movie player: where the picture goes, with the properties the player's client sets.
class MPMovieView : public UIView {
public:
    explicit MPMovieView(CGRect frame) : UIView(frame) {}
    const char* className() const override { return "MPMovieView"; }
    bool coversWindow() const override { return fullscreen; }

    bool fullscreen = false; // set by the player
    bool userInteractionEnabled = false;
    UIColor backgroundColor{0, 0, 0, 1};
};

// Media Player's movie player over FFmpeg. The source is opened on a worker when playback is first
// prepared (prepareToPlay, play or a seek), and taken on a later pass of the main run loop. Only
// movie formats that hold their media in themselves are read: play lists and file lists are refused. While playing, each pass of the main run loop decodes the video
// frames that the run loop's clock has reached, so playback follows the frame loop and no thread
// decodes. The frame on display is the view's contents, converted to RGBA only when a presenting
// window is about to show the view (headless nothing is converted), and laid into the view's
// frame as the scaling mode says (over the whole GL view when full screen); stopped, the view
// shows nothing. No sound is played. Sources are "file://" URLs and, for streams, http and https.
// A source that cannot be opened, or that has no video stream, never plays: it posts the finish notification with the error reason
// (again at each play) and the state stays stopped. A stream that breaks off while playing finishes
// with the error reason too, then stops.
class MPMoviePlayerController {
public:
    // A player with no content yet (a stream's URL is set afterwards).
    MPMoviePlayerController();
    // A player of the movie at a URL ("file://" and a path for a file).
    explicit MPMoviePlayerController(const std::string& contentURL);
    ~MPMoviePlayerController();

    MPMoviePlayerController(const MPMoviePlayerController&) = delete;
    MPMoviePlayerController& operator=(const MPMoviePlayerController&) = delete;

    // A "file://" URL for an absolute path.
    static std::string fileURLWithPath(const std::string& path);

    const std::string& contentURL() const { return _contentURL; }
    // Takes a new source: playback stops and the movie is opened again when next prepared.
    void setContentURL(const std::string& url);
    int movieSourceType() const { return _sourceType; }
    void setMovieSourceType(int type) { _sourceType = type; }

    bool allowsAirPlay = true;
    int controlStyle = MPMovieControlStyleEmbedded;
    int scalingMode = MPMovieScalingModeAspectFit;

    // The view holds the background view as its one subview.
    MPMovieView* view() const { return _view.get(); }
    MPMovieView* backgroundView() const { return _backgroundView.get(); }

    // Opens the source on a worker when it is not open yet (the movie is taken on a later pass of the
    // main run loop). A source that cannot be played posts the finish notification with the error
    // reason.
    void prepareToPlay();
    bool isPreparedToPlay() const;
    void play();
    void pause();
    // Stops playback; the next play starts from the beginning.
    void stop();
    int playbackState() const { return _state; }

    // Seconds; 0 until the movie has been opened.
    double duration() const;
    double currentPlaybackTime() const;
    // Moves the play head, clamped to [0, duration]; a value that is not a number is ignored.
    void setCurrentPlaybackTime(double seconds);

    bool isFullscreen() const { return _fullscreen; }
    void setFullscreen(bool fullscreen, bool animated);

    // What the view shows: the time of the last frame decoded for display (-1 before the first)
    // and the number of frames decoded so far.
    double displayedFrameTime() const;
    long decodedFrameCount() const;
    // The message of the last failure to open, empty when none.
    const std::string& lastError() const { return _error; }

private:
    struct Opening;

    void failToOpen(const std::string& error);
    void takeOpenedMovie();
    void beginPlayback();
    void setState(int state);
    void postStateChange();
    void postFinished(int reason, const std::string& error);
    void updateRunLoopSource();
    void removeRunLoopSource();
    void onRunLoopPass(double now);
    // Decodes and shows the frames up to `position`, at most `mostFrames` of them; true once the
    // movie has no more frames.
    bool showFramesUpTo(double position, int mostFrames);
    void forgetShownFrame();
    UIViewContents shownContents();

    std::string _contentURL;
    int _sourceType = MPMovieSourceTypeUnknown;
    int _state = MPMoviePlaybackStateStopped;
    bool _fullscreen = false;
    std::unique_ptr<MPMovieView> _view;
    std::unique_ptr<MPMovieView> _backgroundView;
    std::unique_ptr<MovieDecoder> _movie;
    uint64_t _shownVersion = 0; // the view contents version of the frame on display, 0 when none
    std::unique_ptr<Opening> _opening;
    bool _playWhenReady = false;
    bool _finishing = false; // the end is being told and the player has not stopped yet
    bool _openFailed = false;
    std::string _error;
    // Paused or stopped: the play head. Playing: the play head at _clockStart on the run loop's clock.
    double _position = 0;
    double _clockStart = 0;
    int _runLoopSource = 0;
    // Cleared when the player is destroyed, so code that posted a notification can tell whether an
    // observer destroyed the player.
    std::shared_ptr<bool> _alive;
};

} // namespace hostkit
