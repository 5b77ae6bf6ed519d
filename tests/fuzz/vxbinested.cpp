// Scene-builder documents that include one another. The input describes up to eight documents
// "doc0.vxbi" ... "doc7.vxbi" in one folder: each is a chain of plain nodes ending in a node whose
// children are placeholders of other documents, chosen by index (so a document may include itself,
// one that includes it, or the same one many times) or by a name that leaves the folder; padding
// strings make a document large and a sound keyframe names a file. The first document is read and
// its sequences started; the readers' limits keep every run small whatever the input asks for.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>

#include "tests/editor-support/vexelbuilder/VXBWriter.h"
#include "tests/fuzz/FuzzSupport.h"
#include "tests/fuzz/VXBFuzzSupport.h"

namespace {

using vexel_test::VXBWriter;

constexpr int kMostDocuments = 8;
constexpr int kSubFileProperty = 23;

// The input's bytes in order; zero once they are used up.
struct Bytes {
    const uint8_t* data;
    size_t size;
    size_t at = 0;
    uint8_t next() { return at < size ? data[at++] : 0; }
};

const char* const kOtherNames[] = {"../doc0.vxbi", "/dev/zero", "sub/../../doc1.vxbi", "", "missing.vxbi",
                                   "doc0", "/tmp/doc0.vxbi", "sounds/hit.wav"};
const char* const kSoundNames[] = {"hit.wav", "../hit.wav", "/dev/zero", "a/../../b.wav", "", "doc0.vxbi"};

std::string nameOf(uint8_t choice, int documents)
{
    if (choice < 0xC0) return "doc" + std::to_string(choice % documents) + ".vxbi";
    return kOtherNames[choice % (sizeof(kOtherNames) / sizeof(kOtherNames[0]))];
}

void plainNode(VXBWriter& w, uint32_t children)
{
    w.node("VXNode");
    w.uint(0); // no animated properties
    w.uint(0);
    w.uint(0);
    w.uint(children);
}

VXBWriter::Bytes document(Bytes& in, int documents)
{
    VXBWriter w;
    const int padding = in.next() % 5; // strings of 16 KB in the cache
    for (int i = 0; i < padding; ++i) w.cacheOnly(std::string(16384, static_cast<char>('a' + i)));
    const uint8_t sound = in.next();
    if (sound & 1) {
        w.uint(1);
        w.real(1);
        w.str("main");
        w.uint(0);
        w.sint(-1);
        w.uint(0); // no callbacks
        w.uint(1);
        w.real(0);
        w.str(kSoundNames[(sound >> 1) % (sizeof(kSoundNames) / sizeof(kSoundNames[0]))]);
        w.real(1);
        w.real(0);
        w.real(1);
        w.sint(0); // played at once
    } else {
        w.uint(0);
        w.sint(-1);
    }
    const int depth = in.next() % 8;
    for (int i = 0; i < depth; ++i) plainNode(w, 1);
    const uint32_t placeholders = in.next() % 16;
    plainNode(w, placeholders);
    for (uint32_t i = 0; i < placeholders; ++i) {
        w.node("VXBFile");
        w.uint(0);
        w.uint(1);
        w.uint(0);
        w.property(kSubFileProperty, "vxbFile");
        w.str(nameOf(in.next(), documents));
        w.uint(0);
    }
    return w.document();
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    vexel_fuzz::warmFontLookup();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const std::string folder = "/tmp/vexel-fuzz-vxbinested-" + std::to_string(getpid()) + "/";
    std::error_code ignored;
    std::filesystem::create_directories(folder, ignored);
    Bytes in{data, size};
    const int documents = 1 + in.next() % kMostDocuments;
    for (int i = 0; i < kMostDocuments; ++i) {
        const std::string path = folder + "doc" + std::to_string(i) + ".vxbi";
        if (i >= documents) {
            std::filesystem::remove(path, ignored);
            continue;
        }
        const VXBWriter::Bytes bytes = document(in, documents);
        std::ofstream(path, std::ios::binary | std::ios::trunc)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }

    auto* reader = new vexelbuilder::VXBReader();
    reader->setVXBRootPath(folder.c_str());
    vexel_fuzz::playAndRelease(reader, reader->readNodeGraphFromFile((folder + "doc0").c_str(), nullptr, vexel::Size(320, 240)));
    return 0;
}
