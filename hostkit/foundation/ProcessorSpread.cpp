#include "hostkit/foundation/ProcessorSpread.h"

#include <pthread.h>
#include <sched.h>

namespace hostkit {

int creatorProcessor()
{
    return sched_getcpu();
}

void moveOffProcessor(int creator)
{
    if (creator < 0 || creator >= CPU_SETSIZE) return;
    cpu_set_t allowed;
    CPU_ZERO(&allowed);
    const pthread_t self = pthread_self();
    if (pthread_getaffinity_np(self, sizeof allowed, &allowed) != 0) return;
    if (!CPU_ISSET(creator, &allowed) || CPU_COUNT(&allowed) < 2) return;
    cpu_set_t others = allowed;
    CPU_CLR(creator, &others);
    // Narrowing the set moves the thread at once; widening it again leaves it where it now runs.
    if (pthread_setaffinity_np(self, sizeof others, &others) != 0) return;
    pthread_setaffinity_np(self, sizeof allowed, &allowed);
}

} // namespace hostkit
