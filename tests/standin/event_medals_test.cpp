#include "core/system/server_date_time.h"
#include "masterdata/cards/memoria_skill.h"
#include "masterdata/events/encore_event.h"
#include "masterdata/events/game_event.h"
#include "masterdata/events/guild_event.h"
#include "masterdata/events/home_event.h"
#include "masterdata/events/raid_event.h"
#include "masterdata/events/raid_quest.h"
#include "masterdata/events/ranking_event.h"
#include "masterdata/item_rules.h"
#include "masterdata/tables/shop/shop.h"
#include "tests/support/master_data.h"
#include "tests/support/session_flow.h"

#include <set>

namespace Orvel {
namespace {

using MedalIds = std::set<int>;

/// The sample's events and the stand-in's answers, read together: what an event's lives pay is what its exchange
/// takes and what its news tells of.
class SampleEventMedals : public SessionFlow {
protected:
    SampleEventMedals() { LoadSampleMasterData(); }

    /// The medals that the exchange of a menu takes.
    MedalIds ExchangeMedals(int shopMenuId)
    {
        MedalIds ids;
        const JsonValue menu = server.Document("shared/shop/menu_" + std::to_string(shopMenuId));
        for (const JsonValue& item : menu["useable_items"].Items())
            if (item["item_type"].Int() == static_cast<int>(ItemType::medal))
                ids.insert(item["item_id"].Int());
        return ids;
    }

    int MenuType(int shopMenuId)
    {
        return server.Document("shared/shop/menu_" + std::to_string(shopMenuId))["menu_type"].Int();
    }

    /// What the details of the quests of a list promise, and what the stand-in pays for a clear and its grade.
    void AddQuestMedals(std::string_view questList, MedalIds& promised, MedalIds& paid)
    {
        const JsonValue tables = server.Document("shared/events/clear_rewards");
        const JsonValue quests = server.Document(questList);
        for (const JsonValue& listed : quests["quests"].Items()) {
            const int questId = listed["quest_id"].Int();
            SCOPED_TRACE(questId);
            const auto setting = Table<RaidQuestData>().FirstOrDefault(questId)->QuestSetting();
            ASSERT_TRUE(setting);
            AddMedals(promised, setting->FirstClearRewards());
            AddMedals(promised, setting->NormalClearRewards());
            for (const auto& score : setting->ScoreRewards())
                if (score->GetItemType() == ItemType::medal)
                    promised.insert(score->GetItemId());
            const JsonValue* quest = tables["raid_quests"].FindItem("quest_id", questId);
            ASSERT_TRUE(quest);
            AddPaidMedals(paid, (*quest)["every_clear"]);
            AddPaidMedals(paid, (*quest)["first_clear"]);
        }
        AddPaidMedals(paid, tables["score_rewards"]);
    }

    /// The name that the event's texts give its medals.
    static std::string MedalsName(int medalId) { return ToName(ItemType::medal, medalId).value_or("") + "s"; }

    template <class Rewards>
    static void AddMedals(MedalIds& ids, const Rewards& rewards)
    {
        for (const auto& reward : rewards)
            if (reward->GetItemType() == ItemType::medal)
                ids.insert(reward->GetItemId());
    }

    static void AddPaidMedals(MedalIds& ids, const JsonValue& rewards)
    {
        for (const JsonValue& reward : rewards.Items())
            if (reward["type"].Int() == static_cast<int>(ItemType::medal))
                ids.insert(reward["id"].Int());
    }
};

TEST_F(SampleEventMedals, TheFestivalsQuestsPayTheMedalThatItsExchangeTakesAndItsNewsNames)
{
    const auto festival = Table<RaidEventData>().FirstOrDefault(2);
    ASSERT_TRUE(festival);
    const MedalIds exchange = ExchangeMedals(festival->GetShopMenuId());
    ASSERT_EQ(exchange.size(), 1u);

    MedalIds promised;
    MedalIds paid;
    AddQuestMedals("/api/game_event/quest/list", promised, paid);
    EXPECT_EQ(promised, exchange);
    EXPECT_EQ(paid, exchange);

    const std::string medals = MedalsName(*exchange.begin());
    const std::string news = server.Document("shared/announcement_texts")["1"]["body_text"].String();
    EXPECT_NE(news.find(medals), std::string::npos) << news;
    const std::string rewards = server.Document("shared/information/texts")["event_2_rewards"].String();
    EXPECT_NE(rewards.find(medals), std::string::npos) << rewards;
}

TEST_F(SampleEventMedals, TheEncoresFloorsPayItsOwnMedalAndItsExchangeTakesIt)
{
    for (const auto& encore : Table<RaidEncoreEventData>().All()) {
        SCOPED_TRACE(encore->Name);
        ASSERT_EQ(encore->EventItemType, ItemType::medal);
        EXPECT_EQ(ExchangeMedals(encore->GetShopMenuId()), MedalIds{encore->EventItemId});
        MedalIds paid;
        for (const auto& difficulty : {encore->NormalDifficulty(), encore->HardDifficulty()})
            for (const auto& floor : difficulty->Quests())
                for (const auto& reward : floor->Rewards())
                    if (reward->ItemType == ItemType::medal)
                        paid.insert(reward->ItemId);
        EXPECT_EQ(paid, MedalIds{encore->EventItemId});
    }
}

// Each term names the medal that its quests pay, which its exchange and its shop take, which a card's bonus raises and
// which its rules name. Its shop is one that the ranking shop's list of shops holds.
TEST_F(SampleEventMedals, TheRankingEventsQuestsPayTheMedalOfItsTermsAndItsExchangeAndShopTakeIt)
{
    MedalIds promised;
    MedalIds paid;
    AddQuestMedals("shared/events/ranking_quests", promised, paid);
    MedalIds boosted;
    for (const auto& effect : Table<MemoriaSkillEffectData>().All())
        if (effect->EffectType == MemoriaEffectType::event_gain_bonus &&
            effect->EventGainBonus()->ItemType == ItemType::medal)
            boosted.insert(effect->EventGainBonus()->ItemId);

    const auto terms = Table<RaidRankingEventTermData>().All();
    ASSERT_FALSE(terms.empty());
    for (const auto& term : terms) {
        SCOPED_TRACE(term->Id);
        ASSERT_EQ(term->ItemType, ItemType::medal);
        const MedalIds medal{term->EventItemId};
        EXPECT_EQ(promised, medal);
        EXPECT_EQ(paid, medal);
        EXPECT_EQ(ExchangeMedals(term->GetShopMenuId()), medal);
        EXPECT_EQ(ExchangeMedals(term->GetRankingShopMenuId()), medal);
        EXPECT_EQ(MenuType(term->GetRankingShopMenuId()), static_cast<int>(ShopMenuType::shop));
        EXPECT_TRUE(boosted.contains(term->EventItemId));
        for (const std::string& text : {term->GetEventDescInformationId(), term->GetRewardInformationId()}) {
            const std::string body = server.Document("shared/information/texts")[text].String();
            EXPECT_NE(body.find(MedalsName(term->EventItemId)), std::string::npos) << text << ": " << body;
        }
    }
}

// The regular raid links to no exchange of its own: what its quests pay is taken at an exchange of the shop's list.
TEST_F(SampleEventMedals, TheRegularRaidsMedalsAreTakenAtAnExchangeOfTheShop)
{
    const auto regular = Table<RaidRegularData>().All();
    ASSERT_EQ(regular.size(), 1u);
    EXPECT_FALSE(GetExternalLink(regular.front()));

    MedalIds promised;
    MedalIds paid;
    AddQuestMedals("/api/game_event/quest/list", promised, paid);
    EXPECT_EQ(promised, paid);
    MedalIds exchanged;
    const JsonValue shops = server.Document("/api/shop/list");
    for (const JsonValue& menu : shops["menus"].Items()) {
        if (menu["menu_type"].Int() == static_cast<int>(ShopMenuType::exchange))
            exchanged.merge(ExchangeMedals(menu["menu_id"].Int()));
    }
    for (const int medal : paid)
        EXPECT_TRUE(exchanged.contains(medal)) << medal;
}

// An event's exchange, whose page says that it trades "for as long as the festival lasts", stays open until the events
// that send their medals to it close. The festival's closed on 14 June, sixteen days before the festival and the
// encore, and a day's medals could no longer be traded.
TEST_F(SampleEventMedals, AnEventsExchangeStaysOpenAsLongAsTheEventsThatPayItsMedals)
{
    const DateTimeOffset today = server.GameTime();
    const auto check = [&](std::string_view name, int shopMenuId, const DateTime& closes) {
        SCOPED_TRACE(name);
        if (ServerDateTime::MoveToServerTimeZone(closes) < today)
            return;
        const JsonValue menu = server.Document("shared/shop/menu_" + std::to_string(shopMenuId));
        if (const JsonValue* end = menu.Find("end_at"); end && end->IsString())
            EXPECT_TRUE(DateTimeOffset::Parse(end->String()) >= ServerDateTime::MoveToServerTimeZone(closes))
                << menu["name"].String() << " closes at " << end->String();
    };
    for (const auto& festival : Table<RaidEventData>().All())
        check(festival->Name, festival->GetShopMenuId(), festival->OpenEndAt);
    for (const auto& encore : Table<RaidEncoreEventData>().All())
        check(encore->Name, encore->GetShopMenuId(), encore->EndAt);
    for (const auto& guild : Table<RaidGuildEventData>().All())
        check(guild->Name, guild->GetShopMenuId(), guild->EndAt);
}

// A home event that leads to an event (its tips' "Let's Go") is played only while that event runs: the festival's,
// played until 2099, still told her on 1 July to "Join the Festival" of an event that had ended on 30 June.
TEST_F(SampleEventMedals, AHomeEventThatLeadsToAnEventEndsWithIt)
{
    int checked = 0;
    for (const auto& home : Table<EventAdvData>().All()) {
        if (home->TransitionType != BannerType::raid_event)
            continue;
        SCOPED_TRACE(home->Id);
        const int eventId = std::stoi(home->Param2);
        std::optional<DateTime> eventEnd;
        if (home->Param1 == "event_raid")
            if (const auto festival = Table<RaidEventData>().FirstOrDefault(eventId))
                eventEnd = festival->EndAt;
        if (home->Param1 == "ranking_event")
            if (const auto ranking = Table<RaidRankingEventData>().FirstOrDefault(eventId))
                eventEnd = ranking->EndAt;
        ASSERT_TRUE(eventEnd) << home->Param1 << " " << eventId;
        EXPECT_TRUE(home->EndAt <= *eventEnd) << home->EndAt.ToString() << " after " << eventEnd->ToString();
        ++checked;
    }
    EXPECT_GT(checked, 0);
}

} // namespace
} // namespace Orvel
