// Properties files (materials), with their inheritance, variables and typed getters.
#include <cstddef>
#include <cstdint>
#include <memory>

#include "tests/fuzz/FuzzFiles.h"
#include "vexel/core/VXProperties.h"
#include "vexel/math/VXVec4.h"

namespace {

void visit(vexel::Properties* node, int depth)
{
    if (!node || depth > 64) return;
    node->rewind();
    while (const char* name = node->getNextProperty()) {
        node->getType(name);
        vexel::Vec4 v;
        node->getVec4(name, &v);
        node->getString(name);
    }
    while (vexel::Properties* child = node->getNextNamespace()) visit(child, depth + 1);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string path = vexel_fuzz::writeInputFile(data, size, "input.material");
    std::unique_ptr<vexel::Properties> root(vexel::Properties::createNonRefCounted(path));
    visit(root.get(), 0);
    if (root) std::unique_ptr<vexel::Properties>(root->clone());
    return 0;
}
