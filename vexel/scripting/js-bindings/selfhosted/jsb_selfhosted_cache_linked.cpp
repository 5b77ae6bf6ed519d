// The self-hosted code cache that vexel-selfhosted-cache made for this build, linked in as it
// stands (the file's path comes from the build as VEXEL_SELFHOSTED_CACHE_FILE).
#include "vexel/scripting/js-bindings/manual/jsb_selfhosted_cache.h"

#define JSB_SELFHOSTED_STRINGIFY2(x) #x
#define JSB_SELFHOSTED_STRINGIFY(x) JSB_SELFHOSTED_STRINGIFY2(x)

extern "C" {
extern const uint8_t vexel_selfhosted_cache[];
extern const uint8_t vexel_selfhosted_cache_end[];
}

asm(".pushsection .rodata\n"
    ".balign 16\n"
    ".hidden vexel_selfhosted_cache\n"
    ".globl vexel_selfhosted_cache\n"
    "vexel_selfhosted_cache:\n"
    ".incbin \"" JSB_SELFHOSTED_STRINGIFY(VEXEL_SELFHOSTED_CACHE_FILE) "\"\n"
    ".hidden vexel_selfhosted_cache_end\n"
    ".globl vexel_selfhosted_cache_end\n"
    "vexel_selfhosted_cache_end:\n"
    ".popsection\n");

JS::SelfHostedCache jsb_linked_selfhosted_cache()
{
    return jsb_selfhosted_encoding(vexel_selfhosted_cache,
                                   static_cast<size_t>(vexel_selfhosted_cache_end - vexel_selfhosted_cache));
}
