#pragma once

#include <cstddef>

#include <rapidjson/document.h>

#include "vexel/core/VXLimits.h"

namespace vexel {

// Parses a JSON text into `document` the one way the engine parses JSON: without recursion on the
// native stack, and refusing texts that nest arrays and objects deeper than
// limits::kMaxDocumentDepth, so that whatever walks the document afterwards stays shallow too. A
// text that is malformed or too deep leaves the document null, logs one line that starts with
// `where` and says what was wrong, and answers false.
// A reader whose documents must stay shallower (see limits) passes its own `maxDepth`.
bool parseJsonText(rapidjson::Document& document, const char* text, size_t length, const char* where,
                   int maxDepth = limits::kMaxDocumentDepth);

// The same for a writable, NUL-terminated buffer parsed in place: the document's strings point into
// the buffer, which must outlive it.
bool parseJsonTextInPlace(rapidjson::Document& document, char* buffer, const char* where);

} // namespace vexel
