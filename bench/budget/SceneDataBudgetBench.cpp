// The worst node trees, particle systems and properties files inside the limits, against the budget
// (Budget.h): the deepest tree drawn and taken down, the largest particle system and the heaviest
// picture one embeds, and properties files of the most namespaces, variables and inherited copies.

#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include <unistd.h>
#include <zlib.h>

#include "bench/DirectorStage.h"
#include "bench/budget/Budget.h"
#include "tests/platform/ImageFixtures.h"
#include "vexel/core/VXBase64.h"
#include "vexel/core/VXDirector.h"
#include "vexel/core/VXLimits.h"
#include "vexel/core/VXProperties.h"
#include "vexel/particles/VXParticleSystemQuad.h"
#include "vexel/platform/VXFileUtils.h"
#include "vexel/scene/VXScene.h"

namespace {

namespace limits = vexel::limits;

vexel_bench::DirectorStage* runningStage()
{
    auto* stage = new vexel_bench::DirectorStage(64, 64);
    if (!stage->ready()) return stage;
    stage->director->runWithScene(vexel::Scene::create());
    stage->frame();
    return stage;
}

// ---- Node trees

// A chain of nodes as deep as a tree may be, below the running scene: one frame visits it and then
// it is taken down (each node cleaned up and released), the walks a tree of outside data asks for.
void NodeChainOfTheDepthLimitDrawnAndRemoved(benchmark::State& state)
{
    vexel_bench::DirectorStage* stage = nullptr;
    vexel::Node* top = nullptr;
    budget::run(
        state,
        [&] {
            stage = runningStage();
            if (!stage->ready()) return;
            top = vexel::Node::create();
            top->retain();
            vexel::Node* last = top;
            // The scene is level 1 and the chain's top level 2.
            for (int level = 3; level <= limits::kMaxNodeDepth; ++level) {
                vexel::Node* child = vexel::Node::create();
                last->addChild(child);
                last = child;
            }
        },
        [&]() -> long long {
            if (!top) return -1;
            stage->director->getRunningScene()->addChild(top);
            stage->frame();
            top->removeFromParent();
            top->release();
            return 0;
        });
}
BUDGET_CASE(NodeChainOfTheDepthLimitDrawnAndRemoved);

// ---- Particle systems

vexel::ValueMap emitter(int particles)
{
    vexel::ValueMap map;
    map["maxParticles"] = vexel::Value(particles);
    map["duration"] = vexel::Value(-1.0f);
    map["emitterType"] = vexel::Value(0);
    map["particleLifespan"] = vexel::Value(2.0f);
    map["startParticleSize"] = vexel::Value(16.0f);
    map["speed"] = vexel::Value(30.0f);
    return map;
}

// A system of the most particles: a record and a quad each, made with the system.
void ParticleSystemOfTheParticleLimit(benchmark::State& state)
{
    vexel::ValueMap map = emitter(limits::kMaxParticles);
    vexel_bench::DirectorStage* stage = nullptr;
    budget::run(
        state, [&] { stage = runningStage(); },
        [&]() -> long long {
            vexel::ParticleSystemQuad* system = vexel::ParticleSystemQuad::create(map);
            return system && system->getTotalParticles() == limits::kMaxParticles ? 0 : -1;
        });
}
BUDGET_CASE(ParticleSystemOfTheParticleLimit);

std::string gzipBase64(const std::vector<uint8_t>& bytes)
{
    z_stream stream{};
    deflateInit2(&stream, 1, Z_DEFLATED, 31, 8, Z_DEFAULT_STRATEGY);
    std::vector<uint8_t> packed(deflateBound(&stream, bytes.size()) + 64);
    stream.next_in = const_cast<Bytef*>(bytes.data());
    stream.avail_in = static_cast<uInt>(bytes.size());
    stream.next_out = packed.data();
    stream.avail_out = static_cast<uInt>(packed.size());
    deflate(&stream, Z_FINISH);
    packed.resize(stream.total_out);
    deflateEnd(&stream);
    char* text = nullptr;
    const int length = vexel::base64Encode(packed.data(), static_cast<unsigned>(packed.size()), &text);
    std::string result(text ? text : "", text ? static_cast<size_t>(length) : 0);
    std::free(text);
    return result;
}

// The embedded picture that costs the decoder most within the embedded limits: a PNG of the largest
// side, each row through the Paeth filter, its samples as varied as the limit of the embedded text
// allows (one sample in `rarity` set, rarity halved while the text fits).
void ParticleSystemOfTheHeaviestEmbeddedImage(benchmark::State& state)
{
    const uint32_t side = limits::kMaxEmbeddedImageSide;
    std::string text;
    for (uint32_t rarity = 256; rarity >= 2; rarity /= 2) {
        std::mt19937 rng(9);
        image_fixtures::PngForm form;
        form.filter = 4;
        form.level = 1;
        const std::string tried = gzipBase64(image_fixtures::png(side, side, form, [&](uint32_t, uint8_t* row) {
            for (uint32_t i = 0; i < side * 4; ++i) row[i] = rng() % rarity == 0 ? 1 : 0;
        }));
        if (tried.size() > limits::kMaxEmbeddedImageText) break;
        text = tried;
    }
    vexel::ValueMap map = emitter(1);
    map["textureFileName"] = vexel::Value("embedded.png");
    map["textureImageData"] = vexel::Value(text);
    state.counters["embedded_text_mb"] = static_cast<double>(text.size()) / (1 << 20);
    vexel_bench::DirectorStage* stage = nullptr;
    budget::run(
        state, [&] { stage = runningStage(); },
        [&]() -> long long {
            vexel::ParticleSystemQuad* system = text.empty() ? nullptr : vexel::ParticleSystemQuad::create(map);
            if (!system || !system->getTexture()) return -1;
            glFinish();
            return static_cast<long long>(side) * side * 4; // the texture
        });
    state.counters["embedded_text_mb"] = static_cast<double>(text.size()) / (1 << 20);
}
BUDGET_CASE(ParticleSystemOfTheHeaviestEmbeddedImage);

// ---- Properties files

// A folder of the benchmark's own holding one file.
struct FileInFolder {
    FileInFolder(const std::string& name, const std::string& text)
    {
        char folderName[] = "/tmp/vexel-budget-properties-XXXXXX";
        if (!mkdtemp(folderName)) return;
        folder = folderName;
        path = folder + "/" + name;
        FILE* file = std::fopen(path.c_str(), "wb");
        if (!file) return;
        std::fwrite(text.data(), 1, text.size(), file);
        std::fclose(file);
    }
    ~FileInFolder()
    {
        std::remove(path.c_str());
        rmdir(folder.c_str());
    }
    std::string folder, path;
};

void propertiesRead(benchmark::State& state, const std::string& text, bool readable)
{
    const FileInFolder file("m.material", text);
    budget::run(
        state, [] { vexel::FileUtils::getInstance(); },
        [&]() -> long long {
            vexel::Properties* properties = vexel::Properties::createNonRefCounted(file.path);
            const bool read = properties != nullptr;
            delete properties;
            return read == readable ? 0 : -1;
        });
}

// The limit counts namespaces and properties (and variables) together, inheritance copies again.
constexpr long long kItems = limits::kMaxPropertiesNodes;

// As many namespaces as the limit allows, each with a property.
void PropertiesOfTheItemLimitInNamespaces(benchmark::State& state)
{
    std::string text;
    for (long long i = 0; i < (kItems - 1) / 2; ++i) text += "n" + std::to_string(i) + "\n{\n  a = 1\n}\n";
    propertiesRead(state, text, true);
}
BUDGET_CASE(PropertiesOfTheItemLimitInNamespaces);

// As many variables as the limit allows: each is looked for among the others.
void PropertiesOfTheItemLimitInVariables(benchmark::State& state)
{
    std::string text;
    for (long long i = 0; i < kItems - 2; ++i) text += "$v" + std::to_string(i) + " = " + std::to_string(i) + "\n";
    propertiesRead(state, text, true);
}
BUDGET_CASE(PropertiesOfTheItemLimitInVariables);

// A namespace of properties and an heir that sets every one of them again: each set looks the name
// up among the inherited ones. The heir's properties count twice (read, copied as overrides), the
// base's twice (read, inherited).
void PropertiesOfTheItemLimitInInheritedOverrides(benchmark::State& state)
{
    const long long each = (kItems - 8) / 4;
    std::string base = "base b\n{\n", heir = "heir h : b\n{\n";
    for (long long i = 0; i < each; ++i) {
        base += "  p" + std::to_string(i) + " = 1\n";
        heir += "  p" + std::to_string(i) + " = 2\n";
    }
    propertiesRead(state, base + "}\n" + heir + "}\n", true);
}
BUDGET_CASE(PropertiesOfTheItemLimitInInheritedOverrides);

// Half the limit in one namespace's properties, inherited by as many namespaces as fit in the rest:
// refused at the first copy (each would copy every property; it took 8 s and 6 GB when copies of
// properties were not counted).
void PropertiesRefusedForTheCopiesInheritanceMakes(benchmark::State& state)
{
    std::string text = "base b\n{\n";
    for (long long i = 0; i < kItems / 2; ++i) text += "  p" + std::to_string(i) + " = " + std::to_string(i) + "\n";
    text += "}\n";
    for (long long i = 0; i < kItems / 2 - 8; ++i) text += "heir h" + std::to_string(i) + " : b\n{\n}\n";
    propertiesRead(state, text, false);
}
BUDGET_CASE(PropertiesRefusedForTheCopiesInheritanceMakes);

} // namespace
