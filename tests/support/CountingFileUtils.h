#pragma once

#include <string>

#include "vexel/platform/ios/VXFileUtilsApple.h"

namespace vexel_test {

// The platform's file utilities, counting the whole-file reads of one watched file. Installed with
// FileUtils::setDelegate.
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

} // namespace vexel_test
