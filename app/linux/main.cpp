// Program entry of vexel-client. The application delegate exists before main runs, as the one
// application object; main hands control to the platform's application loop with the
// application controller (app/linux/ClientHost.cpp).

#include "app/AppDelegate.h"
#include "app/linux/ClientHost.h"

namespace {
AppDelegate s_sharedApplication;
}

int main(int argc, char** argv)
{
    return clientMain(argc, argv);
}
