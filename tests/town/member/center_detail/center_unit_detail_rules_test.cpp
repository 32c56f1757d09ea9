/*
 * Checks the rules behind the centre's detail screen without opening the screen itself.
 * CenterUnitDetail::Resolve picks the source of the unit, its skills and its trait level from the
 * properties passed in, SkillsOf lists the skills of a type, and TownMemberCenterSkillList::Cells
 * turns that list and the levels reached into cells. The tests follow this path piece by piece for
 * the player's own centre, another player's and an encore deck. They read and write the shared
 * EntityRepository, so an entity has to be set before the call that reads it.
 */
#include "base/containers/collections.h"
#include "common/arguments/member_detail_properties.h"
#include "masterdata/units/battle_skill.h"
#include "network/apis/events/encore.h"
#include "network/apis/units/skill_records.h"
#include "network/apis/units/unit_records.h"
#include "network/entities/events/game_event_entity.h"
#include "network/entities/units/player_unit_entity.h"
#include "network/entities/units/skill_entity.h"
#include "network/models/encore_event_model.h"
#include "tests/support/api_test.h"
#include "town/member/center_detail/center_unit_detail_rules.h"

namespace Orvel {
namespace {

/// The sample player's centre is Aoi (101), of the strength type, whose four centre skills are 100 to 103.
class CenterUnitDetailRules : public ApiTest {
public:
    static constexpr int CentreId = 101;

    void SetUp() override
    {
        ApiTest::SetUp();
        SignInSamplePlayer();
    }

    // Builds the record of one skill at a given level, already open. A skill that is absent from a
    // list of these counts as not reached.
    static Ref<BattleSkillLevelInfo> Reached(int64_t battleSkillId, int level)
    {
        const auto skill = New<BattleSkillLevelInfo>();
        skill->battle_skill_id = battleSkillId;
        skill->skill_level = level;
        skill->is_open = true;
        return skill;
    }

    static std::vector<int64_t> SkillIds(const MainUnitSkillInfoModel& model)
    {
        return Select(model.MainUnitSkills, [](const auto& skill) { return skill->BattleSkillId; });
    }
};

TEST_F(CenterUnitDetailRules, HerOwnTypeShowsTheLevelsReachedAndTheOthersAreGreyed)
{
    using List = TownMemberCenterSkillList;
    // With false as the second argument the whole list of the type comes back, even though no
    // reached skills are passed. The encore case at the end passes true and gets just the reached
    // ones.
    const auto strength = CenterUnitDetail::SkillsOf(UnitType::strength, false, {});
    ASSERT_EQ(SkillIds(strength), (std::vector<int64_t>{100, 101, 102, 103}));
    const std::vector reached{Reached(100, 3), Reached(102, 2)};

    // The fourth and fifth arguments are the isDisplay and isCenterTypeSelect of the cases below,
    // and the last is the player's rank. The trait takes its level, 4, from the third argument,
    // and the skills take theirs from reached, matched by id.
    const auto own = List::Cells(strength, reached, 4, true, false, 0);
    ASSERT_EQ(own.size(), 5u) << "the trait, then the four skills";
    EXPECT_TRUE(own[0].IsMainUnit());
    EXPECT_EQ(own[0].IconModel().Level(), 4);
    EXPECT_EQ(own[1].IconModel().Level(), 3);
    EXPECT_TRUE(own[1].IconModel().IsLevelVisible());
    EXPECT_FALSE(own[1].IconModel().IsLocked());
    EXPECT_FALSE(own[1].IsGrayout());
    EXPECT_TRUE(own[2].IsEmpty()) << "a skill that she has not got is an empty cell";
    EXPECT_EQ(own[3].IconModel().Level(), 2);

    // The reached levels belong to strength skills, so none matches here. Unlike in her own type,
    // an unmatched skill is still drawn, greyed and without a level, and not left as an empty
    // cell.
    const auto other =
        List::Cells(CenterUnitDetail::SkillsOf(UnitType::agility, false, {}), reached, 4, false, false, 0);
    ASSERT_EQ(other.size(), 5u);
    for (const auto& cell : other) {
        EXPECT_FALSE(cell.IsEmpty());
        EXPECT_TRUE(cell.IsGrayout());
        EXPECT_FALSE(cell.IconModel().IsLevelVisible());
    }

    // The selection screen overrides the greying: with isDisplay false in both of the last cases,
    // isCenterTypeSelect alone decides whether the trait is greyed, and the level stays hidden
    // either way.
    struct Case {
        bool isDisplay, isCenterTypeSelect, isGreyed, isLevelVisible;
    };
    for (const auto [isDisplay, isCenterTypeSelect, isGreyed, isLevelVisible] :
         {Case{true, false, false, true}, Case{false, false, true, false}, Case{false, true, false, false}}) {
        // Copies the first cell, because the vector it comes from is a temporary that is gone
        // after this line.
        const auto trait = List::Cells(strength, reached, 4, isDisplay, isCenterTypeSelect, 0).front();
        EXPECT_EQ(trait.IsGrayout(), isGreyed) << isDisplay << isCenterTypeSelect;
        EXPECT_EQ(trait.IconModel().IsLevelVisible(), isLevelVisible) << isDisplay << isCenterTypeSelect;
    }
}

TEST_F(CenterUnitDetailRules, TheCentreTypeSelectionOpensWhatThePlayersRankReaches)
{
    // The sample opens the strength skills at ranks 1, 4, 13 and 28; the player is of rank 12. A skill that her rank
    // does not open shows its lock and that rank, whatever her added skill levels.
    const auto strength = CenterUnitDetail::SkillsOf(UnitType::strength, false, {});
    // Builds the cells anew on each call, so it sees the SkillEntity that the loop has just
    // stored.
    const auto locks = [&] {
        return Select(TownMemberCenterSkillList::Cells(strength, {}, 1, false, true, 12),
                      [](const auto& cell) { return cell.IconModel().IsLocked(); });
    };
    for (const int added : {0, 99}) {
        EntityRepository::Set(New<SkillEntity>(std::vector<Ref<BattleSkillLevelInfo>>{}, added));
        // The first value is the trait, which has no lock. Rank 12 reaches the skills of ranks 1
        // and 4 but not those of 13 and 28, and 99 added levels change nothing.
        EXPECT_EQ(locks(), (std::vector{false, false, false, true, true})) << added << " added levels";
    }
    const auto cells = TownMemberCenterSkillList::Cells(strength, {}, 1, false, true, 12);
    EXPECT_TRUE(cells[3].IsConditionVisible());
    EXPECT_EQ(cells[3].Condition(), 13);
    EXPECT_FALSE(cells[2].IsConditionVisible());
    EXPECT_FALSE(cells[3].IsGrayout()) << "the selection greys nothing";
    EXPECT_FALSE(cells[1].IconModel().IsLevelVisible());
}

TEST(CenterSkillCellHeight, ACellGrowsOnlyOnceItsTextRunsToFourLines)
{
    // A base cell of 158 whose measuring text is 60 tall.
    EXPECT_FLOAT_EQ(TownMemberCenterSkillList::CellHeight(158, 0.85f, 4, 3, 96, 60), 158) << "three lines";
    // The text is 160 - 60 = 100 taller than the measuring text, and 0.85 of that is added: 158 +
    // 85 = 243. With three lines the extra height, 96 - 60, is ignored.
    EXPECT_FLOAT_EQ(TownMemberCenterSkillList::CellHeight(158, 0.85f, 4, 5, 160, 60), 158 + 100 * 0.85f);
}

TEST_F(CenterUnitDetailRules, EachKindOfCentreComesFromItsOwnPlace)
{
    TownMemberCenterUnitDetailProperties own;
    own.SetUnitId(CentreId);
    const auto mine = CenterUnitDetail::Resolve(own);
    // Without this, two null pointers would pass the comparison below.
    ASSERT_TRUE(mine.UnitDetail);
    EXPECT_EQ(mine.UnitDetail.Get(), EntityRepository::Get<PlayerUnitEntity>()->GetMainUnit(1).Get());
    EXPECT_TRUE(mine.IsOwn && mine.IsZoomable && !mine.IsHideOtherButtons);

    TownMemberCenterUnitDetailProperties other;
    other.SetUnitId(CentreId);
    // A copy, so that its address differs from that of the player's own unit and the pointer
    // comparison shows which of the two was used.
    other.OtherPlayerMainUnit = New<UnitPlayerMainUnit>(*EntityRepository::Get<PlayerUnitEntity>()->GetMainUnit(1));
    other.OtherPlayerSkills = {Reached(101, 5)};
    other.OtherMainUnitTypeSkillLevel = 7;
    const auto theirs = CenterUnitDetail::Resolve(other);
    EXPECT_EQ(theirs.UnitDetail.Get(), other.OtherPlayerMainUnit.Get());
    EXPECT_EQ(theirs.MainUnitTypeSkillLevel, 7);
    EXPECT_EQ(theirs.PlayerSkills.size(), 1u);
    EXPECT_FALSE(theirs.IsOwn) << "read-only: greyed buttons and the avatar's own costume";
    EXPECT_FALSE(theirs.IsZoomable);
    EXPECT_FALSE(theirs.IsHideOtherButtons);

    const auto encore = New<EncoreEventModel>();
    const auto member = New<GameEventEncoreEventUnit>();
    const auto centre = New<GameEventEncoreEventUnit>();
    centre->is_main_unit = true;
    // The centre stands second, so taking the first unit of the deck would fail; is_main_unit is
    // what marks her.
    encore->Units = std::vector{member, centre};
    encore->MainUnitBattleSkills = {Reached(102, 1)};
    encore->MainUnitTypeSkillLevel = 3;
    // Resolve is given no encore data in the properties, just the flag, and finds the deck through
    // this entity.
    EntityRepository::Get<GameEventEntity>()->EncoreEvent = encore;
    TownMemberCenterUnitDetailProperties deck;
    deck.SetUnitId(CentreId);
    deck.SetUnitType(UnitType::strength);
    deck.IsEncoreEventPlayer = true;
    const auto roster = CenterUnitDetail::Resolve(deck);
    EXPECT_EQ(roster.UnitDetail.Get(), centre.Get());
    EXPECT_EQ(roster.MainUnitTypeSkillLevel, 3);
    // A deck's centre counts as the player's own, yet she cannot be zoomed and the other buttons
    // are hidden, so the three flags do not follow from one another.
    EXPECT_TRUE(roster.IsOwn && roster.IsHideOtherButtons && !roster.IsZoomable);
    EXPECT_EQ(SkillIds(CenterUnitDetail::SkillsOf(UnitType::strength, true, roster.PlayerSkills)),
              (std::vector<int64_t>{102}))
        << "only the skills that the encore deck has";
}

} // namespace
} // namespace Orvel
