// The client's engine side: everything vexel-client runs, as one module that the program loads
// (app/linux/main.cpp). The application delegate exists once the module is loaded, as the one
// application object, before the entry point below hands control to the platform's application
// loop with the application controller (app/linux/ClientHost.cpp).

#include "app/AppDelegate.h"
#include "app/linux/ClientHost.h"

namespace {
AppDelegate s_sharedApplication;
}

extern "C" __attribute__((visibility("default"))) int vexel_client_main(int argc, char** argv)
{
    return clientMain(argc, argv);
}
