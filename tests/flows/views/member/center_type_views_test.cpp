#include "base/json/json.h"
#include "common/arguments/center_change_confirm_properties.h"
#include "common/arguments/center_type_properties.h"
#include "network/apis/player/item_records.h"
#include "network/apis/units/unit.h"
#include "tests/flows/views/member/center_member_browsing.h"
#include "tests/support/every_view.h"

namespace Orvel {
namespace {

// Aoi, the sample player's centre, is a strength type; 312 is her main unit as an agility type.
constexpr int AoiAvatarId = 1011;
constexpr int AoiAgilityUnitId = 312;
constexpr int HinataNewCenterUnitId = 102;

Ref<CenterTypeChangeParameter> FromCenterSelect()
{
    return New<CenterTypeChangeParameter>(CenterTypeChangeParameter{.FromSceneName = "CommonCenterMemberSelect"});
}

Ref<TownMemberCenterTypeSelectProperties> TypeSelect(int avatarId, UnitType current)
{
    const auto select = New<TownMemberCenterTypeSelectProperties>();
    select->SetAvatarId(avatarId);
    select->SetCurrentUnitType(current);
    select->SetCenterTypeChangeParameter(FromCenterSelect());
    return select;
}

/// A finished change, which gave back four technique books, and offers to restore two skills for two items, one of
/// which the player holds too few of. The second skill has no such level.
Ref<CenterTypeChangeParameter> Changed()
{
    const auto response = New<UnitMainunitChangeResponse>();
    response->updated_items = {
        FromJson<ItemUpdatedItem>(R"({"type": 111, "id": 6, "before_quantity": 2, "after_quantity": 6})")};
    response->restore_main_unit_skill_info = FromJson<UnitRestoreMainUnitSkillInfo>(R"({
        "restore_item_info": [{"id": 6, "quantity": 4, "type": 111}, {"id": 7, "quantity": 900, "type": 111}],
        "restore_skill_info": [{"battle_skill_id": 104, "level": 2}, {"battle_skill_id": 105, "level": 9},
                               {"battle_skill_id": 105, "level": 1}]
    })");
    const auto parameter = FromCenterSelect();
    parameter->UnitMainUnitChangeResponse = response;
    return parameter;
}

TEST_F(EveryView, TownMemberCenterTypeSelect)
{
    Check(ViewNames::TownMemberCenterTypeSelect, TypeSelect(AoiAvatarId, UnitType::strength));
}

TEST_F(EveryView, TownMemberCenterTypeSelectConfirmDialog)
{
    const auto confirm = New<TownMemberCenterTypeSelectConfirmProperties>();
    confirm->SetUnitId(AoiAgilityUnitId);
    confirm->SetCenterTypeChangeParameter(FromCenterSelect());
    Check(ViewNames::TownMemberCenterTypeSelectConfirmDialog, confirm);
    EXPECT_TRUE(server.Requests("/api/unit/mainunit/change").empty());
}

TEST_F(EveryView, TownProfileCenterChangeConfirm)
{
    const auto confirm = New<CenterChangeConfirmProperties>();
    confirm->SetUnitId(HinataNewCenterUnitId);
    confirm->SetCenterTypeChangeParameter(FromCenterSelect());
    Check(ViewNames::TownProfileCenterChangeConfirm, confirm);
}

// These two end the change, and so leave the member selection where it began as well; with no profile below it, for
// the home.
TEST_F(EveryView, TownMemberCenterTypeChangedDialog)
{
    const auto changed = New<TownMemberCenterTypeChangedProperties>();
    changed->SetCenterTypeChangeParameter(Changed());
    game.Open(ViewNames::CommonCenterMemberSelect, BrowsingCenterMembers())
        .Open(ViewNames::TownMemberCenterTypeChangedDialog, changed);
    Look(ViewNames::TownMemberCenterTypeChangedDialog);
    EXPECT_TRUE(game.Shows("Her type has changed"));
    game.Back();
    EXPECT_EQ(game.TopView(), ViewNames::TownHome);
}

TEST_F(EveryView, TownMemberCenterSkillAutoEnhanceDialog)
{
    const auto parameter = Changed();
    const auto offer = New<TownMemberCenterSkillAutoEnhanceProperties>();
    offer->SetRestoreSkillInfo(parameter->UnitMainUnitChangeResponse->restore_main_unit_skill_info);
    offer->SetCenterTypeChangeParameter(parameter);
    game.Open(ViewNames::CommonCenterMemberSelect, BrowsingCenterMembers())
        .Open(ViewNames::TownMemberCenterSkillAutoEnhanceDialog, offer);
    Look(ViewNames::TownMemberCenterSkillAutoEnhanceDialog);
    game.Back();
    EXPECT_EQ(game.TopView(), ViewNames::TownHome);
    EXPECT_TRUE(server.Requests("/api/unit/mainunit/restore_skill").empty());
}

} // namespace
} // namespace Orvel
