#pragma once

#include "hostkit/core_graphics/Geometry.h"

namespace hostkit {

// The main screen: its bounds in points and its scale (pixels per point). The Linux host sets them
// from the window it opens; by default 960 × 640 points at scale 1.
class UIScreen {
public:
    static UIScreen& mainScreen();
    CGRect bounds() const { return _bounds; }
    void setBounds(CGRect bounds) { _bounds = bounds; }
    double scale() const { return _scale; }
    void setScale(double scale) { _scale = scale > 0 ? scale : 1; }

private:
    CGRect _bounds = CGRectMake(0, 0, 960, 640);
    double _scale = 1;
};

enum class UIUserInterfaceIdiom { Unspecified = -1, Phone = 0, Pad = 1, TV = 2, CarPlay = 3 };

// The device: which kind of user interface it has. A phone unless the host says otherwise.
class UIDevice {
public:
    static UIDevice& currentDevice();
    UIUserInterfaceIdiom userInterfaceIdiom() const { return _idiom; }
    void setUserInterfaceIdiom(UIUserInterfaceIdiom idiom) { _idiom = idiom; }

private:
    UIUserInterfaceIdiom _idiom = UIUserInterfaceIdiom::Phone;
};

} // namespace hostkit
