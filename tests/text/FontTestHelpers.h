#pragma once

#include <string>

#include "tests/support/CountingFileUtils.h"
#include "vexel/core/VXDirector.h"

namespace fonttest {

const std::string dejaVuSans = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
const std::string dejaVuMono = "/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf";

using CountingFileUtils = vexel_test::CountingFileUtils;

// Sets the director's content scale factor for one test and restores it.
struct ScaleGuard {
    explicit ScaleGuard(float scale) { vexel::Director::getInstance()->setContentScaleFactor(scale); }
    ~ScaleGuard()
    {
        if (vexel::Director* director = vexel::Director::getInstanceIfCreated()) director->setContentScaleFactor(1.0f);
    }
};

} // namespace fonttest
