#pragma once

// ".jsc" files: SpiderMonkey 102 stencils. The encoding is tied to the library build and to the
// build id that the process declares, which the host and the compiler in tools/ share here.
//
// The library's decoder trusts its input: a stencil damaged on the way (one flipped bit) can crash
// it. So a ".jsc" is the stencil behind a header of 48 bytes, which is checked before a byte of the
// stencil is decoded: the 8 bytes "VXJSC\0\0\1", the stencil's length in 8 bytes (little-endian),
// and the SHA-256 digest of the stencil (32 bytes).

#include <jsapi.h>
#include <js/Transcoding.h>

#include <string>

// Declares the build id of ".jsc" files to the library; call once after JS_Init.
void jsb_install_stencil_build_id();

// The compile options of every script file: the file name for error reports, line 1.
void jsb_set_script_compile_options(JS::CompileOptions& options, const char* filename);

// Compiles UTF-8 source into a stencil and encodes it. False with the exception pending when the
// source does not compile.
bool jsb_encode_script(JSContext* cx, const char* source, size_t length, const char* filename,
                       JS::TranscodeBuffer& out);

// Whether the bytes are a header and the stencil it describes (its length and digest match): what
// jsb_decode_script checks before the library's decoder sees a byte.
bool jsb_stencil_header_matches(const unsigned char* bytes, size_t length);

// Decodes a stencil and instantiates it in the current realm; null (no exception left pending)
// when the bytes are not a stencil of this build.
JSScript* jsb_decode_script(JSContext* cx, const unsigned char* bytes, size_t length, const char* filename);
