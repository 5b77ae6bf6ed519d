#pragma once

// The self-hosted code cache: SpiderMonkey parses its own built-in script code (the self-hosted
// code) for every new context, about a sixth of the client's start. The build runs
// vexel-selfhosted-cache, which has the library encode that code once, and links the result into
// the script host; a context then decodes it instead of parsing.
//
// The encoding is only good for the library binary that made it, so the cache carries that
// library's GNU build id and is used only when the library loaded at run time has the same one.
// Layout: the 8 bytes "VXSHC\0\0\1", the build id's length (4 bytes, little-endian), the build id,
// the encoding's length (8 bytes, little-endian), the encoding.

#include <js/Initialization.h>

#include <cstdint>
#include <string>

// The GNU build id of the SpiderMonkey library loaded in this process, or "" when it has none.
std::string jsb_script_library_build_id();

// The cache's layout around `encoding`, for the library whose build id is given.
std::string jsb_selfhosted_cache_file(const std::string& buildId, const uint8_t* encoding, size_t length);

// The encoding inside a cache made by jsb_selfhosted_cache_file for the loaded library, or an
// empty span for one of another library, or for bytes of another layout.
JS::SelfHostedCache jsb_selfhosted_encoding(const uint8_t* bytes, size_t length);

// The cache linked into the host (vexel/scripting/js-bindings/selfhosted): the encoding for the
// loaded library, or an empty span (when the build could not make one, or the library was replaced
// since).
JS::SelfHostedCache jsb_linked_selfhosted_cache();
