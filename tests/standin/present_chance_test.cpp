#include "base/json/json.h"
#include "tests/support/session_flow.h"

#include <fmt/format.h>
#include <gmock/gmock.h>

namespace Orvel {
namespace {

constexpr int MoneyType = 102;

/// The ranking event fought alone on its last challenge, with a deck strong enough for every quest: each win of the
/// last challenge may bring the event's one present chance.
class StandInPresentChance : public SessionFlow {
protected:
    StandInPresentChance()
    {
        RefreshSession();
        server.EditDocument("/api/game_event/index",
                            [](JsonValue& index) { index["raid_deck_total_battle_point"] = 90000; });
        LeaveChallenges(1);
    }

    static constexpr std::string_view SoloQuest = R"({"raid_id": 3, "raid_type": 3, "raid_mode": 2, "quest_id": 6})";

    void LeaveChallenges(int count)
    {
        server.EditDocument("/api/game_event/index", [&](JsonValue& index) {
            for (JsonValue& raid : index["raid_info_list"].Items())
                if (raid["raid_type"].Int() == 3)
                    raid["challenge_count"]["remaining_count"] = count;
        });
    }

    JsonValue Fight() { return Post("/api/game_event/quest/quick_start", std::string(SoloQuest)); }

    /// What the event's page tells of the chance, as the event top's panel asks for it.
    JsonValue PageChance(int mode)
    {
        return Post("/api/game_event/ranking_event/index",
                    fmt::format(R"({{"ranking_event_id": 3, "raid_mode": {}}})", mode))["present_chance"];
    }

    /// What a raid of the event list tells of it.
    JsonValue ListedChance(int mode)
    {
        const JsonValue list = Post("/api/game_event/index", "{}");
        for (const JsonValue& raid : list["raid_info_list"].Items())
            if (raid["raid_type"].Int() == 3 && raid["raid_mode"].Int() == mode)
                return raid["present_chance"];
        return {};
    }

    JsonValue Select(int bonusId)
    {
        return Post("/api/game_event/ranking_event/present_chance/select_bonus",
                    fmt::format(R"({{"ranking_event_id": 3, "present_bonus_id": {}}})", bonusId));
    }

    static const JsonValue* Drop(const JsonValue& battle, int type)
    {
        return battle["battle_result"]["drop_items"].FindItem("type", JsonValue(type));
    }
};

// The chance that the last challenge brings is the event's: its page and both modes of the event list tell it, so
// that the panel of the top shows what the result offered.
TEST_F(StandInPresentChance, TheLastChallengesChanceIsToldEverywhereTheEventIs)
{
    const JsonValue battle = Fight();
    ASSERT_EQ(battle["challenge_count"]["remaining_count"].Int(), 0);
    ASSERT_EQ(battle["present_chance"]["is_appearance_present_chance"], true);
    for (const int mode : {1, 2}) {
        EXPECT_EQ(PageChance(mode)["is_appearance_present_chance"], true) << mode;
        EXPECT_EQ(PageChance(mode)["expire_at"], battle["present_chance"]["expire_at"]) << mode;
        EXPECT_EQ(ListedChance(mode)["is_appearance_present_chance"], true) << mode;
    }
}

// A bought bonus raises each drop within it, the gold that the result counts included, and says by how much; it runs
// for its battles, and a last challenge won while it still runs brings no chance that would end it.
TEST_F(StandInPresentChance, ABoughtBonusRaisesTheDropsForItsBattlesAndIsNotWipedByANewChance)
{
    const JsonValue plain = Fight();
    const JsonValue* plainGold = Drop(plain, MoneyType);
    ASSERT_TRUE(plainGold);
    const int64_t base = (*plainGold)["after_quantity"].Long() - (*plainGold)["before_quantity"].Long();
    EXPECT_EQ(plain["battle_result"]["present_bonus_rate"].Double(), 0);

    // The coins' bonus: drops +50 % for two battles.
    const JsonValue bought = Select(2);
    EXPECT_EQ(bought["present_chance"]["is_active_bonus"], true);
    EXPECT_EQ(bought["present_chance"]["remaining_count"].Int(), 2);

    LeaveChallenges(1);
    const JsonValue boosted = Fight();
    const JsonValue& drops = boosted["battle_result"]["drop_items"];
    EXPECT_EQ(
        std::ranges::count_if(drops.Items(), [](const JsonValue& drop) { return drop["type"].Int() == MoneyType; }), 1)
        << "one drop of gold, raised";
    const JsonValue* gold = Drop(boosted, MoneyType);
    ASSERT_TRUE(gold);
    EXPECT_EQ((*gold)["after_quantity"].Long() - (*gold)["before_quantity"].Long(), base + (base + 1) / 2);
    EXPECT_EQ(server.Document("shared/player")["money"].Long(), (*gold)["after_quantity"].Long());
    EXPECT_DOUBLE_EQ(boosted["battle_result"]["present_bonus_rate"].Double(), 0.5);
    // Its last challenge left the bonus its second battle, and offered nothing over it.
    EXPECT_EQ(boosted["present_chance"]["is_active_bonus"], true);
    EXPECT_EQ(boosted["present_chance"]["is_appearance_present_chance"], false);
    EXPECT_EQ(PageChance(2)["remaining_count"].Int(), 1);
    EXPECT_EQ(ListedChance(1)["remaining_count"].Int(), 1);

    LeaveChallenges(1);
    const JsonValue last = Fight();
    EXPECT_DOUBLE_EQ(last["battle_result"]["present_bonus_rate"].Double(), 0.5);
    EXPECT_EQ(last["present_chance"]["is_appearance_present_chance"], true) << "once the bonus is spent, a new chance";
    EXPECT_EQ(PageChance(2)["is_active_bonus"], false);
}

// A room's battle offers no chance: its owner's answer tells the event's chance as it stands, and leaves it so.
TEST_F(StandInPresentChance, ARoomsLastChallengeOffersNoChance)
{
    const JsonValue room = Post("/api/game_event/room/create", R"({"raid_id": 3, "raid_type": 3, "raid_mode": 1,
        "quest_id": 6, "condition": {"required_password": "", "required_minimum_deck_total_battle_point": 0,
        "is_same_guild_members_only": false}})");
    const JsonValue battle =
        Post("/api/game_event/room/start", fmt::format(R"({{"room_id": {}}})", room["room_id"].Int()));
    ASSERT_EQ(battle["challenge_count"]["remaining_count"].Int(), 0);
    EXPECT_NE(battle["present_chance"]["is_appearance_present_chance"], true);
    EXPECT_NE(PageChance(1)["is_appearance_present_chance"], true);
}

// The events fight with the deck that she gave them, as their rooms show it, not with her first deck.
TEST_F(StandInPresentChance, TheEventsFightWithTheDeckThatSheGaveThem)
{
    server.EditDocument("shared/units/assignments", [](JsonValue& assignments) {
        for (JsonValue& assigned : assignments.Items())
            if (assigned["game_mode"].Int() == 7)
                assigned["deck_number"] = 2;
    });
    const JsonValue decks = server.Document("shared/units/decks");
    const JsonValue* second = decks.FindItem("deck_number", JsonValue(2));
    ASSERT_TRUE(second);
    std::vector<int> chosen;
    for (const JsonValue& slot : (*second)["player_deck_units"].Items())
        if (slot["unit_id"].Int() != 0)
            chosen.push_back(slot["unit_id"].Int());
    ASSERT_FALSE(chosen.empty());

    const JsonValue battle = Fight();
    const JsonValue& deck = battle["battle_result"]["battle_log"]["attack_unit_deck"];
    std::vector<int> fought;
    for (const char* row : {"forward_units", "reserve_units"})
        for (const JsonValue& unit : deck[row].Items())
            if (!unit["is_main_unit"].Bool())
                fought.push_back(unit["unit_id"].Int());
    EXPECT_EQ(fought, chosen);
}

} // namespace
} // namespace Orvel
