#pragma once

// The engine's public interface: including this header gives the whole engine API.
// One section per engine folder, headers in alphabetical order.

// core
#include "vexel/core/VXAutoreleasePool.h"
#include "vexel/core/VXBase64.h"
#include "vexel/core/VXData.h"
#include "vexel/core/VXLog.h"
#include "vexel/core/VXMap.h"
#include "vexel/core/VXNumberUtils.h"
#include "vexel/core/VXRandom.h"
#include "vexel/core/VXRef.h"
#include "vexel/core/VXScriptEngineManager.h"
#include "vexel/core/VXScriptEngineProtocol.h"
#include "vexel/core/VXValue.h"
#include "vexel/core/VXVector.h"
#include "vexel/core/VXZipUtils.h"

// math

// platform
#include "vexel/platform/VXATITC.h"
#include "vexel/platform/VXETC1.h"
#include "vexel/platform/VXGPUTextureSupport.h"
#include "vexel/platform/VXImage.h"
#include "vexel/platform/VXPVRTC.h"
#include "vexel/platform/VXS3TC.h"
#include "vexel/platform/VXTGAlib.h"

// renderer
#include "vexel/renderer/VXTexture2D.h"
