#pragma once

// The engine's public interface: including this header gives the whole engine API.
// One section per engine folder, headers in alphabetical order.

// core
#include "vexel/core/VXArray.h"
#include "vexel/core/VXAutoreleasePool.h"
#include "vexel/core/VXBase64.h"
#include "vexel/core/VXCArray.h"
#include "vexel/core/VXClonable.h"
#include "vexel/core/VXConvertUTF.h"
#include "vexel/core/VXGeometryFromString.h"
#include "vexel/core/VXData.h"
#include "vexel/core/VXDataVisitor.h"
#include "vexel/core/VXDictionary.h"
#include "vexel/core/VXLog.h"
#include "vexel/core/VXMap.h"
#include "vexel/core/VXNumberUtils.h"
#include "vexel/core/VXObjectFactory.h"
#include "vexel/core/VXProperties.h"
#include "vexel/core/VXRandom.h"
#include "vexel/core/VXRef.h"
#include "vexel/core/VXScriptEngineManager.h"
#include "vexel/core/VXScriptEngineProtocol.h"
#include "vexel/core/VXString.h"
#include "vexel/core/VXStringUtils.h"
#include "vexel/core/VXValue.h"
#include "vexel/core/VXVector.h"
#include "vexel/core/VXZipUtils.h"

// math
#include "vexel/math/VXAffineTransform.h"
#include "vexel/math/VXGeometry.h"
#include "vexel/math/VXMat4.h"
#include "vexel/math/VXMathBase.h"
#include "vexel/math/VXMathUtil.h"
#include "vexel/math/VXQuaternion.h"
#include "vexel/math/VXTypes.h"
#include "vexel/math/VXVec2.h"
#include "vexel/math/VXVec3.h"
#include "vexel/math/VXVec4.h"
#include "vexel/math/VXVertex.h"

// platform
#include "vexel/platform/VXFileUtils.h"
#include "vexel/platform/VXSAXParser.h"
#include "vexel/platform/ios/VXFileUtilsApple.h"

// renderer

// text
#include "vexel/text/VXBMFontConfiguration.h"
#include "vexel/text/VXFont.h"
#include "vexel/text/VXFontAtlas.h"
#include "vexel/text/VXFontAtlasCache.h"
#include "vexel/text/VXFontCharMap.h"
#include "vexel/text/VXFontFNT.h"
#include "vexel/text/VXFontFreeType.h"
#include "vexel/text/VXFontSeams.h"
