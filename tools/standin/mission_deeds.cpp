/*
 * Keeps the missions' counts and takes what they pay from reached to claimable to sent. A deed
 * raises counts in the mission lists, while state missions and growth campaigns are counted anew
 * from what she holds. A goal that is met goes through `Achieve`, which adds to the shared
 * claimable list, and `ShowMissionBadges` derives the badges from that list, so it has to run
 * after the list changes. At the change of day `SetBackDailyMissions` sends unclaimed rewards as
 * presents before it clears the day's counts. The state lives in the call's documents, which the
 * functions change in place.
 */
#include "tools/standin/mission_deeds.h"

#include "base/containers/collections.h"
#include "tools/standin/friends.h"
#include "tools/standin/holdings.h"
#include "tools/standin/home_badges.h"
#include "tools/standin/master_rows.h"

#include <algorithm>
#include <functional>
#include <map>
#include <optional>
#include <set>

// The missions' counts follow what the player does: each of her mission lists keeps a count per mission, which the
// deeds raise, and `shared/missions/goals` says for each mission what it counts, how far, and what it pays, as the
// master data's mission tables do.

namespace Orvel::StandIn {
namespace {

constexpr std::string_view Goals = "shared/missions/goals";
constexpr std::string_view Claimable = "shared/missions/rewards";
constexpr std::string_view GrowthCampaigns = "shared/missions/unit_campaigns";
// The texts that a goal's `counts` may hold besides the names of deeds. Goals marked with them are
// judged from points or from the player's state, and `CountDeed` passes them over because no deed
// has such a name.
constexpr const char* PointsCount = "points";
constexpr std::string_view FriendsCount = "friends";
constexpr std::string_view RankCount = "rank";
constexpr std::string_view MembersCount = "members";
constexpr std::string_view Pickup = "shared/missions/pickup";
constexpr std::string_view PassTop = "/api/mission_pass/top";
// The numbers that `mission_category` holds. When the rewards of ended campaigns are sent, a
// category other than campaign, limited or pickup is taken for a growth campaign.
constexpr int MainCategory = 1;
constexpr int DailyCategory = 2;
constexpr int LimitedCategory = 3;
constexpr int CampaignCategory = 4;
constexpr int PickupCategory = 6;

/// The lists whose missions count.
constexpr std::string_view MissionLists[] = {"/api/mission/list", "/api/mission/campaign/list"};

// These names are compared letter for letter with the `counts` of the goals, so a changed name
// stops its missions from counting. A new deed needs a case here, as it would otherwise get the
// empty name.
const char* NameOf(Deed deed)
{
    switch (deed) {
    case Deed::RivalChallenge: return "rival_challenge";
    case Deed::StageClear: return "stage_clear";
    case Deed::Training: return "training";
    case Deed::JointLive: return "joint_live";
    case Deed::JointLiveWin: return "joint_live_win";
    case Deed::Purchase: return "purchase";
    case Deed::GuildVisit: return "guild_visit";
    case Deed::MemoriaEnhance: return "memoria_enhance";
    case Deed::Login: return "login";
    case Deed::LotteryDraw: return "lottery_draw";
    }
    return "";
}

// A mission is known by category and id together: id 5 of the daily missions and id 5 of the main
// ones are two missions.
bool IsSameMission(const JsonValue& a, const JsonValue& b)
{
    return a["mission_category"] == b["mission_category"] && a["mission_id"] == b["mission_id"];
}

/// Every mission entry of a list's answer, wherever it stands in it.
void ForEachMission(JsonValue& value, const std::function<void(JsonValue&)>& visit)
{
    if (value.IsArray()) {
        for (JsonValue& item : value.Items())
            ForEachMission(item, visit);
    } else if (value.IsObject()) {
        // An object with these three keys is taken for a mission and not searched further, so
        // nothing nested inside a mission is visited. The point rewards of a list have the same
        // keys where they are missions too, and are then visited with the rest.
        if (value.Find("mission_id") && value.Find("mission_category") && value.Find("achieved_count")) {
            visit(value);
            return;
        }
        for (auto& [key, member] : value.Members())
            ForEachMission(member, visit);
    }
}

/// The goal's rewards become the player's to claim, its points on the first of them; answers the mission.
JsonValue Achieve(Call& call, const JsonValue& goal)
{
    // A claim is one reward, so a goal with two rewards and 10 points makes two claims, of which
    // only the first carries `point`: whoever adds up the points of the claims gets 10 and not 20.
    // A mission that already has a claim in the list gets no more, but the badges are refreshed
    // and the mission is returned all the same.
    JsonValue::Array& claimable = call.Document(Claimable)["claimable"].Items();
    const JsonValue mission =
        JsonValue::Object{{"mission_category", goal["mission_category"]}, {"mission_id", goal["mission_id"]}};
    if (std::ranges::none_of(claimable, [&](const JsonValue& claim) { return IsSameMission(claim, mission); })) {
        bool isFirst = true;
        for (const JsonValue& reward : goal["rewards"].Items()) {
            JsonValue claim = mission;
            claim["item_type"] = reward["item_type"];
            claim["item_id"] = reward["item_id"];
            claim["item_quantity"] = reward["item_quantity"];
            if (isFirst && goal["point"].IsNumber())
                claim["point"] = goal["point"];
            isFirst = false;
            claimable.push_back(std::move(claim));
        }
    }
    ShowMissionBadges(call);
    return mission;
}

const JsonValue* GoalOf(Call& call, const JsonValue& mission)
{
    // The pointer leads into the goals document and not into `mission`, so it still holds when the
    // mission entry is replaced. A mission without a goal gives null, and the callers pass such
    // missions over.
    for (const JsonValue& goal : call.Document(Goals)["goals"].Items())
        if (IsSameMission(goal, mission))
            return &goal;
    return nullptr;
}

bool IsTrue(const JsonValue& record, std::string_view key)
{
    // A key that is missing or holds no boolean counts as false, so an entry that never had the
    // flag reads like one where it is unset.
    const JsonValue* value = record.Find(key);
    return value && value->IsBool() && value->Bool();
}

bool HasLook(Call& call, const JsonValue& avatarId)
{
    const JsonValue* avatar = call.Document("shared/units/avatars").FindItem("avatar_id", avatarId);
    return avatar && IsTrue(*avatar, "is_open");
}

/// The level of her member who wears the look, by the look's row of the master data; 0 when she has no such member.
int64_t LevelOfWearer(Call& call, const JsonValue& avatarId)
{
    // Goes from the look to the member who can wear it and from there to the member's record. The
    // id is wrapped in a `JsonValue` so that it can be compared with the record's own.
    for (const MasterRow& row : MasterRows(call.player, "units.table", "SubUnitAvatar")) {
        if (MasterInt(row, "Id") != avatarId.Int())
            continue;
        const JsonValue unitId = MasterInt(row, "WearableSubUnitId");
        for (const JsonValue& unit : call.Document("shared/units/sub_units").Items())
            if (unit["character"]["unit_id"] == unitId)
                return unit["character"]["unit_level"].Long();
    }
    return 0;
}

} // namespace

JsonValue::Array CountDeed(Call& call, Deed deed, int times, int subUnitId)
{
    // Zero or negative times leave every count as it is, so a count is never lowered here.
    JsonValue::Array achieved;
    if (times <= 0)
        return achieved;
    const JsonValue& goals = call.Document(Goals)["goals"];
    for (std::string_view list : MissionLists) {
        // Both lists are walked to the end, so one deed can raise several missions, and the answer
        // holds those that it brought to their goals.
        ForEachMission(call.Document(list), [&](JsonValue& mission) {
            const JsonValue* goal = nullptr;
            for (const JsonValue& each : goals.Items())
                if (IsSameMission(each, mission))
                    goal = &each;
            if (!goal || (*goal)["counts"].String() != NameOf(deed))
                return;
            // A goal that names a member counts only the deeds done with her. A goal that names
            // none takes the deed whatever `subUnitId` is.
            if (const JsonValue* member = goal->Find("sub_unit_id"); member && member->Int() != subUnitId)
                return;
            const int before = mission["achieved_count"].Int();
            const int after = before + times;
            mission["achieved_count"] = after;
            const int target = (*goal)["achieved_count"].Int();
            const JsonValue* received = mission.Find("is_received");
            // Only the step that crosses the target achieves the mission. With a target of 3, a
            // count going from 2 to 4 does, and the next deed, from 4 to 5, does not. The count
            // itself goes on rising past the target, even for a mission already received.
            if (before < target && after >= target && !(received && received->Bool()))
                achieved.push_back(Achieve(call, *goal));
        });
    }
    return achieved;
}

void CountLotteryDraws(Call& call, int draws)
{
    if (draws <= 0)
        return;
    // Pickup missions have goals of their own in another document, found by the mission's id alone
    // and paying a single reward, so they do not go through `CountDeed` and `Achieve`.
    JsonValue::Array& claimable = call.Document(Claimable)["claimable"].Items();
    bool isReached = false;
    for (JsonValue& mission : call.Document(Pickup)["entities"].Items()) {
        const int before = mission["achieved_count"].Int();
        const int after = before + draws;
        mission["achieved_count"] = after;
        const JsonValue* goal =
            call.Document("shared/missions/pickup_goals")["goals"].FindItem("mission_id", mission["mission_id"]);
        // As the draws only raise the count, it crosses its target once, and that is what keeps a
        // second claim from being added. With a target of 10, counts of 8 and then 18 cross it,
        // and 18 to 28 does not.
        if (!goal || before >= (*goal)["achieved_count"].Int() || after < (*goal)["achieved_count"].Int())
            continue;
        // The goal's reward is copied whole and then marked with the mission, so that
        // `IsSameMission` can match the claim later.
        JsonValue claim = (*goal)["reward"];
        claim["mission_category"] = mission["mission_category"];
        claim["mission_id"] = mission["mission_id"];
        claimable.push_back(std::move(claim));
        isReached = true;
    }
    // One refresh after the loop is enough, since the badges are worked out from the whole
    // claimable list.
    if (isReached)
        ShowMissionBadges(call);
    // The same draws also count for the missions of the ordinary lists. What they achieve becomes
    // claimable there, but is not returned to the caller.
    CountDeed(call, Deed::LotteryDraw, draws);
}

JsonValue::Array CountEventRoomLive(Call& call, bool isWin)
{
    // A win is counted twice over, as a live and as a win, so a mission for either kind goes
    // forward.
    JsonValue::Array achieved = CountDeed(call, Deed::JointLive);
    if (isWin)
        Append(achieved, CountDeed(call, Deed::JointLiveWin));
    return achieved;
}

void CountDeedInto(JsonValue& answer, Call& call, Deed deed, int times, int subUnitId)
{
    // The deed is counted before the answer is touched. An answer without a list of achieved
    // missions gets an empty one, and a list already there is added to, so several deeds can be
    // counted into the same answer.
    JsonValue::Array achieved = CountDeed(call, deed, times, subUnitId);
    JsonValue& into = answer["achieved_missions"];
    if (!into.IsArray())
        into = JsonValue::Array{};
    Append(into.Items(), std::move(achieved));
}

JsonValue::Array ReachPoints(Call& call, int category, int before, int after)
{
    // The caller raises the points itself and passes the values before and after. Each target in
    // between is reached at once: with targets of 20, 40 and 60, going from 10 to 45 achieves the
    // first two. The same step must not be passed twice, because a claim already taken is no
    // longer in the list that `Achieve` checks.
    JsonValue::Array achieved;
    for (const JsonValue& goal : call.Document(Goals)["goals"].Items()) {
        if (goal["mission_category"].Int() != category || goal["counts"].String() != PointsCount)
            continue;
        const int target = goal["achieved_count"].Int();
        if (before < target && after >= target)
            achieved.push_back(Achieve(call, goal));
    }
    return achieved;
}

void OpenCampaignDays(Call& call)
{
    JsonValue& campaign = call.Document(MissionLists[1])["campaign"];
    // Without a start that can be read there is nothing to count the days from, so the locks and
    // the home's end date stay as they are.
    const auto start = DateTimeOffset::TryParse(campaign["start_at"].String());
    if (!start)
        return;
    const DateTimeOffset firstDay = GameDayStart(*start);
    // Days are counted from 1 and change at the game's day start, not at the hour that the
    // campaign opened: day 1 is open from the start of the first game day, and day 3 opens two
    // days after that.
    for (JsonValue& group : campaign["day_groups"].Items())
        group["is_locked"] = call.now < firstDay + TimeSpan::FromDays(group["day"].Int() - 1);
    // The home keeps its own entry for the campaign, so the end date is copied there for the entry
    // with the same schedule.
    for (JsonValue& opened : call.Document(HomeShopDocument)["opened_campaign_missions"].Items())
        if (opened["schedule_id"] == campaign["schedule_id"])
            opened["end_at"] = campaign["end_at"];
}

namespace {

/// The limited missions' schedule row that her list runs, or none.
const MasterRow* LimitedSchedule(Call& call)
{
    // The row is looked up at each call by the schedule that the list names. With no such row the
    // schedule counts neither as running nor as ended, so its claims light no badge and are not
    // sent as presents.
    const int schedule = call.Document(MissionLists[0])["limited"]["schedule_id"].Int();
    for (const MasterRow& row : MasterRows(call.player, "missions.table", "LimitedMissionSchedule"))
        if (MasterInt(row, "Id") == schedule)
            return &row;
    return nullptr;
}

/// Whether the limited missions' schedule has ended at the game's clock.
bool HasLimitedScheduleEnded(Call& call)
{
    const MasterRow* row = LimitedSchedule(call);
    // Strictly after the end, because `IsLimitedScheduleRunning` still includes that moment: the
    // schedule is never both running and ended.
    return row && call.now.DateTime() > DateTime::Parse(row->at("EndAt"));
}

} // namespace

bool IsLimitedScheduleRunning(Call& call)
{
    const MasterRow* row = LimitedSchedule(call);
    // The table's dates carry no offset, so they are compared with the local date and time of the
    // game's clock.
    const DateTime now = call.now.DateTime();
    return row && DateTime::Parse(row->at("StartAt")) <= now && now <= DateTime::Parse(row->at("EndAt"));
}

void ShowMissionBadges(Call& call)
{
    // The locks of the campaign's days depend on the clock, so they are renewed along with the
    // badges.
    OpenCampaignDays(call);
    const JsonValue::Array& claimable = call.Document(Claimable)["claimable"].Items();
    JsonValue& home = call.Document(HomeShopDocument);
    // Worked out once for the tests below. A limited claim left over after its schedule has ended
    // must not light the button, although it stays in the list until it is sent.
    const bool isLimitedRunning = IsLimitedScheduleRunning(call);
    const auto isClaimable = [&](std::initializer_list<int> categories) {
        return std::ranges::any_of(claimable, [&](const JsonValue& claim) {
            const int category = claim["mission_category"].Int();
            return std::ranges::find(categories, category) != categories.end() &&
                   (category != LimitedCategory || isLimitedRunning);
        });
    };
    // The missions' button opens the dialog of the main, daily and limited missions; the others have buttons of
    // their own.
    home["has_mission"] = isClaimable({MainCategory, DailyCategory, LimitedCategory});
    const bool isCampaignClaimable = isClaimable({CampaignCategory});
    for (JsonValue& campaign : home["opened_campaign_missions"].Items())
        campaign["is_show_badge"] = isCampaignClaimable;
    call.Document(Pickup)["is_show_badge"] = isClaimable({PickupCategory});
    // The growth campaigns are told apart by schedule, so the home gets the list of those with
    // something to claim and not one flag for all. It is built anew each time, so a campaign whose
    // last claim was taken drops out.
    JsonValue::Array growthToClaim;
    for (const JsonValue& campaign : call.Document(GrowthCampaigns)["campaigns"].Items())
        if (HasGrowthMissionToClaim(call, campaign))
            growthToClaim.push_back(campaign["schedule_id"]);
    // The ids are written only where the home already has this block; it is not created here.
    if (home.Find("unit_campaign_badge_info"))
        home["unit_campaign_badge_info"]["achieved_schedule_ids"] = std::move(growthToClaim);
}

void CountGrowthCampaigns(Call& call)
{
    for (JsonValue& campaign : call.Document(GrowthCampaigns)["campaigns"].Items()) {
        for (JsonValue& group : campaign["avatar_groups"].Items()) {
            // A look that she has not opened locks its group and keeps every count in it at 0.
            const bool hasLook = HasLook(call, group["avatar_id"]);
            group["is_locked"] = !hasLook;
            for (JsonValue& mission : group["entities"].Items()) {
                const JsonValue* goal = GoalOf(call, mission);
                if (!goal)
                    continue;
                const std::string& counts = (*goal)["counts"].String();
                // The count is set from what she holds now and not raised, so repeated calls give
                // the same result. A goal with any other kind of `counts` stays at 0.
                int64_t count = 0;
                if (hasLook && counts == "avatar_held")
                    count = 1;
                else if (hasLook && counts == "unit_level")
                    count = LevelOfWearer(call, group["avatar_id"]);
                mission["achieved_count"] = count;
                // This holds at every call until the mission is received, not only when the target
                // is crossed. It adds no second claim, because `Achieve` checks the list first.
                if (count >= (*goal)["achieved_count"].Long() && !IsTrue(mission, "is_received"))
                    Achieve(call, *goal);
            }
        }
    }
    // Needed even when `Achieve` has refreshed the badges on the way, because groups after it may
    // since have been locked or opened.
    ShowMissionBadges(call);
}

bool HasGrowthMissionToClaim(Call& call, const JsonValue& campaign)
{
    const JsonValue::Array& claimable = call.Document(Claimable)["claimable"].Items();
    for (const JsonValue& group : campaign["avatar_groups"].Items()) {
        // A locked group is passed over even if one of its missions still has a claim in the list.
        if (IsTrue(group, "is_locked"))
            continue;
        for (const JsonValue& mission : group["entities"].Items())
            if (!IsTrue(mission, "is_received") &&
                std::ranges::any_of(claimable, [&](const JsonValue& claim) { return IsSameMission(claim, mission); }))
                return true;
    }
    return false;
}

JsonValue::Array JudgeStateMissions(Call& call)
{
    JsonValue::Array achieved;
    // No value means that the mission does not count a state. Such missions are left alone here,
    // since `CountDeed` raises them, and setting a count would wipe out what the deeds had added.
    const auto countOf = [&](const std::string& counts) -> std::optional<int64_t> {
        if (counts == FriendsCount)
            return FriendCount(call);
        if (counts == RankCount)
            return call.Document("shared/player")["rank"].Long();
        // Her members as her profile and her collection count them: each look of a member that she has opened, and
        // her centre.
        if (counts == MembersCount)
            return std::ranges::count_if(call.Document("shared/units/avatars").Items(),
                                         [](const JsonValue& look) { return IsTrue(look, "is_open"); }) +
                   1;
        return std::nullopt;
    };
    for (JsonValue& mission : call.Document(MissionLists[0])["main"]["entities"].Items()) {
        const JsonValue* goal = GoalOf(call, mission);
        if (!goal)
            continue;
        // A copy, because the loop below points `goal` at the next stage while the kind must still
        // be that of the first.
        const std::string counts = (*goal)["counts"].String();
        const std::optional<int64_t> count = countOf(counts);
        if (!count)
            continue;
        // A stage received gives its place to the next, whose goal lies beyond it.
        while (IsTrue(mission, "is_received")) {
            // The next stage is the mission with the id one higher, provided that its goal counts
            // the same thing: after 101 received comes 102. If 102 counts something else or has no
            // goal, 101 stays as received. The new stage is set as not received, so a call moves a
            // mission on by one stage at most.
            JsonValue next = mission;
            next["mission_id"] = mission["mission_id"].Int() + 1;
            const JsonValue* nextGoal = GoalOf(call, next);
            if (!nextGoal || (*nextGoal)["counts"].String() != counts)
                break;
            next["is_received"] = false;
            mission = std::move(next);
            goal = nextGoal;
        }
        mission["achieved_count"] = *count;
        // `Achieve` would add no second claim, but it would return the mission again. Without this
        // test the answer would announce it as achieved at each call until she claims it.
        const bool isClaimable =
            std::ranges::any_of(call.Document(Claimable)["claimable"].Items(),
                                [&](const JsonValue& claim) { return IsSameMission(claim, mission); });
        if (*count >= (*goal)["achieved_count"].Long() && !IsTrue(mission, "is_received") && !isClaimable)
            achieved.push_back(Achieve(call, *goal));
    }
    return achieved;
}

JsonValue::Array KeepLimitedGroupsCurrent(Call& call)
{
    JsonValue::Array achieved;
    const std::vector<MasterRow>& rows = MasterRows(call.player, "missions.table", "LimitedMission");
    for (JsonValue& group : call.Document(MissionLists[0])["limited"]["mission_groups"].Items()) {
        JsonValue& stage = group["entity"];
        // The stages of this group are sorted as pointers, since the rows belong to the shared
        // cache and may stand in any order in the table.
        std::vector<const MasterRow*> stages;
        for (const MasterRow& row : rows)
            if (MasterInt(row, "MissionGroupId") == stage["mission_group_id"].Int())
                stages.push_back(&row);
        std::ranges::sort(stages, {}, [](const MasterRow* row) { return MasterInt(*row, "Stage"); });
        // Searched anew at each use, because the loop below changes the stage's mission id.
        const auto at = [&] {
            return std::ranges::find_if(
                stages, [&](const MasterRow* row) { return MasterInt(*row, "Id") == stage["mission_id"].Int(); });
        };
        // The list's stage is not in the master data, so its place among the stages is unknown and
        // the group is left as it is.
        if (at() == stages.end())
            continue;
        // A stage received gives its place to the next, whose count goes on from what it had reached.
        while (IsTrue(stage, "is_received") && at() + 1 != stages.end()) {
            // The count is kept, unlike the received flag. A stage received at 12 whose next goal
            // is 10 is therefore achieved at once, and a next goal of 20 starts from 12.
            stage["mission_id"] = MasterInt(**(at() + 1), "Id");
            stage["is_received"] = false;
            const JsonValue* goal = GoalOf(call, stage);
            if (goal && stage["achieved_count"].Int() >= (*goal)["achieved_count"].Int())
                achieved.push_back(Achieve(call, *goal));
        }
        // The group counts the stages received before it, and it once received, with their points.
        const auto done = at() + (IsTrue(stage, "is_received") ? 1 : 0);
        group["achieved_mission_count"] = static_cast<int>(done - stages.begin());
        int points = 0;
        for (auto each = stages.begin(); each != done; ++each)
            points += MasterInt(**each, "Point");
        group["current_mission_point"] = points;
    }
    return achieved;
}

void JudgeMemberMissions(Call& call)
{
    const std::vector<MasterRow>& missions = MasterRows(call.player, "units.table", "SubUnitMission");
    const std::vector<MasterRow>& conditions = MasterRows(call.player, "units.table", "SubUnitMissionCondition");
    const JsonValue& members = call.Document("shared/units/sub_units");
    for (JsonValue& record : call.Document("shared/initialize/units")["sub_unit_missions"].Items()) {
        // What she has received is settled and not judged again. For the others the flag follows
        // her member's present figures and can go back to false.
        if (IsTrue(record, "is_received"))
            continue;
        const int id = record["sub_unit_mission_id"].Int();
        const auto mission =
            std::ranges::find_if(missions, [&](const MasterRow& row) { return MasterInt(row, "Id") == id; });
        if (mission == missions.end())
            continue;
        const JsonValue* member = nullptr;
        for (const JsonValue& each : members.Items())
            if (each["character"]["unit_id"].Int() == MasterInt(*mission, "UnitId"))
                member = &each;
        // `isMet` starts as whether she has the member at all, and each condition can only turn it
        // to false, so all of them have to hold. A member with star level 4 fails a condition of
        // 5, whatever her battle points are.
        bool isJudged = false;
        bool isMet = member != nullptr;
        for (const MasterRow& condition : conditions) {
            if (MasterInt(condition, "MissionId") != id)
                continue;
            const std::string& kind = condition.at("MissionType");
            const char* figure = kind == "total_battle_point" ? "total_battle_point"
                                 : kind == "star_level"       ? "star_level"
                                                              : nullptr;
            // One condition of another kind makes the whole mission undecidable here, so the
            // search stops and the record keeps the flag that it had. A mission without conditions
            // is left alone in the same way.
            if (!figure) {
                isJudged = false;
                break;
            }
            isJudged = true;
            // The order matters: `isMet` is tested first, so `member` is not followed when it is
            // null.
            isMet = isMet && (*member)["character"][figure].Long() >= MasterInt(condition, "AchievedCount");
        }
        if (isJudged)
            record["is_achieved"] = isMet;
    }
}

namespace {

bool IsPassRunningAt(Call& call, const JsonValue& campaign, DateTimeOffset at)
{
    // The dates are read from an expanded copy and not from the stored campaign, which is left as
    // it is written.
    const JsonValue shown = call.player.Expand(campaign, call.now);
    const auto startAt = DateTimeOffset::TryParse(shown["start_at"].String());
    const auto endAt = DateTimeOffset::TryParse(shown["end_at"].String());
    // The start belongs to the pass and the end does not. A date that cannot be read sets no bound
    // on its side.
    return (!startAt || at >= *startAt) && (!endAt || at < *endAt);
}

/// A daily mission's points count towards the pass that daily missions feed and that ran at `at`.
void EarnPassPointsAt(Call& call, const JsonValue& mission, DateTimeOffset at)
{
    // `mission` may be a mission or a claim, since only its category and points are read. A claim
    // without points adds nothing, so a mission with several rewards counts once.
    JsonValue& campaign = call.Document(PassTop)["campaign"];
    if (mission["mission_category"].Int() != DailyCategory || !mission["point"].IsNumber() ||
        campaign["point_type"].Int() != 1 || !IsPassRunningAt(call, campaign, at))
        return;
    campaign["total_point"] = campaign["total_point"].Long() + mission["point"].Long();
    ShowPassBadge(call);
}

} // namespace

bool IsPassRunning(Call& call, const JsonValue& campaign)
{
    return IsPassRunningAt(call, campaign, call.now);
}

bool IsPassRewardDue(const JsonValue& campaign, const JsonValue& step, const JsonValue& reward)
{
    // The dates play no part here, so the callers decide whether the pass is running or over. A
    // reward is due once its step's points are reached, until its id is among those received, and
    // the premium side is asked for only where the reward is marked as premium.
    return step["total_point"].Long() <= campaign["total_point"].Long() &&
           !Contains(campaign["received_reward_ids"].Items(), reward["reward_id"]) &&
           (reward["is_premium_reward"] != true || campaign["is_purchased"] == true);
}

void EarnPassPoints(Call& call, const JsonValue& mission)
{
    EarnPassPointsAt(call, mission, call.now);
}

namespace {

/// The day's point rewards that the points of its missions reached and not claimed reach, as their claims would have
/// raised the day's points: each becomes hers to claim, and its id joins `reached`.
void ReachPointsOfUnclaimed(Call& call, std::set<int>& reached)
{
    JsonValue& daily = call.Document(MissionLists[0])["daily"];
    if (!daily.Find("point_info"))
        return;
    JsonValue& info = daily["point_info"];
    // `reached` limits the sum to the missions that the caller found complete and unreceived. The
    // day's current points are only read and not raised, as they are set to 0 when the day is set
    // back.
    int unclaimed = 0;
    for (const JsonValue& claim : call.Document(Claimable)["claimable"].Items())
        if (claim["mission_category"].Int() == DailyCategory && reached.contains(claim["mission_id"].Int()) &&
            claim["point"].IsNumber())
            unclaimed += claim["point"].Int();
    const int before = info["current_point"].Int();
    const int after = before + unclaimed;
    // The goals are gathered first and achieved after the walk, because `Achieve` changes
    // documents. With 30 points and 25 unclaimed, the rewards at 40 and 50 are due. The one at 30
    // was reached before and the one at 60 is still too far.
    std::vector<const JsonValue*> due;
    ForEachMission(info["entities"], [&](JsonValue& reward) {
        const JsonValue* goal = GoalOf(call, reward);
        if (!goal || (*goal)["counts"].String() != PointsCount || IsTrue(reward, "is_received"))
            return;
        const int target = (*goal)["achieved_count"].Int();
        if (before < target && after >= target)
            due.push_back(goal);
    });
    for (const JsonValue* goal : due)
        reached.insert(Achieve(call, *goal)["mission_id"].Int());
}

/// What the day's missions reached and she did not claim comes into her present box at the change of day, each
/// mission's rewards under its title, with the point rewards that their points reach, and its points count for the
/// pass that ran on that day: a day that ends takes its counts and its points, not what she earned in it.
void SendUnclaimedDailyRewards(Call& call, DateTimeOffset dayStart)
{
    std::set<int> reached;
    ForEachMission(call.Document(MissionLists[0])["daily"], [&](JsonValue& mission) {
        const JsonValue* goal = GoalOf(call, mission);
        if (goal && !IsTrue(mission, "is_received") &&
            mission["achieved_count"].Int() >= (*goal)["achieved_count"].Int())
            reached.insert(mission["mission_id"].Int());
    });
    // Has to come before the claims are gathered, because it adds the claims of the point rewards
    // and puts their ids into `reached`, by which the loop below picks them.
    ReachPointsOfUnclaimed(call, reached);
    // Kept by mission id, so that the rewards of one mission go out as one present and the
    // missions follow in the order of their ids.
    std::map<int, JsonValue::Array> rewards;
    for (const JsonValue& claim : call.Document(Claimable)["claimable"].Items()) {
        if (claim["mission_category"].Int() != DailyCategory || !reached.contains(claim["mission_id"].Int()))
            continue;
        rewards[claim["mission_id"].Int()].push_back(JsonValue::Object{
            {"type", claim["item_type"]}, {"id", claim["item_id"]}, {"quantity", claim["item_quantity"]}});
        // Uses the time of the day that ended and not the present one, so a pass that ended in
        // between still gets the points, and one that began later does not.
        EarnPassPointsAt(call, claim, dayStart);
    }
    if (rewards.empty())
        return;
    const std::vector<MasterRow>& rows = MasterRows(call.player, "missions.table", "DailyMission");
    for (auto& [id, items] : rewards) {
        const auto row = std::ranges::find_if(rows, [&](const MasterRow& each) { return MasterInt(each, "Id") == id; });
        const std::string title = row == rows.end() ? std::string() : row->at("Title");
        SendPresents(call, JsonValue(std::move(items)),
                     title.empty() ? std::string("Daily mission reward, not received on its day.")
                                   : fmt::format("Daily mission \"{}\", not received on its day.", title));
    }
}

/// The master title of a mission of a campaign, or empty where the master data has none.
std::string CampaignMissionTitle(Call& call, int category, int id)
{
    // An id without a row gives null here and an empty title in the end, for which the callers
    // have a wording without a title.
    const auto byId = [&](std::string_view table, int wanted) -> const MasterRow* {
        const std::vector<MasterRow>& rows = MasterRows(call.player, "missions.table", table);
        const auto row =
            std::ranges::find_if(rows, [&](const MasterRow& each) { return MasterInt(each, "Id") == wanted; });
        return row == rows.end() ? nullptr : &*row;
    };
    const MasterRow* row = nullptr;
    if (category == CampaignCategory)
        row = byId("CampaignMission", id);
    else if (category == LimitedCategory)
        row = byId("LimitedMission", id);
    else if (category == PickupCategory)
        row = byId("PickupMission", id);
    else if (const MasterRow* mission = byId("UnitCampaignMission", id))
        row = byId("UnitCampaignMissionGroup", MasterInt(*mission, "MissionGroupId"));
    return row ? row->at("Title") : std::string();
}

/// What a campaign's missions reached and she did not claim by its end comes into her present box, each mission's
/// rewards under its title, once: the seven-day challenge, the growth campaigns and the pickup leave the home at their
/// ends, and the limited missions the mission dialog at their schedule's end, and what she earned in them goes with
/// her. Those still running keep theirs to claim.
void SendRewardsOfEndedCampaigns(Call& call)
{
    // The moment of the end already counts as ended. A campaign whose end is missing or cannot be
    // read never does, so its claims stay in the list.
    const auto hasEnded = [&](const JsonValue& campaign) {
        const JsonValue* endAt = campaign.Find("end_at");
        if (!endAt)
            return false;
        const JsonValue shown = call.player.Expand(*endAt, call.now);
        const auto end = DateTimeOffset::TryParse(shown.IsString() ? shown.String() : "");
        return end && call.now >= *end;
    };
    // Pointers to the stored entries and not copies, because their missions are marked as received
    // further down.
    std::vector<JsonValue*> ended;
    if (JsonValue& sevenDays = call.Document(MissionLists[1])["campaign"]; hasEnded(sevenDays))
        ended.push_back(&sevenDays);
    for (JsonValue& campaign : call.Document(GrowthCampaigns)["campaigns"].Items())
        if (hasEnded(campaign))
            ended.push_back(&campaign);
    if (JsonValue& pickup = call.Document(Pickup); hasEnded(pickup))
        ended.push_back(&pickup);
    // The limited missions' end is taken from their schedule in the master data and not from an
    // `end_at` in the list.
    if (HasLimitedScheduleEnded(call))
        ended.push_back(&call.Document(MissionLists[0])["limited"]);

    JsonValue::Array& claimable = call.Document(Claimable)["claimable"].Items();
    // A claim does not say which campaign it came from, so it belongs to an ended one if its
    // mission stands anywhere in that campaign's entry.
    const auto isOfEnded = [&](const JsonValue& claim) {
        bool found = false;
        for (JsonValue* campaign : ended)
            ForEachMission(*campaign, [&](JsonValue& mission) { found = found || IsSameMission(mission, claim); });
        return found;
    };
    // Each mission's rewards, in the order that they were reached.
    std::vector<std::pair<JsonValue, JsonValue::Array>> rewards;
    for (const JsonValue& claim : claimable) {
        if (!isOfEnded(claim))
            continue;
        const JsonValue mission =
            JsonValue::Object{{"mission_category", claim["mission_category"]}, {"mission_id", claim["mission_id"]}};
        // A list searched by mission and not a map, so that the order of the claims is kept. A
        // mission with two rewards gets one entry with two items.
        auto at = std::ranges::find_if(rewards, [&](const auto& each) { return IsSameMission(each.first, mission); });
        if (at == rewards.end())
            at = rewards.insert(rewards.end(), {mission, {}});
        at->second.push_back(JsonValue::Object{
            {"type", claim["item_type"]}, {"id", claim["item_id"]}, {"quantity", claim["item_quantity"]}});
        // Its points stand with the challenge's others, as a claim's would; the challenge is over, so they reach no
        // further rung.
        if (JsonValue& sevenDays = call.Document(MissionLists[1])["campaign"];
            sevenDays.Find("point_info") && claim["mission_category"].Int() == CampaignCategory &&
            claim["point"].IsNumber()) {
            // With 20 points and a claim of 10 the challenge shows 30, and each entry of its point
            // rewards takes the same 30 as its count. Claims after the first of a mission carry no
            // points, so nothing is added twice.
            JsonValue& info = sevenDays["point_info"];
            info["current_point"] = info["current_point"].Int() + claim["point"].Int();
            for (JsonValue& reward : info["entities"].Items())
                reward["achieved_count"] = info["current_point"];
        }
    }
    if (rewards.empty())
        return;
    // The missions are marked as received, just as if she had claimed them, so the ended
    // campaign's entry agrees with what was sent.
    for (auto& [mission, items] : rewards) {
        for (JsonValue* campaign : ended)
            ForEachMission(*campaign, [&](JsonValue& entry) {
                if (IsSameMission(entry, mission))
                    entry["is_received"] = true;
            });
        const int category = mission["mission_category"].Int();
        const char* kind = category == CampaignCategory  ? "Seven-day challenge"
                           : category == LimitedCategory ? "Limited mission"
                           : category == PickupCategory  ? "Pickup mission"
                                                         : "Growth campaign";
        const std::string title = CampaignMissionTitle(call, category, mission["mission_id"].Int());
        SendPresents(call, JsonValue(std::move(items)),
                     title.empty() ? fmt::format("{} reward, not received before its end.", kind)
                                   : fmt::format("{} \"{}\", not received before its end.", kind, title));
    }
    // Erased only after the presents are sent, since the claims are what they are made from. With
    // the claims gone, the next change of day finds nothing more to send, and the badges are
    // worked out from what is left.
    std::erase_if(claimable, isOfEnded);
    ShowMissionBadges(call);
}

/// What the mission pass's points reached and she did not claim by its end comes into her present box, each step's
/// rewards under the step's points, once: its button leaves the home at its end and a claim after it is refused. A
/// premium reward comes only with the premium side bought, as a claim's does.
void SendRewardsOfEndedPass(Call& call)
{
    // A player without a pass document has nothing to send, and this test comes before the
    // document is asked for.
    if (!call.player.Has(PassTop))
        return;
    JsonValue& campaign = call.Document(PassTop)["campaign"];
    // The expanded copy serves only to read the end. Points and received ids are read from and
    // written to the stored campaign.
    const JsonValue shown = call.player.Expand(campaign, call.now);
    const auto endAt = DateTimeOffset::TryParse(shown["end_at"].String());
    if (!endAt || call.now < *endAt)
        return;
    bool isPaid = false;
    for (const JsonValue& step : campaign["steps"].Items()) {
        JsonValue::Array items;
        for (const JsonValue& reward : step["rewards"].Items()) {
            if (!IsPassRewardDue(campaign, step, reward))
                continue;
            items.push_back(JsonValue::Object{
                {"type", reward["item_type"]}, {"id", reward["item_id"]}, {"quantity", reward["item_quantity"]}});
            // Written down at once, which is what keeps the reward from being due again at the
            // next change of day. With 250 points and steps at 100, 200 and 300, the first two
            // steps each give one present and the third none.
            campaign["received_reward_ids"].Items().push_back(reward["reward_id"]);
        }
        // A step that is not reached or is already received in full sends no empty present.
        if (items.empty())
            continue;
        SendPresents(
            call, JsonValue(std::move(items)),
            fmt::format("Mission pass reward for {} points, not received before its end.", step["total_point"].Long()));
        isPaid = true;
    }
    if (isPaid)
        ShowPassBadge(call);
}

} // namespace

void SetBackDailyMissions(Call& call, std::string_view lastDay)
{
    const std::optional<DateTime> last = DateTime::TryParse(lastDay);
    // The rewards go first, since they are found from the counts and claims that are cleared
    // below. The day that ended is taken to begin at the hour of the day change on `lastDay`, and
    // if that date cannot be read, the present time stands in.
    SendUnclaimedDailyRewards(call, last ? DateTimeOffset(last->AddHours(DayChangeHour), call.now.Offset()) : call.now);
    SendRewardsOfEndedCampaigns(call);
    // Comes after the daily rewards, because their points may have raised the total of a pass that
    // has just ended, and so the steps that it pays.
    SendRewardsOfEndedPass(call);
    JsonValue& daily = call.Document(MissionLists[0])["daily"];
    // This also clears the entries of the point rewards, wherever they stand within the daily
    // part, so they can be reached again on the new day.
    ForEachMission(daily, [](JsonValue& mission) {
        mission["achieved_count"] = 0;
        mission.Remove("is_received");
    });
    if (daily.Find("point_info"))
        daily["point_info"]["current_point"] = 0;
    JsonValue::Array& claimable = call.Document(Claimable)["claimable"].Items();
    // What these claims held was sent above, so leaving them would let her take it a second time.
    std::erase_if(claimable, [](const JsonValue& claim) { return claim["mission_category"].Int() == DailyCategory; });
    ShowMissionBadges(call);
    // Last, so that the login counts for the new day: counted before the reset, it would be set
    // back to 0 with the rest.
    CountDeed(call, Deed::Login);
}

} // namespace Orvel::StandIn
