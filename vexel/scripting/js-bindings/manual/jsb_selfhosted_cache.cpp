#include "vexel/scripting/js-bindings/manual/jsb_selfhosted_cache.h"

#include <jsapi.h>

#include <dlfcn.h>
#include <elf.h>
#include <link.h>

#include <cstring>

namespace {

constexpr char kCacheMagic[8] = {'V', 'X', 'S', 'H', 'C', 0, 0, 1};

struct BuildIdSearch {
    const char* file = nullptr;
    std::string id;
};

// The NT_GNU_BUILD_ID note of the object loaded from search->file.
int findBuildId(dl_phdr_info* info, size_t, void* data)
{
    auto* search = static_cast<BuildIdSearch*>(data);
    if (!info->dlpi_name || std::strcmp(info->dlpi_name, search->file) != 0) return 0;
    for (int i = 0; i < info->dlpi_phnum; ++i) {
        const ElfW(Phdr)& header = info->dlpi_phdr[i];
        if (header.p_type != PT_NOTE) continue;
        const auto* note = reinterpret_cast<const unsigned char*>(info->dlpi_addr + header.p_vaddr);
        size_t offset = 0;
        while (offset + sizeof(ElfW(Nhdr)) <= header.p_memsz) {
            ElfW(Nhdr) entry;
            std::memcpy(&entry, note + offset, sizeof(entry));
            const size_t nameAt = offset + sizeof(entry);
            const size_t descAt = nameAt + ((entry.n_namesz + 3) & ~size_t(3));
            const size_t next = descAt + ((entry.n_descsz + 3) & ~size_t(3));
            if (next > header.p_memsz) break;
            if (entry.n_type == NT_GNU_BUILD_ID && entry.n_namesz == 4 &&
                std::memcmp(note + nameAt, "GNU", 4) == 0) {
                search->id.assign(reinterpret_cast<const char*>(note + descAt), entry.n_descsz);
                return 1;
            }
            offset = next;
        }
    }
    return 1;
}

uint64_t readLittleEndian(const uint8_t* bytes, size_t count)
{
    uint64_t value = 0;
    for (size_t i = 0; i < count; ++i) value |= uint64_t(bytes[i]) << (8 * i);
    return value;
}

void appendLittleEndian(std::string& out, uint64_t value, size_t count)
{
    for (size_t i = 0; i < count; ++i) out.push_back(static_cast<char>((value >> (8 * i)) & 0xff));
}

} // namespace

std::string jsb_script_library_build_id()
{
    Dl_info info{};
    if (!dladdr(reinterpret_cast<void*>(&JS_NewContext), &info) || !info.dli_fname) return {};
    BuildIdSearch search;
    search.file = info.dli_fname;
    dl_iterate_phdr(findBuildId, &search);
    return search.id;
}

std::string jsb_selfhosted_cache_file(const std::string& buildId, const uint8_t* encoding, size_t length)
{
    std::string out(kCacheMagic, sizeof(kCacheMagic));
    appendLittleEndian(out, buildId.size(), 4);
    out += buildId;
    appendLittleEndian(out, length, 8);
    out.append(reinterpret_cast<const char*>(encoding), length);
    return out;
}

JS::SelfHostedCache jsb_selfhosted_encoding(const uint8_t* bytes, size_t length)
{
    if (!bytes || length < sizeof(kCacheMagic) + 4 || std::memcmp(bytes, kCacheMagic, sizeof(kCacheMagic)) != 0) return {};
    const uint64_t idLength = readLittleEndian(bytes + sizeof(kCacheMagic), 4);
    const size_t idAt = sizeof(kCacheMagic) + 4;
    if (idLength == 0 || idLength > length - idAt || length - idAt - idLength < 8) return {};
    const std::string loaded = jsb_script_library_build_id();
    if (loaded.size() != idLength || std::memcmp(loaded.data(), bytes + idAt, idLength) != 0) return {};
    const size_t encodingAt = idAt + idLength + 8;
    const uint64_t encodingLength = readLittleEndian(bytes + idAt + idLength, 8);
    if (encodingLength == 0 || encodingLength != length - encodingAt) return {};
    return JS::SelfHostedCache(bytes + encodingAt, static_cast<size_t>(encodingLength));
}
