#pragma once

#include <jsapi.h>

#include <cstddef>
#include <string>

#include "vexel/core/VXLimits.h"

// The hand-written extension bindings, run right after the generated extension module:
// jsb.loadRemoteImg(url, callback).
void register_all_vexel_extension_manual(JSContext* cx, JS::HandleObject global);

// The most bytes a remote image may have; a larger announced length is refused before downloading.
constexpr long kRemoteImageMaxBytes = vexel::limits::kMaxRemoteImageBytes;

// Whether a script's URL may be fetched as a remote image: http or https only.
bool remoteImageUrlAllowed(const std::string& url);
// Whether an announced length and response code lead to a download: 1 to kRemoteImageMaxBytes bytes,
// a code below 400.
bool remoteImageAnswerAccepted(double contentLength, long responseCode);
