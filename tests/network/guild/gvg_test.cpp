/*
 * Feeds the guild war entity the kinds of message a server sends and checks what it then tells:
 * where war can be declared, which units remain, the chat, the two sides of a battle, its log and
 * its replay. The fixture signs in, loads the guild list and describes seven sites; tests then
 * change that description or build a notice and hand it to `war->Update`. Battle tests describe a
 * site first, so that BattleInfo has sides for later notices and logs to change. One test sends
 * serialized bytes through the handler instead, and the first two check the protobuf records
 * without the entity.
 */
#include "base/containers/collections.h"
#include "base/json/json.h"
#include "core/objects/component_locator.h"
#include "core/system/server_date_time.h"
#include "network/apis/guild/gvg.h"
#include "network/apis/units/battle_list.h"
#include "network/entities/guild/gvg_entity.h"
#include "network/entities/player/player_entity.h"
#include "network/gvg_protocol/records.h"
#include "network/models/gvg/gvg_battle_detail_result.h"
#include "network/models/gvg/gvg_battle_info.h"
#include "network/models/gvg/gvg_chat_message.h"
#include "tests/support/api_test.h"
#include "town/gvg/gvg_zem_handler.h"

#include <chrono>
#include <google/protobuf/descriptor.h>
#include <messages/gvg_notice_attack.pb.h>
#include <messages/gvg_notice_attacker_stack.pb.h>
#include <messages/gvg_notice_defender_stack.pb.h>
#include <messages/gvg_notice_guild_chat.pb.h>
#include <messages/gvg_notice_owner_change.pb.h>
#include <messages/gvg_notice_owner_confirmation.pb.h>
#include <messages/gvg_notice_success_declare_war.pb.h>
#include <messages/gvg_response_battle_log.pb.h>
#include <messages/gvg_response_get_chat_messages.pb.h>
#include <messages/gvg_response_get_info.pb.h>
#include <messages/gvg_response_get_site_info.pb.h>
#include <messages/gvg_update_player_units.pb.h>

namespace Orvel {
namespace {

using testing::ElementsAre;

// These ids match the guild list that the fixture applies, so a side's guild can be looked up by
// name. The tests count on Us being the signed-in player's guild.
constexpr int Us = 1;
constexpr int Them = 2;

/// The map is a tree: site n leads to 2n and 2n + 1. Sites 4 to 7 are small, and 4 also leads to 5.
class GuildWar : public ApiTest {
public:
    // Signing in comes first, as the guild list and the war belong to a signed-in player. No site
    // has an owner yet; a test that needs one sets it.
    GuildWar()
    {
        SignInSamplePlayer();
        Apply<GvgGetServerResponse>(R"({"is_matching_current_guild_equals": true,
            "guild_list_in_battle_group": [{"guild_id": 1, "name": "Us"}, {"guild_id": 2, "name": "Them"}]})");
        war = EntityRepository::Get<GvgEntity>();
        war->CurrentSeason = FromJson<BattleListResponseGvgCurrentSeason>(R"({"id": 2})");
        war->CurrentWeekNumber = 1;

        // A declaration can be made in this state: the phase is declare_war, one declaration is
        // left and the player is a sub_admin. Tests of other phases overwrite InternalStatus on
        // the entity.
        info.set_internal_status(ToInt(GvgServerInternalStatus::declare_war));
        info.set_war_declarable_count(1);
        info.mutable_player_info()->set_member_role_type(ToInt(GuildMemberRoleType::sub_admin));
        for (int siteId = 1; siteId <= 7; ++siteId)
            info.add_site_infos()->set_id(siteId);
        // The description stays in `info`, so a test can change one part and apply it again, as a
        // server does when it repeats the whole state.
        war->Update(info);
    }

    // Asks about sites 1 to 7 in turn, so the result is in ascending order and can be compared
    // with ElementsAre.
    std::vector<int> DeclarableSites() const
    {
        return Where(IntRange(1, 7), [&](int siteId) { return war->CanDeclareWar(siteId); });
    }

    /// They hold site 4 with stacks 12 and 11, and we attack it with 21 and 22. Stacks 11 and 21 are in front.
    Protobufs::GvgResponseGetSiteInfo DescribeSite()
    {
        // The answer built below names no guild for either front, so the sides take theirs from
        // the site. Both ids must be set before the answer is applied.
        war->GetSite(4)->AttackGuildId = Us;
        war->GetSite(4)->DefenseGuildId = Them;
        Protobufs::GvgResponseGetSiteInfo site;
        for (const char* playerId : {"sample-player", "rival"}) {
            auto& owner = *site.add_owners();
            // The size is read after the owner was added, so sample-player becomes owner 1 and
            // rival owner 2. The decks below refer to them by these numbers.
            owner.set_owner_id(site.owners_size());
            owner.set_player_id(playerId);
            owner.set_world_id(1);
        }
        // Stack ids above 20 are ours. Stack 12 is told before 11 on purpose: the entity is
        // expected to list them as 11, 12.
        for (const int stackId : {12, 11, 21, 22}) {
            auto& deck = stackId > 20 ? *site.add_attack_deck_list() : *site.add_defense_deck_list();
            deck.set_stack_id(stackId);
            deck.set_owner_id(stackId > 20 ? 1 : 2);
            // The battle points equal the stack id, so a figure seen on a side tells which team it
            // came from: 21 can be that of stack 21 alone.
            deck.add_units()->set_total_battle_point(stackId);
        }
        site.set_attacker_stack_id(21);
        // The attacking front has three wins and the defending one is given none, which shows
        // where the attacker's fields end up when the fronts are told crosswise.
        site.set_attacker_consecutive_wins(3);
        site.add_attack_units()->set_main_unit_id(101);
        site.set_defender_stack_id(11);
        return site;
    }

    // Keeps the order of DeckList, which the tests check along with its content.
    static std::vector<int> StackIds(const Ref<GvgBattleStatus>& side)
    {
        return Select(side->DeckList, &GvgBattleDeck::StackId);
    }

    Ref<GvgEntity> war;
    Protobufs::GvgResponseGetInfo info;
};

TEST(GuildWarProtocol, KeepsToTheWireFormat)
{
    // Protobuf parsers accept a repeated number field packed or unpacked. Here it arrives as two
    // separately tagged entries and is written back as one run with its length in front. None of
    // the bytes is zero, so the plain literal reaches the parser whole.
    Protobufs::GvgEffectLog effect;
    ASSERT_TRUE(effect.ParseFromString("\x20\x01\x20\xAC\x02\x80\x01\x05\xA8\x01\x01\xF8\x01\x07"));
    EXPECT_EQ(effect.state_entity_id(), 5);
    EXPECT_TRUE(effect.is_resistance());
    EXPECT_EQ(effect.SerializeAsString(), "\x22\x03\x01\xAC\x02\x80\x01\x05\xA8\x01\x01\xF8\x01\x07")
        << "lists are packed, and an unknown field survives";
    // The length promises five bytes and one follows, so parsing has to fail rather than return a
    // shortened list.
    EXPECT_FALSE(effect.ParseFromString("\x22\x05\x01"));

    Protobufs::GvgNoticeAttackerStack attacker;
    Protobufs::GvgNoticeDefenderStack defender;
    // The same field name has a different number in the two messages, so equal values give
    // different bytes. Reading one message as the other would put the rank in the wrong field or
    // lose it.
    attacker.set_rank(9);
    defender.set_rank(9);
    EXPECT_EQ(attacker.SerializeAsString(), "\x10\x09");
    EXPECT_EQ(defender.SerializeAsString(), "\x20\x09");
}

TEST(GuildWarProtocol, ComparesHashesAndDescribesRecordsWithTheirUnknownFields)
{
    Protobufs::GvgEffectLog effect;
    effect.set_effect_type(4);
    effect.add_unit_uuids(3);
    Protobufs::GvgEffectLog same = effect;
    EXPECT_TRUE(Protobufs::Equals(effect, same));
    EXPECT_EQ(Protobufs::Hash(effect), Protobufs::Hash(same));
    // Names come out in camel case, and the fields that were not set are left out.
    EXPECT_EQ(Protobufs::ToDiagnosticText(effect), R"({"effectType":4,"unitUuids":[3]})");

    // Merging adds to what the copy already holds. Parsing would clear the effect type and the
    // unit first, and the two would then differ for the wrong reason.
    ASSERT_TRUE(same.MergeFromString("\xF8\x01\x07"));
    EXPECT_FALSE(Protobufs::Equals(effect, same)) << "a field that the schema lacks still counts";
    EXPECT_NE(Protobufs::Hash(effect), Protobufs::Hash(same));

    using Schema = Protobufs::SchemaReflection<Protobufs::GvgNoticeOwnerChange>;
    // The descriptor is that of the .proto file, not of the message, so its name is a path and its
    // dependencies are the file's imports.
    EXPECT_EQ(Schema::Descriptor()->name(), "messages/gvg_notice_owner_change.proto");
    EXPECT_EQ(Schema::Descriptor()->dependency(0)->name(), "google/protobuf/timestamp.proto");
}

TEST_F(GuildWar, WarIsDeclaredNextToOurSitesOrElseOnASmallOne)
{
    EXPECT_THAT(DeclarableSites(), ElementsAre(4, 5, 6, 7));
    // Site 4 is reached from 2 and leads to 5, so these two become the choice. Being small no
    // longer helps 6 and 7 once we own a site, and 4 itself is ours.
    war->GetSite(4)->DefenseGuildId = Us;
    EXPECT_THAT(DeclarableSites(), ElementsAre(2, 5));

    Protobufs::GvgNoticeSuccessDeclareWar declared;
    declared.set_site_id(5);
    declared.set_guild_id(Them);
    // Their declaration takes site 5 off our list but does not use up our own, so 2 stays open.
    war->Update(declared);
    EXPECT_THAT(DeclarableSites(), ElementsAre(2));

    declared.set_guild_id(Us);
    war->Update(declared);
    // The notice comes twice: the count goes from 1 to 0 and must stay there, not fall to -1.
    war->Update(declared);
    EXPECT_EQ(war->WarDeclarableCount, 0);
    EXPECT_TRUE(DeclarableSites().empty());
}

TEST_F(GuildWar, TheLoserOfASiteWaitsToCounterattackUntilItsOwnerIsFinal)
{
    // Stacks are placed in the conquest, so the phase set by the fixture has to change first.
    war->InternalStatus = GvgServerInternalStatus::conquer;
    Protobufs::GvgNoticeOwnerChange lost;
    lost.set_site_id(4);
    lost.set_attack_guild_id(Us);
    lost.set_defense_guild_id(Them);
    // The start lies a second ahead, so we have to wait. Below, it is the current second, which
    // counts as reached.
    lost.mutable_counterattack_start_at()->set_seconds(ServerDateTime::Now().ToUnixTimeSeconds() + 1);
    war->Update(lost);
    EXPECT_FALSE(war->CanMemberStack(4));
    lost.mutable_counterattack_start_at()->set_seconds(ServerDateTime::Now().ToUnixTimeSeconds());
    war->Update(lost);
    EXPECT_TRUE(war->CanMemberStack(4));

    Protobufs::GvgNoticeOwnerConfirmation fixed;
    fixed.set_site_id(4);
    fixed.set_attack_guild_id(Us);
    // The counterattack's start has passed by now, so the refusal can come from nothing but the
    // confirmation of the owner.
    war->Update(fixed);
    EXPECT_FALSE(war->CanMemberStack(4));
}

TEST_F(GuildWar, PlacedAndSpentUnitsDoNotRemain)
{
    for (const int uid : {1, 2, 3}) {
        auto& unit = *info.mutable_player_info()->add_unit_infos();
        unit.set_uid(uid);
        // The three units get 0, 1 and 2 uses and the avatars 2011, 2021 and 2031. Two units have
        // a use left, and the count is of units: adding up uses would give 3.
        unit.set_useable_count(uid - 1);
        unit.set_avatar_id(2001 + 10 * uid);
    }
    war->Update(info);
    EXPECT_EQ(war->GetRemainingMemberCount(), 2);
    // Unit 1 has no use left and is still a bonus unit, so the bonus does not depend on the uses.
    EXPECT_THAT(Select(war->Player->UnitInfos, &GvgPlayerUnit::IsBonus), ElementsAre(true, false, false));

    Protobufs::GvgUpdatePlayerUnits placed;
    placed.set_entry_site_id(4);
    // The player has no unit 99, and the update has to get past it to reach unit 3.
    placed.add_units()->set_uid(99);
    placed.add_units()->set_uid(3);
    // Unit 3 keeps one use, yet standing at site 4 takes it out of the count, which falls from 2
    // to 1 and leaves unit 2.
    placed.mutable_units(1)->set_useable_count(1);
    war->Update(placed);
    EXPECT_EQ(war->GetRemainingMemberCount(), 1);
}

TEST_F(GuildWar, ANewDescriptionUpdatesTheSitesThatScreensHold)
{
    const Ref<GvgSite> held = war->GetSite(4);
    // Site ids start at 1, so index 3 is site 4. Removing the last entry drops site 7.
    info.mutable_site_infos(3)->set_defense_guild_id(Them);
    info.mutable_site_infos()->RemoveLast();
    war->Update(info);
    // Compares the objects themselves: the update has to write into the site it already has. With
    // a new one in its place, a screen would go on showing the old owner.
    EXPECT_EQ(war->GetSite(4), held);
    EXPECT_EQ(held->DefenseGuildId, Them);
    EXPECT_EQ(war->Sites->size(), 6u) << "a site that is no longer told is gone";
}

TEST_F(GuildWar, TheChatAsksForWhatItMissedAndListsEachLineOnce)
{
    // This serial is above the largest signed 64-bit number, so a signed comparison anywhere on
    // the way would take it for a negative one and sort it before 1.
    constexpr uint64_t Huge = uint64_t{1} << 63;
    info.mutable_last_message()->set_serial_number(Huge);
    war->Update(info);
    EXPECT_TRUE(war->IsNeedRequestChatMessages);
    // No line is listed yet, so the request starts from 0.
    EXPECT_EQ(war->RequestChatMessagesSerialNumber, 0u);

    Protobufs::GvgResponseGetChatMessages history;
    history.add_sender_names()->set_name("Mika");
    for (const uint64_t serial : {uint64_t{1}, uint64_t{2}, Huge})
        history.add_messages()->set_serial_number(serial);
    history.mutable_messages(1)->set_sender_type(1);
    war->Update(history);
    EXPECT_THAT(Select(war->ChatMessageList, &GvgChatMessage::PlayerName), ElementsAre("", "Mika", "Notice"));

    // The history ended with the very line that `info` names as the last, so nothing is missing.
    // One serial higher, a request is due again, from the newest line held and not from 0.
    war->Update(info);
    EXPECT_FALSE(war->IsNeedRequestChatMessages);
    info.mutable_last_message()->set_serial_number(Huge + 1);
    war->Update(info);
    EXPECT_TRUE(war->IsNeedRequestChatMessages);
    EXPECT_EQ(war->RequestChatMessagesSerialNumber, Huge);
}

TEST_F(GuildWar, TheChatKeepsItsNewestLinesAndTakesInLongHistoriesAtOnce)
{
    // Eight answers of some 64 KB, each of 6,000 lines, half of them told in the answer before.
    constexpr uint64_t Lines = 6000;
    const auto start = std::chrono::steady_clock::now();
    // Answer n tells the serials from 3,000n + 1 to 3,000n + 6,000: first 1 to 6,000, then 3,001
    // to 9,000, and at last 21,001 to 27,000. That is 48,000 lines told, 27,000 of them distinct.
    for (uint64_t answer = 0; answer < 8; ++answer) {
        Protobufs::GvgResponseGetChatMessages history;
        for (uint64_t serial = answer * Lines / 2 + 1; serial <= answer * Lines / 2 + Lines; ++serial) {
            auto& line = *history.add_messages();
            line.set_serial_number(serial);
            line.set_message("Go!");
        }
        war->Update(history);
    }
    // A generous bound that includes building the messages. Searching the whole list again for
    // each line would be the kind of cost it is there to catch.
    EXPECT_LT(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(), 5);

    // Sorts a copy, so the checks do not depend on the order in which the entity holds its lines.
    const auto serials = [&] { return Sorted(Select(war->ChatMessageList, &GvgChatMessage::SerialNumber)); };
    constexpr uint64_t Newest = 7 * Lines / 2 + Lines;
    // Both ends count, hence the + 1: the serials from here to 27,000 are exactly ChatLinesKept in
    // number.
    const uint64_t oldestKept = Newest - GvgEntity::ChatLinesKept + 1;
    ASSERT_EQ(war->ChatMessageList.size(), GvgEntity::ChatLinesKept);
    EXPECT_EQ(serials().front(), oldestKept);
    EXPECT_EQ(serials().back(), Newest);

    // A line older than all that are kept is not taken; a newer one drops the oldest.
    Protobufs::GvgNoticeGuildChat notice;
    // The newest serial is sent twice. The window moves up by one and not by two, as the repeated
    // line is already there.
    for (const uint64_t serial : {uint64_t{5}, Newest + 1, Newest + 1}) {
        notice.mutable_message()->set_serial_number(serial);
        war->Update(notice);
    }
    ASSERT_EQ(war->ChatMessageList.size(), GvgEntity::ChatLinesKept);
    EXPECT_EQ(serials().front(), oldestKept + 1);
    EXPECT_EQ(serials().back(), Newest + 1);
}

TEST_F(GuildWar, ASitesDescriptionFillsBothSidesOnceAndThenOnlyAddsToThem)
{
    auto site = DescribeSite();
    // Owner 1 is sample-player, the signed-in player, which is why the log's attacking team counts
    // as hers.
    site.add_battle_logs()->set_attacker_owner_id(1);
    war->Update(site, 4);
    // Held across the updates that follow, which must change this same object and its sides.
    const auto battle = war->BattleInfo;
    EXPECT_EQ(battle->DefenderStatus->GuildInfo->name, "Them");
    EXPECT_EQ(battle->AttackerStatus->ConsecutiveWins, 3);
    EXPECT_TRUE(battle->AttackerStatus->Units.at(0)->IsPlayerCenter());
    EXPECT_TRUE(battle->BattleLogInfoList().at(0)->AttackerTeam->IsMineDeck());

    Protobufs::GvgNoticeDefenderStack joined;
    joined.set_stack_id(10);
    joined.set_stack_count(3);
    war->Update(joined, 4);
    // A stack that joins goes to the end, whatever its id.
    EXPECT_THAT(StackIds(battle->DefenderStatus), ElementsAre(11, 12, 10));

    // The repeated answer names another front and does not list stack 10. The front stays 11,
    // stack 10 is kept, and the list is back in the order of the ids.
    site.set_defender_stack_id(12);
    war->Update(site, 4);
    EXPECT_EQ(battle->DefenderStatus->StackId, 11);
    EXPECT_THAT(StackIds(battle->DefenderStatus), ElementsAre(10, 11, 12));
}

TEST_F(GuildWar, FrontsThatAreToldCrosswiseGoToTheirOwnGuildsSide)
{
    auto site = DescribeSite();
    // The site says that we attack, but the answer calls Them the attacker. Sides go by guild, so
    // the three wins and stack 11, which is rival's, belong to the defending side.
    site.set_attacker_guild_id(Them);
    site.set_attacker_stack_id(11);
    site.set_defender_guild_id(Us);
    // No deck has stack 99, so our side falls back to its first team, stack 21 with 21 points.
    site.set_defender_stack_id(99);
    war->Update(site, 4);

    EXPECT_EQ(war->BattleInfo->DefenderStatus->ConsecutiveWins, 3);
    EXPECT_EQ(war->BattleInfo->DefenderStatus->PlayerId, "rival");
    EXPECT_EQ(war->BattleInfo->AttackerStatus->TotalBattlePoint, 21) << "an unlisted front gives way to the first team";
}

TEST_F(GuildWar, ABattleRemovesTheLoserAndAWinnerWhoIsSpent)
{
    using enum GvgBattleResultType;
    // Both sides start with two stacks. In the first case the attackers lose one and the defending
    // winner has 1 hp left, which gives 1 and 2; with 0 hp the winner leaves too, which gives 1
    // and 1. An ongoing battle removes nobody, even at 0 hp. A winner whose units are not listed
    // stays, since nothing says that it is spent.
    const struct {
        GvgBattleResultType result;
        int64_t hp;
        int attackers, defenders;
        bool isAttackerWin;
        /// An empty list keeps that front as it was.
        bool isListed = true;
    } cases[] = {
        {defender_win, 1, 1, 2, false},        {defender_win, 0, 1, 1, false},
        {attacker_win, 1, 2, 1, true},         {attacker_win_secured_fixed, 0, 1, 1, true},
        {ongoing_attack, 0, 2, 2, true},       {ongoing_defense, 0, 2, 2, false},
        {defender_win, 0, 1, 2, false, false}, {attacker_win, 0, 2, 1, true, false},
    };
    for (const auto& expected : cases) {
        SCOPED_TRACE(
            fmt::format("{} with {} hp{}", expected.result, expected.hp, expected.isListed ? "" : ", unlisted"));
        // A description only adds to sides that are already filled, so without clearing them the
        // stacks removed in one case would be missing in the next.
        war->ClearBattleInfo();
        war->Update(DescribeSite(), 4);
        Protobufs::GvgNoticeAttack attack;
        attack.set_battle_result_type(ToInt(expected.result));
        attack.set_attacker_stack_id(21);
        attack.set_defender_stack_id(11);
        if (expected.isListed) {
            // Both sides get the same hp, so the result type alone decides who lost.
            attack.add_attack_units()->set_hp(expected.hp);
            attack.add_defense_units()->set_hp(expected.hp);
        }
        attack.set_log_id("log");
        war->Update(attack);

        EXPECT_EQ(war->BattleInfo->AttackerStatus->StackCount, expected.attackers);
        EXPECT_EQ(war->BattleInfo->DefenderStatus->StackCount, expected.defenders);
        EXPECT_EQ(war->BattleInfo->BattleLogInfoList().at(0)->IsAttackerWin(), expected.isAttackerWin);
        // The notice has a log id but is not marked attentional, and its entry then offers no
        // detail.
        EXPECT_FALSE(war->BattleInfo->BattleLogInfoList().at(0)->IsBattleDetail());
    }
}

TEST_F(GuildWar, EachBattleNoticeIsReadWholeIntoTheStorageOfTheLast)
{
    const auto handler = ComponentLocator::Create<GvgZemHandler>();
    Engine::Step(0);
    handler->ChangeEnableReceiveBattleInfo(true);
    // An empty description opens the battle at site 4, so what the sides show later comes from the
    // two notices.
    war->Update(Protobufs::GvgResponseGetSiteInfo(), 4);
    // Sends a notice the way the network does, as bytes under its section type. The bytes end with
    // this call, while the checks read the names afterwards, so the log needs copies of its own.
    const auto deliver = [&](const Protobufs::GvgNoticeAttack& notice) {
        const std::string bytes = notice.SerializeAsString();
        Broker::Publish(ZempsReceivedPayload{&handler->Controller(), ToInt(GvgSectionType::notice_attack), bytes});
    };
    Protobufs::GvgNoticeAttack first;
    first.set_battle_result_type(ToInt(GvgBattleResultType::ongoing_attack));
    first.set_attacker_stack_id(21);
    // Longer than the short strings that common standard libraries keep inside the object, so the
    // text needs storage of its own, where a leftover would show.
    first.set_attacker_player_name("A fan of the Moonlit Parade");
    first.set_defender_stack_id(11);
    for (const int avatarId : {1011, 1021})
        first.add_attack_units()->set_avatar_id(avatarId);
    first.add_defense_units()->set_hp(300);
    first.set_log_id("1-4-7");
    first.set_is_attentional(true);
    // The next lists no attackers, which keeps the front as it was, and is not to be replayed.
    Protobufs::GvgNoticeAttack second;
    // Attacker, name and log id are left unset here. Those are the fields in which something of
    // the first notice could remain.
    second.set_battle_result_type(ToInt(GvgBattleResultType::ongoing_defense));
    second.set_defender_stack_id(11);
    second.add_defense_units()->set_hp(200);
    deliver(first);
    deliver(second);

    const GvgBattleInfo& battle = *war->BattleInfo;
    const auto& logs = battle.BattleLogInfoList();
    ASSERT_EQ(logs.size(), 2u);
    EXPECT_EQ(logs[0]->LogId, "1-4-7");
    EXPECT_EQ(logs[0]->AttackerTeam->PlayerName, "A fan of the Moonlit Parade");
    EXPECT_EQ(logs[1]->LogId, "");
    EXPECT_EQ(logs[1]->AttackerTeam->PlayerName, "") << "nothing of the first notice is read into the second";
    EXPECT_TRUE(logs[1]->AttackerTeam->Units.empty());
    // The side on display keeps the first notice's attackers, though the second log entry has
    // none.
    EXPECT_EQ(battle.AttackerStatus->PlayerName, "A fan of the Moonlit Parade");
    EXPECT_EQ(battle.AttackerStatus->Units.size(), 2u);
    // The defending units are replaced and not added to: one unit, with 200 hp instead of 300.
    ASSERT_EQ(battle.DefenderStatus->Units.size(), 1u);
    EXPECT_EQ(battle.DefenderStatus->Units[0]->Hp, 200);

    // A unit that is held outlives the battle that listed it, and with it `battle` and `logs`.
    const Ref<GvgBattleLogUnit> unit = logs[0]->AttackerTeam->Units.at(1);
    war->ClearBattleInfo();
    EXPECT_EQ(unit->AvatarId(), 1021);
}

TEST_F(GuildWar, ABattleLogBecomesACommonReplay)
{
    Protobufs::GvgResponseBattleLog log;
    log.mutable_battle_result()->set_total_battle_milliseconds(20000);
    log.mutable_battle_result()->mutable_defense_unit_deck()->add_reserve_units()->set_uuid(5);
    auto& effect = *log.mutable_battle_result()->add_turn_logs()->add_action_logs()->add_effect_logs();
    // The effect names the defending unit by the same number, 5. Both have to become "1005", or
    // the replay could not match the effect to its unit. The state's number stays 7.
    effect.add_unit_uuids(5);
    effect.set_state_uuid(7);
    log.mutable_extra()->mutable_defense()->add_reserve_units()->set_before_hp(40);
    // The log does not say who defended, so this has to be set before it is applied. World 2
    // differs from the world 1 in the site's description, which shows that the replay takes it
    // from here.
    war->SetCurrentViewBattleLogDefenderId("rival", 2);
    war->Update(DescribeSite(), 4);
    war->Update(log);

    const auto replay = war->BattleInfo->BattleResult.As<GvgBattleDetailResult>();
    const auto result = replay->RealtimeBattleResult();
    const auto unit = result->defense_unit_deck->reserve_units.at(0);
    const auto converted = result->turn_logs.at(0)->action_logs.at(0)->effect_logs.at(0);
    EXPECT_EQ(std::tie(unit->uuid, unit->PlayerId, unit->WorldId), std::tuple("1005", "rival", 2));
    EXPECT_THAT(converted->unit_uuids, ElementsAre("1005"));
    EXPECT_EQ(converted->state_uuid, 7);
    // The message has no such bonus, yet the converted deck holds an object with 0 that can be
    // read without a null check.
    EXPECT_EQ(result->attack_deck_avatar_bonus_memoria_skill->max_bonus_num, 0);
    EXPECT_EQ(replay->Extra.defense.reserve_units.at(0).before_hp, 40);
    // The end comes three seconds after the 20,000 milliseconds that the log tells.
    EXPECT_EQ(replay->BattleEndMilliseconds(), 23000);
    EXPECT_EQ(replay->BattleResource()->battle_music_id, 2);
}

// The war tells a battle as its attacker saw it; the player whose own team defended watches it from her side, with
// its result as hers. Anyone else watches from the attacking side.
TEST_F(GuildWar, ABattleThatHerTeamDefendedIsWatchedFromHerSide)
{
    const auto me = EntityRepository::Get<PlayerEntity>();
    const std::string myId = me->PlayerId();
    ASSERT_FALSE(myId.empty());
    const int myWorld = me->Player->world_id;
    // `told` is the result in the message, seen by the attacker; `watched` is what the replay
    // should report.
    struct Case {
        std::string defender;
        int defenderWorld;
        BattleResultType told;
        bool isPlayerAttack;
        BattleResultType watched;
    };
    // Win and lose change places when she defended, and an escape stays an escape. In the fourth
    // case the defender has her id but another world, so it is someone else: id and world must
    // both match.
    const Case cases[] = {
        {myId, myWorld, BattleResultType::lose, false, BattleResultType::win},
        {myId, myWorld, BattleResultType::win, false, BattleResultType::lose},
        {myId, myWorld, BattleResultType::escape, false, BattleResultType::escape},
        {myId, myWorld + 1, BattleResultType::lose, true, BattleResultType::lose},
        {"rival", myWorld, BattleResultType::win, true, BattleResultType::win},
    };
    war->Update(DescribeSite(), 4);
    for (const Case& c : cases) {
        Protobufs::GvgResponseBattleLog log;
        log.mutable_battle_result()->set_battle_result_type(ToInt(c.told));
        // Both ids stay in the entity between logs, so each case sets the two again before its log
        // is applied.
        war->SetCurrentViewBattleLogAttackerId(c.defender == "rival" ? myId : "rival", myWorld);
        war->SetCurrentViewBattleLogDefenderId(c.defender, c.defenderWorld);
        war->Update(log);
        const auto replay = war->BattleInfo->BattleResult.As<GvgBattleDetailResult>();
        const std::string what = fmt::format("{} {} told {}", c.defender, c.defenderWorld, ToInt(c.told));
        EXPECT_EQ(replay->IsPlayerAttack, c.isPlayerAttack) << what;
        EXPECT_EQ(replay->RealtimeBattleResult()->BattleResultType(), c.watched) << what;
    }
}

TEST_F(GuildWar, SundaysAndSuspensionsHaveNoWar)
{
    // The unreadable entry must not keep the one after it from counting: June 18 is still closed.
    war->Schedule = FromJson<GvgSchedule>(R"({"suspension_datetime_list": ["unreadable", "2025-06-18 05:00:00"],
                                              "suspension_week_datetime_list": ["2025-06-24 05:00:00"]})");
    // A day of the war runs from 05:00 to 05:00. Sunday, June 15, is thus still open at 00:30 and
    // closed until 04:59 on Monday. The suspended week starts on June 24 at 05:00 and ends seven
    // days later, on July 1 at 05:00.
    const std::pair<std::string_view, bool> cases[] = {
        {"2025-06-15 00:30", true},  {"2025-06-15 05:00", false}, {"2025-06-16 04:59", false},
        {"2025-06-16 05:00", true},  {"2025-06-18 05:00", false}, {"2025-06-19 05:00", true},
        {"2025-07-01 04:59", false}, {"2025-07-01 05:00", true},  {"2019-06-12 12:00", false},
    };
    for (const auto& [date, isOpen] : cases)
        EXPECT_EQ(war->IsOpenDay(ParseServerDate(date)), isOpen) << date;
}

TEST_F(GuildWar, TheButtonsBadgeShowsOnceForDeclarationsAndThroughoutTheConquest)
{
    EXPECT_TRUE(war->IsGvgButtonBadge());
    war->UpdateBadge();
    EXPECT_FALSE(war->IsGvgButtonBadge());

    // What was seen is remembered for one start of declarations, so moving that start by a day
    // brings the badge back.
    war->Schedule->DeclareWarStartAt = war->Schedule->DeclareWarStartAt.AddDays(-1);
    EXPECT_TRUE(war->IsGvgButtonBadge()) << "another day's declarations";
    // Marks these declarations as seen before the conquest starts, so the badge that follows must
    // be the conquest's.
    war->UpdateBadge();
    war->Schedule->ConquerStartAt = ServerDateTime::Now();
    EXPECT_TRUE(war->IsGvgButtonBadge());
}

} // namespace
} // namespace Orvel
