#pragma once

#include <zlib.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "tests/platform/ImageTestSupport.h"
#include "tests/tilemap/TMXText.h"
#include "vexel/core/VXBase64.h"
#include "vexel/platform/VXFileUtils.h"
#include "tests/support/ScratchFolder.h"

// Small TMX maps written by the tests themselves, into a scratch folder that is put first on the
// search paths while a test runs.
namespace tmx_fixtures {

inline std::string freshFolder(const std::string& name) { return vexel_test::scratchDir("tilemap-" + name); }

inline void writeFile(const std::string& path, const std::string& bytes)
{
    vexel_test::makeFolder(path.substr(0, path.rfind('/')));
    std::ofstream(path, std::ios::binary) << bytes;
}

// Puts a folder first on the search paths and restores the previous ones afterwards.
class SearchPathScope {
public:
    explicit SearchPathScope(const std::string& folder)
        : _previous(vexel::FileUtils::getInstance()->getSearchPaths())
    {
        vexel::FileUtils::getInstance()->purgeCachedEntries();
        vexel::FileUtils::getInstance()->addSearchPath(folder, true);
    }
    ~SearchPathScope()
    {
        vexel::FileUtils::getInstance()->setSearchPaths(_previous);
        vexel::FileUtils::getInstance()->purgeCachedEntries();
    }

private:
    std::vector<std::string> _previous;
};

} // namespace tmx_fixtures
