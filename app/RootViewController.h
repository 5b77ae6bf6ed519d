#pragma once

#include "hostkit/uikit/UIViewController.h"

// The window's controller: its view is the GL view; it allows the landscape orientations (with
// portrait, which the application's own mask then leaves out), hides the status bar and tells the
// application when the screen has turned.
class RootViewController : public hostkit::UIViewController {
public:
    unsigned supportedInterfaceOrientations() const override;
    bool shouldAutorotate() const override { return true; }
    void didRotateFromInterfaceOrientation(hostkit::UIInterfaceOrientation from) override;
    bool prefersStatusBarHidden() const override { return true; }
};
