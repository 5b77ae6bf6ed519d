#include "hostkit/media_player/MovieDecoder.h"

#include <dlfcn.h>

#include <mutex>

namespace hostkit {

namespace {

using CreateDecoder = MovieDecoder* (*)();

// Loads the movie module once; the entry point stays valid for the life of the process, since the
// module is never closed.
CreateDecoder decoderFactory(std::string* error)
{
    static std::once_flag once;
    static CreateDecoder factory = nullptr;
    static std::string loadError;
    std::call_once(once, [] {
        void* module = dlopen(VEXEL_MOVIE_MODULE, RTLD_NOW | RTLD_LOCAL);
        if (!module) {
            const char* why = dlerror();
            loadError = std::string("the movie decoder cannot be loaded: ") + (why ? why : VEXEL_MOVIE_MODULE);
            return;
        }
        factory = reinterpret_cast<CreateDecoder>(dlsym(module, "vexel_movie_create_decoder"));
        if (!factory) loadError = "the movie decoder module has no entry point";
    });
    if (!factory && error) *error = loadError;
    return factory;
}

} // namespace

std::unique_ptr<MovieDecoder> makeMovieDecoder(std::string* error)
{
    CreateDecoder factory = decoderFactory(error);
    if (!factory) return nullptr;
    std::unique_ptr<MovieDecoder> decoder(factory());
    if (!decoder && error) *error = "out of memory";
    return decoder;
}

} // namespace hostkit
