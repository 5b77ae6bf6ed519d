#pragma once

// The blend and texture protocols live with the label protocol in one header.
#include "vexel/scene/VXProtocols.h"
