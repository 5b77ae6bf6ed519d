#include "vexel/core/VXDataVisitor.h"

#include "vexel/core/VXArray.h"
#include "vexel/core/VXDictionary.h"
#include "vexel/core/VXString.h"

namespace vexel {

void DataVisitor::visit(const __String* value)
{
    visitObject(value);
}

void DataVisitor::visit(const __Array* value)
{
    visitObject(value);
}

void DataVisitor::visit(const __Dictionary* value)
{
    visitObject(value);
}

} // namespace vexel
