#include "engine/scene/transform.h"
#include "engine/timeline/timeline_director.h"
#include "network/api_request_task.h"
#include "network/apis/guild/guild.h"
#include "network/apis/units/battle_list.h"
#include "tests/support/every_view.h"
#include "tests/support/guild_war_link.h"
#include "town/gvg/gvg_view_properties.h"
#include "town/gvg/standings/class_ranking_dialog_properties.h"

namespace Orvel {
namespace {

/// Until the entrance of the popup that the close button closes has played to its end, before which some take no close.
void UntilEntrancePlayed(GameDriver& game)
{
    const auto entrance = game.Find<Transform>("closeButton")->Parent()->GetComponentInChildren<TimelineDirector>();
    game.Until([&] { return !entrance->IsPlaying() || entrance->Time() >= entrance->Duration(); }, "the entrance");
}

/// The guild war's screens read the season, week and rankings that only the battle list's answer brings.
void StartWithBattleList(GameDriver& game)
{
    game.StartInTown();
    QueueRequest(BattleListRequest());
    game.Settle();
}

TEST_F(EveryView, TownGvgInformation)
{
    CloseAWeekOfWar(*this);
    StartWithBattleList(game);
    const auto information = New<TownGvgInformationProperties>();
    information->SetBattleGroupId(1);
    game.Open(ViewNames::TownGvgInformation, information);
    Look(ViewNames::TownGvgInformation);
    game.Tap("guildTab");
    SavePicture("TownGvgInformationGuilds");
    game.Tap("changeWeekButton");
    SavePicture("TownGvgInformationGuildsLastWeek");
    Leave();
}

TEST_F(EveryView, TownGvgClassInformationDialog)
{
    StartWithBattleList(game);
    Check(ViewNames::TownGvgClassInformationDialog);
}

TEST_F(EveryView, TownGvgClassRankingDialog)
{
    StartWithBattleList(game);
    game.Open(ViewNames::TownGvgClassInformationDialog);
    game.Tap("silverClass.rankingButton");
    Look(ViewNames::TownGvgClassRankingDialog);
    Leave();
}

TEST_F(EveryView, TownGvgGuildDetailDialog)
{
    StartWithBattleList(game);
    GuildDetailForGvgRequest request;
    request.guild_id = 2;
    const auto detail = New<TownGvgGuildDetailDialogProperties>();
    QueueRequest(request, Forever,
                 [detail](const Ref<GuildDetailForGvgResponse>& response) { detail->GuildDetailResponse = response; });
    game.Settle();
    Check(ViewNames::TownGvgGuildDetailDialog, detail);
}

TEST_F(EveryView, TownGvgWeeklyRewardDialog)
{
    StartWithBattleList(game);
    const auto rewards = New<TownGvgWeeklyRewardDialogProperties>();
    rewards->SetClassGroupType(GvgClassGroupType::silver);
    Check(ViewNames::TownGvgWeeklyRewardDialog, rewards);
}

TEST_F(EveryView, TownGvgAchievementRewardDialog)
{
    StartWithBattleList(game);
    Check(ViewNames::TownGvgAchievementRewardDialog);
}

TEST_F(EveryView, TownGvgSeasonResultAnnouncement)
{
    StartWithBattleList(game);
    game.Open(ViewNames::TownGvgSeasonResultAnnouncement);
    UntilEntrancePlayed(game);
    Look(ViewNames::TownGvgSeasonResultAnnouncement);
    Leave("closeButton");
}

TEST_F(EveryView, TownGvgSeasonMusic)
{
    StartWithBattleList(game);
    game.Open(ViewNames::TownGvgSeasonMusic);
    UntilEntrancePlayed(game);
    Look(ViewNames::TownGvgSeasonMusic);
    // The whole screen closes it, but its middle is taken by what has tooltips of its own.
    game.TapAt({60, 60});
    EXPECT_NE(game.TopView(), ViewNames::TownGvgSeasonMusic);
}

TEST_F(EveryView, TownGvgClassAnnouncement)
{
    StartWithBattleList(game);
    game.Open(ViewNames::TownGvgClassAnnouncement);
    Look(ViewNames::TownGvgClassAnnouncement);
    Leave("closeButton");
}

TEST_F(EveryView, TownGvgBonusCharacterDialog)
{
    StartWithBattleList(game);
    game.Open(ViewNames::TownGvgBonusCharacterDialog);
    Look(ViewNames::TownGvgBonusCharacterDialog);
    // The whole screen closes it, but its middle is taken by what has tooltips of its own.
    game.TapAt({60, 60});
    EXPECT_NE(game.TopView(), ViewNames::TownGvgBonusCharacterDialog);
}

} // namespace
} // namespace Orvel
