#include "engine/reactive/broker.h"
#include "network/gvg_protocol/forward.h"
#include "realtime/zemps_client_controller.h"
#include "realtime/zemps_session.h"
#include "tests/support/directories.h"
#include "tests/support/engine_test.h"
#include "tools/standin/gvg/war_server.h"
#include "tools/standin/master_rows.h"

#include <chrono>
#include <fmt/ranges.h>
#include <gmock/gmock.h>
#include <map>
#include <messages/gvg_notice_attack.pb.h>
#include <messages/gvg_notice_attacker_stack.pb.h>
#include <messages/gvg_notice_change_internal_status.pb.h>
#include <messages/gvg_notice_declarable_war_time.pb.h>
#include <messages/gvg_notice_guild_chat.pb.h>
#include <messages/gvg_notice_occupied_point.pb.h>
#include <messages/gvg_notice_owner_change.pb.h>
#include <messages/gvg_notice_owner_confirmation.pb.h>
#include <messages/gvg_notice_success_declare_war.pb.h>
#include <messages/gvg_post_guild_chat.pb.h>
#include <messages/gvg_request_attacker_stack.pb.h>
#include <messages/gvg_request_battle_log.pb.h>
#include <messages/gvg_request_declare_war.pb.h>
#include <messages/gvg_request_get_chat_messages.pb.h>
#include <messages/gvg_response_battle_log.pb.h>
#include <messages/gvg_response_general_error.pb.h>
#include <messages/gvg_response_get_chat_messages.pb.h>
#include <messages/gvg_response_get_info.pb.h>
#include <messages/gvg_update_player_units.pb.h>
#include <messages/gvg_update_site_units.pb.h>
#include <models/gvg_battle_result.pb.h>
#include <models/gvg_battle_result_extra.pb.h>
#include <set>

namespace Orvel {
namespace {

using namespace std::chrono_literals;
using StandIn::WarServer;

/// A player of battle group 1, with every topic that the war speaks on, and the war's payloads by section type.
class WarServerTest : public EngineTest {
protected:
    WarServerTest()
    {
        war.KnowGroups({Ours(), Watched()});
        const std::string token = JsonValue::Parse(war.ServerAnswer(Ours(), Entrant()))["token"].String();
        Broker::Receive<ZempsReceivedPayload>().Subscribe(&lifetime, [this](const ZempsReceivedPayload& message) {
            if (message.Client == client.Get())
                heard.emplace_back(message.SectionType, message.Payload);
        });
        client->Connect({"127.0.0.1",
                         realtime.Port(),
                         token,
                         20'000,
                         {"/server->client/battle_groups/1/lobby", "/server->client/battle_groups/1/guilds/1",
                          "/server->client/battle_groups/1/sites/3", "/server->client/battle_groups/1/sites/2"}});
        Await([&] { return client->CurrentConnectState() == ConnectState::Connected; });
        client->AddTopic(fmt::format("/server->client/battle_groups/1/players/{}", client->ClientId()));
        Await([&] { return realtime.Count().unacknowledged == 0 && client->MemberCount() > 0; });
    }

    static WarServer::BattleGroup Ours()
    {
        return {WarServer::OwnGroup, {{1, "Starlight Circle"}, {2, "Moonlit Parade"}, {3, "Clover Club"}}};
    }
    static WarServer::BattleGroup Watched()
    {
        return {WarServer::WatchedGroup, {{4, "Velvet Encore"}, {42, "Aurora Stage"}, {5, "Sunny Side Up"}}};
    }

    /// A producer of guild 1 with her centre and five members, as the API tells her to the war.
    static WarServer::Entrant Entrant()
    {
        WarServer::Entrant entrant{
            .key = "p1", .playerId = "p1", .worldId = 2, .name = "Hanako", .rank = 31, .role = 2, .group = Ours()};
        entrant.units.push_back({.unitId = 105, .avatarId = 1051, .isMain = true, .power = 9700, .maxHp = 12123});
        for (const int unitId : {202, 203, 204, 205, 206})
            entrant.units.push_back(
                {.unitId = unitId, .avatarId = unitId * 10 - 1, .power = unitId * 40, .maxHp = unitId * 25});
        return entrant;
    }

    void Await(const std::function<bool()>& condition)
    {
        for (const auto limit = std::chrono::steady_clock::now() + 20s; !condition();
             std::this_thread::sleep_for(200us)) {
            if (std::chrono::steady_clock::now() > limit)
                throw std::runtime_error("Waited in vain");
            client->Update();
        }
    }

    /// Sends a request, written by the client's own classes, and waits for the answer of that type.
    template <class Answer>
    Answer Ask(const std::string& topic, int type, const google::protobuf::MessageLite* request, int answerType)
    {
        heard.clear();
        client->PublishProtocolBuffers(topic, type, request);
        return Next<Answer>(answerType);
    }

    template <class Message>
    Message Next(int type)
    {
        Await([&] { return std::ranges::any_of(heard, [&](const auto& entry) { return entry.first == type; }); });
        const auto found = std::ranges::find_if(heard, [&](const auto& entry) { return entry.first == type; });
        Message message;
        EXPECT_TRUE(message.ParseFromString(found->second)) << "the client reads what the stand-in wrote";
        heard.erase(found);
        return message;
    }

    /// Declares on Club Lantern (venue 3) and stacks her team there, her units 2, 1 (her centre) and 3 in that order.
    /// Answers the venue's topic.
    std::string AttackClubLantern()
    {
        Protobufs::GvgRequestDeclareWar declaration;
        declaration.set_site_id(3);
        Ask<Protobufs::GvgNoticeSuccessDeclareWar>("/client->server/battle_groups/1/declare_war",
                                                   WarServer::RequestDeclareWar, &declaration,
                                                   WarServer::NoticeSuccessDeclareWar);
        const std::string site = "/client->server/battle_groups/1/sites/3";
        Protobufs::GvgRequestAttackerStack team;
        for (const int uid : {2, 1, 3})
            team.add_unit_uids(uid);
        Ask<Protobufs::GvgNoticeAttackerStack>(site, WarServer::RequestAttackerStack, &team,
                                               WarServer::NoticeAttackerStack);
        return site;
    }

    /// The replay of the battle that a notice of the watched venue tells.
    Protobufs::GvgResponseBattleLog ReplayOf(const std::string& site, const Protobufs::GvgNoticeAttack& notice)
    {
        Protobufs::GvgRequestBattleLog replay;
        replay.set_log_id(notice.log_id());
        return Ask<Protobufs::GvgResponseBattleLog>(site, WarServer::RequestBattleLog, &replay,
                                                    WarServer::ResponseBattleLog);
    }

    /// The rival's team attacks Club Lantern, which her team holds: the notice of the battle, which she won.
    Protobufs::GvgNoticeAttack HoldClubLantern()
    {
        heard.clear();
        war.RivalStacks(3, true);
        war.Fight(3, false);
        const auto held = Next<Protobufs::GvgNoticeAttack>(WarServer::NoticeAttack);
        EXPECT_EQ(held.battle_result_type(), 1);
        return held;
    }

    StandIn::RealtimeServer realtime;
    DateTimeOffset now = DateTimeOffset::UtcNow();
    /// A time request that tells the client's clock moves the game's, never back.
    WarServer war{realtime, [this] { return now; }, [this](DateTimeOffset told) { now = std::max(now, told); }};
    Ref<ZempsClientController> client = New<ZempsClientController>("player");
    Lifetime lifetime;
    std::vector<std::pair<int, std::string>> heard;
};

constexpr const char* DeclareWar = "/client->server/battle_groups/1/declare_war";
constexpr const char* Lobby = "/client->server/battle_groups/1/lobby";
constexpr const char* Chat = "/client->server/battle_groups/1/chat";

TEST_F(WarServerTest, DescribesTheWarAndCountsDeclarationsWithTheirCoolDown)
{
    const auto info =
        Ask<Protobufs::GvgResponseGetInfo>(Lobby, WarServer::RequestGetInfo, nullptr, WarServer::ResponseGetInfo);
    EXPECT_EQ(info.internal_status(), WarServer::DeclareWar);
    EXPECT_EQ(info.war_declarable_count(), 2);
    ASSERT_EQ(info.site_infos_size(), 7);
    EXPECT_EQ(info.site_infos(1).defense_guild_id(), WarServer::OurGuild);
    EXPECT_EQ(info.site_infos(2).defense_entries_count(), 1);
    EXPECT_EQ(info.player_info().unit_infos_size(), 6);
    EXPECT_TRUE(info.player_info().unit_infos(0).is_main_unit());
    EXPECT_EQ(info.last_message().serial_number(), 2u);
    EXPECT_FALSE(info.has_next_declarable_war_at());

    Protobufs::GvgRequestDeclareWar declaration;
    declaration.set_site_id(3);
    const auto declared = Ask<Protobufs::GvgNoticeSuccessDeclareWar>(DeclareWar, WarServer::RequestDeclareWar,
                                                                     &declaration, WarServer::NoticeSuccessDeclareWar);
    EXPECT_EQ(declared.guild_id(), WarServer::OurGuild);
    EXPECT_EQ(Next<Protobufs::GvgNoticeDeclarableWarTime>(WarServer::NoticeDeclarableWarTime)
                  .next_declarable_war_at()
                  .seconds(),
              now.ToUnixTimeSeconds() + 60);

    const struct {
        int siteId;
        int error;
    } refusals[] = {{1, 19}, {3, 10}, {2, 10}};
    for (const auto& refused : refusals) {
        declaration.set_site_id(refused.siteId);
        const auto error = Ask<Protobufs::GvgResponseGeneralError>(DeclareWar, WarServer::RequestDeclareWar,
                                                                   &declaration, WarServer::ResponseGeneralError);
        EXPECT_EQ(error.error_code(), refused.error) << "site " << refused.siteId;
    }
    now = now.AddSeconds(61);
    declaration.set_site_id(1);
    Ask<Protobufs::GvgNoticeSuccessDeclareWar>(DeclareWar, WarServer::RequestDeclareWar, &declaration,
                                               WarServer::NoticeSuccessDeclareWar);
    declaration.set_site_id(5);
    EXPECT_EQ(Ask<Protobufs::GvgResponseGeneralError>(DeclareWar, WarServer::RequestDeclareWar, &declaration,
                                                      WarServer::ResponseGeneralError)
                  .error_code(),
              9)
        << "none left";
}

// Only a guild's leader and its deputies declare for it: a plain member's declaration is refused with the table's
// failure to declare, and spends nothing, whatever else would refuse it; a member made deputy declares at her next
// get-server.
TEST_F(WarServerTest, OnlyTheGuildsLeaderAndDeputiesDeclareForIt)
{
    WarServer::Entrant asker = Entrant();
    const struct {
        int role;
        int siteId;
        int error;
    } declarations[] = {{3, 3, 1}, {1, 3, 0}, {3, 1, 1}, {3, 3, 1}, {2, 1, 0}};
    for (const auto& declaring : declarations) {
        asker.role = declaring.role;
        war.ServerAnswer(Ours(), asker);
        now = now.AddSeconds(61);
        Protobufs::GvgRequestDeclareWar declaration;
        declaration.set_site_id(declaring.siteId);
        const auto left = [&] {
            return Ask<Protobufs::GvgResponseGetInfo>(Lobby, WarServer::RequestGetInfo, nullptr,
                                                      WarServer::ResponseGetInfo)
                .war_declarable_count();
        };
        const int before = left();
        if (declaring.error == 0) {
            EXPECT_EQ(Ask<Protobufs::GvgNoticeSuccessDeclareWar>(DeclareWar, WarServer::RequestDeclareWar, &declaration,
                                                                 WarServer::NoticeSuccessDeclareWar)
                          .site_id(),
                      declaring.siteId)
                << "role " << declaring.role;
            EXPECT_EQ(left(), before - 1);
        } else {
            EXPECT_EQ(Ask<Protobufs::GvgResponseGeneralError>(DeclareWar, WarServer::RequestDeclareWar, &declaration,
                                                              WarServer::ResponseGeneralError)
                          .error_code(),
                      declaring.error)
                << "role " << declaring.role << " on site " << declaring.siteId;
            EXPECT_EQ(left(), before) << "nothing spent";
        }
    }
}

TEST_F(WarServerTest, TeamsStandOnTheirGuildsSideFightAndTakeTheVenue)
{
    Protobufs::GvgRequestDeclareWar declaration;
    declaration.set_site_id(3);
    Ask<Protobufs::GvgNoticeSuccessDeclareWar>(DeclareWar, WarServer::RequestDeclareWar, &declaration,
                                               WarServer::NoticeSuccessDeclareWar);

    const std::string site = "/client->server/battle_groups/1/sites/3";
    Protobufs::GvgRequestAttackerStack team;
    for (const int uid : {2, 1, 3})
        team.add_unit_uids(uid);
    EXPECT_EQ(Ask<Protobufs::GvgResponseGeneralError>(site, WarServer::RequestDefenderStack, &team,
                                                      WarServer::ResponseGeneralError)
                  .error_code(),
              11)
        << "not our venue to defend";
    const auto stacked = Ask<Protobufs::GvgNoticeAttackerStack>(site, WarServer::RequestAttackerStack, &team,
                                                                WarServer::NoticeAttackerStack);
    EXPECT_EQ(stacked.stack_count(), 1);
    ASSERT_EQ(stacked.stacked_units_size(), 3);
    EXPECT_EQ(stacked.stacked_units(1).main_unit_id(), 105) << "in the order chosen: her main unit";
    EXPECT_EQ(stacked.player_name(), "Hanako");
    EXPECT_EQ(stacked.rank(), 31);
    const auto units = Next<Protobufs::GvgUpdatePlayerUnits>(WarServer::UpdatePlayerUnits);
    EXPECT_EQ(units.entry_site_id(), 3);
    EXPECT_EQ(Ask<Protobufs::GvgResponseGeneralError>(site, WarServer::RequestAttackerStack, &team,
                                                      WarServer::ResponseGeneralError)
                  .error_code(),
              14)
        << "already placed";

    heard.clear();
    war.Fight(3, true);
    const auto attack = Next<Protobufs::GvgNoticeAttack>(WarServer::NoticeAttack);
    EXPECT_EQ(attack.battle_result_type(), 2);
    EXPECT_EQ(attack.defense_units(0).hp(), 0);
    EXPECT_GT(attack.attack_units(0).hp(), 0);
    const auto taken = Next<Protobufs::GvgNoticeOwnerChange>(WarServer::NoticeOwnerChange);
    EXPECT_EQ(taken.defense_guild_id(), WarServer::OurGuild);
    EXPECT_EQ(taken.attack_guild_id(), 2);
    EXPECT_EQ(taken.counterattack_start_at().seconds(), now.ToUnixTimeSeconds() + 120);
    EXPECT_EQ(war.Holder(3), WarServer::OurGuild);

    Protobufs::GvgRequestBattleLog replay;
    replay.set_log_id(attack.log_id());
    const auto log =
        Ask<Protobufs::GvgResponseBattleLog>(site, WarServer::RequestBattleLog, &replay, WarServer::ResponseBattleLog);
    EXPECT_EQ(log.battle_result().battle_result_type(), 10) << "a win, as the attacker watches it";
    ASSERT_GT(log.battle_result().turn_logs_size(), 0);
    // The replay plays the two teams that fought: hers, in the order she chose, and the venue's defenders, with the
    // powers and health that they entered with.
    const auto members = [](const auto& deck) {
        std::vector<std::string> shown;
        for (const auto& unit : deck.forward_units())
            shown.push_back(fmt::format("{} {} {} {}", unit.owner_name(), unit.unit_id(), unit.avatar_id(),
                                        unit.total_battle_point()));
        return shown;
    };
    EXPECT_THAT(members(log.battle_result().attack_unit_deck()),
                testing::ElementsAre("Hanako 202 2019 8080", "Hanako 105 1051 9700", "Hanako 203 2029 8120"));
    ASSERT_EQ(log.battle_result().defense_unit_deck().forward_units_size(), attack.defense_units_size());
    for (int at = 0; at < attack.defense_units_size(); ++at) {
        const auto& unit = log.battle_result().defense_unit_deck().forward_units(at);
        EXPECT_EQ(unit.avatar_id(), attack.defense_units(at).avatar_id());
        EXPECT_EQ(unit.total_battle_point(), attack.defense_units(at).total_battle_point());
        EXPECT_EQ(unit.owner_name(), attack.defender_player_name());
    }
    EXPECT_NE(log.battle_result().attack_unit_deck().forward_units(0).owner_id(),
              log.battle_result().defense_unit_deck().forward_units(0).owner_id());
    EXPECT_EQ(log.battle_result().attack_player_rank(), 31);
    // Each entered whole, with the health of her record: the centre's, then Hinata's and Akari's.
    std::vector<int64_t> entered;
    for (const auto& start : log.extra().attack().forward_units())
        entered.push_back(start.before_hp());
    EXPECT_THAT(entered, testing::ElementsAre(202 * 25, 12123, 203 * 25));
    EXPECT_EQ(log.extra().attack().forward_units_size(), log.battle_result().attack_unit_deck().forward_units_size());
    replay.set_log_id("nowhere");
    EXPECT_EQ(Ask<Protobufs::GvgResponseGeneralError>(site, WarServer::RequestBattleLog, &replay,
                                                      WarServer::ResponseGeneralError)
                  .error_code(),
              4);

    heard.clear();
    war.RivalDeclares(2);
    war.RivalStacks(2, true);
    war.Fight(2, false);
    EXPECT_EQ(Next<Protobufs::GvgNoticeAttack>(WarServer::NoticeAttack).battle_result_type(), 1);
    EXPECT_EQ(war.Holder(2), WarServer::OurGuild) << "the rival's team fell";
}

// The day's rounds give each battle to the stronger team: each member's power in the measure of the health that she
// enters with, the venue held on a tie. Her fresh team of 25,900 takes Club Lantern from the fans' 24,300 in the round
// where the day once let the defence hold, and then, worn by that win, meets a fresh team of the fans once the venue's
// counter-attack wait is over: the bars that the notice of her win showed decide it, whichever way it goes.
TEST_F(WarServerTest, TheDaysRoundsGiveEachBattleToTheStrongerTeamAsItsHealthLeavesIt)
{
    now = now.AddTicks(-(now.UtcTicks() % TimeSpan::TicksPerSecond));
    const DateTimeOffset start = now;
    war.PlayShortDay(true);
    const auto frameAt = [&](double seconds) {
        const int64_t told =
            (start.AddSeconds(seconds) - DateTimeUtils::EpochTime()).Ticks() / TimeSpan::TicksPerMillisecond;
        EXPECT_TRUE(Zemps::WaitUntilAnswered(told, 10'000));
        client->Update();
    };
    const auto strength = [](const auto& units, bool isFresh) {
        int64_t total = 0;
        for (const auto& unit : units)
            total += isFresh ? unit.total_battle_point() : unit.total_battle_point() * unit.hp() / unit.max_hp();
        return total;
    };
    Protobufs::GvgRequestDeclareWar declaration;
    declaration.set_site_id(3);
    Ask<Protobufs::GvgNoticeSuccessDeclareWar>(DeclareWar, WarServer::RequestDeclareWar, &declaration,
                                               WarServer::NoticeSuccessDeclareWar);
    // The conquest begins a minute on, and its rounds come every eight seconds; Club Lantern fights in every other.
    frameAt(100);
    Protobufs::GvgRequestAttackerStack team;
    for (const int uid : {2, 1, 3})
        team.add_unit_uids(uid);
    const auto stacked =
        Ask<Protobufs::GvgNoticeAttackerStack>("/client->server/battle_groups/1/sites/3",
                                               WarServer::RequestAttackerStack, &team, WarServer::NoticeAttackerStack);
    EXPECT_EQ(strength(stacked.stacked_units(), true), 8080 + 9700 + 8120);

    // The battle of her team among those of the venues that she hears.
    const auto herBattle = [&] {
        for (const auto& [type, payload] : std::exchange(heard, {})) {
            Protobufs::GvgNoticeAttack notice;
            if (type == WarServer::NoticeAttack && notice.ParseFromString(payload) &&
                (notice.attacker_stack_id() == stacked.stack_id() || notice.defender_stack_id() == stacked.stack_id()))
                return notice;
        }
        ADD_FAILURE() << "her team fought no battle";
        return Protobufs::GvgNoticeAttack{};
    };
    heard.clear();
    frameAt(108);
    const auto taken = herBattle();
    EXPECT_EQ(strength(taken.defense_units(), true), 8000 + 8100 + 8200);
    EXPECT_EQ(taken.battle_result_type(), 2) << "the stronger team won";
    EXPECT_EQ(taken.attacker_player_name(), "Hanako");
    EXPECT_EQ(war.Holder(3), WarServer::OurGuild);
    const int64_t worn = strength(taken.attack_units(), false);
    EXPECT_LT(worn, 8080 + 9700 + 8120) << "her win cost her health";

    // The fans come back to it only once the counter-attack wait of two minutes is over, as a player must wait: at its
    // first round after that, and the one after it fights.
    heard.clear();
    frameAt(225);
    for (const auto& [type, payload] : heard) {
        Protobufs::GvgUpdateSiteUnits units;
        if (type == WarServer::UpdateSiteUnits && units.ParseFromString(payload) && units.site_id() == 3)
            EXPECT_EQ(units.attacker_stack(), 0) << "nobody stacks on Club Lantern in its counter-attack wait";
    }
    EXPECT_EQ(war.Holder(3), WarServer::OurGuild);
    heard.clear();
    frameAt(330);
    const auto met = herBattle();
    EXPECT_EQ(met.defender_player_name(), "Hanako");
    const int64_t fans = strength(met.attack_units(), true);
    EXPECT_EQ(met.battle_result_type(), fans > worn ? 2 : 1) << fans << " against her " << worn;
    EXPECT_EQ(war.Holder(3), fans > worn ? 2 : WarServer::OurGuild);
}

// A winner keeps the health that the replay of her battle ends with: the venue's bars and the war log, which the
// battle's notice feeds, show it, and her next battle's replay begins with it. Her team takes Club Lantern, then holds
// it against the rival's.
TEST_F(WarServerTest, AWinnerKeepsTheHealthThatHerReplayEndsWith)
{
    const std::string site = AttackClubLantern();

    // The health that a deck's members begin and end its replay with, followed effect by effect; a reflection names
    // the reflector and hurts the one who acted.
    constexpr int Damage = 1, RecoverHp = 5, Reflect = 10, Absorb = 11, Revival = 18;
    const auto health = [](const Protobufs::GvgResponseBattleLog& log, bool isAttacker) {
        const auto& deck =
            isAttacker ? log.battle_result().attack_unit_deck() : log.battle_result().defense_unit_deck();
        const auto& starts = isAttacker ? log.extra().attack().forward_units() : log.extra().defense().forward_units();
        std::map<int, int64_t> hp;
        for (int at = 0; at < deck.forward_units_size() && at < starts.size(); ++at)
            hp[deck.forward_units(at).uuid()] = starts[at].before_hp();
        std::vector<int64_t> began;
        for (const auto& unit : deck.forward_units())
            began.push_back(hp[unit.uuid()]);
        for (const auto& turn : log.battle_result().turn_logs())
            for (const auto& action : turn.action_logs())
                for (const auto& effect : action.effect_logs()) {
                    const int type = effect.effect_type();
                    if (type == Damage || type == RecoverHp || type == Absorb || type == Revival || type == Reflect) {
                        const int victim = type == Reflect ? action.unit_uuid() : effect.unit_uuid();
                        if (hp.contains(victim))
                            hp[victim] = effect.after_hp();
                    }
                }
        std::vector<int64_t> ended;
        for (const auto& unit : deck.forward_units())
            ended.push_back(hp[unit.uuid()]);
        return std::pair{began, ended};
    };
    const auto shown = [](const auto& units) {
        std::vector<int64_t> hp;
        for (const auto& unit : units)
            hp.push_back(unit.hp());
        return hp;
    };

    heard.clear();
    war.Fight(3, true);
    const auto taken = Next<Protobufs::GvgNoticeAttack>(WarServer::NoticeAttack);
    const auto [enteredFirst, leftFirst] = health(ReplayOf(site, taken), true);
    EXPECT_THAT(enteredFirst, testing::ElementsAre(202 * 25, 12123, 203 * 25));
    EXPECT_EQ(shown(taken.attack_units()), leftFirst) << "the notice of her win tells what its replay left her";
    EXPECT_NE(leftFirst, enteredFirst) << "she was hurt";
    for (const int64_t hp : leftFirst)
        EXPECT_GT(hp, 0) << "a winner's members all stand";
    ASSERT_EQ(war.Holder(3), WarServer::OurGuild);

    const auto held = HoldClubLantern();
    const auto [enteredSecond, leftSecond] = health(ReplayOf(site, held), false);
    EXPECT_EQ(enteredSecond, leftFirst) << "her next battle begins where the last one left her";
    EXPECT_EQ(shown(held.defense_units()), leftSecond);
    EXPECT_THAT(shown(held.attack_units()), testing::Each(0)) << "the rival's team fell";
}

// Each member of a team keeps the skill points that the replay of her battle leaves her, of the most that a member
// holds: the battle's notice and the venue's sides show them, her next battle's replay begins with them, and so after
// a restart. Her team takes Club Lantern, then holds it against the rival's.
TEST_F(WarServerTest, ATeamKeepsTheSkillPointsThatHerReplayLeavesHer)
{
    war.ReadMasterData(SourceDirectory() / "assets/server");
    WarServer::Entrant entrant = Entrant();
    for (WarServer::Entrant::Unit& unit : entrant.units)
        unit.skills = JsonValue::Array{JsonValue::Object{{"battle_skill_id", 113}, {"skill_level", 1}, {"sp", 40}}};
    war.ServerAnswer(Ours(), entrant);
    const std::string site = AttackClubLantern();
    // The skill points that a deck's members begin and end its replay with: a skill spends them, a recovery restores
    // them.
    constexpr int UseSkill = 4, RecoverSp = 8;
    const auto skillPoints = [](const Protobufs::GvgResponseBattleLog& log, bool isAttacker) {
        const auto& deck =
            isAttacker ? log.battle_result().attack_unit_deck() : log.battle_result().defense_unit_deck();
        const auto& starts = isAttacker ? log.extra().attack().forward_units() : log.extra().defense().forward_units();
        std::map<int, int64_t> sp;
        std::vector<int64_t> began;
        for (int at = 0; at < deck.forward_units_size() && at < starts.size(); ++at)
            began.push_back(sp[deck.forward_units(at).uuid()] = starts[at].before_sp());
        for (const auto& turn : log.battle_result().turn_logs())
            for (const auto& action : turn.action_logs())
                for (const auto& effect : action.effect_logs())
                    if ((effect.effect_type() == UseSkill || effect.effect_type() == RecoverSp) &&
                        sp.contains(effect.unit_uuid()))
                        sp[effect.unit_uuid()] = effect.after_sp();
        std::vector<int64_t> ended;
        for (const auto& unit : deck.forward_units())
            ended.push_back(sp[unit.uuid()]);
        return std::pair{began, ended};
    };
    const auto shown = [](const auto& units) {
        std::vector<std::string> sp;
        for (const auto& unit : units)
            sp.push_back(fmt::format("{} / {}", unit.sp(), unit.max_sp()));
        return sp;
    };
    const auto ofMost = [](const std::vector<int64_t>& sp) {
        std::vector<std::string> told;
        for (const int64_t each : sp)
            told.push_back(fmt::format("{} / 100", each));
        return told;
    };

    heard.clear();
    war.Fight(3, true);
    const auto taken = Next<Protobufs::GvgNoticeAttack>(WarServer::NoticeAttack);
    const auto [enteredFirst, leftFirst] = skillPoints(ReplayOf(site, taken), true);
    const auto [defendedWith, defendersLeft] = skillPoints(ReplayOf(site, taken), false);
    EXPECT_THAT(enteredFirst, testing::Each(100)) << "she comes with them full";
    EXPECT_THAT(defendedWith, testing::Each(100));
    EXPECT_NE(defendersLeft, defendedWith) << "the venue's defenders used skills";
    EXPECT_EQ(shown(taken.attack_units()), ofMost(leftFirst));
    EXPECT_EQ(shown(taken.defense_units()), ofMost(defendersLeft));
    ASSERT_EQ(war.Holder(3), WarServer::OurGuild);

    // She holds the venue against the rival's teams until one battle has spent some of hers: the next begins with
    // what it left her, after a restart too.
    std::vector<int64_t> left = leftFirst;
    for (int battle = 0; battle < 6 && std::ranges::all_of(left, [](int64_t sp) { return sp == 100; }); ++battle) {
        const auto held = HoldClubLantern();
        const auto [entered, ended] = skillPoints(ReplayOf(site, held), false);
        EXPECT_EQ(entered, left) << "her next battle begins where the last one left her";
        EXPECT_EQ(shown(held.defense_units()), ofMost(ended));
        left = ended;
    }
    ASSERT_FALSE(std::ranges::all_of(left, [](int64_t sp) { return sp == 100; })) << "she used a skill at last";

    StandIn::RealtimeServer otherRealtime;
    WarServer again{otherRealtime, [this] { return now; }};
    again.Restore(war.Saved());
    EXPECT_EQ(again.Saved(), war.Saved()) << "kept";

    EXPECT_EQ(skillPoints(ReplayOf(site, HoldClubLantern()), false).first, left);
}

// The war's own side is the guild that she is in: a member of Clover Club stands by on its venues, declares for it, and
// speaks on its channel, and Starlight Circle's venue is no longer hers to defend.
TEST_F(WarServerTest, TheOwnSideIsTheGuildThatSheIsIn)
{
    constexpr int CloverClub = 3;
    WarServer::Entrant member = Entrant();
    member.guildId = CloverClub;
    war.ServerAnswer(Ours(), member);
    client->AddTopic("/server->client/battle_groups/1/guilds/3");
    Await([&] { return realtime.Count().unacknowledged == 0; });

    Protobufs::GvgRequestAttackerStack team;
    team.add_unit_uids(1);
    const auto placed =
        Ask<Protobufs::GvgUpdatePlayerUnits>("/client->server/battle_groups/1/sites/1", WarServer::RequestDefenderStack,
                                             &team, WarServer::UpdatePlayerUnits);
    EXPECT_EQ(placed.entry_site_id(), 1) << "Clover Club holds the first venue";
    team.set_unit_uids(0, 2);
    EXPECT_EQ(Ask<Protobufs::GvgResponseGeneralError>("/client->server/battle_groups/1/sites/2",
                                                      WarServer::RequestDefenderStack, &team,
                                                      WarServer::ResponseGeneralError)
                  .error_code(),
              11)
        << "Starlight Circle's venue";

    Protobufs::GvgRequestDeclareWar declaration;
    declaration.set_site_id(6);
    EXPECT_EQ(Ask<Protobufs::GvgResponseGeneralError>(DeclareWar, WarServer::RequestDeclareWar, &declaration,
                                                      WarServer::ResponseGeneralError)
                  .error_code(),
              10)
        << "her own";
    declaration.set_site_id(2);
    EXPECT_EQ(Ask<Protobufs::GvgNoticeSuccessDeclareWar>(DeclareWar, WarServer::RequestDeclareWar, &declaration,
                                                         WarServer::NoticeSuccessDeclareWar)
                  .guild_id(),
              CloverClub);
    Next<Protobufs::GvgNoticeDeclarableWarTime>(WarServer::NoticeDeclarableWarTime);

    Protobufs::GvgPostGuildChat line;
    line.set_message("Clover, go!");
    EXPECT_EQ(Ask<Protobufs::GvgNoticeGuildChat>(Chat, WarServer::PostGuildChat, &line, WarServer::NoticeGuildChat)
                  .message()
                  .message(),
              "Clover, go!");
    EXPECT_EQ(war.Saved()["players"]["p1"]["guild_id"].Int(), CloverClub);
}

// Her roster is the units that the API says she has, in its order, each as strong as it is now; a unit that stands on a
// venue stays there as she comes again, one that she gained since joins, and her role is her guild's.
TEST_F(WarServerTest, TheRosterIsHerOwnUnitsAndKeepsWhereEachStands)
{
    const auto roster = [&] {
        const auto info =
            Ask<Protobufs::GvgResponseGetInfo>(Lobby, WarServer::RequestGetInfo, nullptr, WarServer::ResponseGetInfo);
        EXPECT_EQ(info.player_info().member_role_type(), 2);
        std::vector<std::string> units;
        for (const auto& unit : info.player_info().unit_infos())
            units.push_back(fmt::format("{}:{}{} {} {}x{}@{}", unit.uid(), unit.unit_id(),
                                        unit.is_main_unit() ? "*" : "", unit.total_battle_point(), unit.avatar_id(),
                                        unit.useable_count(), unit.entry_site_id()));
        return units;
    };
    EXPECT_THAT(roster(), testing::ElementsAre("1:105* 9700 1051x1@0", "2:202 8080 2019x1@0", "3:203 8120 2029x1@0",
                                               "4:204 8160 2039x1@0", "5:205 8200 2049x1@0", "6:206 8240 2059x1@0"));

    Protobufs::GvgRequestAttackerStack team;
    for (const int uid : {1, 3})
        team.add_unit_uids(uid);
    Ask<Protobufs::GvgUpdatePlayerUnits>("/client->server/battle_groups/1/sites/2", WarServer::RequestDefenderStack,
                                         &team, WarServer::UpdatePlayerUnits);

    // She comes again: 203 has grown, 204 to 206 have gone, and 211 has joined her.
    WarServer::Entrant again = Entrant();
    again.units.resize(3);
    again.units[2].power = 9100;
    again.units.push_back({.unitId = 211, .avatarId = 2111, .power = 7000, .maxHp = 5328});
    war.ServerAnswer(Ours(), again);
    EXPECT_THAT(roster(), testing::ElementsAre("1:105* 9700 1051x0@2", "2:202 8080 2019x1@0", "3:203 9100 2029x0@2",
                                               "7:211 7000 2111x1@0"));
}

// Each player is the one whom her token names, and each guild's war is its own: a deputy of Sunny Side Up, in the
// other battle group, stands by on her guild's venue with her own units, declares for it and speaks on its channel,
// while the sample player's roster, declarations and chat stay as they were; the war keeps both across a restart.
TEST_F(WarServerTest, EachPlayerTakesHerOwnGuildsSideInItsBattleGroup)
{
    constexpr int SunnySideUp = 5;
    WarServer::Entrant sunny{.key = "p2",
                             .playerId = "p2",
                             .worldId = 3,
                             .name = "Mei",
                             .rank = 12,
                             .role = 2,
                             .guildId = SunnySideUp,
                             .group = Watched(),
                             .entryLimit = 30};
    sunny.units.push_back({.unitId = 104, .avatarId = 1041, .isMain = true, .power = 5200, .maxHp = 9800});
    sunny.units.push_back({.unitId = 207, .avatarId = 2071, .power = 3100, .maxHp = 5328});
    const std::string token = JsonValue::Parse(war.ServerAnswer(Watched(), sunny))["token"].String();
    std::vector<std::pair<int, std::string>> hers;
    Broker::Receive<ZempsReceivedPayload>().Subscribe(&lifetime, [&](const ZempsReceivedPayload& message) {
        if (message.Client != client.Get())
            hers.emplace_back(message.SectionType, message.Payload);
    });
    const Ref<ZempsClientController> other = New<ZempsClientController>("other");
    other->Connect({"127.0.0.1",
                    realtime.Port(),
                    token,
                    20'000,
                    {"/server->client/battle_groups/2/lobby", "/server->client/battle_groups/2/guilds/5"}});
    Await([&] {
        other->Update();
        return other->CurrentConnectState() == ConnectState::Connected;
    });
    other->AddTopic(fmt::format("/server->client/battle_groups/2/players/{}", other->ClientId()));
    Await([&] {
        other->Update();
        return realtime.Count().unacknowledged == 0;
    });
    const auto ask = [&](const std::string& topic, int type, const google::protobuf::MessageLite* request,
                         int answerType) {
        hers.clear();
        other->PublishProtocolBuffers(topic, type, request);
        const auto answered = [&] {
            other->Update();
            return std::ranges::find(hers, answerType, &std::pair<int, std::string>::first);
        };
        for (const auto limit = std::chrono::steady_clock::now() + 20s; answered() == hers.end();
             std::this_thread::sleep_for(200us))
            if (std::chrono::steady_clock::now() > limit)
                throw std::runtime_error("Waited in vain");
        return answered()->second;
    };

    // Her units, each with the day's thirty entries; her guild's venues among those of its group.
    Protobufs::GvgResponseGetInfo info;
    ASSERT_TRUE(info.ParseFromString(
        ask("/client->server/battle_groups/2/lobby", WarServer::RequestGetInfo, nullptr, WarServer::ResponseGetInfo)));
    ASSERT_EQ(info.player_info().unit_infos_size(), 2);
    EXPECT_EQ(info.player_info().unit_infos(0).unit_id(), 104);
    EXPECT_EQ(info.player_info().unit_infos(1).useable_count(), 30);
    EXPECT_EQ(info.war_declarable_count(), 2);
    EXPECT_EQ(info.last_message().sender_name(), "Sunny Side Up fan");
    EXPECT_EQ(war.Holders(WarServer::WatchedGroup),
              (std::map<int, int>{{1, SunnySideUp}, {2, 4}, {3, 42}, {4, 4}, {5, 42}, {6, SunnySideUp}, {7, 4}}));

    Protobufs::GvgRequestAttackerStack team;
    team.add_unit_uids(1);
    Protobufs::GvgUpdatePlayerUnits placed;
    ASSERT_TRUE(placed.ParseFromString(ask("/client->server/battle_groups/2/sites/1", WarServer::RequestDefenderStack,
                                           &team, WarServer::UpdatePlayerUnits)));
    EXPECT_EQ(placed.entry_site_id(), 1);
    EXPECT_EQ(placed.units(0).useable_count(), 29);
    Protobufs::GvgRequestDeclareWar declaration;
    declaration.set_site_id(2);
    Protobufs::GvgNoticeSuccessDeclareWar declared;
    ASSERT_TRUE(
        declared.ParseFromString(ask("/client->server/battle_groups/2/declare_war", WarServer::RequestDeclareWar,
                                     &declaration, WarServer::NoticeSuccessDeclareWar)));
    EXPECT_EQ(declared.guild_id(), SunnySideUp);
    Protobufs::GvgPostGuildChat line;
    line.set_message("Sunny, shine!");
    ask("/client->server/battle_groups/2/chat", WarServer::PostGuildChat, &line, WarServer::NoticeGuildChat);

    // The sample player's side is as it was: her six units on no venue, both declarations, her guild's two lines.
    const auto mine =
        Ask<Protobufs::GvgResponseGetInfo>(Lobby, WarServer::RequestGetInfo, nullptr, WarServer::ResponseGetInfo);
    ASSERT_EQ(mine.player_info().unit_infos_size(), 6);
    EXPECT_EQ(mine.player_info().unit_infos(0).unit_id(), 105);
    EXPECT_EQ(mine.player_info().unit_infos(0).entry_site_id(), 0);
    EXPECT_EQ(mine.war_declarable_count(), 2);
    Protobufs::GvgRequestGetChatMessages history;
    const auto lines = Ask<Protobufs::GvgResponseGetChatMessages>(Chat, WarServer::RequestGetChatMessages, &history,
                                                                  WarServer::ResponseGetChatMessages);
    ASSERT_EQ(lines.messages_size(), 2);
    EXPECT_EQ(lines.messages(1).message(), "Good luck, everyone!");

    // Her team, beaten, leaves the venue, and its unit may stand again with the entries it has left.
    hers.clear();
    war.RivalDeclares(1, WarServer::WatchedGroup);
    war.RivalStacks(1, true, WarServer::WatchedGroup);
    war.Fight(1, true, WarServer::WatchedGroup);
    EXPECT_EQ(war.Holder(1, WarServer::WatchedGroup), SunnySideUp) << "her team still holds it";
    war.Fight(1, true, WarServer::WatchedGroup);
    Protobufs::GvgUpdatePlayerUnits freed;
    Await([&] {
        other->Update();
        return std::ranges::find(hers, int(WarServer::UpdatePlayerUnits), &std::pair<int, std::string>::first) !=
               hers.end();
    });
    ASSERT_TRUE(freed.ParseFromString(
        std::ranges::find(hers, int(WarServer::UpdatePlayerUnits), &std::pair<int, std::string>::first)->second));
    EXPECT_EQ(freed.entry_site_id(), 0);
    EXPECT_EQ(freed.units(0).uid(), 1);
    EXPECT_EQ(freed.units(0).useable_count(), 29);

    StandIn::RealtimeServer otherRealtime;
    WarServer again{otherRealtime, [this] { return now; }};
    again.Restore(war.Saved());
    EXPECT_EQ(again.Saved(), war.Saved());
    EXPECT_EQ(again.Holder(2, WarServer::WatchedGroup), war.Holder(2, WarServer::WatchedGroup));
    // A note of the war that had one side for all begins it again.
    again.Restore(JsonValue::Parse(R"({"phase": 52, "groups": {"1": []}, "chat": [], "roster": []})"));
    EXPECT_EQ(again.Saved()["phase"].Int(), WarServer::DeclareWar);
    EXPECT_TRUE(again.Saved()["players"].Members().empty());
}

// A win counts on its day, so that a season adds its own days alone; a note kept before the wins were counted by day
// has them on the day that it was playing.
TEST_F(WarServerTest, AWinCountsOnItsDayAndAnOlderNoteOnTheDayThatItPlayed)
{
    const DateTimeOffset day = DateTimeOffset::Parse("2030-06-30T00:00:00+09:00");
    const DateTimeOffset next = day + TimeSpan::FromDays(1);
    now = day + TimeSpan::FromHours(23);
    war.RivalDeclares(2);
    war.RivalStacks(2, false);
    war.RivalStacks(2, true);
    war.Fight(2, false);
    now = next + TimeSpan::FromHours(1);
    war.RivalStacks(2, true);
    war.Fight(2, false);
    const auto points = [](const WarServer& server, DateTimeOffset from, DateTimeOffset to) {
        std::string text;
        for (const auto& [guild, gained] : server.SeasonPointsGained(from, to))
            text += fmt::format("guild {}: {}, ", guild, gained);
        return text + fmt::format("hers {}", server.PlayerPointsGained("rival1", 1, from, to));
    };
    EXPECT_EQ(points(war, day - TimeSpan::FromDays(28), next), "guild 1: 30, hers 30")
        << "the season that ends with the day";
    EXPECT_EQ(points(war, next, next + TimeSpan::FromDays(28)), "guild 1: 30, hers 30")
        << "the one that begins after it";

    StandIn::RealtimeServer otherRealtime;
    WarServer again{otherRealtime, [this] { return now; }};
    JsonValue old = war.Saved();
    old.Remove("wins_by_day");
    old["season_points"] = JsonValue::Parse(
        R"({"1": {"guilds": {"1": 90}, "players": [{"world_id": 1, "player_id": "rival1", "points": 60}]}})");
    old["day_start"] = day.ToUnixTimeSeconds() + 60;
    again.Restore(old);
    EXPECT_EQ(points(again, day, next), "guild 1: 90, hers 60");
    EXPECT_EQ(points(again, next, next + TimeSpan::FromDays(1)), "hers 0");
}

// Holding a venue pays its guild at the steps of the point schedule, wins or none: a guild that holds venues that
// nobody fights for gains their points too, in the week's standings and the season's, and hears what it gained.
TEST_F(WarServerTest, TheVenuesPayTheirHoldersAtTheStepsOfTheirSchedule)
{
    // A Tuesday morning on the server's clock: the week's standings, which begin anew as each Monday does, hold the
    // whole day. Taken from the machine's clock, a day begun in the six hours before a Monday ended in the next week,
    // whose standings held only its last steps.
    now = DateTimeOffset::Parse("2030-07-02T10:00:00+09:00");
    const DateTimeOffset start = now;
    // The dome and Club Lantern pay ten minutes into the conquest, the dome again as it ends; the conquest begins a
    // minute on and runs for six hours.
    war.SetHoldingPays({{.minutes = 10, .points = {{1, 30}, {4, 10}}}, {.isFromEnd = true, .points = {{1, 150}}}});
    war.PlayShortDay(true);
    const DateTimeOffset conquerStart = start + TimeSpan::FromMinutes(1);
    const DateTimeOffset conquerEnd = conquerStart + TimeSpan::FromHours(WarServer::ConquestHours);
    const auto gainedAt = [&](DateTimeOffset at) {
        now = at;
        war.CatchUp();
        std::map<int, int64_t> gained = war.PointsGained();
        return gained;
    };
    const auto paid = [](std::map<int, int64_t> after, const std::map<int, int64_t>& before) {
        for (const auto& [guild, points] : before)
            after[guild] -= points;
        std::erase_if(after, [](const auto& entry) { return entry.second == 0; });
        return after;
    };

    std::map<int, int64_t> before = gainedAt(conquerStart + TimeSpan::FromMinutes(10) - TimeSpan::FromSeconds(1));
    std::map<int, int> holders = war.Holders();
    ASSERT_EQ(holders.at(1), 3) << "Clover Club holds the dome as the war begins";
    ASSERT_EQ(holders.at(4), 1) << "and ours Club Lantern";
    // What the day's fights told so far is heard before the step.
    Await([&] { return realtime.Count().unacknowledged == 0; });
    heard.clear();
    std::map<int, int64_t> after = gainedAt(conquerStart + TimeSpan::FromMinutes(10));
    EXPECT_EQ(paid(after, before), (std::map<int, int64_t>{{1, 10}, {3, 30}}));
    EXPECT_EQ(Next<Protobufs::GvgNoticeOccupiedPoint>(WarServer::NoticeOccupiedPoint).point(), 10u)
        << "her guild hears what it gained";

    before = gainedAt(conquerEnd - TimeSpan::FromSeconds(1));
    holders = war.Holders();
    after = gainedAt(conquerEnd);
    EXPECT_EQ(paid(after, before), (std::map<int, int64_t>{{holders.at(1), 150}})) << "the dome's holder as it ends";
    std::map<int, int64_t> season =
        war.SeasonPointsGained(start - TimeSpan::FromDays(1), start + TimeSpan::FromDays(1));
    std::erase_if(season, [](const auto& entry) { return entry.first > 3; });
    EXPECT_EQ(season, after) << "the season counts them as the week does, and the watched group's guilds their own";
}

TEST_F(WarServerTest, PhasesAreToldAndOwnersConfirmedAtTheEnd)
{
    std::vector<WarServer::Schedule> days;
    war.OnSchedule([&](const WarServer::Schedule& day) { days.push_back(day); });
    heard.clear();
    war.SetPhase(WarServer::Conquer);
    EXPECT_EQ(Next<Protobufs::GvgNoticeChangeInternalStatus>(WarServer::NoticeChangeInternalStatus).internal_status(),
              WarServer::Conquer);
    ASSERT_EQ(days.size(), 1u) << "the schedule follows";
    EXPECT_LT(days[0].conquerStart, days[0].checkPoint);
    EXPECT_LT(days[0].checkPoint, days[0].conquerEnd);

    war.ConfirmOwners();
    for (int siteId = 1; siteId <= 7; ++siteId) {
        const auto fixed = Next<Protobufs::GvgNoticeOwnerConfirmation>(WarServer::NoticeOwnerConfirmation);
        EXPECT_EQ(fixed.site_id(), siteId);
        EXPECT_EQ(fixed.defense_guild_id(), war.Holder(siteId));
    }
    EXPECT_EQ(Ask<Protobufs::GvgResponseGetInfo>(Lobby, WarServer::RequestGetInfo, nullptr, WarServer::ResponseGetInfo)
                  .site_infos(0)
                  .is_owner_fixed(),
              true);
}

// Random play's client runs on a clock of its own and waits between its frames for its links' answers: a day that
// moves only as its time requests tell that clock sends each notice by the frame whose clock it is due at.
TEST_F(WarServerTest, ASteppedDaysNoticesComeByTheFrameWhoseClockTheyAreDueAt)
{
    // The client tells its clock in whole milliseconds.
    now = now.AddTicks(-(now.UtcTicks() % TimeSpan::TicksPerSecond));
    const DateTimeOffset start = now;
    war.PlayShortDay(true);
    heard.clear();
    const auto frameAt = [&](double seconds) {
        const DateTimeOffset clock = start.AddSeconds(seconds);
        const int64_t told = (clock - DateTimeUtils::EpochTime()).Ticks() / TimeSpan::TicksPerMillisecond;
        EXPECT_TRUE(Zemps::WaitUntilAnswered(told, 10'000));
        client->Update();
        std::vector<int> types;
        for (const auto& [type, payload] : std::exchange(heard, {}))
            types.push_back(type);
        return types;
    };
    // The rival declares 20 seconds before the declarations close, 40 seconds on; the conquest starts a minute on.
    // With it, the guild that nobody plays for and that has no front yet declares on a venue of its own choosing, so
    // that a player who joins it in the day finds a front to attack on.
    EXPECT_THAT(frameAt(19.9), testing::IsEmpty());
    std::this_thread::sleep_for(100ms);
    EXPECT_THAT(frameAt(19.9), testing::IsEmpty()) << "no thread plays it";
    EXPECT_THAT(frameAt(20),
                testing::ElementsAre(WarServer::NoticeSuccessDeclareWar, WarServer::NoticeSuccessDeclareWar));
    const auto info =
        Ask<Protobufs::GvgResponseGetInfo>(Lobby, WarServer::RequestGetInfo, nullptr, WarServer::ResponseGetInfo);
    std::map<int, int> attacked;
    for (const auto& site : info.site_infos()) {
        if (site.attack_guild_id() != 0) {
            EXPECT_NE(site.attack_guild_id(), site.defense_guild_id()) << "site " << site.id();
            ++attacked[site.attack_guild_id()];
        }
    }
    EXPECT_EQ(attacked, (std::map<int, int>{{2, 1}, {3, 1}})) << "the rival on ours, and Clover Club's own front";
    EXPECT_THAT(frameAt(40), testing::ElementsAre(WarServer::NoticeChangeInternalStatus));
    EXPECT_THAT(frameAt(60), testing::ElementsAre(WarServer::NoticeChangeInternalStatus, WarServer::NoticeAttackerStack,
                                                  WarServer::UpdateSiteUnits));
    EXPECT_EQ(now, start.AddSeconds(60));
}

// The day played for a person at the client keeps its declarations open for minutes, in the day's order: the rivals
// declare 20 seconds before they close, the stand-by follows, and the conquest 20 seconds after. A day restored keeps
// the declarations that it began with, whatever a new day would have; one kept before a day could have longer ones
// had a quick day's.
TEST_F(WarServerTest, ADayKeepsTheDeclarationsThatItBeganWith)
{
    now = now.AddTicks(-(now.UtcTicks() % TimeSpan::TicksPerSecond));
    const DateTimeOffset start = now;
    std::vector<WarServer::Schedule> days;
    war.OnSchedule([&](const WarServer::Schedule& day) { days.push_back(day); });
    war.SetDeclarationSeconds(WarServer::PlayedDeclarationSeconds);
    war.PlayShortDay(true);
    ASSERT_EQ(days.size(), 1u);
    EXPECT_EQ(days[0].declareWarEnd, start.AddSeconds(600));
    EXPECT_EQ(days[0].conquerStart, start.AddSeconds(620));
    const auto phaseAt = [&](double seconds) {
        now = start.AddSeconds(seconds);
        war.CatchUp();
        return war.Saved()["phase"].Int();
    };
    EXPECT_EQ(phaseAt(579.9), WarServer::DeclareWar);
    const auto info =
        Ask<Protobufs::GvgResponseGetInfo>(Lobby, WarServer::RequestGetInfo, nullptr, WarServer::ResponseGetInfo);
    EXPECT_TRUE(std::ranges::none_of(info.site_infos(), [](const auto& site) { return site.attack_guild_id() != 0; }))
        << "no rival has declared yet";
    EXPECT_EQ(phaseAt(599.9), WarServer::DeclareWar) << "the rivals declared at 580 seconds";
    EXPECT_EQ(phaseAt(600), WarServer::PreConquer);
    EXPECT_EQ(phaseAt(619.9), WarServer::PreConquer);
    EXPECT_EQ(phaseAt(620), WarServer::Conquer);

    const struct {
        const char* what;
        bool isOlder;
        int seconds;
    } kept[] = {{"kept with its own", false, 600}, {"kept before a day had its own", true, 40}};
    for (const auto& note : kept) {
        JsonValue saved = war.Saved();
        EXPECT_EQ(saved["day_declaration_seconds"].Int(), 600);
        if (note.isOlder)
            saved.Remove("day_declaration_seconds");
        now = start.AddSeconds(30);
        StandIn::RealtimeServer otherRealtime;
        WarServer again{otherRealtime, [this] { return now; }};
        std::vector<WarServer::Schedule> told;
        again.OnSchedule([&](const WarServer::Schedule& day) { told.push_back(day); });
        again.Restore(saved);
        again.PlayShortDay(true);
        ASSERT_EQ(told.size(), 1u) << note.what;
        EXPECT_EQ(told[0].declareWarEnd, start.AddSeconds(note.seconds)) << note.what;
        EXPECT_EQ(again.Saved()["day_start"], saved["day_start"]) << note.what << ": the same day goes on";
    }
}

TEST_F(WarServerTest, ChatIsNumberedAndARequestCanBeRefusedOrIgnored)
{
    heard.clear();
    war.Chat("Clover Club fan", "Hello");
    const auto line = Next<Protobufs::GvgNoticeGuildChat>(WarServer::NoticeGuildChat);
    EXPECT_EQ(line.message().serial_number(), 3u);
    EXPECT_EQ(line.message().sender_name(), "Clover Club fan");

    Protobufs::GvgPostGuildChat stamp;
    stamp.set_stamp_id(5);
    const auto posted =
        Ask<Protobufs::GvgNoticeGuildChat>(Chat, WarServer::PostGuildChat, &stamp, WarServer::NoticeGuildChat);
    EXPECT_EQ(posted.message().serial_number(), 4u);
    EXPECT_EQ(posted.message().stamp_id(), 5);

    Protobufs::GvgRequestGetChatMessages history;
    history.set_current_serial_number(2);
    const auto lines = Ask<Protobufs::GvgResponseGetChatMessages>(Chat, WarServer::RequestGetChatMessages, &history,
                                                                  WarServer::ResponseGetChatMessages);
    ASSERT_EQ(lines.messages_size(), 2);
    EXPECT_EQ(lines.messages(0).serial_number(), 3u);
    EXPECT_EQ(lines.sender_names(static_cast<int>(lines.messages(0).sender_name_uid()) - 1).name(), "Clover Club fan");

    war.RefuseNext(WarServer::RequestGetInfo, 5, true);
    const auto busy = Ask<Protobufs::GvgResponseGeneralError>(Lobby, WarServer::RequestGetInfo, nullptr,
                                                              WarServer::ResponseGeneralError);
    EXPECT_EQ(busy.error_code(), 5);
    EXPECT_EQ(busy.retry_section_type(), WarServer::RequestGetInfo);
    war.IgnoreNext(WarServer::RequestGetInfo);
    heard.clear();
    client->PublishProtocolBuffers(Lobby, WarServer::RequestGetInfo, nullptr);
    Await([&] { return war.Heard(WarServer::RequestGetInfo) == 2 && realtime.Count().unacknowledged == 0; });
    EXPECT_TRUE(heard.empty());
}

// A team fights with what its members' records give them: each member at her breakthrough, with the skills that it
// opens, and her centre with the skills that her deck places, each spending the SP that it costs her; a fans' team, of
// whom no record tells, fights with the skills of its looks, each at the SP of its level's row.
TEST_F(WarServerTest, ATeamFightsWithTheSkillsThatItsRecordsGive)
{
    constexpr int UseSkill = 4;
    const std::filesystem::path answers = SourceDirectory() / "assets/server";
    war.ReadMasterData(answers);
    const auto skill = [](int id, int level, int sp) {
        return JsonValue::Object{{"battle_skill_id", id}, {"skill_level", level}, {"sp", sp}};
    };
    WarServer::Entrant entrant = Entrant();
    entrant.units[0].skills = JsonValue::Array{skill(100, 2, 24)};
    entrant.units[1].skills = JsonValue::Array{skill(113, 1, 40)};
    entrant.units[2].breakthrough = 1;
    entrant.units[2].skills = JsonValue::Array{skill(113, 1, 40), skill(125, 1, 20)};
    war.ServerAnswer(Ours(), entrant);

    const std::string site = AttackClubLantern();
    heard.clear();
    war.Fight(3, true);
    Protobufs::GvgRequestBattleLog replay;
    replay.set_log_id(Next<Protobufs::GvgNoticeAttack>(WarServer::NoticeAttack).log_id());
    const auto log =
        Ask<Protobufs::GvgResponseBattleLog>(site, WarServer::RequestBattleLog, &replay, WarServer::ResponseBattleLog);

    const auto skillsOf = [](const auto& unit) {
        std::vector<std::string> shown;
        for (const auto& each : unit.battle_skills())
            shown.push_back(fmt::format("{} {} {}", each.battle_skill_id(), each.skill_level(), each.sp()));
        return shown;
    };
    const auto& ours = log.battle_result().attack_unit_deck().forward_units();
    ASSERT_EQ(ours.size(), 3);
    EXPECT_THAT(skillsOf(ours[0]), testing::ElementsAre("113 1 40")) << "at no breakthrough, without the one it locks";
    EXPECT_EQ(ours[0].breakthrough_count(), 0);
    EXPECT_THAT(skillsOf(ours[1]), testing::ElementsAre("100 2 24")) << "her centre, at her level";
    EXPECT_THAT(skillsOf(ours[2]), testing::ElementsAre("113 1 40", "125 1 20"));
    EXPECT_EQ(ours[2].breakthrough_count(), 1);

    std::map<int64_t, std::string> firstLevels;
    for (const StandIn::MasterRow& row : StandIn::MasterRows(answers, "skills.table", "BattleSkillLevel"))
        firstLevels.try_emplace(StandIn::MasterInt(row, "BattleSkillId"),
                                fmt::format("{} {} {}", row.at("BattleSkillId"), row.at("ToLevel"), row.at("MaxSp")));
    std::map<int, std::map<int64_t, int>> costs;
    for (const auto* deck : {&log.battle_result().attack_unit_deck(), &log.battle_result().defense_unit_deck()})
        for (const auto& unit : deck->forward_units())
            for (const auto& each : unit.battle_skills())
                costs[unit.uuid()][each.battle_skill_id()] = each.sp();
    for (const auto& fan : log.battle_result().defense_unit_deck().forward_units()) {
        ASSERT_GT(fan.battle_skills_size(), 0);
        for (const std::string& shown : skillsOf(fan))
            EXPECT_EQ(shown, firstLevels[std::stoll(shown)]) << "a fan's skill at its level's SP";
    }
    int used = 0;
    for (const auto& turn : log.battle_result().turn_logs())
        for (const auto& action : turn.action_logs())
            for (const auto& effect : action.effect_logs()) {
                if (effect.effect_type() != UseSkill)
                    continue;
                ASSERT_TRUE(costs[effect.unit_uuid()].contains(effect.skill_id())) << effect.ShortDebugString();
                EXPECT_EQ(effect.before_sp() - effect.after_sp(), costs[effect.unit_uuid()][effect.skill_id()])
                    << effect.ShortDebugString();
                ++used;
            }
    EXPECT_GT(used, 0) << "nobody used a skill";
}

// The war tells a guild's chat when one of its venues is won or lost (venue news, kind 1), and when a rival takes a
// venue beside one of its own (rival news, kind 2), each kind only where the guild has not switched it off: as she
// comes for hers, as its leader switches it for another's, and after a restart. Moonlit Parade takes Harbour Hall from
// ours; Clover Club holds the Prism Dome beside it.
TEST_F(WarServerTest, TheVenueNewsGoOnlyToTheChatsThatHaveNotSwitchedThemOff)
{
    constexpr int HarbourHall = 2;
    constexpr int Moonlit = 2;
    constexpr int Clover = 3;
    const std::string taken = "Moonlit Parade took Harbour Hall from Starlight Circle.";
    const std::string beside = "Moonlit Parade took Harbour Hall, beside our Prism Dome.";
    struct Case {
        std::set<int> oursOff;
        std::set<int> cloverOff;
        std::vector<std::string> ours;
        std::vector<std::string> clover;
    };
    for (const Case& each :
         {Case{{}, {}, {taken}, {beside}}, Case{{1}, {2}, {}, {}}, Case{{2}, {1}, {taken}, {beside}}}) {
        SCOPED_TRACE(fmt::format("ours off {}, Clover's off {}", each.oursOff, each.cloverOff));
        war.Restore(JsonValue());
        war.ReadMasterData(SourceDirectory() / "assets/server");
        WarServer::Entrant entrant = Entrant();
        entrant.mutedTourMessages = each.oursOff;
        war.ServerAnswer(Ours(), entrant);
        war.MuteTourMessages(Clover, each.cloverOff);
        war.Restore(war.Saved());

        war.RivalDeclares(HarbourHall);
        war.RivalStacks(HarbourHall, true);
        war.Fight(HarbourHall, true);
        ASSERT_EQ(war.Holder(HarbourHall), Moonlit);
        const auto news = [&](int guildId) {
            std::vector<std::string> lines;
            const JsonValue saved = war.Saved();
            for (const JsonValue& line : saved["sides"][std::to_string(guildId)]["chat"].Items())
                if (line["sender_type"].Int() == 1 && line["text"].String() != "The tour has begun.")
                    lines.push_back(line["text"].String());
            return lines;
        };
        EXPECT_EQ(news(WarServer::OurGuild), each.ours);
        EXPECT_EQ(news(Moonlit), std::vector{taken}) << "the winner hears all";
        EXPECT_EQ(news(Clover), each.clover);
    }
}

} // namespace
} // namespace Orvel
