#pragma once

#include "hostkit/uikit/UIApplication.h"

namespace hostkit {

class UIView;

// The orientation masks: bit (1 << orientation) for each orientation that is allowed.
constexpr unsigned UIInterfaceOrientationMaskPortrait = 1u << 1;
constexpr unsigned UIInterfaceOrientationMaskPortraitUpsideDown = 1u << 2;
constexpr unsigned UIInterfaceOrientationMaskLandscapeRight = 1u << 3;
constexpr unsigned UIInterfaceOrientationMaskLandscapeLeft = 1u << 4;
constexpr unsigned UIInterfaceOrientationMaskLandscape =
    UIInterfaceOrientationMaskLandscapeLeft | UIInterfaceOrientationMaskLandscapeRight;
constexpr unsigned UIInterfaceOrientationMaskAll = UIInterfaceOrientationMaskPortrait |
                                                   UIInterfaceOrientationMaskPortraitUpsideDown |
                                                   UIInterfaceOrientationMaskLandscape;

// A window's content controller: it holds a view (not owned), answers which orientations it
// allows and hears when the interface has turned.
class UIViewController {
public:
    virtual ~UIViewController() = default;

    UIView* view() const { return _view; }
    void setView(UIView* view) { _view = view; }
    bool wantsFullScreenLayout() const { return _fullScreenLayout; }
    void setWantsFullScreenLayout(bool on) { _fullScreenLayout = on; }

    virtual unsigned supportedInterfaceOrientations() const { return UIInterfaceOrientationMaskAll; }
    virtual bool shouldAutorotate() const { return true; }
    virtual void didRotateFromInterfaceOrientation(UIInterfaceOrientation) {}
    virtual bool prefersStatusBarHidden() const { return false; }
    virtual void didReceiveMemoryWarning() {}

private:
    UIView* _view = nullptr;
    bool _fullScreenLayout = false;
};

} // namespace hostkit
