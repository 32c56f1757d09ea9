#pragma once

#include "base/json/json_value.h"
#include "base/time/date_time.h"
#include "tools/standin/battle_log.h"
#include "tools/standin/gvg/battle_group.h"
#include "tools/standin/realtime/realtime_server.h"

#include <atomic>
#include <condition_variable>
#include <deque>
#include <filesystem>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <thread>

namespace Orvel::StandIn {

/// The guild war's realtime server: its battle groups, each of three guilds with its venues and their teams, and each
/// guild's declarations and chat, with the phases of the day. A player is known by the token that her get-server
/// answer gave her: she takes her own guild's side, with her own units, in her guild's battle group, and may watch
/// another. It hears requests through the realtime server's hook and answers on the asker's player topic; notices go to
/// the lobby, the guild or the venue. Rivals act only when a test or the day's script tells them to, so every step is
/// exact.
class WarServer {
public:
    /// The sample player's guild, and its battle group, and the one that the sample watches.
    static constexpr int OurGuild = 1;
    static constexpr int OwnGroup = 1;
    static constexpr int WatchedGroup = 2;
    using BattleGroup = StandIn::BattleGroup;
    /// Section types, as the client names them.
    enum Section : uint16_t {
        RequestGetInfo = 32769,
        ResponseGetInfo,
        RequestDeclareWar,
        NoticeSuccessDeclareWar,
        RequestDefenderStack = 32776,
        NoticeDefenderStack,
        RequestAttackerStack,
        NoticeAttackerStack,
        NoticeAttack,
        NoticeOwnerChange,
        NoticeOwnerConfirmation,
        UpdatePlayerUnits = 32787,
        UpdateSiteUnits,
        ResponseGeneralError,
        RequestBattleLog,
        ResponseBattleLog,
        NoticeChangeInternalStatus,
        RequestGetSiteInfo,
        ResponseGetSiteInfo,
        NoticeGuildChat,
        NoticeKick,
        NoticePreoccupiedPoint,
        NoticeOccupiedPoint,
        NoticeDeclarableWarTime,
        RequestGetChatMessages,
        ResponseGetChatMessages,
        PostGuildChat,
        RequestGetSiteOverview,
        ResponseGetSiteOverview,
    };
    /// How long the conquest of the day that `PlayShortDay` plays lasts, and its first rounds of quick fights.
    static constexpr double ConquestHours = 6;
    static constexpr int QuickRounds = 15;
    /// How long the declarations of that day stay open from its start: a quick day's, which tests step through, and the
    /// one played for a person at the client, who passes the title and the start-up chain before she reaches the map.
    static constexpr int QuickDeclarationSeconds = 40;
    static constexpr int PlayedDeclarationSeconds = 10 * 60;
    /// Phases, as the client names them.
    enum Phase : int { DeclareWar = 32, PreConquer = 42, Conquer = 52, PostConquer = 62 };
    /// One day of the war on the game's clock, as the API's schedule tells it. The stand-by for the conquest runs from
    /// the declarations' end to the conquest's start, the decks are fixed from then to the conquest's end, and the
    /// results are tallied from then to `aggregateEnd`.
    struct Schedule {
        DateTimeOffset declareWarStart;
        DateTimeOffset declareWarEnd;
        DateTimeOffset conquerStart;
        DateTimeOffset checkPoint;
        DateTimeOffset conquerEnd;
        DateTimeOffset aggregateEnd;
        DateTimeOffset nextDayEntryStart;

        /// A day of hours, as the sample's schedule has it, with `phase` a minute old at `now`.
        static Schedule Around(int phase, DateTimeOffset now);
        /// The day that `PlayShortDay` plays from `start`: the declarations close `declarationSeconds` on, the
        /// conquest begins 20 seconds after them and runs for `ConquestHours`, so that a player who comes to the war
        /// meets its battle.
        static Schedule ShortDay(DateTimeOffset start, int declarationSeconds);
    };

    /// `now` is the game's clock, which the client's own follows; `hearClock` hears the client's clock that a time
    /// request of the realtime link tells, before the day catches up with the game's.
    WarServer(RealtimeServer& realtime, std::function<DateTimeOffset()> now,
              std::function<void(DateTimeOffset)> hearClock = {});

    /// The battle groups that stand before anybody comes, as the war begins: their venues held by their guilds.
    void KnowGroups(const std::vector<BattleGroup>& known);
    ~WarServer();

    /// Hears of each new day, to keep the schedule that the API tells in step.
    void OnSchedule(std::function<void(const Schedule&)> listener);
    /// The schedule of the day being played, as the API tells it.
    Schedule DaySchedule() const;
    /// Plays a short day on a thread of its own, for a person at the client. The whole day is told at once, and
    /// each phase comes when the game's clock reaches the instant that it named, so that a client that asked for the
    /// schedule once follows every phase: a rival declares on a venue of ours, the conquest begins, the fronts fight
    /// every few seconds, venues change hands, and the owners are confirmed. A day that was restored goes on from
    /// its last step while its conquest lasts on the game's clock; otherwise a new day begins now, from the venues as
    /// the war begins.
    ///
    /// Stepped, no thread plays it: it moves only at `CatchUp`, which a game clock that moves only as a client tells
    /// it calls as it moves, so that the day's notices go out at the same point of the client's play on every run.
    void PlayShortDay(bool isStepped = false);
    /// Plays whatever of the day has come due by the game's clock, and tells the change. Any thread may call it, but
    /// for the publish hook.
    void CatchUp();

    /// All that the war holds, for the stand-in's state: each group's venues with their teams and fights, each guild's
    /// declarations and chat, each player's entries, the phase, and the day being played with the steps of it taken.
    JsonValue Saved() const;
    /// Takes up what `Saved` gave, in place of all that the war holds; null is the war as it begins.
    void Restore(const JsonValue& saved);
    /// Hears, on the day's thread and outside the war's locks, that the war changed since it was last told.
    void OnChange(std::function<void()> listener);

    /// The player who comes to the war, as the API's state has her.
    struct Entrant {
        /// Who she is to the war, one for each of the stand-in's players, where accounts may share a player id.
        std::string key;
        std::string playerId;
        int worldId = 1;
        std::string name;
        int rank = 0;
        /// Her role in her guild, as the master data numbers the roles.
        int role = 0;
        /// Her guild, whose side she takes, and its battle group; a group without guilds where she is in none.
        int guildId = OurGuild;
        BattleGroup group;
        /// How often each of her units may be placed in a team in a day of the war.
        int entryLimit = 1;
        /// The kinds of tour message that her guild switched off, as the guild's record holds them: its chat hears
        /// none of those news.
        std::set<int> mutedTourMessages;
        struct Unit {
            int unitId = 0;
            int avatarId = 0;
            bool isMain = false;
            int64_t power = 0;
            /// Her health as her record has it, which she enters each battle with.
            int64_t maxHp = 0;
            /// Her breakthrough, and the battle skills that her record gives her at it: `battle_skill_id`,
            /// `skill_level` and `sp` each.
            int breakthrough = 0;
            JsonValue skills = JsonValue::Array{};
        };
        /// Every unit that she has, in order, her centre first.
        std::vector<Unit> units;
    };
    /// What "/api/gvg/get_server" answers for the battle group asked for: a fresh token, hers, and where to use it.
    /// The war takes her as she comes: her units are her roster, in her order, with the figures that she gives them
    /// now. A unit that was in her roster keeps its uid, where it stands and how often it may still be used; one new to
    /// the war comes with the next uid, on no venue, with the day's entries. A group that the war has not held yet
    /// begins, its venues held by its guilds.
    std::string ServerAnswer(const BattleGroup& asked, const Entrant& entrant);
    /// The kinds of tour message that a guild switched off, as its leader has just switched them: its chat hears none
    /// of those news from now on.
    void MuteTourMessages(int guildId, std::set<int> kinds);
    /// A player's role in her guild, as its leader has just changed it: what she may do in the war follows from now on,
    /// without waiting for her next get-server.
    void ChangeRole(int worldId, const std::string& playerId, int role);
    /// The master data beside the answers, which tells the venues' names and links that the war's news name, and the
    /// skills of the teams of the guilds' fans, whom no record tells of. Without it, the news name the venues by number
    /// and the fans' skills spend a level 1 skill's SP.
    void ReadMasterData(const std::filesystem::path& answersDirectory);
    /// How long the declarations of each day that begins from now on stay open, `QuickDeclarationSeconds` unless told.
    /// A day already begun keeps its own, as a restored one keeps the one that it was kept with.
    void SetDeclarationSeconds(int seconds);
    /// The next answers say so, until told otherwise.
    void SetAllowed(bool isAllowed);
    /// Whether get-server tells the player that she may not chat.
    void SetChatBanned(bool isBanned);

    // What a test steps. Each publishes at once.

    /// The phase of both groups, with the day told again around it, as if the day's clock had moved it.
    void SetPhase(int phase);
    /// The rival guild 2 declares on a venue.
    void RivalDeclares(int siteId, int groupId = OwnGroup);
    /// The rival places a team on a venue's side.
    void RivalStacks(int siteId, bool isAttacker, int groupId = OwnGroup);
    /// The fronts of a venue fight once, as the day's rounds have them fight: the stronger team wins (`Outweighs`). A
    /// venue whose defence is gone changes hands.
    void FightAt(int siteId, int groupId = OwnGroup);
    /// The same with the result that a test arranges: the attacker wins when told to.
    void Fight(int siteId, bool attackerWins, int groupId = OwnGroup);
    /// Every venue's owner is final, and the day's holders are recorded for the venues' rewards.
    void ConfirmOwners(int groupId = OwnGroup);
    /// A line in a guild's chat.
    void Chat(const std::string& sender, const std::string& text, int guildId = OurGuild);
    /// Drops every client of the group.
    void Kick(int kickType, int groupId = OwnGroup);
    /// To the lobby of a group.
    void SendRaw(uint16_t sectionType, const std::string& bytes, int groupId = OwnGroup);

    /// The next request of the type is refused with the code, asking to send it again when `retry` is set.
    void RefuseNext(uint16_t sectionType, int errorCode, bool retry = false);
    /// The next request of the type goes unanswered.
    void IgnoreNext(uint16_t sectionType);
    /// The next request of the type is carried out, but what it answers waits for `ReleaseHeld`.
    void HoldNext(uint16_t sectionType);
    void ReleaseHeld();
    /// How many requests of a type the server has heard.
    int Heard(uint16_t sectionType) const;
    /// The payload of the last request of a type, as the client sent it; empty when none came.
    std::string LastHeard(uint16_t sectionType) const;

    /// What a week of the war left in a battle group, as it stood when the war last changed in that week: the guild
    /// that held each venue and the points that each guild's wins brought in that week, whatever day they came on.
    /// Weeks begin on Monday at midnight in the server's zone, as the war's seasons count them.
    struct WeekRecord {
        /// The week's start, in Unix seconds.
        int64_t weekStart = 0;
        std::map<int, int> holders;
        std::map<int, int64_t> points;
    };
    static int64_t WeekStartOf(DateTimeOffset at);
    /// The weeks of each group that the war keeps, the latest ones: enough for a player who was away for months.
    static constexpr size_t KeptWeeks = 52;
    /// Records the venues' holders as they stand now as the game clock's week's. The day's changes are recorded as
    /// they are told, and each win at once; a standings answer records first.
    void KeepWeek();
    /// The record of the week before the game clock's, for the group; none where the war did not change in it.
    std::optional<WeekRecord> LastWeek(int groupId) const;
    /// The records of the group's weeks that have closed by the game clock and began after `weekStart`, oldest first:
    /// every week that a player who was last paid for that week is owed.
    std::vector<WeekRecord> ClosedWeeksAfter(int groupId, int64_t weekStart) const;

    /// A day's owners made final in a battle group: the guild that held each venue then. Numbered from 1 in the order
    /// that they came, and kept across restarts, so that each venue's reward is paid to its holders once.
    struct Confirmation {
        int64_t serial = 0;
        /// When, in Unix seconds.
        int64_t at = 0;
        int groupId = 0;
        std::map<int, int> holders;
    };
    /// The confirmations after the one numbered `serial`, oldest first.
    std::vector<Confirmation> ConfirmedAfter(int64_t serial) const;

    /// A step of what holding the venues pays their guilds on the day that `PlayShortDay` plays, as the master data's
    /// point schedule of each venue's size tells it: `minutes` after the conquest begins, or before it ends where
    /// `isFromEnd`, the guild that holds each venue then gains that venue's points. They count as a win's do, in the
    /// week's and the season's points, and the guild hears them as its points gained.
    struct HoldingPay {
        bool isFromEnd = false;
        int minutes = 0;
        /// The points by venue.
        std::map<int, int> points;
    };
    /// The steps of the days that are played after it; none before it is called.
    void SetHoldingPays(std::vector<HoldingPay> pays);
    /// Pays a step's points to the venues' holders now, in every battle group.
    void PayHolders(const HoldingPay& pay);

    int Holder(int siteId, int groupId = OwnGroup) const;
    /// The guild that holds each site of a battle group, by site; none for a group that the war does not hold.
    std::map<int, int> Holders(int groupId = OwnGroup) const;
    /// The points that each guild of a battle group has gained this week by the battles that its teams won there and
    /// the venues that it held, by guild. Each win brings the points that its notice tells the winner's guild.
    std::map<int, int64_t> PointsGained(int groupId = OwnGroup) const;
    /// The same over the days of a season, from its first instant up to its end, in every battle group that the war has
    /// held: what the season's standings add, a guild's wins wherever it fought them. A win counts on the day, in the
    /// server's zone, that it came on.
    std::map<int, int64_t> SeasonPointsGained(DateTimeOffset from, DateTimeOffset to) const;
    /// The points that the battles won by one player's teams have brought her over the days of a season, as each win
    /// brings its guild's, in every battle group that the war has held: hers wherever her guild fought.
    int64_t PlayerPointsGained(const std::string& playerId, int worldId, DateTimeOffset from, DateTimeOffset to) const;

private:
    struct Unit {
        int uid = 0;
        int avatarId = 0;
        bool isMain = false;
        int64_t power = 0;
        int64_t maxHp = 0;
        int64_t hp = 0;
        /// As her record gave them when she placed the team; null for a fan's, whom no record tells of.
        int breakthrough = 0;
        JsonValue skills;
        /// Her skill points, of `UnitMaxSp`: full as she comes, and what her last battle's replay left her.
        int sp = UnitMaxSp;
    };
    struct Stack {
        int stackId = 0;
        int ownerId = 0;
        std::string playerName;
        std::string playerId;
        /// The key of the player who stacked it, among `players`; empty for a team of the sample's fans.
        std::string playerKey;
        int worldId = 1;
        int rank = 0;
        std::vector<Unit> units;
        int wins = 0;
    };
    /// What a team brings to a battle: each member's power in the measure of the health that she enters it with, so
    /// that a team worn down by the battles that it won weighs less than it did fresh.
    static int64_t Strength(const Stack& stack);
    /// Whether the attacking team beats the defending one: it must be the stronger; a tie holds the venue.
    static bool Outweighs(const Stack& attacker, const Stack& defender);
    /// A finished battle: its result, and the two stacks as it left them, with the health and skill points that their
    /// units entered it with, for its replay.
    struct FoughtBattle {
        std::string logId;
        int result = 0;
        Stack attacker;
        Stack defender;
        std::vector<int64_t> attackerHpAtStart;
        std::vector<int64_t> defenderHpAtStart;
        std::vector<int64_t> attackerSpAtStart;
        std::vector<int64_t> defenderSpAtStart;
    };
    struct Site {
        int id = 0;
        int defenseGuild = 0;
        int attackGuild = 0;
        bool isFixed = false;
        int64_t counterattackAt = 0;
        std::vector<Stack> attackers;
        std::vector<Stack> defenders;
        std::vector<FoughtBattle> battleLogs;
    };
    struct Group {
        int id = 0;
        std::vector<std::pair<int, std::string>> guilds;
        std::map<int, Site> sites;
    };
    struct PlayerUnit {
        int uid = 0;
        int unitId = 0;
        int avatarId = 0;
        bool isMain = false;
        int64_t power = 0;
        int useableCount = 1;
        int entrySite = 0;
        int breakthrough = 0;
        JsonValue skills = JsonValue::Array{};
        int64_t maxHp = 0;
    };
    struct ChatLine {
        uint64_t serial = 0;
        int senderType = 2;
        std::string sender;
        std::string text;
        int stampId = 0;
    };
    /// A guild's own part of the war on the day: its declarations and its chat.
    struct Side {
        int declarableCount = 2;
        int64_t nextDeclarableAt = 0;
        std::vector<ChatLine> chat;
    };
    /// A player as she last came, her units for the war, and the client that she speaks through.
    struct Player {
        Entrant entrant;
        std::vector<PlayerUnit> roster;
        uint32_t clientId = 0;
        int clientGroupId = 0;
    };
    using Outgoing = RealtimeServer::Outgoing;

    /// The war as it begins: the venues of every group with their holders, no unit on any, and each guild's chat.
    void Begin();
    /// Sets a group's venues as the war begins.
    void BeginGroup(Group& group);
    /// The group, begun where it is new. Under the lock.
    Group* Held(const BattleGroup& group);
    Side& SideOf(int guildId);
    std::string GuildName(int groupId, int guildId) const;
    /// The guilds of a group whose sides the day's script plays for: those that players are in, or the first of the
    /// group where nobody has come to it. Under the lock.
    std::set<int> HomeGuilds(int groupId) const;
    std::vector<Outgoing> Hear(const std::string& topic, uint32_t clientId, const std::string& token, uint16_t type,
                               const std::string& payload);
    std::vector<Outgoing> Answer(int groupId, int siteId, Player& asker, uint16_t type, const std::string& payload);
    void PublishAll(const std::vector<Outgoing>& notices);
    void TellSchedule(const Schedule& schedule);
    void ChangePhase(int phase);

    std::string SiteInfo(const Site& site) const;
    std::string GetInfo(int groupId, const Player& asker) const;
    std::string SiteDescription(const Site& site) const;
    std::string ChatLineBytes(const ChatLine& line) const;
    static std::string PlayerUnitsUpdate(int siteId, const std::vector<PlayerUnit>& roster,
                                         const std::vector<int64_t>& uids);
    static std::string StackNotice(const Stack& stack, int count, bool isAttacker);
    static std::string UnitsOf(const Stack& stack, int field);
    Stack RivalStack(int groupId, int guildId);
    /// The battle of that log in any group, or null.
    const FoughtBattle* FindFought(const std::string& logId) const;
    /// The battle as its replay shows it: the two teams as they entered it, fought to its result. The same battle
    /// always gives the same log, and its winners all stand at its end, with the health that the war keeps for them
    /// after it.
    BattleLog Replay(const FoughtBattle& fought) const;
    /// A player's team that left a venue, beaten: its units stand on none again, to be placed while their entries
    /// last, and she hears it where she is connected. Under the lock.
    void Release(const Stack& stack, int groupId, std::vector<Outgoing>& notices);
    /// What the day's script plays in every group: a rival declares on a venue of each home guild, attacks it, and
    /// the fronts fight, each battle won by the stronger team, and the fans attack again where a home guild holds a
    /// venue or lost one, each once its counter-attack wait is over.
    void RivalsDeclare();
    /// Each guild of a group that nobody plays for declares on a venue that another guild holds and nobody attacks, as
    /// its leaders would, so that a player who joins it later in the day has its front to attack on.
    void GuildsDeclareTheirOwn();
    void RivalsAttack();
    void FightRound(int count);
    /// Whether the fans of the guild that attacks a venue stack a team there after its round: on a venue that a home
    /// guild holds, and on one that a home guild lost, to win it back; either only once the counter-attack wait that
    /// the venue's last change of hands began is over, as a player's team must wait.
    bool FansAttack(int siteId, int groupId, const std::set<int>& home) const;
    /// The fronts of a venue fight once, with the result told or, where none is, as `Outweighs` decides it.
    void FightOnce(int siteId, int groupId, std::optional<bool> told);
    /// A venue changed hands: the system tells it in the chat of the guild that took it and of the one that lost it
    /// (venue news), and of each other guild of the group that holds a venue linked to it (rival news), where those
    /// kinds are not muted. Under the lock.
    void TellVenueNews(int groupId, int siteId, int winnerGuild, int loserGuild, std::vector<Outgoing>& notices);
    /// A line in a guild's chat, heard in each group that the guild is in. Under the lock.
    void PostLine(int guildId, int senderType, const std::string& sender, const std::string& text,
                  std::vector<Outgoing>& notices);
    /// Each group, and the venue of each of its home guilds that a rival goes for.
    std::vector<std::pair<int, int>> HomeVenues() const;
    int64_t Now() const { return now().ToUnixTimeSeconds(); }

    /// The health that a unit of that look enters the war with: raised, where she is one of the favourite members of
    /// the game clock's week, by their effect.
    int64_t HealthInWar(int avatarId, int64_t maxHp) const;

    RealtimeServer& realtime;
    std::function<DateTimeOffset()> now;
    /// Where the master data stands, empty where none was read; and what it tells of the venues.
    std::filesystem::path masterData;
    std::map<int, std::string> venueNames;
    std::vector<std::pair<int, int>> venueLinks;
    mutable std::mutex mutex;
    bool isAllowed = true;
    bool isChatBanned = false;
    int phase = DeclareWar;
    std::map<int, Group> groups;
    /// By guild.
    std::map<int, Side> sides;
    /// By guild, the kinds of tour message that its chat does not hear, from day to day.
    std::map<int, std::set<int>> mutedTourMessages;
    /// By their keys, and the key of the player to whom each token that the war gave went.
    std::map<std::string, Player> players;
    std::map<std::string, std::string> tokenPlayers;
    int nextStackId = 100;
    std::map<uint16_t, std::pair<int, bool>> refusals;
    std::map<uint16_t, int> ignored;
    std::map<uint16_t, int> holds;
    std::vector<Outgoing> held;
    std::map<uint16_t, int> heard;
    std::map<uint16_t, std::string> lastHeard;
    std::function<void(const Schedule&)> scheduleListener;

    /// By group, then by the week's start: the weeks in which the war changed there.
    std::map<int, std::map<int64_t, WeekRecord>> weeks;
    /// What the wins of a group have brought on one day: each guild's, and each player's by her world and player id.
    struct DayTally {
        std::map<int, int64_t> guilds;
        std::map<std::pair<int, std::string>, int64_t> players;
    };
    /// By group, then by the day's start (midnight in the server's zone, in Unix seconds): every day that brought a
    /// win, so that a season adds its own days alone.
    std::map<int, std::map<int64_t, DayTally>> wins;
    static int64_t DayStartOf(int64_t at);
    /// The days of the group's tally from the day of `from` up to `to`.
    std::vector<const DayTally*> DaysBetween(int groupId, DateTimeOffset from, DateTimeOffset to) const;
    std::vector<Confirmation> confirmations;
    /// Makes a group's owners final at `at`, in Unix seconds, telling its lobby. Under the lock.
    void ConfirmOwnersLocked(int groupId, int64_t at, std::vector<Outgoing>& notices);
    /// The same as `KeepWeek`, under the lock.
    void KeepWeekLocked();
    /// A win in the group, for the week's standings and the season's.
    void CountWin(int groupId, const Stack& winner);
    static std::map<int, int> HoldersOf(const Group& group);

    /// When the day being played began, in Unix seconds (0 before one has), how many of its steps are taken, and how
    /// long its declarations stay open.
    int64_t dayStart = 0;
    size_t dayStepsTaken = 0;
    int dayDeclarationSeconds = QuickDeclarationSeconds;
    /// How long those of a day that begins stay open.
    int declarationSeconds = QuickDeclarationSeconds;
    /// The schedule of the day being played. Under the lock.
    Schedule DayScheduleLocked() const;
    std::function<void()> changeListener;
    std::atomic<bool> isChanged = false;
    /// Tells the change listener, outside the war's locks, if the war changed since it was last told.
    void TellChange();

    /// What is left of the day that is played, in order.
    struct DayStep {
        DateTimeOffset at;
        std::function<void()> act;
    };
    std::deque<DayStep> dayLeft;
    std::vector<HoldingPay> holdingPays;
    /// Held while a step is played, so that one plays at a time and in order.
    std::mutex dayLeftMutex;

    std::thread day;
    std::mutex dayMutex;
    std::condition_variable dayWake;
    bool isStopping = false;
};

} // namespace Orvel::StandIn
