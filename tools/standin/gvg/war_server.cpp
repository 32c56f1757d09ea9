/*
 * Plays the server's side of a guild war in memory. Messages from clients reach `Hear` through the
 * realtime server's publish hook; it ties the session's token to a player and has `Answer` check
 * the request, change the war and build the replies. The course of a day is a queue of timed
 * steps, which `CatchUp` takes as the clock passes them, called from the clock hook or from the
 * day's thread. The war's state is guarded by `mutex`: notices are gathered as `Outgoing` while it
 * is held and go to `PublishAll` once it is let go. `Saved` and `Restore` carry the war over a
 * restart as JSON, and `TellChange` tells the listener when there is something new to keep.
 */
#include "tools/standin/gvg/war_server.h"

#include "base/containers/collections.h"
#include "tools/standin/guild_roles.h"
#include "tools/standin/guilds.h"
#include "tools/standin/gvg/battle_record.h"
#include "tools/standin/gvg/wire.h"
#include "tools/standin/master_rows.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <tuple>

namespace Orvel::StandIn {
namespace {

/// The sample's main-unit avatars are numbered 10n1 and 10n2 for main unit 100 + n.
int MainUnitIdOf(int avatarId)
{
    // The integer division drops the avatar's last digit, so that 1011 and 1012 both give main
    // unit 101, and 1081 gives 108.
    return 100 + (avatarId - 1000) / 10;
}

using Wire::Fields;
using Wire::Writer;

/// Which of its three guilds holds each venue of a group as the war begins, by the guild's place in the group: the
/// first holds the halls on either side of the dome, and the others the rest.
constexpr int BeginningHolders[7] = {2, 0, 1, 0, 1, 2, 0};
// `Answer` adds this to the time of a declaration, and refuses the guild's next one until that
// moment has come.
constexpr int DeclarationCoolDownSeconds = 60;
// `FightOnce` adds this to the time at which a venue changes hands, and `FansAttack` sends no fans
// there until it has run out.
constexpr int CounterattackWaitSeconds = 120;
// The same figure goes into the week's points, the day's tally and the notice to the guild.
// `Restore` also counts old battle logs with it, so a change here changes what an old note without
// tallies is worth.
constexpr int PointsPerWin = 30;
/// The kinds of tour message, as the master data numbers them: a guild's own venue won or lost, and a rival's taking
/// one beside a venue of the guild's.
constexpr int VenueNews = 1;
constexpr int RivalNews = 2;
constexpr int SystemSender = 1;
constexpr int PlayerSender = 2;

// Result types, as the client names them.
constexpr int DefenderWin = 1;
constexpr int AttackerWin = 2;

// Error codes, as the client's table has them.
constexpr int FailureDeclareWar = 1;
constexpr int InvalidUnitStackType = 11;
constexpr int OutsideTheDeclareWarPeriod = 8;
constexpr int InsufficientNumberDeclareWar = 9;
constexpr int AlreadyDeclareWar = 10;
constexpr int AlreadyUnitStacked = 14;
constexpr int BattleLogNotExists = 4;
constexpr int DeclareWarIsDuringCooldown = 19;

// An id of 0 stands for no id and leaves the last part out: ("lobby", 3) ends in
// "battle_groups/3/lobby", and ("sites", 3, 5) in "battle_groups/3/sites/5".
std::string Topic(const char* kind, int groupId, int id = 0)
{
    return id == 0 ? fmt::format("/server->client/battle_groups/{}/{}", groupId, kind)
                   : fmt::format("/server->client/battle_groups/{}/{}/{}", groupId, kind, id);
}

std::string Lobby(int groupId)
{
    return Topic("lobby", groupId);
}

// `retry` is no flag but a section type: `Hear` passes the type of the refused request where it
// may be sent again, and 0 where it may not.
std::string ErrorBytes(int code, uint16_t retry)
{
    return Writer().Number(1, code).Number(2, retry).Bytes();
}

} // namespace

// `Begin` comes before the hooks are set, so that the first message or clock question finds the
// phase and the counters in place. Both hooks hold `this`, which is why the destructor takes them
// off again.
WarServer::WarServer(RealtimeServer& realtime, std::function<DateTimeOffset()> now,
                     std::function<void(DateTimeOffset)> hearClock)
    : realtime(realtime), now(std::move(now))
{
    Begin();
    realtime.SetPublishHook([this](const std::string& topic, uint32_t clientId, const std::string& token, uint16_t type,
                                   const std::string& payload) { return Hear(topic, clientId, token, type, payload); });
    // The time told, in milliseconds since the epoch, has to move the clock before `CatchUp` runs.
    // The steps that a leap makes due are then taken before the client gets its answer, and the
    // answer is the moved clock's time.
    realtime.SetClockHook([this, hearClock = std::move(hearClock)](std::optional<int64_t> told) {
        if (told && hearClock)
            hearClock(DateTimeUtils::EpochTime().AddMilliseconds(static_cast<double>(*told)));
        CatchUp();
        // The member has to be named through `this`, since the bare name would mean the
        // constructor's parameter, which has been moved from.
        return (this->now() - DateTimeUtils::EpochTime()).Ticks() / TimeSpan::TicksPerMillisecond;
    });
}

// Puts the war back to its first moment; the caller holds `mutex`, except in the constructor. The
// players stay, and so do the weeks, the tallies of wins, the confirmations and the muted
// messages, which outlast a day. `Restore` clears those itself before it calls this.
void WarServer::Begin()
{
    for (auto& [id, group] : groups)
        BeginGroup(group);
    for (auto& [id, player] : players) {
        // The units keep their uids, which clients and stacks refer to. They get back their
        // entries for the day and stand at no venue, as the stacks they stood in went with the old
        // sites.
        for (PlayerUnit& unit : player.roster) {
            unit.useableCount = player.entrant.entryLimit;
            unit.entrySite = 0;
        }
    }
    // `SideOf` makes a side again when it is next asked for, with its declarations and the opening
    // lines of its chat renewed.
    sides.clear();
    phase = DeclareWar;
    nextStackId = 100;
    dayStart = 0;
    dayStepsTaken = 0;
    // This is the length that a note without one falls back on in `Restore`. `PlayShortDay` puts
    // the length that was set in its place right after calling `Begin`.
    dayDeclarationSeconds = QuickDeclarationSeconds;
}

// Deals the seven venues out and gives each one defending stack, also those of guilds that players
// belong to. The group must already stand in `groups` with its id and guilds, because `RivalStack`
// looks the guild's name up there. A group of fewer than three guilds is left without venues.
void WarServer::BeginGroup(Group& group)
{
    group.sites.clear();
    if (group.guilds.size() < 3)
        return;
    // With the guilds A, B and C in that order, A gets venues 2, 4 and 7, B gets 3 and 5, and C
    // gets 1 and 6.
    for (int id = 1; id <= 7; ++id) {
        Site& site = group.sites[id];
        site.id = id;
        site.defenseGuild = group.guilds[static_cast<size_t>(BeginningHolders[id - 1])].first;
    }
    for (auto& [id, site] : group.sites)
        site.defenders.push_back(RivalStack(group.id, site.defenseGuild));
}

void WarServer::KnowGroups(const std::vector<BattleGroup>& known)
{
    const std::lock_guard lock(mutex);
    for (const BattleGroup& group : known)
        Held(group);
}

// Takes a group into the war, or brings the names of a known one up to date without touching its
// venues or battles. A group with no id or with fewer than three guilds is turned away with null,
// since it could not fill the seven venues.
WarServer::Group* WarServer::Held(const BattleGroup& group)
{
    if (group.id == 0 || group.guilds.size() < 3)
        return nullptr;
    // This is asked before `operator[]`, which would add the group and make it look known.
    const bool isNew = !groups.contains(group.id);
    Group& held = groups[group.id];
    held.id = group.id;
    // Her guild's name is the one she knows it by, which she may change.
    held.guilds = group.guilds;
    if (isNew)
        BeginGroup(held);
    return &held;
}

// Gives the guild's side and makes it on first use; the caller holds `mutex`. A new side starts
// with two lines of chat, serials 1 and 2, because `PostLine` and `Answer` take the next serial
// from `chat.back()` and need a line to be there.
WarServer::Side& WarServer::SideOf(int guildId)
{
    const auto [side, isNew] = sides.try_emplace(guildId);
    if (isNew) {
        std::string name;
        for (const auto& [id, group] : groups)
            if (const std::string named = GuildName(id, guildId); !named.empty())
                name = named;
        side->second.chat.push_back({1, SystemSender, "", "The tour has begun.", 0});
        side->second.chat.push_back({2, PlayerSender, fmt::format("{} fan", name), "Good luck, everyone!", 0});
    }
    return side->second;
}

// Gives an empty name for a group or guild that the war does not know, rather than failing. The
// caller holds `mutex`.
std::string WarServer::GuildName(int groupId, int guildId) const
{
    if (const auto group = groups.find(groupId); group != groups.end())
        for (const auto& [id, name] : group->second.guilds)
            if (id == guildId)
                return name;
    return "";
}

// The guilds of a group that players belong to, which the rivals' choices are built around. While
// nobody has come to the group, its first guild stands in for them, so that a day still has a home
// side to attack. The caller holds `mutex`.
std::set<int> WarServer::HomeGuilds(int groupId) const
{
    std::set<int> guilds;
    for (const auto& [id, player] : players)
        if (player.entrant.group.id == groupId)
            guilds.insert(player.entrant.guildId);
    if (const auto group = groups.find(groupId);
        guilds.empty() && group != groups.end() && !group->second.guilds.empty())
        guilds.insert(group->second.guilds.front().first);
    return guilds;
}

WarServer::~WarServer()
{
    {
        // The flag is set under the lock so that the day's thread cannot miss it between looking
        // at it and starting to wait. The thread is joined before the members that it uses go.
        const std::lock_guard lock(dayMutex);
        isStopping = true;
    }
    dayWake.notify_all();
    if (day.joinable())
        day.join();
    realtime.SetClockHook(nullptr);
    realtime.SetPublishHook(nullptr);
}

// Builds a whole day's times such that `now` falls inside the phase asked for. For PreConquer the
// conquest starts in 59 minutes, so the declarations closed a minute ago; for Conquer it began a
// minute ago; for any phase after it, it ended a minute ago.
WarServer::Schedule WarServer::Schedule::Around(int phase, DateTimeOffset now)
{
    const auto hours = [](double count) { return TimeSpan::FromHours(count); };
    const TimeSpan minute = TimeSpan::FromMinutes(1);
    DateTimeOffset conquerStart;
    switch (phase) {
    case DeclareWar: conquerStart = now + hours(3); break;
    case PreConquer: conquerStart = now + hours(1) - minute; break;
    case Conquer: conquerStart = now - minute; break;
    default: conquerStart = now - hours(1) - minute; break;
    }
    const DateTimeOffset declareWarStart = conquerStart - hours(4);
    return {declareWarStart,
            conquerStart - hours(1),
            conquerStart,
            conquerStart + hours(0.5),
            conquerStart + hours(1),
            conquerStart + hours(2),
            declareWarStart + TimeSpan::FromDays(1)};
}

// The declarations open an hour before `start`, so they are open already when the day is played.
// With 60 seconds for them, they close at `start` + 60 seconds and the conquest begins at `start`
// + 80 seconds.
WarServer::Schedule WarServer::Schedule::ShortDay(DateTimeOffset start, int declarationSeconds)
{
    const auto seconds = [](double count) { return TimeSpan::FromSeconds(count); };
    const auto hours = [](double count) { return TimeSpan::FromHours(count); };
    const DateTimeOffset declareWarStart = start - hours(1);
    const DateTimeOffset declareWarEnd = start + seconds(declarationSeconds);
    const DateTimeOffset conquerStart = declareWarEnd + seconds(20);
    const DateTimeOffset conquerEnd = conquerStart + hours(ConquestHours);
    return {declareWarStart,
            declareWarEnd,
            conquerStart,
            conquerStart + hours(ConquestHours / 2),
            conquerEnd,
            conquerEnd + hours(1),
            declareWarStart + TimeSpan::FromDays(1)};
}

// Works the times out anew from `dayStart` and `dayDeclarationSeconds`, which are both saved, so a
// restored day gets the same schedule. It reads the day's own length rather than
// `declarationSeconds`, which may have been set for a later day. The caller holds `mutex`.
WarServer::Schedule WarServer::DayScheduleLocked() const
{
    return Schedule::ShortDay(DateTimeOffset::FromUnixTimeSeconds(dayStart).ToOffset(now().Offset()),
                              dayDeclarationSeconds);
}

WarServer::Schedule WarServer::DaySchedule() const
{
    const std::lock_guard lock(mutex);
    return DayScheduleLocked();
}

// This counts from the next day that `PlayShortDay` begins, which copies it. The day being played
// keeps the length it began with.
void WarServer::SetDeclarationSeconds(int seconds)
{
    const std::lock_guard lock(mutex);
    declarationSeconds = seconds;
}

void WarServer::OnSchedule(std::function<void(const Schedule&)> listener)
{
    const std::lock_guard lock(mutex);
    scheduleListener = std::move(listener);
}

// Begins a new day, or goes on with one whose conquest is not over yet, and lays out the steps
// that are left. With `isStepped` no thread is started, and the steps wait until something else
// calls `CatchUp`, as the clock hook does.
void WarServer::PlayShortDay(bool isStepped)
{
    // The old thread is stopped first: it would go on taking steps while the queue is replaced,
    // and assigning to a `std::thread` that is still joinable ends the program.
    if (day.joinable()) {
        {
            const std::lock_guard lock(dayMutex);
            isStopping = true;
        }
        dayWake.notify_all();
        day.join();
        isStopping = false;
    }
    Schedule schedule;
    size_t taken = 0;
    std::vector<HoldingPay> pays;
    {
        const std::lock_guard lock(mutex);
        // A `dayStart` of 0 means that no day was begun. A day whose conquest has ended by the
        // clock counts as over, even if some of its steps were not taken.
        const bool goesOn = dayStart != 0 && now() < DayScheduleLocked().conquerEnd;
        if (!goesOn) {
            // A day left before its owners were made final, as a stand-in stopped during its conquest leaves it, makes
            // them final as they stood when its conquest ended, so that its venues still pay their holders once.
            const bool isConfirmed = std::ranges::any_of(
                confirmations, [&](const Confirmation& confirmation) { return confirmation.at >= dayStart; });
            if (dayStart != 0 && !isConfirmed) {
                const DateTimeOffset ended = DayScheduleLocked().conquerEnd;
                // `ConfirmOwnersLocked` needs a list for its notices. This one is not published;
                // what counts here is the entry that it adds to `confirmations`, dated to the end
                // of the conquest. It has to happen before `Begin`, which deals the venues out
                // anew.
                std::vector<Outgoing> unheard;
                for (const auto& [id, group] : groups)
                    if (!group.sites.empty())
                        ConfirmOwnersLocked(id, ended.ToUnixTimeSeconds(), unheard);
            }
            // `Begin` sets the day's start to 0 and its length to the quick one, so both are
            // filled in after it.
            Begin();
            dayStart = Now();
            dayDeclarationSeconds = declarationSeconds;
        }
        schedule = DayScheduleLocked();
        taken = dayStepsTaken;
        pays = holdingPays;
    }
    isChanged = true;
    // This comes after `mutex` is let go, because `TellSchedule` takes it, and so may the
    // listener.
    TellSchedule(schedule);

    // The fronts fight every few seconds at first, then now and then, for as long as the conquest runs.
    const auto rounds = [](int count) {
        // The two spacings meet at `QuickRounds`: up to there the rounds are 8 seconds apart, and
        // from there 30. Round `QuickRounds` + 2 thus comes 60 seconds after round `QuickRounds`.
        return TimeSpan::FromSeconds(count <= QuickRounds ? 8 * count : 8 * QuickRounds + 30 * (count - QuickRounds));
    };
    // The steps must stand in order of time, since `CatchUp` looks only at the front one and the
    // search for each pay's place needs a sorted list. A note keeps just the number of steps
    // taken, so the same schedule and pays must give the same list. Adding or moving a step shifts
    // the point at which a kept day goes on.
    std::deque<DayStep> steps;
    // A rival declares on a venue of each side that players take, and attacks it when the conquest begins.
    steps.push_back({schedule.declareWarEnd - TimeSpan::FromSeconds(20), [this] { RivalsDeclare(); }});
    steps.push_back({schedule.declareWarEnd, [this] { ChangePhase(PreConquer); }});
    // The phase changes before the rivals' stacks appear, so that clients hear of the conquest
    // before its first attack.
    steps.push_back({schedule.conquerStart, [this] {
                         ChangePhase(Conquer);
                         RivalsAttack();
                     }});
    // Each venue under attack fights in turn.
    for (int count = 0; schedule.conquerStart + rounds(count + 1) < schedule.conquerEnd; ++count)
        steps.push_back({schedule.conquerStart + rounds(count + 1), [this, count] { FightRound(count); }});
    // The ids are copied out first because `ConfirmOwners` takes `mutex` itself. The venues are
    // fixed while the phase is still Conquer, and the notice of the new phase follows.
    steps.push_back({schedule.conquerEnd, [this] {
                         std::vector<int> ids;
                         {
                             const std::lock_guard lock(mutex);
                             for (const auto& [id, group] : groups)
                                 ids.push_back(id);
                         }
                         for (const int id : ids)
                             ConfirmOwners(id);
                         ChangePhase(PostConquer);
                     }});
    // The venues pay their holders at the steps of their schedule, after whatever else is due at the same instant.
    for (const HoldingPay& pay : pays) {
        // A pay of 30 minutes from the end falls half an hour before `conquerEnd`, and one of 0
        // minutes from the end falls on it. `upper_bound` puts the latter after the step that
        // confirms the owners.
        const DateTimeOffset at = pay.isFromEnd ? schedule.conquerEnd - TimeSpan::FromMinutes(pay.minutes)
                                                : schedule.conquerStart + TimeSpan::FromMinutes(pay.minutes);
        if (at < schedule.conquerStart || at > schedule.conquerEnd)
            continue;
        const auto later = std::ranges::upper_bound(steps, at, {}, &DayStep::at);
        steps.insert(later, {at, [this, pay] { PayHolders(pay); }});
    }
    // A day that was restored goes on after the steps that it had taken.
    steps.erase(steps.begin(), steps.begin() + static_cast<std::ptrdiff_t>(std::min(taken, steps.size())));
    {
        // `CatchUp` may run on another thread, called by the clock hook, so the queue is swapped
        // under its own mutex.
        const std::lock_guard lock(dayLeftMutex);
        dayLeft = std::move(steps);
    }
    TellChange();
    if (isStepped)
        return;

    day = std::thread([this] {
        // The game's clock may be moved by leaps, so it is read often rather than slept on. After the day, what the
        // players do is still kept.
        std::unique_lock lock(dayMutex);
        while (!isStopping) {
            // The lock is let go while the steps run, so that whoever wants to stop the thread can
            // set the flag in the meantime. The wait may end early, by a wake or by chance, and
            // the loop then looks at the flag again.
            lock.unlock();
            CatchUp();
            TellChange();
            lock.lock();
            dayWake.wait_for(lock, std::chrono::milliseconds(20));
        }
    });
}

namespace {

// Flags go in as 0 or 1, and `Restore` reads them back by comparing with 0.
JsonValue Numbers(std::initializer_list<int64_t> values)
{
    JsonValue::Array items;
    for (const int64_t value : values)
        items.emplace_back(value);
    return items;
}

} // namespace

namespace {

// An array rather than an object keyed by id, because the order counts: `BeginGroup` deals the
// venues out by a guild's place in the list.
JsonValue GuildsJson(const std::vector<std::pair<int, std::string>>& guilds)
{
    JsonValue::Array items;
    for (const auto& [id, name] : guilds)
        items.push_back(JsonValue::Object{{"guild_id", id}, {"name", name}});
    return items;
}

/// A map by venue or guild id, as an object keyed by the ids.
template <typename Value>
JsonValue ById(const std::map<int, Value>& values)
{
    // The keys of a JSON object are text; `Restore` turns them back with `std::stoi`.
    JsonValue::Object object;
    for (const auto& [id, value] : values)
        object.emplace_back(std::to_string(id), value);
    return object;
}

std::vector<std::pair<int, std::string>> GuildsFrom(const JsonValue& items)
{
    std::vector<std::pair<int, std::string>> guilds;
    for (const JsonValue& item : items.Items())
        guilds.emplace_back(item["guild_id"].Int(), item["name"].String());
    return guilds;
}

} // namespace

// Takes the whole war down under one lock, so that its parts agree with each other. What belongs
// to live sessions is not in it: tokens, client ids, answers held back, and the refusals still to
// come. The replays are not either, since `Replay` works them out again from the kept battles.
JsonValue WarServer::Saved() const
{
    const auto stackJson = [](const Stack& stack) {
        JsonValue::Array units;
        JsonValue::Array sp;
        // A unit is a list read back by place: uid, avatar, main flag, power, greatest health and
        // health, then breakthrough and skills where she has them. New figures may only go at the
        // end. Her skill points stand in a list beside it, in the same order.
        for (const Unit& unit : stack.units) {
            sp.push_back(unit.sp);
            JsonValue saved = Numbers({unit.uid, unit.avatarId, unit.isMain, unit.power, unit.maxHp, unit.hp});
            // A fan's, whom no record tells of, has no skills of her own to keep.
            if (unit.skills.IsArray()) {
                saved.Items().push_back(unit.breakthrough);
                saved.Items().push_back(unit.skills);
            }
            units.push_back(std::move(saved));
        }
        return JsonValue(JsonValue::Object{{"stack_id", stack.stackId},
                                           {"owner_id", stack.ownerId},
                                           {"player_name", stack.playerName},
                                           {"player_id", stack.playerId},
                                           {"player_key", stack.playerKey},
                                           {"world_id", stack.worldId},
                                           {"rank", stack.rank},
                                           {"wins", stack.wins},
                                           {"units", std::move(units)},
                                           {"units_sp", std::move(sp)}});
    };
    // The same helper writes the skill points at a battle's start, which are kept as 64-bit
    // numbers like the health.
    const auto healthJson = [](const std::vector<int64_t>& health) {
        JsonValue::Array items;
        for (const int64_t hp : health)
            items.push_back(hp);
        return items;
    };
    const auto stacksJson = [&](const std::vector<Stack>& stacks) {
        JsonValue::Array items;
        for (const Stack& stack : stacks)
            items.push_back(stackJson(stack));
        return items;
    };

    const std::lock_guard lock(mutex);
    JsonValue::Object savedGroups;
    for (const auto& [groupId, group] : groups) {
        JsonValue::Array sites;
        for (const auto& [id, site] : group.sites) {
            JsonValue::Array logs;
            // The stacks of a battle are kept as it left them, so what they entered it with has to
            // be written beside them.
            for (const FoughtBattle& battle : site.battleLogs)
                logs.push_back(JsonValue::Object{{"log_id", battle.logId},
                                                 {"result", battle.result},
                                                 {"attacker", stackJson(battle.attacker)},
                                                 {"defender", stackJson(battle.defender)},
                                                 {"attacker_hp_at_start", healthJson(battle.attackerHpAtStart)},
                                                 {"defender_hp_at_start", healthJson(battle.defenderHpAtStart)},
                                                 {"attacker_sp_at_start", healthJson(battle.attackerSpAtStart)},
                                                 {"defender_sp_at_start", healthJson(battle.defenderSpAtStart)}});
            sites.push_back(JsonValue::Object{{"id", site.id},
                                              {"defense_guild", site.defenseGuild},
                                              {"attack_guild", site.attackGuild},
                                              {"is_fixed", site.isFixed},
                                              {"counterattack_at", site.counterattackAt},
                                              {"attackers", stacksJson(site.attackers)},
                                              {"defenders", stacksJson(site.defenders)},
                                              {"battle_logs", std::move(logs)}});
        }
        savedGroups.emplace_back(std::to_string(groupId),
                                 JsonValue::Object{{"guilds", GuildsJson(group.guilds)}, {"sites", std::move(sites)}});
    }
    JsonValue::Object savedSides;
    for (const auto& [guildId, side] : sides) {
        JsonValue::Array chat;
        for (const ChatLine& line : side.chat)
            chat.push_back(JsonValue::Object{{"serial", line.serial},
                                             {"sender_type", line.senderType},
                                             {"sender", line.sender},
                                             {"text", line.text},
                                             {"stamp_id", line.stampId}});
        savedSides.emplace_back(std::to_string(guildId),
                                JsonValue::Object{{"declarable_count", side.declarableCount},
                                                  {"next_declarable_at", side.nextDeclarableAt},
                                                  {"chat", std::move(chat)}});
    }
    JsonValue::Object savedPlayers;
    for (const auto& [key, player] : players) {
        const Entrant& entrant = player.entrant;
        JsonValue::Array roster;
        for (const PlayerUnit& unit : player.roster) {
            // The first seven places are followed by breakthrough, skills and greatest health at
            // 7, 8 and 9. `Restore` tells the age of a note by the length of this list, so the
            // places must stay as they are.
            JsonValue saved = Numbers(
                {unit.uid, unit.unitId, unit.avatarId, unit.isMain, unit.power, unit.useableCount, unit.entrySite});
            saved.Items().push_back(unit.breakthrough);
            saved.Items().push_back(unit.skills);
            saved.Items().push_back(unit.maxHp);
            roster.push_back(std::move(saved));
        }
        savedPlayers.emplace_back(key, JsonValue::Object{{"player_id", entrant.playerId},
                                                         {"world_id", entrant.worldId},
                                                         {"name", entrant.name},
                                                         {"rank", entrant.rank},
                                                         {"role", entrant.role},
                                                         {"guild_id", entrant.guildId},
                                                         {"battle_group_id", entrant.group.id},
                                                         {"guilds", GuildsJson(entrant.group.guilds)},
                                                         {"entry_limit", entrant.entryLimit},
                                                         {"roster", std::move(roster)}});
    }
    JsonValue::Object savedMutes;
    for (const auto& [guildId, kinds] : mutedTourMessages) {
        JsonValue::Array items;
        for (const int kind : kinds)
            items.push_back(kind);
        savedMutes.emplace_back(std::to_string(guildId), std::move(items));
    }
    JsonValue::Object savedWeeks;
    for (const auto& [groupId, records] : weeks) {
        JsonValue::Array kept;
        for (const auto& [start, record] : records) {
            kept.push_back(JsonValue::Object{
                {"week_start", record.weekStart}, {"holders", ById(record.holders)}, {"points", ById(record.points)}});
        }
        savedWeeks.emplace_back(std::to_string(groupId), std::move(kept));
    }
    JsonValue::Object savedWins;
    for (const auto& [groupId, days] : wins) {
        JsonValue::Array kept;
        for (const auto& [day, tally] : days) {
            JsonValue::Array players;
            // A player is known by her world id and player id together, and a pair cannot be a key
            // in JSON, so each tally becomes an object of its own.
            for (const auto& [who, points] : tally.players)
                players.push_back(
                    JsonValue::Object{{"world_id", who.first}, {"player_id", who.second}, {"points", points}});
            kept.push_back(
                JsonValue::Object{{"day_start", day}, {"guilds", ById(tally.guilds)}, {"players", std::move(players)}});
        }
        savedWins.emplace_back(std::to_string(groupId), std::move(kept));
    }
    JsonValue::Array savedConfirmations;
    for (const Confirmation& confirmation : confirmations) {
        savedConfirmations.push_back(JsonValue::Object{{"serial", confirmation.serial},
                                                       {"at", confirmation.at},
                                                       {"battle_group_id", confirmation.groupId},
                                                       {"holders", ById(confirmation.holders)}});
    }
    return JsonValue::Object{{"phase", phase},
                             {"confirmations", std::move(savedConfirmations)},
                             {"weeks", std::move(savedWeeks)},
                             {"wins_by_day", std::move(savedWins)},
                             {"next_stack_id", nextStackId},
                             {"day_start", dayStart},
                             {"day_steps_taken", static_cast<int64_t>(dayStepsTaken)},
                             {"day_declaration_seconds", dayDeclarationSeconds},
                             {"groups", std::move(savedGroups)},
                             {"sides", std::move(savedSides)},
                             {"muted_tour_messages", std::move(savedMutes)},
                             {"players", std::move(savedPlayers)}};
}

// Replaces the whole war by a kept one. The war is set to its beginning first, then filled from
// the note, with older forms of the note turned into today's on the way. If anything in it fails
// to be read, the war goes back to its beginning, so that no half of a note stays.
void WarServer::Restore(const JsonValue& saved)
{
    const auto stackFrom = [](const JsonValue& item) {
        Stack stack{.stackId = item["stack_id"].Int(),
                    .ownerId = item["owner_id"].Int(),
                    .playerName = item["player_name"].String(),
                    .playerId = item["player_id"].String(),
                    .playerKey = item["player_key"].IsString() ? item["player_key"].String() : "",
                    .worldId = item["world_id"].Int(),
                    .rank = item["rank"].Int(),
                    .wins = item["wins"].Int()};
        // Kept before their skill points were: they are full.
        const JsonValue& sp = item["units_sp"];
        // The skill points count only if there is one for each unit; a list of another length
        // could not be matched to them.
        const bool hasSp = sp.IsArray() && sp.Items().size() == item["units"].Items().size();
        for (const JsonValue& unit : item["units"].Items()) {
            // Kept before a team's skills were, or a fan's: she fights with those of her look.
            const bool hasSkills = unit.Items().size() > 7 && unit.At(7).IsArray();
            // While the new unit is being put together, `stack.units.size()` is still her own
            // place in the stack, and so picks her entry in the list of skill points.
            stack.units.push_back({unit.At(0).Int(), unit.At(1).Int(), unit.At(2).Long() != 0, unit.At(3).Long(),
                                   unit.At(4).Long(), unit.At(5).Long(), hasSkills ? unit.At(6).Int() : 0,
                                   hasSkills ? unit.At(7) : JsonValue(),
                                   hasSp ? sp.At(stack.units.size()).Int() : UnitMaxSp});
        }
        return stack;
    };
    const auto stacksFrom = [&](const JsonValue& items) {
        std::vector<Stack> stacks;
        for (const JsonValue& item : items.Items())
            stacks.push_back(stackFrom(item));
        return stacks;
    };

    const std::lock_guard lock(mutex);
    // The groups that stand before anybody comes stay as the war begins, where the note gives none of them.
    std::map<int, Group> known;
    // Only the ids and guilds are taken over. The venues stay out, so that `Begin` deals them out
    // anew.
    for (const auto& [id, group] : groups)
        known[id] = {.id = id, .guilds = group.guilds};
    // This may run twice, at the start and again when the note fails, so `known` is copied and not
    // moved from.
    const auto begin = [&] {
        groups = known;
        players.clear();
        mutedTourMessages.clear();
        weeks.clear();
        wins.clear();
        confirmations.clear();
        Begin();
    };
    begin();
    // A note that is not whole, or one of the war that had one side for all, leaves the war as it begins.
    if (!saved.IsObject() || !saved.Find("sides"))
        return;
    // Starts the war anew if an exception leaves the function before `isDone` is set, such as the
    // one `std::stoi` throws on a key that is no number. It is declared after `lock` and therefore
    // goes first, while `mutex` is still held. `begin` is a lambda, so the braces bind the member
    // to a temporary `std::function` that lives as long as `undo`.
    struct Undo {
        const std::function<void()>& begin;
        bool isDone = false;
        ~Undo()
        {
            if (!isDone)
                begin();
        }
    } undo{begin};
    phase = saved["phase"].Int();
    nextStackId = saved["next_stack_id"].Int();
    dayStart = saved["day_start"].Long();
    dayStepsTaken = static_cast<size_t>(saved["day_steps_taken"].Long());
    // Kept before a day's declarations could last longer: they lasted a quick day's.
    if (const JsonValue* kept = saved.Find("day_declaration_seconds"); kept && kept->IsNumber())
        dayDeclarationSeconds = kept->Int();
    // A group in the note takes the place of the known one with its id, names and venues included;
    // groups known from elsewhere and not in the note keep their fresh venues.
    for (const auto& [groupId, item] : saved["groups"].Members()) {
        Group& group = groups[std::stoi(groupId)];
        group = {.id = std::stoi(groupId), .guilds = GuildsFrom(item["guilds"])};
        for (const JsonValue& kept : item["sites"].Items()) {
            Site& site = group.sites[kept["id"].Int()];
            site = {.id = kept["id"].Int(),
                    .defenseGuild = kept["defense_guild"].Int(),
                    .attackGuild = kept["attack_guild"].Int(),
                    .isFixed = kept["is_fixed"].Bool(),
                    .counterattackAt = kept["counterattack_at"].Long(),
                    .attackers = stacksFrom(kept["attackers"]),
                    .defenders = stacksFrom(kept["defenders"])};
            for (const JsonValue& battle : kept["battle_logs"].Items()) {
                FoughtBattle& fought = site.battleLogs.emplace_back(
                    FoughtBattle{battle["log_id"].String(), battle["result"].Int(), stackFrom(battle["attacker"]),
                                 stackFrom(battle["defender"])});
                // A battle kept before its health or skill points at the start were: its units entered it whole.
                for (const auto& [key, stack, health, isHp] :
                     {std::tuple{"attacker_hp_at_start", &fought.attacker, &fought.attackerHpAtStart, true},
                      std::tuple{"defender_hp_at_start", &fought.defender, &fought.defenderHpAtStart, true},
                      std::tuple{"attacker_sp_at_start", &fought.attacker, &fought.attackerSpAtStart, false},
                      std::tuple{"defender_sp_at_start", &fought.defender, &fought.defenderSpAtStart, false}}) {
                    for (const JsonValue& figure : battle[key].Items())
                        health->push_back(figure.Long());
                    if (health->size() != stack->units.size()) {
                        health->clear();
                        for (const Unit& unit : stack->units)
                            health->push_back(isHp ? unit.maxHp : int64_t{UnitMaxSp});
                    }
                }
            }
        }
    }
    // A week is stored by its start, so one that is read twice replaces the earlier reading and is
    // not added to it.
    const auto takeWeek = [&](int groupId, const JsonValue& item) {
        WeekRecord record{.weekStart = item["week_start"].Long()};
        for (const auto& [site, guild] : item["holders"].Members())
            record.holders[std::stoi(site)] = guild.Int();
        for (const auto& [guild, gained] : item["points"].Members())
            record.points[std::stoi(guild)] = gained.Long();
        weeks[groupId][record.weekStart] = std::move(record);
    };
    if (const JsonValue* kept = saved.Find("weeks"); kept && kept->IsObject()) {
        for (const auto& [groupId, items] : kept->Members())
            for (const JsonValue& item : items.Items())
                takeWeek(std::stoi(groupId), item);
    } else {
        // Kept before every week was: the latest week and the one that closed before it.
        for (const char* key : {"closed_weeks", "latest_weeks"})
            if (const JsonValue* old = saved.Find(key); old && old->IsObject())
                for (const auto& [groupId, item] : old->Members())
                    takeWeek(std::stoi(groupId), item);
    }
    // The points are added rather than set, because several entries of a note can fall on the same
    // day and then share a tally.
    const auto takeTally = [](DayTally& tally, const JsonValue& item) {
        for (const auto& [guild, points] : item["guilds"].Members())
            tally.guilds[std::stoi(guild)] += points.Long();
        for (const JsonValue& player : item["players"].Items())
            tally.players[{player["world_id"].Int(), player["player_id"].String()}] += player["points"].Long();
    };
    // What a note kept before the wins were counted by day had, it had on no day of its own: it is counted on the day
    // that was being played, the latest that it tells.
    const int64_t lastDay = DayStartOf(dayStart != 0 ? dayStart : Now());
    if (const JsonValue* kept = saved.Find("wins_by_day"); kept && kept->IsObject()) {
        for (const auto& [groupId, days] : kept->Members())
            for (const JsonValue& item : days.Items())
                takeTally(wins[std::stoi(groupId)][DayStartOf(item["day_start"].Long())], item);
    } else if (const JsonValue* old = saved.Find("season_points"); old && old->IsObject()) {
        for (const auto& [groupId, item] : old->Members())
            takeTally(wins[std::stoi(groupId)][lastDay], item);
    } else {
        // Kept before the season's points were: what the day's battles won, as they were counted then.
        for (const auto& [groupId, group] : groups)
            for (const auto& [id, site] : group.sites)
                for (const FoughtBattle& battle : site.battleLogs) {
                    // A result other than a win of the attackers counts for the defenders, as in
                    // `FightOnce`, which knows just the two.
                    const Stack& winner = battle.result == AttackerWin ? battle.attacker : battle.defender;
                    DayTally& tally = wins[groupId][lastDay];
                    tally.guilds[winner.ownerId] += PointsPerWin;
                    tally.players[{winner.worldId, winner.playerId}] += PointsPerWin;
                }
    }
    if (const JsonValue* kept = saved.Find("confirmations"); kept && kept->IsArray())
        for (const JsonValue& item : kept->Items()) {
            Confirmation& confirmation = confirmations.emplace_back(Confirmation{
                .serial = item["serial"].Long(), .at = item["at"].Long(), .groupId = item["battle_group_id"].Int()});
            for (const auto& [site, guild] : item["holders"].Members())
                confirmation.holders[std::stoi(site)] = guild.Int();
        }
    if (const JsonValue* kept = saved.Find("muted_tour_messages"); kept && kept->IsObject())
        for (const auto& [guildId, kinds] : kept->Members()) {
            std::set<int>& muted = mutedTourMessages[std::stoi(guildId)];
            for (const JsonValue& kind : kinds.Items())
                muted.insert(kind.Int());
        }
    for (const auto& [guildId, item] : saved["sides"].Members()) {
        // The side is made here directly and not by `SideOf`, which would put its two opening
        // lines in front of the kept chat.
        Side& side = sides[std::stoi(guildId)];
        side.declarableCount = item["declarable_count"].Int();
        side.nextDeclarableAt = item["next_declarable_at"].Long();
        for (const JsonValue& line : item["chat"].Items())
            side.chat.push_back({static_cast<uint64_t>(line["serial"].Long()), line["sender_type"].Int(),
                                 line["sender"].String(), line["text"].String(), line["stamp_id"].Int()});
    }
    for (const auto& [key, item] : saved["players"].Members()) {
        Player& player = players[key];
        player.entrant = {.key = key,
                          .playerId = item["player_id"].String(),
                          .worldId = item["world_id"].Int(),
                          .name = item["name"].String(),
                          .rank = item["rank"].Int(),
                          .role = item["role"].Int(),
                          .guildId = item["guild_id"].Int(),
                          .group = {item["battle_group_id"].Int(), GuildsFrom(item["guilds"])},
                          .entryLimit = item["entry_limit"].Int()};
        for (const JsonValue& unit : item["roster"].Items()) {
            // The values go in by place, in the order in which `Saved` wrote them.
            PlayerUnit& kept = player.roster.emplace_back(
                PlayerUnit{unit.At(0).Int(), unit.At(1).Int(), unit.At(2).Int(), unit.At(3).Long() != 0,
                           unit.At(4).Long(), unit.At(5).Int(), unit.At(6).Int()});
            // Kept before her units' skills were, they are told again as she next comes.
            if (unit.Items().size() > 8 && unit.At(8).IsArray()) {
                kept.breakthrough = unit.At(7).Int();
                kept.skills = unit.At(8);
            }
            if (unit.Items().size() > 9)
                kept.maxHp = unit.At(9).Long();
        }
        // A member kept as waiting at a venue where no team of hers stands is free: a note could keep the members of a
        // beaten team as waiting still.
        const auto isStanding = [&](const PlayerUnit& unit) {
            for (const auto& [groupId, group] : groups) {
                const auto site = group.sites.find(unit.entrySite);
                if (site == group.sites.end())
                    continue;
                for (const std::vector<Stack>* side : {&site->second.attackers, &site->second.defenders})
                    for (const Stack& stack : *side)
                        if (stack.playerId == player.entrant.playerId && stack.worldId == player.entrant.worldId &&
                            AnyEquals(stack.units, &Unit::uid, unit.uid))
                            return true;
            }
            return false;
        };
        // This needs the groups' stacks, so it has to stay after the part that reads them.
        for (PlayerUnit& unit : player.roster)
            if (unit.entrySite != 0 && !isStanding(unit))
                unit.entrySite = 0;
    }
    // Set as the very last thing; an exception anywhere above leaves it false and the war begins
    // anew.
    undo.isDone = true;
}

void WarServer::OnChange(std::function<void()> listener)
{
    const std::lock_guard lock(mutex);
    changeListener = std::move(listener);
}

// Takes each step whose time has come, in order, so a leap of the clock plays whatever lies
// between. `dayLeftMutex` is held while a step acts, which keeps the clock hook and the day's
// thread from taking steps at once. The steps take `mutex` inside it, so this must not be called
// with `mutex` held, nor by a step itself.
void WarServer::CatchUp()
{
    {
        const std::lock_guard lock(dayLeftMutex);
        while (!dayLeft.empty() && now() >= dayLeft.front().at) {
            // The step is taken out of the queue before it acts, so it must be moved to a place of
            // its own first.
            const DayStep step = std::move(dayLeft.front());
            dayLeft.pop_front();
            step.act();
            {
                // The count goes up once the step has acted, so a note written in the meantime
                // does not yet count it as taken.
                const std::lock_guard held(mutex);
                ++dayStepsTaken;
            }
            isChanged = true;
        }
    }
    TellChange();
}

// Tells the listener once for however many changes came since the last call. The listener runs
// without `mutex`, so it may call `Saved`, which takes it. The week's record is brought up to date
// first, so that what the listener keeps has it.
void WarServer::TellChange()
{
    std::function<void()> listener;
    // The flag is read and cleared in one go: a change made after this raises it again and is told
    // by the next call.
    const bool isToTell = isChanged.exchange(false);
    {
        const std::lock_guard lock(mutex);
        listener = changeListener;
        if (isToTell)
            KeepWeekLocked();
    }
    if (isToTell && listener)
        listener();
}

// Lets a player into the war, or renews what it knows of her, and gives the get-server answer as
// JSON. `comer.group` is her own group and `asked` the one she wants to look at; both are made
// known to the war. The token in the answer is what ties her later messages to her in `Hear`.
std::string WarServer::ServerAnswer(const BattleGroup& asked, const Entrant& comer)
{
    const std::lock_guard lock(mutex);
    Player& player = players[comer.key];
    player.entrant = comer;
    if (Held(comer.group))
        SideOf(comer.guildId);
    if (comer.guildId != 0)
        mutedTourMessages[comer.guildId] = comer.mutedTourMessages;
    Held(asked);
    // New units are numbered on from the highest uid in her roster: after 1, 2 and 3 comes 4. A
    // unit that she had before keeps her number, her entries left and her venue, as stacks that
    // already stand refer to them.
    int nextUid = 1;
    for (const PlayerUnit& unit : player.roster)
        nextUid = std::max(nextUid, unit.uid + 1);
    std::vector<PlayerUnit> units;
    for (const Entrant::Unit& unit : comer.units) {
        const auto kept = std::ranges::find(player.roster, unit.unitId, &PlayerUnit::unitId);
        PlayerUnit taken = kept != player.roster.end()
                               ? *kept
                               : PlayerUnit{.uid = nextUid++, .unitId = unit.unitId, .useableCount = comer.entryLimit};
        // Whatever may have changed since she last came is taken from the comer. Units that she no
        // longer brings drop out, as the list is built from `comer.units`.
        taken.avatarId = unit.avatarId;
        taken.isMain = unit.isMain;
        taken.power = unit.power;
        taken.maxHp = HealthInWar(unit.avatarId, unit.maxHp);
        taken.breakthrough = unit.breakthrough;
        taken.skills = unit.skills;
        units.push_back(taken);
    }
    player.roster = std::move(units);
    JsonValue::Array guilds;
    for (const auto& [id, name] : asked.guilds)
        guilds.push_back(JsonValue::Object{{"guild_id", id}, {"name", name}});
    const std::string token = isAllowed ? realtime.IssueToken() : "";
    // Without a token there is nothing to remember, and the answer then carries an empty one.
    if (!token.empty())
        tokenPlayers[token] = comer.key;
    // The doubled braces are how fmt writes a single one; the guild list goes in as ready JSON and
    // so has no quotes around it.
    return fmt::format(R"({{"allowed": {}, "chat_banned": {}, "guild_list_in_battle_group": {},
        "ipv4_address": "127.0.0.1", "is_matching_current_guild_equals": true, "last_guild_msg": "",
        "last_guild_msg_sender_name": "", "server_level": 1, "site_group_id": 1, "tcp_port": {}, "token": "{}"}})",
                       isAllowed, isChatBanned, JsonValue(std::move(guilds)).ToJson(), realtime.Port(), token);
}

// The set replaces the old one whole, so an empty set lets the guild hear both kinds of news
// again. The next `TellChange` has it kept.
void WarServer::MuteTourMessages(int guildId, std::set<int> kinds)
{
    {
        const std::lock_guard lock(mutex);
        mutedTourMessages[guildId] = std::move(kinds);
    }
    isChanged = true;
}

// Changes the role that `Answer` asks for when a war is declared. It holds until she next calls
// for a server, since `ServerAnswer` takes her role from the comer.
void WarServer::ChangeRole(int worldId, const std::string& playerId, int role)
{
    {
        const std::lock_guard lock(mutex);
        for (auto& [key, player] : players)
            if (player.entrant.worldId == worldId && player.entrant.playerId == playerId)
                player.entrant.role = role;
    }
    isChanged = true;
}

// The tables are read before `mutex` is taken, so that the war does not wait on the disk. From
// here on `HealthInWar` and `Replay` use the directory; stacks that stand already keep the health
// they were made with.
void WarServer::ReadMasterData(const std::filesystem::path& answersDirectory)
{
    std::map<int, std::string> names;
    for (const MasterRow& row : MasterRows(answersDirectory, "guild_war.table", "GvgSite"))
        names[MasterInt(row, "Id")] = row.at("Name");
    std::vector<std::pair<int, int>> links;
    for (const MasterRow& row : MasterRows(answersDirectory, "guild_war.table", "GvgSiteLink"))
        links.emplace_back(MasterInt(row, "Site1Id"), MasterInt(row, "Site2Id"));
    const std::lock_guard lock(mutex);
    masterData = answersDirectory;
    venueNames = std::move(names);
    venueLinks = std::move(links);
}

// This counts for the next `ServerAnswer`. A token given before goes on working, as `Hear` does
// not look at it.
void WarServer::SetAllowed(bool allowed)
{
    const std::lock_guard lock(mutex);
    isAllowed = allowed;
}

void WarServer::SetChatBanned(bool banned)
{
    const std::lock_guard lock(mutex);
    isChatBanned = banned;
}

// The schedule is told before the phase, so a client that asks for the times on hearing the notice
// gets those that fit. The steps of a day being played stay in the queue and may change the phase
// again.
void WarServer::SetPhase(int newPhase)
{
    TellSchedule(Schedule::Around(newPhase, now()));
    ChangePhase(newPhase);
}

// The listener is copied under the lock and called without it, so that it may call back into the
// war.
void WarServer::TellSchedule(const Schedule& schedule)
{
    std::function<void(const Schedule&)> listener;
    {
        const std::lock_guard lock(mutex);
        listener = scheduleListener;
    }
    if (listener)
        listener(schedule);
}

void WarServer::ChangePhase(int newPhase)
{
    {
        const std::lock_guard lock(mutex);
        phase = newPhase;
    }
    const std::string notice = Writer().Number(1, newPhase).Bytes();
    std::vector<Outgoing> notices;
    {
        const std::lock_guard lock(mutex);
        for (const auto& [id, group] : groups)
            notices.push_back({Lobby(id), NoticeChangeInternalStatus, notice});
    }
    PublishAll(notices);
}

// Has a guild declare war on a venue and tells the group's lobby. A venue that is attacked already
// keeps its attacker, and the notice names that one again. An unknown group or venue throws.
void WarServer::RivalDeclares(int siteId, int groupId)
{
    std::vector<Outgoing> notices;
    {
        const std::lock_guard lock(mutex);
        const Group& group = groups.at(groupId);
        Site& site = groups.at(groupId).sites.at(siteId);
        // The first of the group's guilds that neither holds the venue nor is played for, else the first that does
        // not hold it.
        const std::set<int> home = HomeGuilds(groupId);
        // Once a guild is set, the test for 0 fails for the rest, so the first that fits stays.
        // With guilds 1, 2 and 3 and venue held by 1: if players are in 1 alone, guild 2 attacks
        // in the first pass; if they are in all three, that pass finds none and the second gives
        // 2.
        for (const bool isHomeToo : {false, true}) {
            for (const auto& [id, name] : group.guilds) {
                if (site.attackGuild == 0 && id != site.defenseGuild && (isHomeToo || !home.contains(id)))
                    site.attackGuild = id;
            }
        }
        notices.push_back(
            {Lobby(groupId), NoticeSuccessDeclareWar, Writer().Number(1, siteId).Number(2, site.attackGuild).Bytes()});
    }
    PublishAll(notices);
}

// Adds one made-up stack to a venue's attackers or defenders, behind those that wait there.
// Nothing happens if no guild is on that side, as with the attackers of a venue that nobody
// declared on.
void WarServer::RivalStacks(int siteId, bool isAttacker, int groupId)
{
    std::vector<Outgoing> notices;
    {
        const std::lock_guard lock(mutex);
        Site& site = groups.at(groupId).sites.at(siteId);
        if ((isAttacker ? site.attackGuild : site.defenseGuild) == 0)
            return;
        auto& side = isAttacker ? site.attackers : site.defenders;
        side.push_back(RivalStack(groupId, isAttacker ? site.attackGuild : site.defenseGuild));
        // Those watching the venue get the whole stack; the lobby gets only the two counts. The
        // stack is read through `side.back()`, so it must have been added by now, and the count
        // includes it.
        notices.push_back({Topic("sites", groupId, siteId), isAttacker ? NoticeAttackerStack : NoticeDefenderStack,
                           StackNotice(side.back(), static_cast<int>(side.size()), isAttacker)});
        notices.push_back({Lobby(groupId), UpdateSiteUnits,
                           Writer()
                               .Number(1, siteId)
                               .Number(2, std::ssize(site.attackers))
                               .Number(3, std::ssize(site.defenders))
                               .Bytes()});
    }
    PublishAll(notices);
}

// A stack's power, with each unit counted by the share of health that she has left: 8000 power at
// 1250 of 2500 health counts 4000. It is multiplied before it is divided, since the whole-number
// share alone would be 0 for anyone hurt. A unit without a greatest health counts nothing.
int64_t WarServer::Strength(const Stack& stack)
{
    int64_t strength = 0;
    for (const Unit& unit : stack.units)
        strength += unit.maxHp > 0 ? unit.power * std::clamp<int64_t>(unit.hp, 0, unit.maxHp) / unit.maxHp : 0;
    return strength;
}

// Equal strength leaves the venue to the defenders.
bool WarServer::Outweighs(const Stack& attacker, const Stack& defender)
{
    return Strength(attacker) > Strength(defender);
}

// Leaves the outcome to the strength of the two stacks, where `Fight` lays it down beforehand.
void WarServer::FightAt(int siteId, int groupId)
{
    FightOnce(siteId, groupId, std::nullopt);
}

void WarServer::Fight(int siteId, bool attackerWins, int groupId)
{
    FightOnce(siteId, groupId, attackerWins);
}

// The first attacking stack fights the first defending one. The battle is recorded as entered,
// replayed to learn what health and skill points it leaves, then told and kept; after that the
// beaten stack goes, and the venue may change hands. If either side has no stack, nothing happens.
void WarServer::FightOnce(int siteId, int groupId, std::optional<bool> told)
{
    std::vector<Outgoing> notices;
    {
        const std::lock_guard lock(mutex);
        Site& site = groups.at(groupId).sites.at(siteId);
        if (site.attackers.empty() || site.defenders.empty())
            return;
        Stack& attacker = site.attackers.front();
        Stack& defender = site.defenders.front();
        const bool attackerWins = told.value_or(Outweighs(attacker, defender));
        const auto healthOf = [](const Stack& stack) {
            std::vector<int64_t> health;
            for (const Unit& unit : stack.units)
                health.push_back(unit.hp);
            return health;
        };
        const auto skillPointsOf = [](const Stack& stack) {
            std::vector<int64_t> points;
            for (const Unit& unit : stack.units)
                points.push_back(unit.sp);
            return points;
        };
        Stack& loser = attackerWins ? defender : attacker;
        Stack& winner = attackerWins ? attacker : defender;
        const int winnerGuild = winner.ownerId;
        // The third battle at venue 5 of group 2 is "2-5-3". Logs are only added during a war, so
        // the number is not given twice, and the id also seeds the replay.
        const std::string logId = fmt::format("{}-{}-{}", groupId, siteId, site.battleLogs.size() + 1);
        const int result = attackerWins ? AttackerWin : DefenderWin;
        // The health and skill points are copied out before anything changes them, because the
        // stacks in this record are later overwritten with their state after the battle.
        FoughtBattle battle{logId,
                            result,
                            attacker,
                            defender,
                            healthOf(attacker),
                            healthOf(defender),
                            skillPointsOf(attacker),
                            skillPointsOf(defender)};
        // The winners keep the health that the replay of this battle leaves them; the losers all fell. Both keep the
        // skill points that it leaves them.
        const BattleLog replay = Replay(battle);
        const std::vector<FighterLeft>& left = attackerWins ? replay.attackersLeft : replay.defendersLeft;
        for (Unit& unit : loser.units)
            unit.hp = 0;
        // A winner for whom the replay has no figure keeps the health that she came with.
        for (size_t at = 0; at < winner.units.size(); ++at)
            winner.units[at].hp = at < left.size() ? left[at].hp : winner.units[at].hp;
        for (const auto& [stack, spent] :
             {std::pair{&attacker, &replay.attackersLeft}, std::pair{&defender, &replay.defendersLeft}})
            for (size_t at = 0; at < stack->units.size() && at < spent->size(); ++at)
                stack->units[at].sp = (*spent)[at].sp;
        // The wins are a streak: they go up with each victory and back to 0 with a defeat. They
        // change before the notice is written, so that it tells the new numbers.
        ++winner.wins;
        loser.wins = 0;

        Writer notice;
        notice.Number(1, result)
            .Number(2, attacker.stackId)
            .Number(3, defender.stackId)
            .Text(4, attacker.playerName)
            .Text(5, defender.playerName);
        // The attackers go into field 6 and the defenders into 7, with the health and skill points
        // that the battle left them.
        for (const auto& [field, stack] : {std::pair{6, &attacker}, std::pair{7, &defender}}) {
            for (const Unit& unit : stack->units) {
                notice.Record(field, Writer()
                                         .Bool(1, true)
                                         .Number(2, unit.maxHp)
                                         .Number(3, unit.hp)
                                         .Number(4, UnitMaxSp)
                                         .Number(5, unit.sp)
                                         .Number(6, unit.isMain ? MainUnitIdOf(unit.avatarId) : 0)
                                         .Number(7, unit.avatarId)
                                         .Number(8, unit.power));
            }
        }
        notice.Number(8, attacker.wins)
            .Number(9, defender.wins)
            .Text(10, logId)
            .Bool(11, true)
            .Text(12, attacker.playerId)
            .Number(13, attacker.worldId)
            .Text(14, defender.playerId)
            .Number(15, defender.worldId);
        // From here the record shows the stacks as the battle left them, which is how
        // `SiteDescription` tells who still stands. The figures at the start stay in the lists
        // beside them for `Replay`.
        battle.attacker = attacker;
        battle.defender = defender;
        site.battleLogs.push_back(std::move(battle));
        notices.push_back({Topic("sites", groupId, siteId), NoticeAttack, notice.Bytes()});

        auto& losers = attackerWins ? site.defenders : site.attackers;
        // The members are set free before the stack is erased, since `Release` reads them from it.
        Release(losers.front(), groupId, notices);
        losers.erase(losers.begin());
        // The venue falls only with its last defending stack. The attackers who are left become
        // its defenders in the same order, and the guild that lost it becomes its attacker, to
        // strike back once the wait is over. A beaten attacker leaves the guilds as they were.
        if (attackerWins && site.defenders.empty()) {
            const int loserGuild = site.defenseGuild;
            site.defenseGuild = site.attackGuild;
            site.attackGuild = loserGuild;
            site.counterattackAt = Now() + CounterattackWaitSeconds;
            site.defenders = std::move(site.attackers);
            site.attackers.clear();
            notices.push_back({Lobby(groupId), NoticeOwnerChange,
                               Writer()
                                   .Number(1, siteId)
                                   .Number(2, site.defenseGuild)
                                   .Number(3, site.attackGuild)
                                   .Time(4, site.counterattackAt)
                                   .Text(5, winner.playerName)
                                   .Bytes()});
            TellVenueNews(groupId, siteId, site.defenseGuild, loserGuild, notices);
        }
        notices.push_back(
            {Topic("guilds", groupId, winnerGuild), NoticeOccupiedPoint, Writer().Unsigned(1, PointsPerWin).Bytes()});
        notices.push_back({Lobby(groupId), UpdateSiteUnits,
                           Writer()
                               .Number(1, siteId)
                               .Number(2, std::ssize(site.attackers))
                               .Number(3, std::ssize(site.defenders))
                               .Bytes()});
        const FoughtBattle& fought = site.battleLogs.back();
        // The winner is read from the log's copy, as the stacks themselves may have passed from
        // one list to the other by now.
        CountWin(groupId, fought.result == AttackerWin ? fought.attacker : fought.defender);
    }
    PublishAll(notices);
}

void WarServer::ConfirmOwners(int groupId)
{
    std::vector<Outgoing> notices;
    {
        const std::lock_guard lock(mutex);
        ConfirmOwnersLocked(groupId, Now(), notices);
    }
    PublishAll(notices);
}

// Fixes a group's venues and notes who held them; the caller holds `mutex`. The serials run on
// over all the groups, so that one number is enough for `ConfirmedAfter`. `at` is given by the
// caller, because `PlayShortDay` dates a missed confirmation back to the end of its conquest.
void WarServer::ConfirmOwnersLocked(int groupId, int64_t at, std::vector<Outgoing>& notices)
{
    Group& group = groups.at(groupId);
    confirmations.push_back({.serial = confirmations.empty() ? 1 : confirmations.back().serial + 1,
                             .at = at,
                             .groupId = groupId,
                             .holders = HoldersOf(group)});
    for (auto& [id, site] : group.sites) {
        site.isFixed = true;
        notices.push_back({Lobby(groupId), NoticeOwnerConfirmation,
                           Writer().Number(1, id).Number(2, site.defenseGuild).Number(3, site.attackGuild).Bytes()});
    }
}

void WarServer::Chat(const std::string& sender, const std::string& text, int guildId)
{
    std::vector<Outgoing> notices;
    {
        const std::lock_guard lock(mutex);
        PostLine(guildId, PlayerSender, sender, text, notices);
    }
    PublishAll(notices);
}

// Adds a line to a guild's chat and a notice for each group that the guild is in. The caller holds
// `mutex` and publishes the notices. The serial is one above the last line's, which `SideOf` makes
// sure is there.
void WarServer::PostLine(int guildId, int senderType, const std::string& sender, const std::string& text,
                         std::vector<Outgoing>& notices)
{
    std::vector<ChatLine>& chat = SideOf(guildId).chat;
    chat.push_back({chat.back().serial + 1, senderType, sender, text, 0});
    const std::string line = Writer().Record(1, ChatLineBytes(chat.back())).Bytes();
    for (const auto& [id, group] : groups)
        for (const auto& [member, name] : group.guilds)
            if (member == guildId)
                notices.push_back({Topic("guilds", id, guildId), NoticeGuildChat, line});
}

// Writes the news of a venue taken into the chats that care. The two guilds concerned get one
// line; another guild gets one if it holds a venue linked to the one taken. If guild 1 takes venue
// 3 from guild 2, and guild 3 holds venue 4 linked to it, guild 3 hears of it too.
void WarServer::TellVenueNews(int groupId, int siteId, int winnerGuild, int loserGuild, std::vector<Outgoing>& notices)
{
    const auto venue = [&](int id) {
        const auto named = venueNames.find(id);
        return named != venueNames.end() ? named->second : fmt::format("Venue {}", id);
    };
    // A guild that nothing was ever set for hears both kinds. Id 0 is no guild and hears nothing.
    const auto hears = [&](int guildId, int kind) {
        const auto muted = mutedTourMessages.find(guildId);
        return guildId != 0 && (muted == mutedTourMessages.end() || !muted->second.contains(kind));
    };
    const std::map<int, int> holders = HoldersOf(groups.at(groupId));
    const std::string taken = fmt::format("{} took {} from {}.", GuildName(groupId, winnerGuild), venue(siteId),
                                          GuildName(groupId, loserGuild));
    for (const int guildId : {winnerGuild, loserGuild})
        if (hears(guildId, VenueNews))
            PostLine(guildId, SystemSender, "", taken, notices);
    for (const auto& [guildId, name] : groups.at(groupId).guilds) {
        if (guildId == winnerGuild || guildId == loserGuild || !hears(guildId, RivalNews))
            continue;
        for (const auto& [one, other] : venueLinks) {
            // A link has no direction, so the venue may stand at either end of it; 0 means that
            // the link does not touch it.
            const int beside = one == siteId ? other : other == siteId ? one : 0;
            if (beside != 0 && holders.contains(beside) && holders.at(beside) == guildId) {
                PostLine(guildId, SystemSender, "",
                         fmt::format("{} took {}, beside our {}.", GuildName(groupId, winnerGuild), venue(siteId),
                                     venue(beside)),
                         notices);
                // One line is enough, even for a guild that holds several venues beside this one.
                break;
            }
        }
    }
}

void WarServer::Kick(int kickType, int groupId)
{
    PublishAll({{Lobby(groupId), NoticeKick, Writer().Number(1, kickType).Bytes()}});
}

// The bytes go out as they are given and change nothing in the war itself.
void WarServer::SendRaw(uint16_t sectionType, const std::string& bytes, int groupId)
{
    PublishAll({{Lobby(groupId), sectionType, bytes}});
}

// Refuses one message of the type. The entry goes once it is used, and a second call before that
// replaces the first.
void WarServer::RefuseNext(uint16_t sectionType, int errorCode, bool retry)
{
    const std::lock_guard lock(mutex);
    refusals[sectionType] = {errorCode, retry};
}

// Calls add up: after two of them, the next two messages of the type get no answer and change
// nothing.
void WarServer::IgnoreNext(uint16_t sectionType)
{
    const std::lock_guard lock(mutex);
    ++ignored[sectionType];
}

// A message held back is still acted on. Only its answers wait, until `ReleaseHeld` sends them.
void WarServer::HoldNext(uint16_t sectionType)
{
    const std::lock_guard lock(mutex);
    ++holds[sectionType];
}

void WarServer::ReleaseHeld()
{
    std::vector<Outgoing> answers;
    {
        const std::lock_guard lock(mutex);
        answers.swap(held);
    }
    PublishAll(answers);
}

// Counts what came in for a known group, whether or not it was then refused or ignored, since
// `Hear` counts before it looks at those.
int WarServer::Heard(uint16_t sectionType) const
{
    const std::lock_guard lock(mutex);
    const auto count = heard.find(sectionType);
    return count == heard.end() ? 0 : count->second;
}

std::string WarServer::LastHeard(uint16_t sectionType) const
{
    const std::lock_guard lock(mutex);
    const auto last = lastHeard.find(sectionType);
    return last == lastHeard.end() ? std::string() : last->second;
}

// Asked with the last serial that the caller has dealt with; as serials begin at 1, asking with 0
// gives them all.
std::vector<WarServer::Confirmation> WarServer::ConfirmedAfter(int64_t serial) const
{
    const std::lock_guard lock(mutex);
    return Where(confirmations, [&](const Confirmation& confirmation) { return confirmation.serial > serial; });
}

// An unknown group or venue throws here, whereas `Holders` gives an empty map for an unknown
// group.
int WarServer::Holder(int siteId, int groupId) const
{
    const std::lock_guard lock(mutex);
    return groups.at(groupId).sites.at(siteId).defenseGuild;
}

std::map<int, int> WarServer::HoldersOf(const Group& group)
{
    std::map<int, int> holders;
    for (const auto& [id, site] : group.sites)
        holders[id] = site.defenseGuild;
    return holders;
}

// Credits one victory to the guild's week, the guild's day and the player's day. The caller holds
// `mutex`. A week's record that is made here gets its start and its holders from `KeepWeekLocked`
// at the end.
void WarServer::CountWin(int groupId, const Stack& winner)
{
    WeekRecord& week = weeks[groupId][WeekStartOf(now())];
    week.points[winner.ownerId] += PointsPerWin;
    DayTally& tally = wins[groupId][DayStartOf(Now())];
    tally.guilds[winner.ownerId] += PointsPerWin;
    tally.players[{winner.worldId, winner.playerId}] += PointsPerWin;
    KeepWeekLocked();
}

// `PlayShortDay` reads these as it lays out the steps, and each step has a copy of its own. A
// change made during a day waits for the next call.
void WarServer::SetHoldingPays(std::vector<HoldingPay> pays)
{
    const std::lock_guard lock(mutex);
    holdingPays = std::move(pays);
}

// Pays each guild for the venues it holds at this moment. A guild's venues are added up first, so
// one holding venues worth 10 and 20 gets a single notice of 30. Only guilds are credited, not
// players.
void WarServer::PayHolders(const HoldingPay& pay)
{
    std::vector<Outgoing> notices;
    {
        const std::lock_guard lock(mutex);
        for (const auto& [groupId, group] : groups) {
            std::map<int, int64_t> paid;
            for (const auto& [siteId, site] : group.sites)
                if (const auto points = pay.points.find(siteId); points != pay.points.end() && site.defenseGuild != 0)
                    paid[site.defenseGuild] += points->second;
            WeekRecord& week = weeks[groupId][WeekStartOf(now())];
            DayTally& tally = wins[groupId][DayStartOf(Now())];
            for (const auto& [guildId, points] : paid) {
                week.points[guildId] += points;
                tally.guilds[guildId] += points;
                notices.push_back({Topic("guilds", groupId, guildId), NoticeOccupiedPoint,
                                   Writer().Unsigned(1, static_cast<uint32_t>(points)).Bytes()});
            }
        }
        KeepWeekLocked();
    }
    isChanged = true;
    PublishAll(notices);
}

// The start of the day that a time falls in, where days begin at midnight nine hours ahead of UTC.
// Time 0 is nine in the morning there, and gives -32400; 54000 is midnight itself, and gives
// 54000.
int64_t WarServer::DayStartOf(int64_t at)
{
    constexpr int64_t Day = 24 * 60 * 60;
    constexpr int64_t Zone = 9 * 60 * 60;
    const int64_t local = at + Zone;
    // C++ rounds a division towards zero, so a negative time needs its own form to round down: a
    // local time of -1 gives day -1, where plain division would give 0.
    return (local >= 0 ? local / Day : (local - Day + 1) / Day) * Day - Zone;
}

// The days that start before `to`, beginning with the one that `from` falls in. That first day
// counts whole, even if `from` is at its noon, since points are kept by the day. The pointers lead
// into `wins`, so the caller must hold `mutex` for as long as it uses them.
std::vector<const WarServer::DayTally*> WarServer::DaysBetween(int groupId, DateTimeOffset from,
                                                               DateTimeOffset to) const
{
    std::vector<const DayTally*> found;
    const auto group = wins.find(groupId);
    if (group == wins.end())
        return found;
    const int64_t end = to.ToUnixTimeSeconds();
    for (auto day = group->second.lower_bound(DayStartOf(from.ToUnixTimeSeconds()));
         day != group->second.end() && day->first < end; ++day)
        found.push_back(&day->second);
    return found;
}

// Adds up her points over whatever groups she fought in. They come from battles won, as the pay
// for holding venues goes to guilds alone.
int64_t WarServer::PlayerPointsGained(const std::string& playerId, int worldId, DateTimeOffset from,
                                      DateTimeOffset to) const
{
    const std::lock_guard lock(mutex);
    int64_t gained = 0;
    for (const auto& [groupId, days] : wins)
        for (const DayTally* day : DaysBetween(groupId, from, to))
            if (const auto points = day->players.find({worldId, playerId}); points != day->players.end())
                gained += points->second;
    return gained;
}

std::map<int, int> WarServer::Holders(int groupId) const
{
    const std::lock_guard lock(mutex);
    const auto group = groups.find(groupId);
    return group != groups.end() ? HoldersOf(group->second) : std::map<int, int>{};
}

// The points of the week that the clock is in now; empty while that week has no record.
std::map<int, int64_t> WarServer::PointsGained(int groupId) const
{
    const std::lock_guard lock(mutex);
    const auto group = weeks.find(groupId);
    if (group == weeks.end())
        return {};
    const auto week = group->second.find(WeekStartOf(now()));
    return week != group->second.end() ? week->second.points : std::map<int, int64_t>{};
}

std::map<int, int64_t> WarServer::SeasonPointsGained(DateTimeOffset from, DateTimeOffset to) const
{
    const std::lock_guard lock(mutex);
    std::map<int, int64_t> gained;
    for (const auto& [groupId, days] : wins)
        for (const DayTally* day : DaysBetween(groupId, from, to))
            for (const auto& [guild, points] : day->guilds)
                gained[guild] += points;
    return gained;
}

// The Monday midnight that begins the week, in the same time zone as the days. Time 0 falls on a
// Thursday: its day starts at -32400, and three days back from that is -291600.
int64_t WarServer::WeekStartOf(DateTimeOffset at)
{
    constexpr int64_t Day = 24 * 60 * 60;
    constexpr int64_t Zone = 9 * 60 * 60;
    // The first day of Unix time was a Thursday, the fourth day of its week.
    constexpr int64_t ThursdayInWeek = 3;
    const int64_t day = DayStartOf(at.ToUnixTimeSeconds());
    const int64_t days = (day + Zone) / Day;
    // `day` plus the zone is a whole number of days, so `days` is exact for negative times as
    // well. The remainder can come out negative before 1970, and adding 7 before the second `%`
    // brings it into 0 to 6.
    return day - ((((days + ThursdayInWeek) % 7) + 7) % 7) * Day;
}

// Writes the present holders into the record of the current week; the caller holds `mutex`. It
// runs with each change that is told, so when the week turns, the old record is left with the last
// holders it was given. The map is sorted by week, so the first entry is the oldest and goes when
// there are more than `KeptWeeks`.
void WarServer::KeepWeekLocked()
{
    const int64_t week = WeekStartOf(now());
    for (const auto& [groupId, group] : groups) {
        std::map<int64_t, WeekRecord>& kept = weeks[groupId];
        WeekRecord& record = kept[week];
        record.weekStart = week;
        record.holders = HoldersOf(group);
        while (kept.size() > KeptWeeks)
            kept.erase(kept.begin());
    }
}

void WarServer::KeepWeek()
{
    const std::lock_guard lock(mutex);
    KeepWeekLocked();
}

// The week just before the present one, and no older: if nothing was recorded in it, the answer is
// empty. Weeks are all equally long, as the zone's offset is fixed, so seven days can simply be
// taken off.
std::optional<WarServer::WeekRecord> WarServer::LastWeek(int groupId) const
{
    constexpr int64_t Week = 7 * 24 * 60 * 60;
    const std::lock_guard lock(mutex);
    const auto group = weeks.find(groupId);
    if (group == weeks.end())
        return std::nullopt;
    const auto week = group->second.find(WeekStartOf(now()) - Week);
    return week != group->second.end() ? std::optional(week->second) : std::nullopt;
}

// Both ends are left out: the week that the caller names, and the one still running, whose points
// may yet change. The records come oldest first.
std::vector<WarServer::WeekRecord> WarServer::ClosedWeeksAfter(int groupId, int64_t weekStart) const
{
    const std::lock_guard lock(mutex);
    std::vector<WeekRecord> closed;
    const int64_t current = WeekStartOf(now());
    if (const auto group = weeks.find(groupId); group != weeks.end())
        for (const auto& [start, record] : group->second)
            if (start > weekStart && start < current)
                closed.push_back(record);
    return closed;
}

// Called without `mutex`, after the notices were gathered under it. It marks the war as changed
// even when the list is empty.
void WarServer::PublishAll(const std::vector<Outgoing>& notices)
{
    isChanged = true;
    for (const Outgoing& notice : notices)
        realtime.Publish(notice.topic, notice.sectionType, notice.payload);
}

// Takes one message from a client and gives back what is to be sent for it. A refusal set by
// `RefuseNext` comes first, then a skip set by `IgnoreNext`; neither reaches `Answer`, so neither
// changes the war. `mutex` is held throughout, which is why `Answer` and its helpers do not take
// it.
std::vector<WarServer::Outgoing> WarServer::Hear(const std::string& topic, uint32_t clientId, const std::string& token,
                                                 uint16_t type, const std::string& payload)
{
    // "/client->server/battle_groups/{group}/{kind}[/{site}]"
    int groupId = 0;
    // The width of 15 in the format leaves room for the closing zero.
    char kind[16] = {};
    int siteId = 0;
    // The venue at the end may be missing, so two values found are enough, and `siteId` then stays
    // 0. Anything that does not match this far is not the war's.
    if (std::sscanf(topic.c_str(), "/client->server/battle_groups/%d/%15[a-z_]/%d", &groupId, kind, &siteId) < 2)
        return {};

    const std::lock_guard lock(mutex);
    if (!groups.contains(groupId))
        return {};
    ++heard[type];
    lastHeard[type] = payload;
    const std::string player = Topic("players", groupId, static_cast<int>(clientId));
    if (const auto refusal = refusals.find(type); refusal != refusals.end()) {
        const auto [code, retry] = refusal->second;
        refusals.erase(refusal);
        return {{player, ResponseGeneralError, ErrorBytes(code, retry ? type : 0)}};
    }
    if (auto skipped = ignored.find(type); skipped != ignored.end() && skipped->second > 0) {
        --skipped->second;
        return {};
    }
    // She is the player whose get-server answer gave the token; a session of a token that the war did not give is
    // nobody's, who may look but holds no side.
    Player nobody{.entrant = {.guildId = 0}};
    Player* asker = &nobody;
    if (const auto known = tokenPlayers.find(token); known != tokenPlayers.end()) {
        asker = &players[known->second];
        // Kept so that `Release` can later send her news of her units on her own topic, in the
        // group where she is watching.
        asker->clientId = clientId;
        asker->clientGroupId = groupId;
    }
    std::vector<Outgoing> answers;
    try {
        answers = Answer(groupId, siteId, *asker, type, payload);
    } catch (const std::exception&) {
        // A request for a venue that does not exist ends up here, as `at` throws for it. The
        // client gets a general error, and the server goes on.
        answers = {{player, ResponseGeneralError, ErrorBytes(1, 0)}};
    }
    // Replies meant for the asker alone come back without a topic and get hers here; notices to a
    // lobby, a venue or a guild already have theirs.
    for (Outgoing& answer : answers)
        if (answer.topic.empty())
            answer.topic = player;
    isChanged = true;
    // This comes after `Answer`, so the war has already changed while the client is kept waiting.
    if (auto hold = holds.find(type); hold != holds.end() && hold->second > 0) {
        --hold->second;
        held.insert(held.end(), answers.begin(), answers.end());
        return {};
    }
    return answers;
}

// Carries out one request; `Hear` calls it with `mutex` held. The requests that change the war
// make their checks first, so that a refused one leaves it as it was. A type that is not known
// gets no reply.
std::vector<WarServer::Outgoing> WarServer::Answer(int groupId, int siteId, Player& asker, uint16_t type,
                                                   const std::string& payload)
{
    const Fields request(payload);
    Group& group = groups.at(groupId);
    // Her own topic, which `Hear` names.
    const std::string player;
    const int ownGuild = asker.entrant.guildId;
    // She acts only in her own guild's group, for her guild.
    const bool isOurs = asker.entrant.group.id == groupId && ownGuild != 0;
    const auto refuse = [&](int code) {
        return std::vector<Outgoing>{{player, ResponseGeneralError, ErrorBytes(code, 0)}};
    };
    std::vector<PlayerUnit>& roster = asker.roster;

    switch (type) {
    case RequestGetInfo: return {{player, ResponseGetInfo, GetInfo(groupId, asker)}};
    case RequestDeclareWar: {
        Site& site = group.sites.at(static_cast<int>(request.Number(1)));
        // The first check that fails names the error, so the order decides what the client shows:
        // the period, then her role, then the declarations left, then the venue, then the wait
        // since the last one.
        if (!isOurs || phase != DeclareWar)
            return refuse(OutsideTheDeclareWarPeriod);
        // Only the guild's leader and deputies declare for it.
        if (asker.entrant.role != GuildAdminRole && asker.entrant.role != GuildSubAdminRole)
            return refuse(FailureDeclareWar);
        Side& side = SideOf(ownGuild);
        if (side.declarableCount == 0)
            return refuse(InsufficientNumberDeclareWar);
        // A venue takes one attacker at a time, and a guild cannot attack its own.
        if (site.attackGuild != 0 || site.defenseGuild == ownGuild)
            return refuse(AlreadyDeclareWar);
        if (side.nextDeclarableAt > Now())
            return refuse(DeclareWarIsDuringCooldown);
        site.attackGuild = ownGuild;
        --side.declarableCount;
        side.nextDeclarableAt = Now() + DeclarationCoolDownSeconds;
        return {{Lobby(groupId), NoticeSuccessDeclareWar, Writer().Number(1, site.id).Number(2, ownGuild).Bytes()},
                {Topic("guilds", groupId, ownGuild), NoticeDeclarableWarTime,
                 Writer().Time(1, side.nextDeclarableAt).Bytes()}};
    }
    case RequestAttackerStack:
    case RequestDefenderStack: {
        const bool isAttacker = type == RequestAttackerStack;
        const std::vector<int64_t> uids = request.Numbers(1);
        const auto found = group.sites.find(siteId);
        if (found == group.sites.end() || !isOurs)
            return refuse(InvalidUnitStackType);
        Site& site = found->second;
        // A guild can only send attackers where it has declared war, and defenders to a venue that
        // it holds.
        if ((isAttacker ? site.attackGuild : site.defenseGuild) != ownGuild)
            return refuse(InvalidUnitStackType);
        const Entrant& entrant = asker.entrant;
        Stack stack{.stackId = ++nextStackId,
                    .ownerId = ownGuild,
                    .playerName = entrant.name,
                    .playerId = entrant.playerId,
                    .playerKey = entrant.key,
                    .worldId = entrant.worldId,
                    .rank = entrant.rank};
        // The units are all checked before the first is touched. If one of them is unknown, waits
        // at a venue already or has no entries left, the whole team is refused and the roster
        // stays as it was.
        for (const int64_t uid : uids) {
            auto unit = std::ranges::find(roster, uid, &PlayerUnit::uid);
            if (unit == roster.end() || unit->entrySite != 0 || unit->useableCount == 0)
                return refuse(AlreadyUnitStacked);
        }
        for (const int64_t uid : uids) {
            auto unit = std::ranges::find(roster, uid, &PlayerUnit::uid);
            // An entry is used up by joining a team. `Release` frees her from the venue later but
            // does not give the entry back.
            unit->entrySite = site.id;
            --unit->useableCount;
            // She goes in with full health, so her greatest health is given twice.
            stack.units.push_back({unit->uid, unit->avatarId, unit->isMain, unit->power, unit->maxHp, unit->maxHp,
                                   unit->breakthrough, unit->skills});
        }
        auto& side = isAttacker ? site.attackers : site.defenders;
        side.push_back(std::move(stack));
        // Three circles hear of it: those watching the venue get the team, she gets her units'
        // entries left, and the lobby gets the counts of both sides.
        return {{Topic("sites", groupId, site.id), isAttacker ? NoticeAttackerStack : NoticeDefenderStack,
                 StackNotice(side.back(), static_cast<int>(side.size()), isAttacker)},
                {player, UpdatePlayerUnits, PlayerUnitsUpdate(site.id, roster, uids)},
                {Lobby(groupId), UpdateSiteUnits,
                 Writer()
                     .Number(1, site.id)
                     .Number(2, std::ssize(site.attackers))
                     .Number(3, std::ssize(site.defenders))
                     .Bytes()}};
    }
    case RequestGetSiteInfo: return {{player, ResponseGetSiteInfo, SiteDescription(group.sites.at(siteId))}};
    case RequestGetSiteOverview:
        return {{player, ResponseGetSiteOverview, Writer().Record(1, SiteInfo(group.sites.at(siteId))).Bytes()}};
    case RequestBattleLog: {
        const std::string logId = request.Text(1);
        const FoughtBattle* fought = FindFought(logId);
        if (!fought)
            return refuse(BattleLogNotExists);
        // The battle is worked out again from its record each time, as the record holds no log.
        return {{player, ResponseBattleLog, GvgBattleLogAnswer(Replay(*fought))}};
    }
    case RequestGetChatMessages: {
        // The chat of her own guild, which she hears only in its group.
        const uint64_t after = static_cast<uint64_t>(request.Number(1));
        Writer answer;
        uint32_t uid = 0;
        if (isOurs) {
            for (const ChatLine& line : SideOf(ownGuild).chat) {
                if (line.serial <= after)
                    continue;
                answer.Record(1, Writer().Unsigned(1, ++uid).Text(2, line.sender));
                answer.Record(2, Writer()
                                     .Number(1, line.senderType)
                                     .Number(2, uid)
                                     .Unsigned(3, line.serial)
                                     .Text(4, line.text)
                                     .Number(5, line.stampId));
            }
        }
        return {{player, ResponseGetChatMessages, answer.Bytes()}};
    }
    case PostGuildChat: {
        // Somebody without a side in this group is passed over in silence, with no error.
        if (!isOurs)
            return {};
        std::vector<ChatLine>& chat = SideOf(ownGuild).chat;
        chat.push_back({chat.back().serial + 1, PlayerSender, asker.entrant.name, request.Text(1),
                        static_cast<int>(request.Number(2))});
        return {{Topic("guilds", groupId, ownGuild), NoticeGuildChat,
                 Writer().Record(1, ChatLineBytes(chat.back())).Bytes()}};
    }
    default: return {};
    }
}

// For each guild that players belong to, the lowest-numbered venue that it holds. As the war
// begins, that is venue 2 for a group's first guild, 3 for the second and 1 for the third. A guild
// that has lost all its venues does not appear.
std::vector<std::pair<int, int>> WarServer::HomeVenues() const
{
    const std::lock_guard lock(mutex);
    std::vector<std::pair<int, int>> venues;
    for (const auto& [groupId, group] : groups) {
        for (const int guildId : HomeGuilds(groupId)) {
            for (const auto& [id, site] : group.sites) {
                if (site.defenseGuild == guildId) {
                    venues.emplace_back(groupId, id);
                    break;
                }
            }
        }
    }
    return venues;
}

// The attacks on the players' venues are settled first. `GuildsDeclareTheirOwn` then looks only at
// the guilds that were left without one.
void WarServer::RivalsDeclare()
{
    for (const auto& [groupId, siteId] : HomeVenues())
        RivalDeclares(siteId, groupId);
    GuildsDeclareTheirOwn();
}

// Gives each guild that no player is in, and that attacks nothing yet, the first venue that is
// held by another guild and not attacked. With guilds A, B and C and players in A, B has already
// declared on A's venue 2; C passes over its own venue 1 and the taken 2, and declares on B's
// venue 3.
void WarServer::GuildsDeclareTheirOwn()
{
    std::vector<Outgoing> notices;
    {
        const std::lock_guard lock(mutex);
        for (auto& [groupId, group] : groups) {
            const std::set<int> home = HomeGuilds(groupId);
            for (const auto& [guildId, name] : group.guilds) {
                const auto declared = [&, id = guildId](const auto& entry) { return entry.second.attackGuild == id; };
                if (home.contains(guildId) || std::ranges::any_of(group.sites, declared))
                    continue;
                for (auto& [siteId, site] : group.sites) {
                    if (site.attackGuild == 0 && site.defenseGuild != 0 && site.defenseGuild != guildId) {
                        site.attackGuild = guildId;
                        Side& side = SideOf(guildId);
                        // These guilds may declare even with no declarations left, so the count is
                        // kept from going below 0.
                        side.declarableCount = std::max(0, side.declarableCount - 1);
                        notices.push_back({Lobby(groupId), NoticeSuccessDeclareWar,
                                           Writer().Number(1, siteId).Number(2, guildId).Bytes()});
                        break;
                    }
                }
            }
        }
    }
    PublishAll(notices);
}

// Looks the venues up again rather than remembering them. Where no guild has declared,
// `RivalStacks` does nothing.
void WarServer::RivalsAttack()
{
    for (const auto& [groupId, siteId] : HomeVenues())
        RivalStacks(siteId, true, groupId);
}

// Tells whether fans should send another attacking stack to a venue. They do against a venue that
// a home guild holds. Where a home guild is the attacker, they do so only if `counterattackAt` is
// set, which means that the venue has changed hands, and its wait is over.
bool WarServer::FansAttack(int siteId, int groupId, const std::set<int>& home) const
{
    const std::lock_guard lock(mutex);
    const Site& site = groups.at(groupId).sites.at(siteId);
    if (site.attackGuild == 0 || Now() < site.counterattackAt)
        return false;
    return home.contains(site.defenseGuild) || (home.contains(site.attackGuild) && site.counterattackAt != 0);
}

// Venues take turns: even rounds fight at 2, 4 and 6, odd ones at 1, 3, 5 and 7. The home guilds
// are gathered beforehand under the lock, since `FightAt` and `RivalStacks` each take it
// themselves. A stack that is sent after the fight is first met when the venue's next turn comes,
// two rounds later.
void WarServer::FightRound(int count)
{
    std::vector<std::pair<int, std::set<int>>> fronts;
    {
        const std::lock_guard lock(mutex);
        for (const auto& [groupId, group] : groups)
            fronts.emplace_back(groupId, HomeGuilds(groupId));
    }
    for (const auto& [groupId, guilds] : fronts) {
        for (int siteId = 1; siteId <= 7; ++siteId) {
            if ((count + siteId) % 2 != 0)
                continue;
            FightAt(siteId, groupId);
            if (FansAttack(siteId, groupId, guilds))
                RivalStacks(siteId, true, groupId);
        }
    }
}

// Frees the members of a beaten team to join another, if they have entries left. A fans' stack is
// given no player key by `RivalStack`, so there is no roster to free it in. She is told only if
// she is known to watch this group; venue 0 in the update means that the units wait nowhere.
void WarServer::Release(const Stack& stack, int groupId, std::vector<Outgoing>& notices)
{
    const auto player = players.find(stack.playerKey);
    if (player == players.end())
        return;
    std::vector<int64_t> uids;
    for (const Unit& unit : stack.units) {
        const auto kept = std::ranges::find(player->second.roster, unit.uid, &PlayerUnit::uid);
        if (kept != player->second.roster.end()) {
            kept->entrySite = 0;
            uids.push_back(kept->uid);
        }
    }
    if (player->second.clientId != 0 && player->second.clientGroupId == groupId)
        notices.push_back({Topic("players", groupId, static_cast<int>(player->second.clientId)), UpdatePlayerUnits,
                           PlayerUnitsUpdate(0, player->second.roster, uids)});
}

// Fights a recorded battle out in full, with the result laid down by the record. `FightOnce` takes
// the health and skill points left from it, and a client's request for the log comes here too, so
// both must feed it the same figures. The caller holds `mutex`.
BattleLog WarServer::Replay(const FoughtBattle& fought) const
{
    // A replay is always watched from the attacking side: the two teams that fought, as they entered it.
    const auto sideOf = [&](const Stack& stack, const std::vector<int64_t>& health, const std::vector<int64_t>& sp) {
        const auto owner = players.find(stack.playerKey);
        std::vector<TeamMember> members;
        for (size_t at = 0; at < stack.units.size(); ++at) {
            const Unit& unit = stack.units[at];
            // The stack keeps no unit id, so it is looked up in the owner's roster. It stays 0 for
            // a fan and for a unit whom the player no longer has.
            int unitId = 0;
            if (owner != players.end())
                if (const auto held = std::ranges::find(owner->second.roster, unit.uid, &PlayerUnit::uid);
                    held != owner->second.roster.end())
                    unitId = held->unitId;
            // Where the lists of starting figures are too short, the unit enters whole.
            members.push_back({unitId, unit.avatarId, unit.isMain, unit.power, unit.maxHp,
                               at < health.size() ? health[at] : unit.maxHp, unit.breakthrough, unit.skills,
                               at < sp.size() ? static_cast<int>(sp[at]) : UnitMaxSp});
        }
        return TeamSide(masterData, stack.stackId, stack.playerName, stack.rank, members);
    };
    const BattlePlan plan{.attack = sideOf(fought.attacker, fought.attackerHpAtStart, fought.attackerSpAtStart),
                          .defense = sideOf(fought.defender, fought.defenderHpAtStart, fought.defenderSpAtStart),
                          .attackerWins = fought.result == AttackerWin,
                          .seed = static_cast<uint32_t>(std::hash<std::string>{}(fought.logId)),
                          .winnersStand = true};
    return StandIn::Fight(plan);
}

// The pointer leads into a venue's list of logs, which may move when another battle is added, so
// it is good only while `mutex` is held.
const WarServer::FoughtBattle* WarServer::FindFought(const std::string& logId) const
{
    for (const auto& [groupId, group] : groups)
        for (const auto& [siteId, site] : group.sites)
            for (const FoughtBattle& battle : site.battleLogs)
                if (battle.logId == logId)
                    return &battle;
    return nullptr;
}

// Makes up a stack of three for a guild, varied by its number alone. Stack 101 has the uids 2010
// to 2012, the avatars 1061, 2071 and 2081, and powers from 8000 to 8200. The uids of two stacks
// do not meet, as each number has ten to itself. The caller holds `mutex`.
WarServer::Stack WarServer::RivalStack(int groupId, int guildId)
{
    Stack stack{.stackId = ++nextStackId,
                .ownerId = guildId,
                .playerName = fmt::format("{} fan", GuildName(groupId, guildId)),
                .playerId = fmt::format("rival{}", guildId),
                .rank = 60 + guildId % 10};
    for (int i = 0; i < 3; ++i) {
        const int uid = 1000 + nextStackId * 10 + i;
        const int member = (nextStackId + i) % 8;
        // The first is the main unit and takes her avatar from the 1000s, where `MainUnitIdOf` can
        // read her id; the other two come from the 2000s.
        const int avatarId = i == 0 ? 1011 + 10 * member : 2011 + 10 * member;
        const int64_t hp = HealthInWar(avatarId, 2500);
        stack.units.push_back({uid, avatarId, i == 0, 8000 + 100 * i, hp, hp});
    }
    return stack;
}

// Adds the bonus that the master data gives to favoured avatars at the present time: 2500 health
// with 20 percent becomes 3000. Without master data, or for any other avatar, the health stays as
// it is.
int64_t WarServer::HealthInWar(int avatarId, int64_t maxHp) const
{
    if (masterData.empty())
        return maxHp;
    const WarFavourites favourites = WarFavouritesAt(masterData, now());
    if (!favourites.avatars.contains(avatarId))
        return maxHp;
    // The tiny addition keeps a product that should be whole, but came out a hair below it, from
    // being rounded down by a full point.
    return static_cast<int64_t>(std::floor(static_cast<double>(maxHp) * (100 + favourites.hpPercent) / 100 + 1e-9));
}

// `GetInfo` and the venue overview both send this record, so a change to its fields reaches both.
std::string WarServer::SiteInfo(const Site& site) const
{
    return Writer()
        .Number(1, site.id)
        .Number(2, site.defenseGuild)
        .Number(3, site.attackGuild)
        .Number(4, std::ssize(site.defenders))
        .Number(5, std::ssize(site.attackers))
        .Time(6, site.counterattackAt)
        .Bool(7, site.isFixed)
        .Bytes();
}

// What a client gets on entering a group. In a group other than her own, the declarations left and
// the wait are 0 and there is no chat line, but the venues and her roster are sent all the same.
std::string WarServer::GetInfo(int groupId, const Player& asker) const
{
    const bool isOwn = asker.entrant.group.id == groupId;
    const auto side = sides.find(asker.entrant.guildId);
    // The method is const and cannot have `SideOf` make a side, so a guild without one is shown
    // with the count that a new side has.
    Writer info;
    info.Number(1, phase)
        .Number(2, isOwn ? (side != sides.end() ? side->second.declarableCount : Side{}.declarableCount) : 0)
        .Time(3, isOwn && side != sides.end() ? side->second.nextDeclarableAt : 0);
    for (const auto& [id, site] : groups.at(groupId).sites)
        info.Record(4, SiteInfo(site));
    Writer player;
    player.Number(1, asker.entrant.role);
    for (const PlayerUnit& unit : asker.roster) {
        player.Record(2, Writer()
                             .Number(1, unit.uid)
                             .Number(2, unit.useableCount)
                             .Number(3, unit.entrySite)
                             .Bool(4, unit.isMain)
                             .Number(5, unit.unitId)
                             .Number(6, unit.avatarId)
                             .Number(7, unit.power));
    }
    info.Record(5, player);
    if (isOwn && side != sides.end() && !side->second.chat.empty())
        info.Record(6, ChatLineBytes(side->second.chat.back()));
    return info.Bytes();
}

// The full picture of one venue: the two stacks at the front, then the owners, the teams waiting
// on each side, and the battles fought. An empty side is shown as a blank stack, so the fields
// need no special case.
std::string WarServer::SiteDescription(const Site& site) const
{
    static const Stack none;
    const Stack& attacker = site.attackers.empty() ? none : site.attackers.front();
    const Stack& defender = site.defenders.empty() ? none : site.defenders.front();
    Writer description;
    description.Number(1, attacker.stackId)
        .Number(2, defender.stackId)
        .Text(3, attacker.playerName)
        .Text(4, defender.playerName)
        .Number(5, attacker.wins)
        .Number(6, defender.wins)
        .Raw(UnitsOf(attacker, 7))
        .Raw(UnitsOf(defender, 8));
    // Each stack is its own owner here, those of the battles fought as well as those that still stand.
    std::set<int> owners;
    // A stack can stand at the venue and be in several of its logs, so its id is noted and later
    // sightings are skipped. Those still standing are added first.
    const auto addOwner = [&](const Stack& stack) {
        if (!owners.insert(stack.stackId).second)
            return;
        description.Record(9, Writer()
                                  .Number(1, stack.stackId)
                                  .Text(2, stack.playerName)
                                  .Number(3, stack.rank)
                                  .Text(4, stack.playerId)
                                  .Number(5, stack.worldId));
    };
    for (const auto* side : {&site.defenders, &site.attackers})
        for (const Stack& stack : *side)
            addOwner(stack);
    for (const FoughtBattle& battle : site.battleLogs) {
        addOwner(battle.attacker);
        addOwner(battle.defender);
    }
    for (const auto& [field, side] : {std::pair{10, &site.defenders}, std::pair{11, &site.attackers}}) {
        for (const Stack& stack : *side) {
            Writer deck;
            // The stack's id fills both fields, the team's own and its owner's, in keeping with
            // the owners written above.
            deck.Number(1, stack.stackId).Number(2, stack.stackId);
            for (const Unit& unit : stack.units)
                deck.Record(3, Writer()
                                   .Number(1, unit.isMain ? MainUnitIdOf(unit.avatarId) : 0)
                                   .Number(2, unit.avatarId)
                                   .Number(3, unit.power));
            description.Record(field, deck);
        }
    }
    // This is the plain sum of power, whatever health is left, unlike `Strength`, which decides
    // the battle.
    const auto powerOf = [](const Stack& stack) {
        int64_t power = 0;
        for (const Unit& unit : stack.units)
            power += unit.power;
        return power;
    };
    for (const FoughtBattle& battle : site.battleLogs) {
        Writer log;
        log.Number(1, battle.result)
            .Number(2, powerOf(battle.attacker))
            .Number(3, powerOf(battle.defender))
            .Number(4, battle.attacker.wins)
            .Number(5, battle.defender.wins)
            .Number(6, battle.attacker.stackId)
            .Number(7, battle.defender.stackId)
            .Text(8, battle.logId);
        // The logged stacks are in their state after the battle, so the health here tells who was
        // still standing.
        for (const auto& [field, stack] : {std::pair{9, &battle.attacker}, std::pair{10, &battle.defender}})
            for (const Unit& unit : stack->units)
                log.Record(field, Writer()
                                      .Bool(1, unit.hp > 0)
                                      .Number(2, unit.avatarId)
                                      .Number(3, unit.isMain ? MainUnitIdOf(unit.avatarId) : 0));
        description.Record(12, log);
    }
    return description.Number(13, site.attackGuild).Number(14, site.defenseGuild).Bytes();
}

// Writes each unit as a record of the field that the caller names, as the notices and the venue's
// description number them differently. The result holds whole fields and is meant to be appended
// as it is; an empty stack gives nothing.
std::string WarServer::UnitsOf(const Stack& stack, int field)
{
    Writer units;
    for (const Unit& unit : stack.units) {
        units.Record(field, Writer()
                                .Bool(1, unit.hp > 0)
                                .Number(2, unit.maxHp)
                                .Number(3, unit.hp)
                                .Number(4, UnitMaxSp)
                                .Number(5, unit.sp)
                                .Number(6, unit.isMain ? MainUnitIdOf(unit.avatarId) : 0)
                                .Number(7, unit.avatarId)
                                .Number(8, unit.power));
    }
    return units.Bytes();
}

// The two notices order their first fields differently: an attacker's has rank, count and name at
// 2, 3 and 4, a defender's has count, name and rank there. From field 5 on they are the same, and
// the parts can be joined because each is a run of whole fields.
std::string WarServer::StackNotice(const Stack& stack, int count, bool isAttacker)
{
    Writer notice;
    notice.Number(1, stack.stackId);
    if (isAttacker)
        notice.Number(2, stack.rank).Number(3, count).Text(4, stack.playerName);
    else
        notice.Number(2, count).Text(3, stack.playerName).Number(4, stack.rank);
    return notice.Bytes() + UnitsOf(stack, 5) + Writer().Text(6, stack.playerId).Number(7, stack.worldId).Bytes();
}

std::string WarServer::ChatLineBytes(const ChatLine& line) const
{
    return Writer()
        .Number(1, line.senderType)
        .Text(2, line.sender)
        .Unsigned(3, line.serial)
        .Text(4, line.text)
        .Number(5, line.stampId)
        .Bytes();
}

// Each uid must be in the roster, because what is found is used without a check. `Answer` has
// tested them by then, and `Release` collects only those that it found.
std::string WarServer::PlayerUnitsUpdate(int siteId, const std::vector<PlayerUnit>& roster,
                                         const std::vector<int64_t>& uids)
{
    Writer update;
    update.Number(1, siteId);
    for (const int64_t uid : uids) {
        const auto unit = std::ranges::find(roster, uid, &PlayerUnit::uid);
        update.Record(2, Writer().Number(1, uid).Number(2, unit->useableCount));
    }
    return update.Bytes();
}

} // namespace Orvel::StandIn
