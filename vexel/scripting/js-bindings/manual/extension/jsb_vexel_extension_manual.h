#pragma once

#include <jsapi.h>

#include <cstddef>
#include <string>

// The hand-written extension bindings, run right after the generated extension module:
// jsb.loadRemoteImg(url, callback).
void register_all_vexel_extension_manual(JSContext* cx, JS::HandleObject global);

// The most bytes a remote image may have; a larger announced length is refused before downloading.
constexpr long kRemoteImageMaxBytes = 16 * 1024 * 1024;

// Whether a script's URL may be fetched as a remote image: http or https only.
bool remoteImageUrlAllowed(const std::string& url);
// Whether an announced length and response code lead to a download: 1 to kRemoteImageMaxBytes bytes,
// a code below 400.
bool remoteImageAnswerAccepted(double contentLength, long responseCode);
