#pragma once

// The parsed ".v3t" text of a Bundle3D; only the bundle's own sources include this.

#include <rapidjson/document.h>

#include "vexel/3d/VXBundle3D.h"

namespace vexel {

struct Bundle3D::JsonDocument {
    // Parsed in place: the document's strings point into the bundle's text buffer.
    rapidjson::Document document{nullptr, 1024};
};

} // namespace vexel
