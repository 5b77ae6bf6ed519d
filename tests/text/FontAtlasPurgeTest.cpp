#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FontTestHelpers.h"
#include "vexel/core/VXDirector.h"
#include "vexel/core/VXEventCustom.h"
#include "vexel/core/VXEventDispatcher.h"
#include "vexel/core/VXEventListenerCustom.h"
#include "vexel/text/VXFontAtlas.h"
#include "vexel/text/VXFontAtlasCache.h"

using vexel::Director;
using vexel::EventCustom;
using vexel::EventListenerCustom;
using vexel::FontAtlas;
using vexel::FontAtlasCache;
using vexel::GlyphSet;

namespace {

// Listens for the purge and reset events through the director's dispatcher, as labels do.
class PurgeListeners {
public:
    explicit PurgeListeners(std::function<void(const std::string&, FontAtlas*)> onEvent = nullptr)
        : _onEvent(std::move(onEvent))
    {
        auto* dispatcher = Director::getInstance()->getEventDispatcher();
        // The director enables its dispatcher with a GL view; these tests have none.
        dispatcher->setEnabled(true);
        for (const char* name : {FontAtlas::CMD_PURGE_FONTATLAS, FontAtlas::CMD_RESET_FONTATLAS}) {
            _listeners.push_back(dispatcher->addCustomEventListener(name, [this](EventCustom* event) {
                auto* atlas = static_cast<FontAtlas*>(event->getUserData());
                events.push_back(event->getEventName());
                if (_onEvent) _onEvent(event->getEventName(), atlas);
            }));
        }
    }
    ~PurgeListeners()
    {
        for (EventListenerCustom* listener : _listeners)
            Director::getInstance()->getEventDispatcher()->removeEventListener(listener);
    }
    std::vector<std::string> events;

private:
    std::function<void(const std::string&, FontAtlas*)> _onEvent;
    std::vector<EventListenerCustom*> _listeners;
};

FontAtlas* twoPageAtlas()
{
    FontAtlas* atlas = FontAtlasCache::getFontAtlasTTF(fonttest::dejaVuSans, 700, GlyphSet::DYNAMIC, nullptr, false, 0);
    if (!atlas) return nullptr;
    atlas->prepareLetterDefinitions(u"W");
    atlas->prepareLetterDefinitions(u"M");
    return atlas;
}

} // namespace

TEST(FontAtlasPurge, SinglePageAtlasesIgnoreIt)
{
    PurgeListeners listeners;
    FontAtlas* atlas = FontAtlasCache::getFontAtlasTTF(fonttest::dejaVuSans, 20, GlyphSet::ASCII, nullptr, false, 0);
    ASSERT_NE(atlas, nullptr);
    atlas->purgeTexturesAtlas();
    FontAtlasCache::purgeCachedData();
    EXPECT_TRUE(listeners.events.empty());
    FontAtlasCache::releaseFontAtlas(atlas);
}

TEST(FontAtlasPurge, AMultiPageAtlasSendsPurgeThenResetWithItself)
{
    std::vector<FontAtlas*> seen;
    PurgeListeners listeners([&seen](const std::string&, FontAtlas* atlas) { seen.push_back(atlas); });
    FontAtlas* atlas = twoPageAtlas();
    ASSERT_NE(atlas, nullptr);
    ASSERT_EQ(atlas->getCurrentPage(), 1);
    atlas->purgeTexturesAtlas();
    EXPECT_EQ(listeners.events, (std::vector<std::string>{"__vx_PURGE_FONTATLAS", "__vx_RESET_FONTATLAS"}));
    EXPECT_EQ(seen, (std::vector<FontAtlas*>{atlas, atlas}));
    FontAtlasCache::releaseFontAtlas(atlas);
}

TEST(FontAtlasPurge, UsersThatGiveTheAtlasUpOnPurgeGetAFreshOne)
{
    FontAtlas* held = twoPageAtlas();
    ASSERT_NE(held, nullptr);
    FontAtlas* fresh = nullptr;
    PurgeListeners listeners([&](const std::string& name, FontAtlas* atlas) {
        if (atlas != held) return;
        if (name == FontAtlas::CMD_PURGE_FONTATLAS) {
            FontAtlasCache::releaseFontAtlas(held);
        } else {
            fresh = FontAtlasCache::getFontAtlasTTF(fonttest::dejaVuSans, 700, GlyphSet::DYNAMIC, nullptr, false, 0);
        }
    });
    FontAtlasCache::purgeCachedData();
    ASSERT_NE(fresh, nullptr);
    EXPECT_EQ(fresh->getCurrentPage(), 0);
    EXPECT_EQ(fresh->getReferenceCount(), 1u);
    FontAtlasCache::releaseFontAtlas(fresh);
}
