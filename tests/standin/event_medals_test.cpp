#include "masterdata/events/encore_event.h"
#include "masterdata/events/raid_event.h"
#include "masterdata/events/raid_quest.h"
#include "masterdata/item_rules.h"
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

    // What the quests' details promise, and what the stand-in pays for a clear and its grade.
    MedalIds promised;
    MedalIds paid;
    const JsonValue tables = server.Document("shared/events/clear_rewards");
    const JsonValue quests = server.Document("/api/game_event/quest/list");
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
    EXPECT_EQ(promised, exchange);
    EXPECT_EQ(paid, exchange);

    const std::string medals = ToName(ItemType::medal, *exchange.begin()).value_or("") + "s";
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

} // namespace
} // namespace Orvel
