/*
 * Takes the guild raid's screens through their stages and pictures each. The top and the score
 * play timed sequences, so their tests wait for a timeline to stop or advance a set time before a
 * picture, while the ranking and reward screens change page by taps. The score, the rewards and
 * the boss's health are handed in through properties.
 */
#include "engine/timeline/timeline_director.h"
#include "tests/support/every_view.h"
#include "town/guild/raid/guild_raid_dialog_properties.h"
#include "town/guild/raid/guild_raid_score_properties.h"

namespace Orvel {
namespace {

TEST_F(EveryView, TownGuildRaid)
{
    // The first opening plays the final places of the last day and week before the top takes taps.
    game.Open(ViewNames::TownGuildRaid);
    // Each page holds at its mark until the next tap.
    const auto pages = game.Find<TimelineDirector>("both");
    // A page holding at its mark no longer plays, so the director's stop tells when the picture
    // can be taken.
    game.Until([&] { return !pages->IsPlaying(); }, "the day's final places");
    SavePicture("TownGuildRaidRankingEffect");
    // One director plays both pages: the tap sets it going again, and this waits for its second
    // stop.
    game.Tap("bothNext").Until([&] { return !pages->IsPlaying(); }, "the week's final places");
    SavePicture("TownGuildRaidRankingEffectWeekly");
    // This last wait is for the button to disappear, since a stopped timeline alone would look the
    // same as a page holding for a tap.
    game.Tap("bothNext").Until([&] { return !game.FindOrNull("bothNext"); }, "the final places' end");
    Look(ViewNames::TownGuildRaid);
    game.Tap("historyTab");
    SavePicture("TownGuildRaidHistory");
    Leave();
}

TEST_F(EveryView, TownGuildRaidWeeklyCountConfirmDialog)
{
    const auto confirm = New<Guild::GuildRaidWeeklyCountConfirmDialogProperties>();
    confirm->WeeklyCount = 3;
    Check(ViewNames::TownGuildRaidWeeklyCountConfirmDialog, confirm);
}

TEST_F(EveryView, TownGuildRaidScore)
{
    const auto score = New<Guild::TownGuildRaidScoreProperties>();
    // Builds one unit's damage result. The three below add up to 48,000 + 61,000 + 39,000 =
    // 148,000.
    const auto hit = [](int unitId, int64_t damage) {
        auto result = New<GuildRaidDamageResult>();
        result->unit_id = unitId;
        result->damage = damage;
        return result;
    };
    score->SetDamageResults({hit(202, 48000), hit(203, 61000), hit(204, 39000)});
    score->SetHuntIds({11, 52, 31});
    score->SetIsHighScore(true);
    game.StartInTown();
    // The score counts for a set time before a tap goes on to the rewards, whose boxes then open one by one: the
    // picture is of the first two open.
    game.Open(ViewNames::TownGuildRaidScore, score).Advance(2);
    Look(ViewNames::TownGuildRaidScore);
    // The length of this wait decides how many boxes stand open in the picture, so changing it
    // changes the picture.
    game.Tap("scoreScreenButton").Advance(2.6);
    SavePicture("TownGuildRaidScoreRewards");
    game.Tap("closeButton");
    // Closing may lead to another view, so the check is only that the score is no longer on top.
    EXPECT_NE(game.TopView(), ViewNames::TownGuildRaidScore);
}

TEST_F(EveryView, TownGuildRaidMissionReward)
{
    const auto reward = New<Guild::TownGuildRaidMissionRewardProperties>();
    reward->SetBossId(1);
    reward->SetGroupExperience(300);
    reward->SetGroupPoint(0);
    Check(ViewNames::TownGuildRaidMissionReward, reward);
}

TEST_F(EveryView, TownGuildRaidRanking)
{
    game.StartInTown();
    game.Open(ViewNames::TownGuildRaidRanking);
    Look(ViewNames::TownGuildRaidRanking);
    // The weekly button belongs to the players' page, so that page is chosen first.
    game.Tap("Players").Tap("personalWeeklyButton");
    SavePicture("TownGuildRaidRankingPlayers");
    Leave();
}

TEST_F(EveryView, TownGuildRaidRewardConfirmation)
{
    const auto reward = New<Guild::TownGuildRaidRewardConfirmationProperties>();
    reward->SetBossId(1);
    reward->SetScheduleId(1);
    reward->SetBossAvatarId(2082);
    // The damage is a part of the boss's health, 860,000 of 2,000,000 or 43 percent, so the screen
    // shows neither an untouched boss nor a beaten one.
    reward->SetBossDamage(860000);
    reward->SetBossHp(2000000);
    reward->SetGroupExperience(300);
    reward->SetGroupPoint(0);
    reward->SetGroupName("Starlight Circle");
    reward->SetGroupLeaderName("Producer");
    game.Open(ViewNames::TownGuildRaidRewardConfirmation, reward);
    Look(ViewNames::TownGuildRaidRewardConfirmation);
    game.Tap("Rankings");
    SavePicture("TownGuildRaidRewardConfirmationRankings");
    // This button is tapped while the rankings page is open, so the order of the taps matters.
    game.Tap("rewardPlayerWeeklyButton");
    SavePicture("TownGuildRaidRewardConfirmationPlayersWeekly");
    game.Tap("PV rewards");
    SavePicture("TownGuildRaidRewardConfirmationPv");
    Leave();
}

} // namespace
} // namespace Orvel
