/*
 * Checks the rules behind a member's detail view against small text tables: which arcana an avatar
 * belongs to and in what order, which rarity tabs and skills it lists, and what changes when the
 * member is another player's. The arcana tests share one table and one pinned clock through their
 * fixture, while the skill test loads its own table before it asks anything. The remaining tests
 * hand plain values or property objects straight to the rule functions and load no table.
 */
#include "town/member/detail/member_detail_rules.h"

#include "base/containers/collections.h"
#include "common/arguments/member_detail_properties.h"
#include "masterdata/cards/arcanum.h"
#include "masterdata/units/avatar.h"
#include "masterdata/units/battle_skill.h"
#include "masterdata/units/passive_skill.h"
#include "network/apis/units/unit_records.h"
#include "tests/support/fixed_time.h"
#include "tests/support/master_data.h"
#include "town/member/detail/town_member_utility.h"
#include "view/view_names.h"

#include <gtest/gtest.h>

namespace Orvel::MemberDetail {
namespace {

using testing::ElementsAre;

// The text must parse, as the result is dereferenced without a check. The arcana tests pass these
// times as the start of the player's account, which decides whether a graduated member's avatar
// still counts.
DateTimeOffset At(std::string_view text)
{
    return *DateTimeOffset::TryParse(text);
}

std::vector<int> Ids(const Rows<ArcanumData>& arcana)
{
    return Select(arcana, [](const auto& arcanum) { return arcanum->Id; });
}

/// Aoi's avatars 11 and 12, Hinata's 21, who graduated at the end of 2022, and one avatar and one memoria that have
/// not started. Arcanum 6 has not started either.
constexpr std::string_view Arcana = R"(
    [Character]
    Id | GraduateDate
    1  | 0001-01-01 00:00:00
    2  | 2022-12-31 00:00:00
    [SubUnit]
    Id  | CharacterId
    201 | 1
    202 | 2
    [SubUnitAvatar]
    Id | WearableSubUnitId | Rarity | StartAt
    11 | 201 | r   | 2020-01-01 00:00:00
    12 | 201 | ssr | 2020-01-01 00:00:00
    13 | 201 | ur  | 2099-01-01 00:00:00
    21 | 202 | r   | 2020-01-01 00:00:00
    [Memoria]
    Id | StartAt
    31 | 2020-01-01 00:00:00
    32 | 2099-01-01 00:00:00
    [Arcanum]
    Id | Name | StartAt
    for n in 1..5: {n} | Arcanum {n} | 2020-01-01 00:00:00
    6 | Arcanum 6 | 2099-01-01 00:00:00
    7 | Arcanum 7 | 2020-01-01 00:00:00
    8 | Arcanum 8 | 2020-01-01 00:00:00
    [ArcanumResonanceItemSetting]
    Id  | ArcanumId | ArcanumConditionType | ConditionId
    101 | 1 | avatar  | 11
    102 | 1 | memoria | 31
    201 | 2 | avatar  | 11
    202 | 2 | avatar  | 12
    203 | 2 | memoria | 31
    301 | 3 | avatar  | 11
    302 | 3 | jewel   | 5
    303 | 3 | memoria | 31
    401 | 4 | avatar  | 11
    402 | 4 | memoria | 32
    501 | 5 | avatar  | 11
    502 | 5 | avatar  | 21
    601 | 6 | avatar  | 11
    701 | 7 | avatar  | 12
    801 | 8 | avatar  | 11
    802 | 8 | avatar  | 13
)";

class ArcanaOfAvatar : public testing::Test {
public:
    ArcanaOfAvatar() { LoadMasterData(Arcana); }

    // Pins the time between the two start dates in the table, so rows of 2020 count as started and
    // rows of 2099 do not. As a member it is set up before the constructor body loads the table,
    // and it lasts for the whole test.
    FixedTime now{"2024-01-01 00:00"};
};

// Arcana 2 and 3 have three conditions each and arcanum 1 has two, so avatar 11 gets 2, 3, 1: the
// number of conditions decides first, and the lower id breaks the tie between 2 and 3.
TEST_F(ArcanaOfAvatar, MostConditionsFirstThenById)
{
    // 3 names 11 beside a jewel, which never keeps an arcanum out.
    EXPECT_THAT(Ids(TownMemberUtility::GetArcanaOfAvatar(At("2023-06-01T00:00:00+09:00"), 11)), ElementsAre(2, 3, 1));
    // Avatar 12 is named by arcanum 2, with three conditions, and by arcanum 7, with one.
    EXPECT_THAT(Ids(TownMemberUtility::GetArcanaOfAvatar(At("2023-06-01T00:00:00+09:00"), 12)), ElementsAre(2, 7));
}

TEST_F(ArcanaOfAvatar, ConditionsThatThePlayerCannotMeetKeepTheArcanumOut)
{
    // 4 and 8 name what has not started and 6 has not started itself; 5 names a member who graduated before this
    // account began, but not before an older one.
    EXPECT_THAT(Ids(TownMemberUtility::GetValidArcanumFromJoinMember(At("2023-06-01T00:00:00+09:00"))),
                ElementsAre(1, 2, 3, 7));
    // For an account from 2021 the graduation at the end of 2022 lies ahead, so arcanum 5 is back.
    // It has two conditions like arcanum 1 and follows it by id.
    EXPECT_THAT(Ids(TownMemberUtility::GetArcanaOfAvatar(At("2021-06-01T00:00:00+09:00"), 11)),
                ElementsAre(2, 3, 1, 5));
    EXPECT_THAT(Ids(TownMemberUtility::GetArcanaOfAvatar(At("2021-06-01T00:00:00+09:00"), 21)), ElementsAre(5));
}

TEST_F(ArcanaOfAvatar, AnAvatarInNoConditionHasNone)
{
    // Arcanum 5 names avatar 21, but an account from June 2023 starts after that member graduated,
    // so the arcanum drops out and the list is empty.
    EXPECT_TRUE(TownMemberUtility::GetArcanaOfAvatar(At("2023-06-01T00:00:00+09:00"), 21).empty());
}

TEST_F(ArcanaOfAvatar, RarityTabsAreThoseOfStartedAvatars)
{
    // Sub unit 201 has avatars 11 (r), 12 (ssr) and 13 (ur). The ur one starts in 2099, so it
    // gives no tab.
    const auto avatars = Table<SubUnitAvatarData>().Where(&SubUnitAvatarData::WearableSubUnitId, 201);
    EXPECT_THAT(AvailableRarities(avatars, false, AvatarRarity::ssr), ElementsAre(AvatarRarity::r, AvatarRarity::ssr));
    // With the flag set, the list shrinks to the one rarity passed in, even though an r avatar has
    // started too.
    EXPECT_THAT(AvailableRarities(avatars, true, AvatarRarity::ssr), ElementsAre(AvatarRarity::ssr));
    EXPECT_EQ(FirstOfRarity(avatars, AvatarRarity::ssr)->Id, 12);
    // A rarity that no avatar in the list has gives a null pointer, so a caller has to check
    // before it reads the row.
    EXPECT_EQ(FirstOfRarity(avatars, AvatarRarity::lr), nullptr);
}

/// Avatar 11 has two active skills, the second one unlocked at breakthrough 2, and passives at 0 and 1; avatar 12 has
/// only passives.
constexpr std::string_view Skills = R"(
    [SubUnitAvatar]
    Id | WearableSubUnitId
    11 | 201
    12 | 201
    [SubUnitSkill]
    Id | SubUnitAvatarId | BreakthroughCount | BattleSkillId
    1  | 11 | 2 | 1
    2  | 11 | 0 | 2
    [PassiveSkillAvatar]
    Id | PassiveSkillId | AvatarId | Breakthrough
    3  | 1 | 11 | 1
    4  | 2 | 11 | 0
    5  | 3 | 11 | 0
    6  | 4 | 12 | 3
)";

TEST(MemberDetailSkills, EachKindInTheOrderThatBreakthroughsUnlockIt)
{
    LoadMasterData(Skills);
    // Active skill 1 needs breakthrough 2 and skill 2 needs 0, so the list reads 2, 1, which plain
    // table order would not give.
    const SkillLists all = AllSkillsOf(11);
    EXPECT_THAT(Select(all.Active, &SubUnitSkillData::Id), ElementsAre(2, 1));
    EXPECT_THAT(Select(all.Passive, &PassiveSkillAvatarData::Id), ElementsAre(4, 5, 3)) << "ties keep table order";
    EXPECT_EQ(all.Breakthrough, 0);

    // The limit is inclusive: at 0, skills that unlock at 0 stay, while active skill 1 (at 2) and
    // passive 3 (at 1) drop out.
    const SkillLists encore = SkillsUpTo(11, 0);
    EXPECT_THAT(Select(encore.Active, &SubUnitSkillData::Id), ElementsAre(2));
    EXPECT_THAT(Select(encore.Passive, &PassiveSkillAvatarData::Id), ElementsAre(4, 5));

    // An avatar without active skills gives an empty list, not a failure. Its one passive needs
    // breakthrough 3 and is still listed, as AllSkillsOf sets no limit.
    const SkillLists passivesOnly = AllSkillsOf(12);
    EXPECT_TRUE(passivesOnly.Active.empty());
    EXPECT_EQ(passivesOnly.Passive.size(), 1u);
}

TEST(MemberDetailRules, TheFormOfTheList)
{
    struct Case {
        bool isEncore, isOther, isOpenedRarity;
        ListForm form;
    };
    // Encore wins over the other two flags. Without it, the other player's form needs both isOther
    // and isOpenedRarity; either one alone falls back to Own.
    for (const Case& c : {Case{true, true, true, ListForm::Encore}, Case{true, false, false, ListForm::Encore},
                          Case{false, true, true, ListForm::OtherPlayerAtOwnRarity},
                          Case{false, true, false, ListForm::Own}, Case{false, false, true, ListForm::Own}})
        EXPECT_EQ(ChooseListForm(c.isEncore, c.isOther, c.isOpenedRarity), c.form)
            << c.isEncore << c.isOther << c.isOpenedRarity;
}

TEST(MemberDetailRules, AnotherPlayersProfileAnywhereBelowMakesItReadOnly)
{
    const std::string home(ViewNames::TownHome), profile(ViewNames::TownOtherPlayerProfile),
        rival(ViewNames::TownGameEventEncoreEventRivalInformation), member(ViewNames::TownMember);
    // The whole list of views is searched, not just its end: the profile counts in the middle and
    // the rival information at the start.
    EXPECT_FALSE(IsFromOtherPlayerView({home, member}));
    EXPECT_TRUE(IsFromOtherPlayerView({home, profile, member}));
    EXPECT_TRUE(IsFromOtherPlayerView({rival, member}));
}

TEST(MemberDetailRules, BreakthroughsAndTheMissionButtonFollowWhoseMemberItIs)
{
    TownMemberSubUnitDetailProperties own;
    EXPECT_EQ(OtherUnitBreakthrough(own, 201), 0);
    EXPECT_TRUE(IsMissionButtonShown(own));

    TownMemberSubUnitDetailProperties other;
    other.OtherPlayerOpenArcanumIds = std::vector<int>{};
    // The wanted unit 201 is the second record, so an answer of 3 shows that the lookup goes by
    // unit_id and does not take the first entry, whose count is 1. A unit without a record, such
    // as 209, counts as 0.
    other.OtherPlayerSubUnits = std::vector{New<UnitUnitForOtherPlayer>(), New<UnitUnitForOtherPlayer>()};
    (*other.OtherPlayerSubUnits)[0]->unit_id = 202;
    (*other.OtherPlayerSubUnits)[0]->breakthrough_count = 1;
    (*other.OtherPlayerSubUnits)[1]->unit_id = 201;
    (*other.OtherPlayerSubUnits)[1]->breakthrough_count = 3;
    EXPECT_EQ(OtherUnitBreakthrough(other, 201), 3);
    EXPECT_EQ(OtherUnitBreakthrough(other, 209), 0);
    EXPECT_FALSE(IsMissionButtonShown(other));

    // No unit records are set here, so the count of 2 comes from the encore player's own property.
    TownMemberSubUnitDetailProperties encore;
    encore.IsEncoreEventPlayer = true;
    encore.EncoreEventPlayerBreakthroughCount = 2;
    EXPECT_EQ(OtherUnitBreakthrough(encore, 201), 2);
    EXPECT_FALSE(IsMissionButtonShown(encore));
}

TEST(MemberDetailRules, ConditionIcons)
{
    using enum ArcanumConditionType;
    // The arguments are the condition's type and id, whether it has not started yet, and the id of
    // the avatar on show. The id check ignores the type, so memoria 11 does nothing while avatar
    // 11 is shown.
    EXPECT_EQ(ActionOfConditionIcon(memoria, 31, false, 11), ConditionAction::OpenMemoria);
    EXPECT_EQ(ActionOfConditionIcon(avatar, 12, false, 11), ConditionAction::ShowAvatar);
    EXPECT_EQ(ActionOfConditionIcon(avatar, 11, false, 11), ConditionAction::Ignore) << "the one shown";
    EXPECT_EQ(ActionOfConditionIcon(memoria, 11, false, 11), ConditionAction::Ignore) << "whatever its kind";
    EXPECT_EQ(ActionOfConditionIcon(avatar, 12, true, 11), ConditionAction::Ignore) << "not started";
    EXPECT_EQ(ActionOfConditionIcon(jewel, 5, false, 11), ConditionAction::Ignore);
}

} // namespace
} // namespace Orvel::MemberDetail
