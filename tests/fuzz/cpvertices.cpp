// Vertex lists that scripts hand to the "cp" polygon functions: the input's bytes are read as
// doubles into a script array (the first byte picks an odd extra element or a non-number), which
// goes through the vertex-list conversion and then the older polygon checks, areas and moments.
#include <jsapi.h>
#include <js/Array.h>

#include <chipmunk/chipmunk.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "tests/fuzz/FuzzScript.h"
#include <cstring>

#include "vexel/scripting/js-bindings/manual/chipmunk/js_bindings_chipmunk_adapter.h"
#include "vexel/scripting/js-bindings/manual/chipmunk/js_bindings_chipmunk_manual.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    JSContext* cx = vexel_fuzz::fuzzContext();
    if (!cx || size < 1) return 0;
    // One global for every input: what a raised error leaves in a realm stays with it.
    static JS::PersistentRootedObject* kept = new JS::PersistentRootedObject(cx, vexel_fuzz::fuzzGlobal(cx));
    JS::RootedObject global(cx, *kept);
    if (!global) return 0;
    {
        JSAutoRealm realm(cx, global);
        const uint8_t mode = data[0];
        const size_t numbers = (size - 1) / sizeof(double);
        JS::RootedValueVector elements(cx);
        for (size_t i = 0; i < numbers; ++i) {
            double d = 0;
            std::memcpy(&d, data + 1 + i * sizeof(double), sizeof(double));
            if (!elements.append(JS::CanonicalizedDoubleValue(d))) return 0;
        }
        if (mode & 1) (void)elements.append(JS::NullValue());
        if (mode & 2) (void)elements.append(JS::UndefinedValue());
        JS::RootedObject array(cx, JS::NewArrayObject(cx, elements));
        if (!array) return 0;
        JS::RootedValue value(cx, JS::ObjectValue(*array));
        cpVect* verts = nullptr;
        int count = 0;
        if (jsval_to_array_of_cpvect(cx, value, &verts, &count)) {
            cpcompat::cpAreaForPoly(count, verts);
            cpcompat::cpMomentForPoly(1, count, verts, cpvzero);
            cpcompat::cpCentroidForPoly(count, verts);
            cpBody* body = cpcompat::cpBodyNew(1, 1);
            if (cpShape* shape = cpcompat::cpPolyShapeNew(body, count, verts, cpvzero)) {
                int planes = 0;
                cpcompat::polyShapePlanes(shape, &planes);
                for (int i = 0; i < cpcompat::cpPolyShapeGetNumVerts(shape); ++i) cpcompat::cpPolyShapeGetVert(shape, i);
                cpcompat::cpShapeCacheBB(shape);
                cpcompat::cpShapePointQuery(shape, cpv(0, 0));
                cpcompat::cpShapeFree(shape);
            }
            cpcompat::cpBodyFree(body);
            cpcompat::takeFault();
            std::free(verts);
        }
        JS_ClearPendingException(cx);
    }
    JS_GC(cx);
    return 0;
}
