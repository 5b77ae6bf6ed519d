#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>

namespace hostkit {

// One opened movie: the demuxer, the decoder of its best video stream and the decoding position.
// FFmpeg stays behind this interface, in a module of its own (libvexel_movie.so) that is loaded
// with the first movie: FFmpeg brings over a hundred shared libraries, and every process that never
// plays a movie would load and relocate them at start.
class MovieDecoder {
public:
    virtual ~MovieDecoder() = default;

    // Opens `url` of the given source type (an MPMovieSourceType); the empty string on success,
    // else what went wrong. A blocking open or read gives up once `cancelled` is set.
    virtual std::string open(const std::string& url, int sourceType) = 0;
    // Decodes the next frame: it is then pending, at pendingTime. False when the stream has no
    // more frames (readError tells whether it broke off).
    virtual bool decodeNext() = 0;
    // Back to the key frame at or before `position`; frames are then decoded forward from there.
    virtual void seek(double position) = 0;
    // The pending frame goes on display.
    virtual void showPending() = 0;
    // Nothing is on display (stopped).
    virtual void forgetShown() = 0;
    // The frame on display as RGBA, converted on the first call after it changed; false when none
    // is on display or it cannot be converted.
    virtual bool shownRGBA(const uint8_t** rgba, int* width, int* height) = 0;
    // The length of the movie in seconds, or the end of the last frame decoded when it has none.
    virtual double endTime() const = 0;

    const std::atomic<bool>* cancelled = nullptr; // set while a worker opens the movie
    std::string readError;                        // why the stream stopped before its end, if it did
    bool hasPending = false;                      // a decoded frame not shown yet, at pendingTime
    double pendingTime = 0;
    double displayedTime = -1; // the time of the frame on display, -1 when none
    long decoded = 0;          // frames decoded so far
};

// A decoder from the movie module; null, with the reason in `error`, when the module cannot be
// loaded.
std::unique_ptr<MovieDecoder> makeMovieDecoder(std::string* error);

} // namespace hostkit

// The module's one entry point.
extern "C" hostkit::MovieDecoder* vexel_movie_create_decoder();
