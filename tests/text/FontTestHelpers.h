#pragma once

#include <string>

#include "vexel/platform/ios/VXFileUtilsApple.h"
#include "vexel/core/VXDirector.h"

namespace fonttest {

const std::string dejaVuSans = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
const std::string dejaVuMono = "/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf";

// The platform's file utilities, counting whole-file reads.
class CountingFileUtils : public vexel::FileUtilsApple {
public:
    CountingFileUtils() { init(); }
    vexel::Data getDataFromFile(const std::string& filename) override
    {
        if (filename == watched) ++reads;
        return FileUtilsApple::getDataFromFile(filename);
    }
    std::string watched;
    int reads = 0;
};

// Sets the director's content scale factor for one test and restores it.
struct ScaleGuard {
    explicit ScaleGuard(float scale) { vexel::Director::getInstance()->setContentScaleFactor(scale); }
    ~ScaleGuard()
    {
        if (vexel::Director* director = vexel::Director::getInstanceIfCreated()) director->setContentScaleFactor(1.0f);
    }
};

} // namespace fonttest
