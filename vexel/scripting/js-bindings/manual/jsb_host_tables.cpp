#include "vexel/scripting/js-bindings/manual/jsb_host_tables.h"

#include <utility>
#include <vector>

namespace {

std::vector<std::pair<JSBTableTrace, JSBTableClear>>& tables()
{
    static auto* list = new std::vector<std::pair<JSBTableTrace, JSBTableClear>>();
    return *list;
}

} // namespace

void jsb_add_host_table(JSBTableTrace trace, JSBTableClear clear)
{
    for (auto& entry : tables()) {
        if (entry.first == trace && entry.second == clear) return;
    }
    tables().emplace_back(trace, clear);
}

void jsb_trace_host_tables(JSTracer* trc)
{
    for (auto& entry : tables()) {
        if (entry.first) entry.first(trc);
    }
}

void jsb_clear_host_tables(JSContext* cx)
{
    for (auto& entry : tables()) {
        if (entry.second) entry.second(cx);
    }
}
