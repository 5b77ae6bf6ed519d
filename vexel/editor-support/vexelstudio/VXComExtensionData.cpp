#include "vexel/editor-support/vexelstudio/VXComExtensionData.h"

#include <new>

#include "vexel/core/VXObjectFactory.h"
#include "vexel/editor-support/vexelstudio/VXActionTimelineData.h"

namespace vexelstudio {

const char* const ComExtensionData::kComponentName = "ComExtensionData";

namespace {
vexel::Ref* createComExtensionData() { return ComExtensionData::create(); }
const vexel::ObjectFactory::TInfo s_comExtensionDataRegistration(ComExtensionData::kComponentName, &createComExtensionData);
} // namespace

ComExtensionData::ComExtensionData() { setName(kComponentName); }

ComExtensionData::~ComExtensionData() { VX_SAFE_RELEASE(_tagHolder); }

ComExtensionData* ComExtensionData::create()
{
    return vexel::createAutoreleased(new (std::nothrow) ComExtensionData(), [](ComExtensionData* c) { return c->init(); });
}

bool ComExtensionData::init()
{
    VX_SAFE_RELEASE(_tagHolder);
    _tagHolder = timeline::ActionTimelineData::create(0);
    if (!_tagHolder) return false;
    _tagHolder->retain();
    return true;
}

void ComExtensionData::setActionTag(int actionTag)
{
    // A component made without init (a script's `new`) gets its holder on first use.
    if (!_tagHolder) init();
    if (_tagHolder) _tagHolder->setActionTag(actionTag);
}

int ComExtensionData::getActionTag() const
{
    return _tagHolder ? _tagHolder->getActionTag() : 0;
}

} // namespace vexelstudio
