#pragma once

#include "tools/standin/handler.h"

namespace Orvel::StandIn {

/// What a player does that missions count, by the name that `shared/missions/goals` gives each mission's count.
enum class Deed {
    /// A stage's rival taken on, fought or skipped.
    RivalChallenge,
    /// A stage's rival beaten, fought or skipped.
    StageClear,
    /// A training step, kept or dropped.
    Training,
    /// A joint live fought in a room.
    JointLive,
    /// A joint live won.
    JointLiveWin,
    /// A purchase in a shop.
    Purchase,
    /// A visit to her guild.
    GuildVisit,
    /// A memoria enhanced.
    MemoriaEnhance,
    /// The first answer of a game day.
    Login,
    /// A draw of a lottery of coins or tickets, the box lottery's among them.
    LotteryDraw,
};

/// Counts `times` of the deed towards every mission of the player's lists that counts it (of that member alone, for a
/// mission that names one). A mission that reaches its goal becomes hers to claim, with its rewards and points; those
/// are answered as achieved, to go into the answer's "achieved_missions".
JsonValue::Array CountDeed(Call& call, Deed deed, int times = 1, int subUnitId = 0);

/// As `CountDeed`, adding those achieved to the answer's "achieved_missions".
void CountDeedInto(JsonValue& answer, Call& call, Deed deed, int times = 1, int subUnitId = 0);

/// Draws of a lottery, of any of its kinds, the box lottery's among them: they count towards the pickup missions of
/// drawing the lottery and towards every mission of her lists that counts draws. A pickup mission that reaches its
/// goal may be claimed.
void CountLotteryDraws(Call& call, int draws);

/// A live fought in an event room, a joint one or the room that she takes a stage in alone: it counts as a live in an
/// event room and, when won, as a win there. Answers the missions that it achieved.
JsonValue::Array CountEventRoomLive(Call& call, bool isWin);

/// After a claim has raised a list's points from `before` to `after`: the point rewards of that category that they
/// reach become claimable, and are answered as achieved.
JsonValue::Array ReachPoints(Call& call, int category, int before, int after);

/// The seven-day challenge opens a day at each change of day from the day it starts, its first day on that day, and
/// the home tells the end that the challenge does.
void OpenCampaignDays(Call& call);

/// Whether the limited missions' schedule that her list names runs at the game's clock, by the master data's schedule
/// table read in the server's zone: from its start to its last instant. Outside it the list offers no limited
/// mission, and a claim of one is refused as out of its period.
bool IsLimitedScheduleRunning(Call& call);

/// The home's badges of the missions follow what is left to claim: the missions' button while a main, daily or limited
/// mission is, the seven-day challenge's and the pickup's while one of their own is, and the growth campaigns' for each
/// campaign that has one.
void ShowMissionBadges(Call& call);

/// The growth campaigns count what her members are, by what `shared/missions/goals` says each mission counts: a look
/// that she has opens its missions, "avatar_held" counts the look, "unit_level" the level of the member who wears it.
/// A mission that its count reaches becomes hers to claim.
void CountGrowthCampaigns(Call& call);

/// Whether a growth campaign has a mission of a look that she has, reached and not yet claimed.
bool HasGrowthMissionToClaim(Call& call, const JsonValue& campaign);

/// The members' growth missions that judge what a member is: one of total power or of star level is achieved exactly
/// while her member reaches its count, as the client judges her by the same figures. One that she has received stays
/// so, and one of another kind keeps what was recorded.
void JudgeMemberMissions(Call& call);

/// The main missions of what she is count her state: the friend missions the friends on her list, the rank missions
/// her rank, the member missions her members (each look that she has opened, and her centre). The stage of a chain
/// that her list shows takes her count, and becomes hers to claim once the count reaches it; once she has received it,
/// the chain's next stage takes its place. Answers those achieved now, for an answer's "achieved_missions".
JsonValue::Array JudgeStateMissions(Call& call);

/// Each limited mission group shows its current stage: once she has received a stage, the next takes its place with
/// the count reached so far, and becomes hers to claim at once if that reaches it; the last stays, received. The group
/// counts the stages received and their points, as the master data's stages give them. Answers the stages achieved
/// now, for an answer's "achieved_missions".
JsonValue::Array KeepLimitedGroupsCurrent(Call& call);

/// Whether the mission pass's campaign runs at the game's clock, by the times its top tells.
bool IsPassRunning(Call& call, const JsonValue& campaign);

/// Whether a reward of the pass is hers to claim: its step reached, not received, and a premium one with the pass.
bool IsPassRewardDue(const JsonValue& campaign, const JsonValue& step, const JsonValue& reward);

/// The points of a daily mission received count towards a running pass that daily missions feed.
void EarnPassPoints(Call& call, const JsonValue& mission);

/// A new game day sets the daily missions back: their counts, claims and points start from nothing, what was reached
/// and not claimed comes into her present box under its mission's title, its points counting for the pass and for the
/// day's point rewards as a claim's do (a point reward that they reach comes too), and the day's log-in counts. What a
/// campaign or the mission pass reached and she did not claim by its end comes into the box at the first one after it.
/// `lastDay` is the game day that ends, as `GameDayText` tells it: its points count for a pass that ran on it.
void SetBackDailyMissions(Call& call, std::string_view lastDay);

} // namespace Orvel::StandIn
