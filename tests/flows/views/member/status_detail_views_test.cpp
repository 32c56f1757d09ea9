#include "base/containers/collections.h"
#include "base/json/fields.h"
#include "common/arguments/member_skill_properties.h"
#include "common/dialogs/members/member_dialog_properties.h"
#include "common/widgets/buttons/common_push_button.h"
#include "network/api_request_task.h"
#include "network/apis/events/encore.h"
#include "network/apis/units/skill_records.h"
#include "network/entities/units/player_unit_entity.h"
#include "network/entities/units/skill_entity.h"
#include "tests/support/every_view.h"

namespace Orvel {
namespace {

constexpr int HinataUnitId = 202;

// The centre of the produce deck, with Rising Star and skill 101 in its first two slots.
TEST_F(EveryView, TownMemberStatusDetail)
{
    game.StartInTown();
    const auto detail = New<TownMemberStatusDetailProperties>();
    detail->SetDeckNumber(1);
    detail->SetIsMainUnit(true);
    detail->SetUnitId(101);
    game.Open(ViewNames::TownMemberStatusDetail, detail);
    Look(ViewNames::TownMemberStatusDetail);
    EXPECT_EQ(game.TextOf("maxBreakthroughText"), "-") << "a centre neither awakens nor trains";
    game.Wheel("maxHp", -20);
    SavePicture("TownMemberStatusDetail-Lower");
    game.Tap("Skills");
    SavePicture("TownMemberStatusDetail-Skills");
    game.Tap("Resistances");
    SavePicture("TownMemberStatusDetail-Resistances");
    Leave();
}

// Hinata wears card 4002, whose passive skill is open.
TEST_F(EveryView, TownMemberStatusDetailOfAMember)
{
    game.StartInTown();
    const auto detail = New<TownMemberStatusDetailProperties>();
    detail->SetDeckNumber(1);
    detail->SetUnitId(HinataUnitId);
    detail->SetSubUnitMemoriaId(4002);
    detail->SetTabType(MemberStatusTabType::Skill);
    game.Open(ViewNames::TownMemberStatusDetail, detail);
    Look(ViewNames::TownMemberStatusDetail);
    game.Wheel("subUnitSkillRoot", -10);
    SavePicture("TownMemberStatusDetailOfAMember-Card");
    game.Tap("Status");
    SavePicture("TownMemberStatusDetailOfAMember-Status");
    Leave();
}

// A rival's Hinata, further awakened and with her card's exclusive skill open, shows only what she has unlocked.
TEST_F(EveryView, TownMemberStatusDetailOfAnotherPlayer)
{
    game.StartInTown();
    const auto rival = Clone(EntityRepository::Get<PlayerUnitEntity>()->GetSubUnit(HinataUnitId));
    rival->character->breakthrough = 3;
    rival->character->total_battle_point = 15300;
    rival->battle_parameter.max_hp = 7210;
    const auto detail = New<TownMemberStatusDetailProperties>();
    detail->OtherPlayerSubUnit = rival;
    detail->SetSubUnitMemoriaId(4002);
    detail->SetSubUnitMemoriaAwakeningCount(1);
    detail->IsShowOpenedSkillOnly = true;
    detail->SetTabType(MemberStatusTabType::Skill);
    game.Open(ViewNames::TownMemberStatusDetail, detail);
    Look(ViewNames::TownMemberStatusDetail);
    game.Tap("Status");
    EXPECT_EQ(game.TextOf("maxHp.valueLocalization"), "7,210");
    SavePicture("TownMemberStatusDetailOfAnotherPlayer-Status");
    Leave();
}

// A rival's centre with two of her centre skills: the other two cells stand empty, and nothing can be set.
TEST_F(EveryView, TownMemberStatusDetailOfAnotherCentre)
{
    game.StartInTown();
    const auto rival = Clone(EntityRepository::Get<PlayerUnitEntity>()->GetMainUnit(1));
    rival->battle_parameter.max_hp = 9120;
    const auto detail = New<TownMemberStatusDetailProperties>();
    detail->OtherPlayerMainUnit = rival;
    detail->OtherPlayerSkills = Take(EntityRepository::Get<SkillEntity>()->CenterSkills(), 2);
    detail->SetTabType(MemberStatusTabType::Skill);
    game.Open(ViewNames::TownMemberStatusDetail, detail);
    Look(ViewNames::TownMemberStatusDetail);
    EXPECT_FALSE(game.Find<CommonPushButton>("settingButton")->IsInteractable());
    Leave();
}

// The encore event's deck cannot be edited, so its centre skills are only shown.
TEST_F(EveryView, TownMemberStatusDetailOfSkillsOnly)
{
    game.StartInTown();
    // The event's top and its units, as the event screens ask for them before its deck opens.
    QueueRequest(GameEventEncoreEventRequest{});
    QueueRequest(GameEventEncoreEventUnitListRequest{});
    game.Settle();
    const auto arguments = New<AllUnitDeckEditProperties>();
    arguments->SetAllUnitDeckType(AllUnitDeckType::encore_event);
    arguments->SetCommentLocalizationKey("CommonAllUnitDeckEditLayer-EncoreEventPlaying");
    game.Open(ViewNames::CommonAllUnitDeckEdit, arguments);
    game.Tap("centerSkillsButton");
    game.UntilView(ViewNames::TownMemberStatusDetail);
    Look(ViewNames::TownMemberStatusDetail);
    Leave();
}

} // namespace
} // namespace Orvel
