/*
 * Loads small tables written in the test, or the sample data, then checks what the guild rows and
 * their free functions answer. Rows reach each other through the loaded tables, so the data must
 * be loaded before any lookup. Answers that depend on time are taken under a pinned clock, mostly
 * a second on either side of a boundary. Rows built by hand show what comes back when no data can
 * be found.
 */
#include "base/containers/collections.h"
#include "masterdata/guild/flower_stand.h"
#include "masterdata/guild/group_links.h"
#include "masterdata/guild/guild.h"
#include "masterdata/guild/guild_raid.h"
#include "tests/support/expected_errors.h"
#include "tests/support/fixed_time.h"
#include "tests/support/master_data.h"

namespace Orvel {
namespace {

TEST(GuildTables, CardJoinsItsBoardTheMomentItStarts)
{
    LoadMasterData(R"(
        [GroupLinks]
        Id
        1
        [GroupLinksCard]
        Id | StartAt
        1  | 2024-04-01 12:00:00
        2  | 2020-01-01 00:00:00
        3  | 2020-01-01 00:00:00
        [GroupLinksFrame]
        Id | GroupLinksId | GroupLinksCardId
        1  | 1            | 2
        2  | 1            | 2
        3  | 1            | 1
    )");
    // The last frame is the one that holds card 1. Card 2 sits in two frames but is listed once,
    // and card 3 sits in none, so it stays out of the board's cards although it started long ago.
    const auto board = Table<GroupLinksData>().FirstOrDefault(1);
    const auto frame = board->Frames().back();

    FixedTime time("2024-04-01 11:59:59", TimeSpan());
    EXPECT_EQ(Select(board->Cards(), &GroupLinksCardData::Id), (std::vector{2}));
    EXPECT_FALSE(frame->Card());

    // The start second itself counts as started. The same frame object now yields its card, so the
    // answer must follow the clock and not be kept from the first call.
    time.Set("2024-04-01 12:00:00");
    EXPECT_EQ(Select(board->Cards(), &GroupLinksCardData::Id), (std::vector{1, 2}));
    EXPECT_EQ(frame->Card()->GroupLinks(), Rows<GroupLinksData>{board});
}

TEST(GuildTables, FirstRowOfTheHighestPriorityIsInForce)
{
    LoadMasterData(R"(
        [GroupLinksDonationLimitSetting]
        Id | Priority | EndAt
        1  | 1        | 2024-05-01 00:00:00
        2  | 5        | 2024-04-01 00:00:00
        3  | 5        | 2024-04-01 00:00:00
    )");
    const auto rows = Table<GroupLinksDonationLimitSettingData>().All();
    FixedTime time("2024-04-01 00:00:00");
    // Rows 2 and 3 tie at priority 5, and the earlier one wins. EndAt is inclusive: at exactly
    // 00:00:00 row 2 still holds, and a second later the choice drops to priority 1. Once every
    // row has ended the result is null.
    EXPECT_EQ(GetActive(rows)->Id, 2);
    time.Set("2024-04-01 00:00:01");
    EXPECT_EQ(GetActive(rows)->Id, 1);
    time.Set("2024-06-01 00:00:00");
    EXPECT_FALSE(GetActive(rows));
}

TEST(GuildTables, LevelNeedsTheExperienceOfAllUpToIt)
{
    LoadSampleMasterData();
    // The total is a sum over levels, 6000 for level 4, and not the figure of one row.
    EXPECT_EQ(Table<GuildLevelData>().FirstOrDefault(4)->TotalNeededExp(), 1000 + 2000 + 3000);
}

TEST(GuildTables, RaidRoundMayRunPastMidnight)
{
    // Both ends are inclusive. An end earlier than its start wraps round midnight, so 22:00 to
    // 05:00 takes in 23:30 and 05:00 but not 12:00, and equal ends cover the whole day. When the
    // texts carry dates the dates count too, which puts 23:30 in 2024 outside a night of 2020.
    const struct {
        const char *start, *end, *now;
        bool isWithin;
    } cases[] = {
        {"10:00", "22:00", "10:00:00", true},
        {"10:00", "22:00", "22:00:00", true},
        {"10:00", "22:00", "22:00:01", false},
        {"10:00", "22:00", "09:59:59", false},
        {"22:00", "05:00", "23:30:00", true},
        {"22:00", "05:00", "05:00:00", true},
        {"22:00", "05:00", "12:00:00", false},
        {"10:00", "10:00", "03:00:00", true},
        {"2020-01-01 22:00", "2020-01-02 05:00", "23:30:00", false},
    };
    GuildRaidRoundScheduleData round;
    for (const auto& [start, end, now, isWithin] : cases) {
        const FixedTime time(fmt::format("2024-04-01 {}", now), TimeSpan());
        round.StartAt = start;
        round.EndAt = end;
        EXPECT_EQ(round.IsWithinPeriod(), isWithin) << start << " to " << end << " at " << now;
    }

    // Text that is no time makes the round closed and logs both fields. EndAt still holds the
    // value of the last case, so the expected message stops before it.
    const ExpectedErrors errors("The time is not well formed\nStartAt(dusk) ~ EndAt(");
    round.StartAt = "dusk";
    EXPECT_FALSE(round.IsWithinPeriod());
}

TEST(GuildTables, ExtraRaidChallengesCostTheRaidTicket)
{
    LoadSampleMasterData();
    EXPECT_EQ(Table<GuildRaidChallengeSettingData>().FirstOrDefault(1)->GetPriceItemId(), 14);
    // With no rows to search, the price item is 0 and no exception is thrown.
    LoadMasterData("");
    EXPECT_EQ(GuildRaidChallengeSettingData().GetPriceItemId(), 0);
}

TEST(GuildTables, FlowerStandEffectsBecomeLines)
{
    using enum FlowerStandUnlockEffectType;
    using Cell = UnlockEffectStatusCellModel;
    LoadSampleMasterData();

    const auto bonus = ToUnlockEffectStatusModel(guild_login_bonus, 11, 1).Models;
    EXPECT_EQ(Select(bonus, &Cell::Value), (std::vector{1, 2}));
    EXPECT_EQ(Select(bonus, &Cell::ItemName), (std::vector<std::string>{"Gold", "Sports Drink"}));
    // A lookup that matches nothing gives an empty list, so callers must check before they take
    // the first line.
    EXPECT_TRUE(ToUnlockEffectStatusModel(guild_login_bonus, 11, 99).Models.empty());
    EXPECT_EQ(ToUnlockEffectStatusModel(unlock_flower_stand, 14, 2).Models.at(0)->FlowerStandName, "Grand Stand");
    EXPECT_EQ(ToUnlockEffectStatusModel(guild_member_add_passive_skill, 13, 2).Models.at(0)->PassiveSkillText,
              "Raises attack by 5%.");

    // A row with default values has no level to find, and a zero effect type has no name. Each
    // call falls back to 0 or empty text and logs one error, two in all.
    const ExpectedErrors errors("flower_stand.xlsx");
    EXPECT_EQ(FlowerStandUnlockEffectData().Level(), 0);
    EXPECT_EQ(ToName(FlowerStandUnlockEffectType{}), "");
    EXPECT_EQ(errors.Count(), 2);
}

} // namespace
} // namespace Orvel
