#include "network/api_request_task.h"
#include "network/apis/guild/guild.h"
#include "network/apis/units/battle_list.h"
#include "tests/support/every_view.h"
#include "town/gvg/gvg_view_properties.h"
#include "town/gvg/standings/class_ranking_dialog_properties.h"

namespace Orvel {
namespace {

/// The guild war's screens read the season, week and rankings that only the battle list's answer brings.
void StartWithBattleList(GameDriver& game)
{
    game.StartInTown();
    QueueRequest(BattleListRequest());
    game.Settle();
}

TEST_F(EveryView, TownGvgInformation)
{
    StartWithBattleList(game);
    const auto information = New<TownGvgInformationProperties>();
    information->SetBattleGroupId(1);
    game.Open(ViewNames::TownGvgInformation, information).Advance(1);
    Look(ViewNames::TownGvgInformation);
    game.Tap("guildTab").Advance(1);
    SavePicture("TownGvgInformationGuilds");
    game.Tap("changeWeekButton").Advance(1);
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
    game.Open(ViewNames::TownGvgClassInformationDialog).Advance(1);
    game.Tap("silverClass.rankingButton").Advance(1);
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
    game.Open(ViewNames::TownGvgSeasonResultAnnouncement).Advance(2);
    Look(ViewNames::TownGvgSeasonResultAnnouncement);
    Leave("closeButton");
}

TEST_F(EveryView, TownGvgSeasonMusic)
{
    StartWithBattleList(game);
    game.Open(ViewNames::TownGvgSeasonMusic).Advance(3);
    Look(ViewNames::TownGvgSeasonMusic);
    // The whole screen closes it, but its middle is taken by what has tooltips of its own.
    game.TapAt({60, 60}).Settle();
    EXPECT_NE(game.TopView(), ViewNames::TownGvgSeasonMusic);
}

TEST_F(EveryView, TownGvgClassAnnouncement)
{
    StartWithBattleList(game);
    game.Open(ViewNames::TownGvgClassAnnouncement).Advance(2);
    Look(ViewNames::TownGvgClassAnnouncement);
    Leave("closeButton");
}

TEST_F(EveryView, TownGvgBonusCharacterDialog)
{
    StartWithBattleList(game);
    game.Open(ViewNames::TownGvgBonusCharacterDialog).Advance(1);
    Look(ViewNames::TownGvgBonusCharacterDialog);
    // The whole screen closes it, but its middle is taken by what has tooltips of its own.
    game.TapAt({60, 60}).Settle();
    EXPECT_NE(game.TopView(), ViewNames::TownGvgBonusCharacterDialog);
}

} // namespace
} // namespace Orvel
