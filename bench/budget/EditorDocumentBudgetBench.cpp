// The worst editor documents inside the limits of one load, against the budget (Budget.h): a
// scene-builder document of the most nodes a load may instantiate, and of the most bytes it may
// read as properties of one node, a UI file of the most widgets and an armature of the most bones.
// What a load returns is what it still holds (its nodes, the armature's data); the properties are
// applied and gone.

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

#include "bench/DirectorStage.h"
#include "bench/budget/Budget.h"
#include "tests/editor-support/vexelbuilder/VXBWriter.h"
#include "vexel/core/VXDirector.h"
#include "vexel/core/VXLimits.h"
#include "vexel/editor-support/vexelbuilder/VXBReader.h"
#include "vexel/editor-support/vexelbuilder/VXNodeLoaderLibrary.h"
#include "vexel/editor-support/vexelstudio/VXArmature.h"
#include "vexel/editor-support/vexelstudio/VXArmatureDataManager.h"
#include "vexel/editor-support/vexelstudio/VXGUIReader.h"
#include "vexel/ui/VXWidget.h"
#include "vexel/scene/VXScene.h"

namespace {

namespace limits = vexel::limits;
using vexel_test::VXBWriter;

constexpr int kIntegerProperty = 6;

// The document's head and a plain node record up to its properties.
void nodeHead(VXBWriter& w, uint32_t properties)
{
    w.node("VXNode");
    w.uint(0); // no animated properties
    w.uint(properties);
    w.uint(0); // no custom properties
}

// `text` written as `name` in a folder of its own, and `load` of its path run against the budget with
// a director drawing, in the child; the folder is removed after.
template <typename Load>
void fileLoaded(benchmark::State& state, const std::string& name, const std::string& text, Load load)
{
    char folder[] = "/tmp/vexel-budget-editor-XXXXXX";
    if (!mkdtemp(folder)) return;
    const std::string path = std::string(folder) + "/" + name;
    if (FILE* file = std::fopen(path.c_str(), "wb")) {
        std::fwrite(text.data(), 1, text.size(), file);
        std::fclose(file);
    }
    vexel_bench::DirectorStage* stage = nullptr;
    budget::run(
        state, [&] { stage = new vexel_bench::DirectorStage(64, 64); },
        [&]() -> long long { return stage->ready() ? load(path) : -1; });
    std::remove(path.c_str());
    rmdir(folder);
}

long long readDocument(const VXBWriter::Bytes& bytes, long long nodes)
{
    auto data = std::make_shared<vexel::Data>();
    data->copy(bytes.data(), static_cast<ssize_t>(bytes.size()));
    auto* reader = new vexelbuilder::VXBReader(vexelbuilder::NodeLoaderLibrary::getInstance());
    vexel::Node* root = reader->readNodeGraphFromData(data, nullptr, vexel::Size(100, 100));
    reader->release();
    if (!root || static_cast<long long>(root->getChildrenCount()) + 1 != nodes) return -1;
    return budget::kKeptBytes;
}

void documentRead(benchmark::State& state, const VXBWriter& w, long long nodes)
{
    const VXBWriter::Bytes bytes = w.document();
    state.counters["document_mb"] = static_cast<double>(bytes.size()) / (1 << 20);
    vexel_bench::DirectorStage* stage = nullptr;
    budget::run(
        state, [&] { stage = new vexel_bench::DirectorStage(64, 64); },
        [&]() -> long long { return stage->ready() ? readDocument(bytes, nodes) : -1; });
    state.counters["document_mb"] = static_cast<double>(bytes.size()) / (1 << 20);
}

// A node holding as many plain nodes as a load may instantiate.
void VxbDocumentOfTheNodeLimit(benchmark::State& state)
{
    VXBWriter w;
    w.uint(0);  // no sequences
    w.sint(-1); // no auto-play
    nodeHead(w, 0);
    w.uint(static_cast<uint32_t>(limits::kMaxNodesPerLoad - 1));
    for (long long i = 1; i < limits::kMaxNodesPerLoad; ++i) {
        nodeHead(w, 0);
        w.uint(0); // no children
    }
    documentRead(state, w, limits::kMaxNodesPerLoad);
}
BUDGET_CASE(VxbDocumentOfTheNodeLimit);

// One node whose integer property is set again as often as the bytes a load may read hold (about
// four bytes a setting).
void VxbDocumentOfTheByteLimitInProperties(benchmark::State& state)
{
    const size_t settingBytes = VXBWriter::unsignedInt(kIntegerProperty).size() + VXBWriter::unsignedInt(0).size() +
                                1 + VXBWriter::signedInt(3).size();
    const uint32_t settings = static_cast<uint32_t>((limits::kMaxBytesPerLoad - 64) / static_cast<long long>(settingBytes));
    VXBWriter w;
    w.uint(0);
    w.sint(-1);
    nodeHead(w, settings);
    for (uint32_t i = 0; i < settings; ++i) {
        w.property(kIntegerProperty, "tag");
        w.sint(3);
    }
    w.uint(0);
    documentRead(state, w, 1);
}
BUDGET_CASE(VxbDocumentOfTheByteLimitInProperties);

// A UI file of a root panel holding 127 rows of 128 panels: as many widgets as a load may build.
void UiFileOfTheWidgetLimit(benchmark::State& state)
{
    static_assert(1 + 127 + 127 * 128 == limits::kMaxWidgetsPerLoad, "");
    std::string row = R"({"classname": "Panel", "children": [)";
    for (int i = 0; i < 128; ++i) row += std::string(i ? "," : "") + R"({"classname": "Panel"})";
    row += "]}";
    std::string text = R"({"version": "1.6.0.0", "widgetTree": {"classname": "Panel", "children": [)";
    for (int i = 0; i < 127; ++i) text += (i ? "," : "") + row;
    text += "]}}";
    fileLoaded(state, "panels.json", text, [](const std::string& path) -> long long {
        vexel::ui::Widget* root = vexelstudio::GUIReader::getInstance()->createWidgetFromJsonFile(path);
        return root && root->getChildrenCount() == 127 ? budget::kKeptBytes : -1;
    });
}
BUDGET_CASE(UiFileOfTheWidgetLimit);

// An armature export of the most bones an armature may build, the first `chained` each the parent
// of the next and the rest children of the first: read, and the armature built from it, which the
// load returns with the data it keeps.
void armatureOfTheBoneLimit(benchmark::State& state, int chained)
{
    std::string bones;
    for (int i = 0; i < limits::kMaxBonesPerArmature; ++i) {
        const std::string parent = i == 0 ? "" : "b" + std::to_string(i < chained ? i - 1 : 0);
        bones += std::string(i ? ", " : "") + R"({"name": "b)" + std::to_string(i) + R"(", "parent": ")" + parent +
                 R"(", "display_data": []})";
    }
    const std::string text = R"({"armature_data": [{"name": "many", "version": 0.35, "bone_data": [)" + bones +
                             R"(]}], "animation_data": [], "texture_data": []})";
    fileLoaded(state, "many.json", text, [](const std::string& path) -> long long {
        vexelstudio::ArmatureDataManager::getInstance()->addArmatureFileInfo(path);
        vexelstudio::Armature* armature = vexelstudio::Armature::create("many");
        const bool built = armature && armature->getBoneDic().size() == static_cast<size_t>(limits::kMaxBonesPerArmature);
        return built ? budget::kKeptBytes : -1;
    });
}

void ArmatureOfTheBoneLimitInAChain(benchmark::State& state)
{
    armatureOfTheBoneLimit(state, limits::kMaxBoneDepth);
}
BUDGET_CASE(ArmatureOfTheBoneLimitInAChain);

void ArmatureOfTheBoneLimitUnderOneBone(benchmark::State& state)
{
    armatureOfTheBoneLimit(state, 1);
}
BUDGET_CASE(ArmatureOfTheBoneLimitUnderOneBone);

} // namespace
