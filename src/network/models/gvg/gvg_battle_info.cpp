/*
 * Keeps the state of one watched site up to date from the server's messages. A site response fills
 * the sides that show no team yet, merges the queued teams and lists earlier battles; a stack
 * notice adds one team; an attack notice replaces the fronts, takes beaten teams out of the queues
 * and lists the battle; a battle log response becomes a result to replay. The team in front and
 * the DeckList behind it are held apart, so a change to one does not by itself change the other.
 */
#include "network/models/gvg/gvg_battle_info.h"

#include "base/containers/collections.h"
#include "base/containers/shared_block.h"
#include "network/apis/units/battle_list.h"
#include "network/entities/guild/gvg_entity.h"
#include "network/models/gvg/gvg_battle_detail_result.h"

#include <messages/gvg_notice_attack.pb.h>
#include <messages/gvg_notice_attacker_stack.pb.h>
#include <messages/gvg_notice_defender_stack.pb.h>
#include <messages/gvg_response_battle_log.pb.h>
#include <messages/gvg_response_get_site_info.pb.h>

namespace Orvel {
namespace {

using SiteInfo = Protobufs::GvgResponseGetSiteInfo;
using StackDecks = google::protobuf::RepeatedPtrField<Protobufs::GvgSiteInfoStackDeck>;

/// Makes the team's units anew, into the list that it has.
void ShowUnits(GvgTeam& team, int stackId, const auto& records)
{
    // Reads PlayerId and WorldId, so the owner must be in place before this function is called.
    const bool isMine = team.IsMineDeck();
    team.StackId = stackId;
    team.Units.clear();
    // New units are made instead of changing the old ones because a copied team shares its units
    // with its source. AddStack, for one, puts the same units in front and in the queue.
    NewEach(team.Units, records, [&](const auto& unit) { return GvgUnit(unit, isMine); });
    team.TotalBattlePoint = Sum(team.Units, &GvgUnit::TotalBattlePoint);
}

GvgTeam ToTeam(int stackId, GvgTeamOwner owner, const auto& records)
{
    GvgTeam team;
    // Assigns only the owner part of the team, and does so before ShowUnits asks whose deck it is.
    static_cast<GvgTeamOwner&>(team) = std::move(owner);
    ShowUnits(team, stackId, records);
    return team;
}

/// A battle stream brings a team to the front with every notice: the side's own storage takes it.
void ShowInFront(GvgBattleStatus& side, int stackId, const std::string& playerName, const std::string& playerId,
                 int worldId, const auto& records)
{
    side.PlayerName = playerName;
    side.PlayerId = playerId;
    side.WorldId = worldId;
    ShowUnits(side, stackId, records);
}

GvgTeamOwner ToOwner(const auto& record)
{
    return {record.player_name(), record.player_id(), record.world_id()};
}

/// A blank record for an id that the response does not list.
Protobufs::GvgSiteInfoOwner FindOwner(const SiteInfo& response, int ownerId)
{
    return FindEquals(response.owners(), &Protobufs::GvgSiteInfoOwner::owner_id, ownerId);
}

GvgBattleDeck ToDeck(const SiteInfo& response, const Protobufs::GvgSiteInfoStackDeck& deck)
{
    // An owner missing from the response gives a team with a blank name and rank instead of a
    // failure.
    const auto owner = FindOwner(response, deck.owner_id());
    return {ToTeam(deck.stack_id(), ToOwner(owner), deck.units()), owner.rank()};
}

// The inner braces join team and rank into a deck, the outer ones add the count. A notice names
// its owner itself, so no search by owner id is needed.
GvgUnitsStack ToStack(const auto& notice)
{
    return {{ToTeam(notice.stack_id(), ToOwner(notice), notice.stacked_units()), notice.rank()}, notice.stack_count()};
}

/// When the site has just changed hands, the response may still tell the two fronts by their old sides.
void ShowFront(GvgBattleStatus& side, const SiteInfo& response, const StackDecks& decks, bool isToldAsAttacker)
{
    // The told role picks the response's fields, while decks is still this side's own list. If
    // guild 7 holds the attack but the response names 9 as attacker, the front of 7 is looked up
    // by defender_stack_id among the attack decks.
    const int stackId = isToldAsAttacker ? response.attacker_stack_id() : response.defender_stack_id();
    const auto front = TryFirst(decks, [&](const auto& deck) { return deck.stack_id() == stackId; });
    // Without a matching deck the first listed team stands in, and ConsecutiveWins stays as it
    // was. With no decks at all StackId remains 0, so the next site response tries again.
    if (!front) {
        if (!decks.empty())
            side.UpdatePlayerUnit(ToDeck(response, decks[0]));
        return;
    }

    GvgTeamOwner owner = ToOwner(FindOwner(response, front->owner_id()));
    owner.PlayerName = isToldAsAttacker ? response.attacker_player_name() : response.defender_player_name();
    side.UpdatePlayerUnit(
        ToTeam(stackId, std::move(owner), isToldAsAttacker ? response.attack_units() : response.defense_units()));
    side.ConsecutiveWins =
        isToldAsAttacker ? response.attacker_consecutive_wins() : response.defender_consecutive_wins();
}

void MergeDecks(GvgBattleStatus& side, const SiteInfo& response, const StackDecks& decks)
{
    // AddDeck skips stacks that are already listed, so a repeated response adds only new ones, and
    // the listed ones keep their units. As it appends, the queue has to be sorted afterwards.
    for (const auto& deck : decks)
        side.AddDeck(ToDeck(response, deck));
    side.DeckList = OrderBy(side.DeckList, &GvgBattleDeck::StackId);
}

void AddStack(GvgBattleStatus& side, int guildId, const GvgUnitsStack& stack)
{
    // The first team of a side also becomes its front. With a count of 2 the team only joins the
    // queue, and the front stays.
    if (stack.StackCount == 1) {
        side.UpdateGuildInfo(guildId);
        side.UpdatePlayerUnit(stack);
    }
    side.StackCount = stack.StackCount;
    side.AddDeck(stack);
}

/// An empty list keeps the front as it was, so it is no team that has fallen.
bool IsWipedOut(const auto& units)
{
    // The sum is 0 only when no unit has hp left: 0, 0 and 5 still make a standing team.
    return !units.empty() && Sum(units, &Protobufs::GvgBattleUnit::hp) == 0;
}

} // namespace

void GvgBattleStatus::UpdateGuildInfo(int guildId)
{
    const auto war = EntityRepository::Get<GvgEntity>();
    // While the guilds are not loaded, GuildInfo stays empty and a later call can fill it.
    if (!GuildInfo && war->Guilds)
        GuildInfo = FindEquals(*war->Guilds, &GuildMinimumGuildInfo::guild_id, guildId);
}

void GvgBattleStatus::AddDeck(const GvgBattleDeck& deck)
{
    // The queue gets its own copy as a plain deck, so the StackCount of a GvgUnitsStack is left
    // behind.
    if (!AnyEquals(DeckList, &GvgBattleDeck::StackId, deck.StackId))
        DeckList.push_back(New<GvgBattleDeck>(deck));
}

void GvgBattleStatus::RemoveDeck(int stackId)
{
    std::erase_if(DeckList, [&](const auto& deck) { return deck->StackId == stackId; });
}

void GvgBattleInfo::Update(const SiteInfo& response)
{
    // A told guild of 0 counts as agreement. Against a held guild 7, both 0 and 7 give true, and 9
    // gives false.
    const auto isAsHeld = [](int toldGuildId, int heldGuildId) {
        return toldGuildId == 0 || toldGuildId == heldGuildId;
    };
    // Guild and count are read from Site, not from the response, so Site should be updated first.
    if (!AttackerStatus->IsExists()) {
        AttackerStatus->UpdateGuildInfo(Site->AttackGuildId);
        AttackerStatus->StackCount = Site->AttackEntriesCount;
        ShowFront(*AttackerStatus, response, response.attack_deck_list(),
                  isAsHeld(response.attacker_guild_id(), Site->AttackGuildId));
    }
    if (!DefenderStatus->IsExists()) {
        DefenderStatus->UpdateGuildInfo(Site->DefenseGuildId);
        DefenderStatus->StackCount = Site->DefenseEntriesCount;
        // Negated because ShowFront asks whether the side is told as attacker: for the defender,
        // agreement means it is not.
        ShowFront(*DefenderStatus, response, response.defense_deck_list(),
                  !isAsHeld(response.defender_guild_id(), Site->DefenseGuildId));
    }
    MergeDecks(*AttackerStatus, response, response.attack_deck_list());
    MergeDecks(*DefenderStatus, response, response.defense_deck_list());

    for (const auto& log : response.battle_logs()) {
        battleLogInfoList.push_back(New<GvgBattleLogInfo>(log, ToOwner(FindOwner(response, log.attacker_owner_id())),
                                                          ToOwner(FindOwner(response, log.defender_owner_id()))));
    }
}

void GvgBattleInfo::Update(const Protobufs::GvgNoticeAttackerStack& notice)
{
    AddStack(*AttackerStatus, Site->AttackGuildId, ToStack(notice));
}

void GvgBattleInfo::Update(const Protobufs::GvgNoticeDefenderStack& notice)
{
    AddStack(*DefenderStatus, Site->DefenseGuildId, ToStack(notice));
}

void GvgBattleInfo::Update(const Protobufs::GvgNoticeAttack& notice)
{
    // Without attack units the attacker's front stays on show, though its win count is still taken
    // over. The defender's front is replaced with every notice.
    if (!notice.attack_units().empty()) {
        ShowInFront(*AttackerStatus, notice.attacker_stack_id(), notice.attacker_player_name(),
                    notice.attacker_player_id(), notice.attacker_world_id(), notice.attack_units());
    }
    AttackerStatus->ConsecutiveWins = notice.attacker_consecutive_wins();
    ShowInFront(*DefenderStatus, notice.defender_stack_id(), notice.defender_player_name(), notice.defender_player_id(),
                notice.defender_world_id(), notice.defense_units());
    DefenderStatus->ConsecutiveWins = notice.defender_consecutive_wins();

    // Must come before the counts, which are taken anew from the queues: three attackers of whom
    // one is beaten leave a StackCount of 2.
    RemoveBeatenDecks(notice);
    AttackerStatus->StackCount = Count(AttackerStatus->DeckList);
    DefenderStatus->StackCount = Count(DefenderStatus->DeckList);

    battleLogInfoList.push_back(New<GvgBattleLogInfo>(notice));
    // Takes the id of every notice, while the list entry above keeps it only for an attentional
    // one.
    BattleLogId = notice.log_id();
}

void GvgBattleInfo::Update(const Protobufs::GvgResponseBattleLog& response)
{
    const int seasonId = EntityRepository::Get<GvgEntity>()->CurrentSeason->id;
    const auto season = Table<GvgSeasonData>().FirstOrDefaultWithErrorLog(seasonId);
    const auto resource = New<BattleBattleResource>();
    resource->battle_music_id = season ? season->BattleMusicId : BattleBattleResource::NotMusicId;
    resource->opening_seconds = GvgBattleOpeningSeconds;
    // Its constructor reads the viewed attacker and defender from the GvgEntity, so those must
    // belong to this battle by the time the response is handled.
    BattleResult = New<GvgBattleDetailResult>(response.battle_result(), resource, response.extra());
}

// The loser leaves its queue, and so does a winner whose units all ended at 0 hp, so one battle
// can remove both teams. An ongoing result sets neither flag and removes nobody. The teams are
// found by the notice's stack ids, not by what is in front.
void GvgBattleInfo::RemoveBeatenDecks(const Protobufs::GvgNoticeAttack& notice)
{
    using enum GvgBattleResultType;
    const auto result = static_cast<GvgBattleResultType>(notice.battle_result_type());
    const bool defenderWon = result == defender_win;
    const bool attackerWon =
        Contains(std::array{attacker_win, attacker_win_secured_counterattack, attacker_win_secured_fixed}, result);

    if (defenderWon || (attackerWon && IsWipedOut(notice.attack_units())))
        AttackerStatus->RemoveDeck(notice.attacker_stack_id());
    if (attackerWon || (defenderWon && IsWipedOut(notice.defense_units())))
        DefenderStatus->RemoveDeck(notice.defender_stack_id());
}

} // namespace Orvel
