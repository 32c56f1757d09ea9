/*
 * Checks the property bags that carry arguments to the town's member views and dialogs. Typed
 * setters store values under string keys, getters read them back or fall back to a default, and a
 * bag can be merged into another or turned into text and parsed again. Records of another player
 * sit beside the bag as plain public fields, so they stay with the object that holds them. The
 * cases go from unset values through set values and copies to how a detail decides whether it
 * shows another player.
 */
#include "common/arguments/member_detail_properties.h"
#include "common/arguments/unit_dialog_properties.h"
#include "network/apis/cards/memoria_records.h"
#include "network/apis/units/skill_records.h"
#include "network/apis/units/unit_records.h"
#include "town/member/equipment_change_properties.h"
#include "town/member/style_select_properties.h"

#include <gtest/gtest.h>

namespace Orvel {
namespace {

using TabType = TownMemberSubUnitDetailProperties::TabType;

TEST(MemberViewArguments, UnsetValuesReadAsTheirDefaults)
{
    const TownMemberSubUnitDetailProperties detail;
    EXPECT_EQ(detail.SubUnitAvatarId(), 0);
    EXPECT_FALSE(detail.IsUnlock());
    // A default need not be zero: with no list stored both tabs are offered, Skill before Synchro,
    // and the order is part of the comparison.
    EXPECT_EQ(detail.ShowTabTypes(), (std::vector{TabType::Skill, TabType::Synchro}));
    EXPECT_FALSE(detail.IsOtherPlayer());

    const TownMemberCenterUnitDetailProperties center;
    EXPECT_EQ(center.UnitId(), 0);
    EXPECT_EQ(static_cast<int>(center.UnitType()), 0);

    const TownMemberEquipmentChangeDialogProperties change;
    EXPECT_FALSE(change.IsMainUnit());
    EXPECT_EQ(change.EquipmentTargetUnitId(), 0);
    // Nothing is selected yet, so the left side counts as empty; the flag turns false in the next
    // case as a result of the setters there.
    EXPECT_TRUE(change.IsEmptyLeftSide());
    EXPECT_EQ(static_cast<int>(change.EquipableUnitType()), 0);
    EXPECT_EQ(static_cast<int>(change.EquipmentType()), 0);
    EXPECT_FALSE(TownMemberEquipmentChangeExitProperties().IsUpdated());

    const StyleSelectProperties style;
    EXPECT_EQ(style.UnitId(), 0);
    EXPECT_FALSE(style.IsMainUnit());

    const TownMemberUnitDialogProperties dialog;
    EXPECT_EQ(dialog.DisplayMode(), UnitDialogDisplayMode::Edit);
    EXPECT_TRUE(dialog.DisabledUnitIds().empty());
    EXPECT_EQ(TownMemberUnitDialogExitProperties().UnitId(), 0);

    EXPECT_EQ(TownMemberMemoriaDetailProperties().AwakeningCount(), 0);
    EXPECT_FALSE(TownMemberSubUnitMemoriaDetailProperties().IsOtherPlayer());
    EXPECT_EQ(TownMemberMissionDialogProperties().UnitId(), 0);
}

TEST(MemberViewArguments, SetValuesReadBackUnderTheirOwnTypesAndKeys)
{
    const auto change = New<TownMemberEquipmentChangeDialogProperties>();
    change->SetIsMainUnit(true);
    change->SetEquipmentTargetUnitId(201);
    change->SetSelectedPlayerEquipmentId(70);
    change->SetEquipableUnitType(EquipableUnitType::agility);
    change->SetEquipmentType(EquipmentType::ring);
    EXPECT_FALSE(change->IsEmptyLeftSide());
    // Reading with the literal key bypasses the getters, so a renamed key fails here even if
    // setter and getter still agree.
    EXPECT_TRUE(change->Get<bool>("KeyIsMainUnit"));
    EXPECT_EQ(change->Get<int>("KeyEquipmentTargetUnitId"), 201);
    EXPECT_EQ(change->Get<EquipableUnitType>("KeyEquipableUnitType"), EquipableUnitType::agility);
    EXPECT_EQ(change->Get<EquipmentType>("KeyEquipmentType"), EquipmentType::ring);

    const auto style = New<StyleSelectProperties>();
    style->SetUnitId(201);
    style->SetIsMainUnit(true);
    EXPECT_EQ(style->Get<int>("UnitIdKey"), 201);
    EXPECT_TRUE(style->Get<bool>("IsMainUnitKey"));

    const auto answer = New<TownMemberUnitDialogExitProperties>();
    answer->SetDisplayMode(UnitDialogDisplayMode::EditRemovable);
    answer->SetUnitId(UnitConstants::EmptyUnitId);
    // The mode goes in as an enum and is read as an int, so EditRemovable has to stay 1.
    EXPECT_EQ(answer->Get<int>("KeyDisplayMode"), 1);

    const auto encore = New<TownMemberSubUnitDetailProperties>();
    encore->SetShowTabTypes({TabType::Skill});
    EXPECT_EQ(encore->ShowTabTypes(), std::vector{TabType::Skill});
    // A caller's own list leaves the default alone.
    EXPECT_EQ(TownMemberSubUnitDetailProperties::DefaultTabTypes().size(), 2u);
}

TEST(MemberViewArguments, AnotherPlayersRecordsTravelOnlyWithTheObject)
{
    const auto detail = New<TownMemberSubUnitDetailProperties>();
    detail->SetSubUnitAvatarId(2012);
    // These are fields, not keyed values; the avatar id above is the one thing here that goes into
    // the bag.
    detail->OtherPlayerOpenArcanumIds = std::vector{3, 4};
    detail->OtherPlayerMemorias = std::vector{New<MemoriaMemoria>()};
    ASSERT_TRUE(detail->IsOtherPlayer());

    // What a bag passes on, and what survives its text form, is the bag's own values alone.
    const auto copied = PropertiesAs<TownMemberSubUnitDetailProperties>(detail);
    EXPECT_EQ(copied, detail);
    // A plain bag in between makes PropertiesAs produce a new typed object from the merged values:
    // id 2012 arrives, the two lists do not.
    Ref<Properties> plain = New<Properties>();
    plain->Merge(detail);
    const auto merged = PropertiesAs<TownMemberSubUnitDetailProperties>(plain);
    EXPECT_EQ(merged->SubUnitAvatarId(), 2012);
    EXPECT_FALSE(merged->IsOtherPlayer());
    EXPECT_FALSE(merged->OtherPlayerMemorias);

    TownMemberSubUnitDetailProperties parsed;
    parsed.Parse(detail->ToString());
    EXPECT_EQ(parsed.SubUnitAvatarId(), 2012);
    EXPECT_FALSE(parsed.IsOtherPlayer());
}

TEST(MemberViewArguments, EachDetailTellsAnotherPlayersByItsOwnRecords)
{
    TownMemberSubUnitDetailProperties member;
    // Memorias and avatars do not count for this type; the sub-unit record or the arcanum list
    // does, either one being enough.
    member.OtherPlayerMemorias = std::vector<Ref<MemoriaMemoria>>{};
    member.OtherPlayerAvatars = std::vector{New<UnitPlayerAvatar>()};
    EXPECT_FALSE(member.IsOtherPlayer());
    member.OtherPlayerSubUnit = New<UnitPlayerSubUnit>();
    EXPECT_TRUE(member.IsOtherPlayer());
    // Cleared so that the next expectation rests on the arcanum list alone.
    member.OtherPlayerSubUnit = nullptr;
    member.OtherPlayerOpenArcanumIds = std::vector<int>{};
    EXPECT_TRUE(member.IsOtherPlayer()) << "an empty list is still another player's";

    TownMemberMemoriaDetailProperties memoria;
    // The reverse of the sub-unit detail: here the arcanum list does not count and the memoria
    // list does, even when empty.
    memoria.OtherPlayerOpenArcanumIds = std::vector{1};
    EXPECT_FALSE(memoria.IsOtherPlayer());
    memoria.OtherPlayerMemorias = std::vector<Ref<MemoriaMemoria>>{};
    EXPECT_TRUE(memoria.IsOtherPlayer());

    TownMemberCenterUnitDetailProperties center;
    // Neither the skills nor the encore flag mark the centre as another player's; the main unit
    // record does.
    center.OtherPlayerSkills = {New<BattleSkillLevelInfo>()};
    center.IsEncoreEventPlayer = true;
    EXPECT_FALSE(center.IsOtherPlayer());
    center.OtherPlayerMainUnit = New<UnitPlayerMainUnit>();
    EXPECT_TRUE(center.IsOtherPlayer());

    // The sub-unit memoria detail is told so in its bag.
    TownMemberSubUnitMemoriaDetailProperties subUnitMemoria;
    subUnitMemoria.SetIsOtherPlayer(true);
    EXPECT_TRUE(subUnitMemoria.IsOtherPlayer());
}

} // namespace
} // namespace Orvel
