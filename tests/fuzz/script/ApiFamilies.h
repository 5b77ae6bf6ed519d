#pragma once

// The fuzzer's table of the whole script interface and the families of programs written from it.
//
// The table is what the script host registers (every class, method, static and function, asked of
// the host itself: api.js), with the argument kinds the binding tables give (apikinds.py, at build
// time; hand-written registrations by the conversions their wrappers make, others "any"), so that a
// class added to the bindings is fuzzed without a line here. The families:
//   api       calls of any method, static or function with arguments of its kinds, hostile values
//             among them (NaN, infinities, 2^31 and 2^32 and their neighbours, empty and NUL-holding
//             strings, detached views, objects whose valueOf, toString, getters or proxy run a
//             collection, a free or a re-init in the middle of the binding's conversions);
//   convert   calls that hand data (views, arrays, lists) beside arguments whose conversion runs
//             such a step;
//   edges     node-valued properties set to the node itself, an ancestor or a descendant, alone or
//             along chains;
//   shared    one object given to two owners (two scenes' worlds, two parents);
//   deep      trees and lists thousands deep;
//   reentry   delegates and data sources whose answers call back the method that asked them;
//   counts    counts, quotas and sizes set past what they take;
//   readback  stored and saved data read back (localStorage, files, render texture saves);
//   peer      a loopback peer (HTTP, WebSocket, Socket.IO) that answers valid, oversized, cut and
//             hostile messages.
// Each family draws from numbers of its own, so that adding one leaves the programs of the others.

#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

namespace vexel_fuzz {

class Random;

// Reads the table from what api.js answered and from apikinds.py's file; false with a reason when
// the first is unreadable (the families then write nothing).
bool loadApi(const std::string& registered, const std::string& kinds, std::string* error);
bool apiLoaded();
// Reads the arguments that calls in `text` (the prelude, the corpus) pass, as examples of each
// method's arguments by position.
void loadExamples(const std::string& text);
// The number of classes and of callables (methods, statics and functions) the table holds.
void apiSize(int* classes, int* callables);

struct FamilyOutput {
    std::ostringstream* body = nullptr;         // the program's statements
    bool uses3D = false;                        // the running scene needs a 3D world
    std::vector<std::string> families;          // the families written, for the program's first line
};

// The statements of the families the seed chooses.
void writeApiFamilies(uint64_t seed, FamilyOutput* out);

} // namespace vexel_fuzz
