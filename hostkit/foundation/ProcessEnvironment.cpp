#include "hostkit/foundation/ProcessEnvironment.h"

#include <cstdlib>

#include "hostkit/avfoundation/AudioEnvironment.h"

namespace hostkit {

void setProcessEnvironment()
{
    setenv("LIBGL_ALWAYS_SOFTWARE", "1", 0);
    quietAudioLibrary();
}

} // namespace hostkit
