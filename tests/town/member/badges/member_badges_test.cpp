/*
 * Checks the marks for new center skills and new units, driving each badge manager against the
 * sample player's entities and the stored settings. A test asks the manager whether anything is
 * new, calls MarkAsViewedAndSave, changes an entity and asks again. The two managers differ in
 * scope: seen skills carry over from one world to the next, while seen units are kept per world. A
 * manager holds its list in memory, so after a change of world the tests call Load before asking.
 */
#include "core/objects/component_locator.h"
#include "core/settings/stored_settings_keys.h"
#include "core/settings/world_settings.h"
#include "engine/storage/stored_settings.h"
#include "network/apis/units/skill_records.h"
#include "network/apis/units/unit.h"
#include "network/entities/units/player_unit_entity.h"
#include "network/entities/units/skill_entity.h"
#include "network/models/deck/team_unit.h"
#include "tests/support/api_test.h"
#include "town/member/badges/center_skill_badge_manager.h"
#include "town/member/badges/unit_dialog_badge_manager.h"
#include "town/member/unit_dialog/unit_dialog_model.h"

namespace Orvel {
namespace {

class MemberBadges : public ApiTest {
public:
    MemberBadges()
    {
        WorldSettings::SetCurrentWorldId(1);
        SignInSamplePlayer();
    }

    static Ref<BattleSkillLevelInfo> CenterSkill(int64_t id)
    {
        return EntityRepository::Get<SkillEntity>()->GetCenterSkill(id);
    }

    static Ref<TeamUnit> Member(int unitId) { return TeamUnit::CreateSubUnit(unitId, DeckConstants::EmptyDeckNumber); }

    /// The player has every member but her last, who joins later.
    static Ref<UnitPlayerSubUnit> HoldBackLastMember()
    {
        const auto units = EntityRepository::Get<PlayerUnitEntity>();
        // This is a copy, so popping it leaves the old entity as it was. Set then puts a new
        // entity in the repository, and callers must call Get again to see the shortened list. The
        // player needs at least one sub unit, since back() on an empty vector is undefined.
        std::vector<Ref<UnitPlayerSubUnit>> members = units->SubUnits();
        const Ref<UnitPlayerSubUnit> last = members.back();
        members.pop_back();
        EntityRepository::Set(New<PlayerUnitEntity>(units->MainUnits(), members, units->OpenedMainUnitAvatarIds()));
        return last;
    }
};

// The sample centre has skills 100 and 101 open, and 102 and 103 still locked.
TEST_F(MemberBadges, CenterSkillsAreNewUntilTheyHaveBeenSeenInAnyWorld)
{
    const auto badges = ComponentLocator::Create<CenterSkillBadgeManager>();
    EXPECT_TRUE(badges->AnyBadge());
    badges->MarkAsViewedAndSave();
    EXPECT_FALSE(badges->AnyBadge());
    EXPECT_FALSE(badges->Contains(102)) << "a locked skill is not seen";
    EXPECT_EQ(StoredSettings::GetString(StoredSettingsKeys::CenterSkillBadge), R"({"viewedOpenSkillIds":[100,101]})");

    // Changes the record in the repository itself: 102 is now open but missing from the saved 100
    // and 101, so the badge returns without a Load.
    CenterSkill(102)->is_open = true;
    EXPECT_TRUE(badges->AnyBadge());
    badges->MarkAsViewedAndSave();
    EXPECT_FALSE(badges->AnyBadge());

    WorldSettings::SetCurrentWorldId(2);
    badges->Load();
    EXPECT_FALSE(badges->AnyBadge()) << "one list serves every world";

    badges->DeleteBadgeInfos();
    EXPECT_TRUE(badges->AnyBadge());
    EXPECT_EQ(StoredSettings::GetString(StoredSettingsKeys::CenterSkillBadge), "");
}

TEST_F(MemberBadges, UnitsAreNewInTheUnitDialogUntilItHasShownThemInThisWorld)
{
    const Ref<UnitPlayerSubUnit> newcomer = HoldBackLastMember();
    const auto badges = ComponentLocator::Create<UnitDialogBadgeManager>();
    const int owned = EntityRepository::Get<PlayerUnitEntity>()->SubUnits().at(0)->UnitId();
    const UnitDialogModel before(DeckConstants::EmptyDeckNumber, Member(owned), true, false);
    EXPECT_TRUE(before.IsBadge());
    EXPECT_TRUE(badges->AnyBadge());

    badges->MarkAsViewedAndSave();
    EXPECT_FALSE(badges->AnyBadge());
    EXPECT_TRUE(before.IsBadge()) << "a model keeps the mark that it was made with";
    EXPECT_FALSE(UnitDialogModel(DeckConstants::EmptyDeckNumber, Member(owned), true, false).IsBadge());

    // The unit is added through the entity, not the manager. Her id is missing from the list just
    // saved, so the badge comes back.
    EntityRepository::Get<PlayerUnitEntity>()->SetUnit(newcomer);
    EXPECT_TRUE(badges->IsUnitBadgeOn(newcomer->UnitId()));
    EXPECT_TRUE(badges->AnyBadge());

    WorldSettings::SetCurrentWorldId(2);
    badges->Load();
    EXPECT_TRUE(badges->IsUnitBadgeOn(owned)) << "each world keeps its own list";
    // Load brings back the list saved here earlier, which shows that the visit to world 2 did not
    // overwrite it.
    WorldSettings::SetCurrentWorldId(1);
    badges->Load();
    EXPECT_FALSE(badges->IsUnitBadgeOn(owned));
}

} // namespace
} // namespace Orvel
