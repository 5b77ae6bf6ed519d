// Movie files as the video player opens and plays them: opened on the player's worker, then a
// few seconds of the run loop's clock played, sought and played again.
#include <chrono>
#include <thread>

#include "hostkit/foundation/RunLoop.h"
#include "hostkit/media_player/MPMoviePlayerController.h"
#include "tests/fuzz/FuzzFiles.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    hostkit::RunLoop& loop = hostkit::RunLoop::main();
    loop.setManualMode(true);
    const std::string path = vexel_fuzz::writeInputFile(data, size, "movie");
    hostkit::MPMoviePlayerController player(hostkit::MPMoviePlayerController::fileURLWithPath(path));
    player.setMovieSourceType(hostkit::MPMovieSourceTypeFile);
    player.play();
    // The worker gives up on its own after the player's time-out.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!player.isPreparedToPlay() && !player.lastError().size() && std::chrono::steady_clock::now() < deadline) {
        loop.runOnce();
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    for (int pass = 0; pass < 120 && player.playbackState() == hostkit::MPMoviePlaybackStatePlaying; ++pass) {
        if (pass == 30) player.setCurrentPlaybackTime(player.duration() / 2);
        loop.runOnce();
    }
    player.stop();
    player.play();
    loop.runOnce();
    return 0;
}
