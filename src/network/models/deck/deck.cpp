/*
 * Turns deck records into the units that screens show, and sends edited records to the server.
 * `Deck` sorts its units into teams: `Setup` fills the bench with members the player has, then
 * `SetupSubUnit` moves those that the record lists into the front until it is full, and the rest
 * into support. `AllUnitDeck` has no teams and binds each owned member straight to a record entry.
 * In both, `RequestUpdate` sends the difference from the deck's own copy and gives the edited
 * record to `DeckEntity` once the server has answered.
 */
#include "network/models/deck/deck.h"

#include "base/containers/collections.h"
#include "base/log.h"
#include "masterdata/units/avatar.h"
#include "masterdata/units/character.h"
#include "network/api_request_task.h"
#include "network/apis/cards/memoria_records.h"
#include "network/apis/units/deck.h"
#include "network/entities/cards/equipment_entities.h"
#include "network/entities/player/player_entity.h"
#include "network/entities/units/deck_entity.h"
#include "network/entities/units/player_unit_entity.h"
#include "network/models/memoria_limited_bonus_utility.h"

namespace Orvel {

namespace {

std::vector<Ref<Team>> MakeTeams()
{
    constexpr int FrontSize = DeckConstants::MaxMainDeckSize;
    const Row<DeckMaxPositionData> firstSupport = Team::FirstDeckSizeAbove(FrontSize);
    // Support starts where the front ends and unlocks at the rank of the first size row beyond the
    // front, or at 0 if there is none. The last two teams have no size limit, so their 0 is not a
    // limit.
    return {
        New<Team>(TeamType::Front, 0, false, FrontSize, 0),
        New<Team>(TeamType::Support, firstSupport ? firstSupport->FromRank : 0, true, 0, FrontSize),
        New<Team>(TeamType::Waiting, 0, true, 0, 0),
    };
}

void SetupUnitEquipments(TeamUnit& unit, const EquipmentList& equipments)
{
    // Pieces that nobody wears have the unit id of an empty position.
    const EquipmentList worn = Where(equipments, [&](const Ref<EquipmentEquipment>& piece) {
        // Comparing `is_main_unit` as well keeps a main unit and a member with the same id from
        // taking each other's pieces.
        return piece->IsEquipped() && piece->unit_id == unit.UnitId() && piece->is_main_unit == unit.IsMainUnit();
    });
    // Goes through the types and not the worn pieces, so that a type with nothing worn has its old
    // piece replaced by an empty one.
    for (const EquipmentType type : EnumValues<EquipmentType>())
        unit.SetEquipment(type, FirstOrDefault(worn, [&](const auto& piece) {
                              return piece->EquipmentData()->EquipmentType == type;
                          }));
}

void UpdateUnitEquipmentBadges(const TeamUnit& unit, const EquipmentList& equipments)
{
    for (const Ref<TeamUnitEquipment>& slot : unit.Equipments()) {
        slot->SetBadge(Any(equipments, [&](const Ref<EquipmentEquipment>& piece) {
            return slot->IsWeakerThan(piece->EquipmentData()->EquipmentType, *piece);
        }));
    }
}

/// Safe to call when there is no callback, and once its owner is gone.
DeckEditCallback Guarded(Owner owner, DeckEditCallback callback)
{
    return owner.Guard([callback = std::move(callback)](const Ref<IDeckEditResponse>& response) {
        if (callback)
            callback(response);
    });
}

} // namespace

bool BaseDeck::HasRecommendMemorias(RaidType raidType, int raidId) const
{
    const std::vector<MemoriaDate> bonusCards =
        MemoriaLimitedBonusUtility::GetPossessionGameEventMemorias(raidType, raidId);
    return Any(BasePlayerDeck()->Memorias(), [&](const Ref<IDeckMemoria>& slot) {
        const Ref<MemoriaMemoria> held = slot->Memoria();
        // A card counts only for a slot of its own type. An empty slot accepts any such card,
        // while a filled one needs a strictly larger bonus: against a held bonus of 10, a card
        // with 10 does not count and one with 15 does.
        return Any(Select(bonusCards, &MemoriaDate::Memoria), [&](const Ref<MemoriaMemoria>& card) {
            if (card->Memoria()->MemoriaSlotType != slot->SlotType())
                return false;
            return !held ||
                   held->GetEventGainBonus(LimitedType::GameEvent) < card->GetEventGainBonus(LimitedType::GameEvent);
        });
    });
}

Deck::Deck(const Ref<DeckPlayerDeck>& deck) : teams(MakeTeams())
{
    // Both alignments have to come before `SetPlayerDeck`, which copies the record; done later,
    // they would not reach the copy.
    Align(deck->Skills());
    deck->AlignUnits();
    SetPlayerDeck(*deck);
}

Ref<Team> Deck::GetTeam(TeamType teamType) const
{
    Ref<Team> team = FindEquals(teams, &Team::TeamType, teamType);
    if (!team)
        LogError("No such deck team ({0})", teamType);
    return team;
}

int Deck::GetLastUnitId() const
{
    const Ref<Team> last = LastOrDefault(teams, [](const Ref<Team>& team) { return !team->IsEmptyAssigned(); });
    return last ? last->LastUnitId() : UnitConstants::EmptyUnitId;
}

int64_t Deck::TotalBattlePoint() const
{
    return mainUnit->TotalBattlePoint() +
           Sum(subUnits, [](const auto& unit) -> int64_t { return unit->TotalBattlePoint(); });
}

bool Deck::IsMemoriaBadge() const
{
    return Any(playerDeck->player_deck_memorias, &DeckPlayerDeckMemoria::IsBadge);
}

bool Deck::IsBadge() const
{
    // Cards are judged from the stored record but units from the teams as now shown, which
    // `EditDeck` can change without touching the record.
    return IsMemoriaBadge() || Any(teams, &Team::IsBadge);
}

bool Deck::IsPvpDeck(GameMode pvpMode) const
{
    // Decks are matched by number, so a different object for the same deck still counts.
    const Ref<Deck> assigned = EntityRepository::Get<DeckEntity>()->GetDeckOrNull(pvpMode);
    return assigned && assigned->DeckNumber() == DeckNumber();
}

void Deck::SetPlayerDeck(const DeckPlayerDeck& deck)
{
    // The teams keep references to the unit records of the deck that they are set up from. Setting
    // up from the copy keeps the caller's later edits out of them.
    playerDeck = deck.Clone();
    Setup(*playerDeck);
}

// Rebuilds the units of all three teams and leaves `playerDeck` alone, which `EditDeck` relies on.
// The bench has to be filled before `SetupSubUnit`, which takes members from it, and equipment
// comes last because it goes through the finished teams.
void Deck::Setup(const DeckPlayerDeck& deck)
{
    const int rank = EntityRepository::Get<PlayerEntity>()->Player->rank;
    for (const Ref<Team>& team : teams) {
        team->Clear();
        team->SetPlayerRank(rank);
    }
    mainUnit = TeamUnit::CreateMainUnit(deck.deck_number);
    GetTeam(TeamType::Front)->AddMainUnit(mainUnit);

    const Ref<PlayerUnitEntity> units = EntityRepository::Get<PlayerUnitEntity>();
    const Ref<Team> bench = GetTeam(TeamType::Waiting);
    // The table has a row for each avatar, so a member can come up more than once;
    // `AddWaitingUnit` then changes the avatar of the unit already there.
    for (const SubUnitAvatarData& avatar : Table<SubUnitAvatarData>()) {
        if (units->GetSubUnitOrNull(avatar.WearableSubUnitId))
            bench->AddWaitingUnit(RefTo(&avatar), deck.deck_number);
    }
    SetupSubUnit(deck);
    UpdateEquipments();
}

// Expects each member that the record lists to be on the bench. One that is not gives an empty
// unit, which is logged and leaves its slot empty.
void Deck::SetupSubUnit(const DeckPlayerDeck& deck)
{
    subUnits.clear();
    subUnitSlots.clear();
    const Ref<Team> front = GetTeam(TeamType::Front);
    // Position order decides the team, because the front takes records until it is full. If it had
    // room for four, the fifth record would be the first to go to support.
    for (const Ref<DeckPlayerDeckUnit>& record : OrderBy(deck.player_deck_units, &DeckPlayerDeckUnit::position)) {
        const Ref<Team> team = front->IsFullDeckUnit() ? GetTeam(TeamType::Support) : front;
        Ref<TeamUnit> unit;
        if (record->unit_id == UnitConstants::EmptyUnitId) {
            team->AddDeckUnit(record);
        } else {
            unit = GetTeam(TeamType::Waiting)->RemoveTeamSubUnit(record->unit_id);
            team->AddDeckUnit(record, unit);
        }
        // Empty positions are kept here, so an index in `subUnitSlots` matches the order of the
        // records, while `subUnits` holds only real members.
        subUnitSlots.push_back(unit);
        if (unit)
            subUnits.push_back(unit);
    }
    // Waits until all members have been placed, since it pairs units with records by index. The
    // bench is included, as members have left it.
    for (const Ref<Team>& team : teams)
        team->RefreshOrder();
}

void Deck::EditSubUnit(const DeckPlayerDeck& deck)
{
    // Members go back to the bench before `SetupSubUnit` empties `subUnits` and looks for them
    // there. Their units are reused, not built again from the avatar table.
    for (const Ref<TeamUnit>& unit : subUnits)
        GetTeam(TeamType::Waiting)->AddWaitingUnit(unit);
    GetTeam(TeamType::Front)->Clear();
    GetTeam(TeamType::Support)->Clear();
    // Clearing the front also dropped the main unit, which `SetupSubUnit` does not add.
    GetTeam(TeamType::Front)->AddMainUnit(mainUnit);
    SetupSubUnit(deck);
}

void Deck::UpdateEquipments()
{
    const EquipmentList equipments = EntityRepository::Get<PlayerEquipmentEntity>()->Equipments();
    for (const Ref<Team>& team : teams) {
        for (const Ref<TeamUnit>& unit : team->TeamUnits()) {
            SetupUnitEquipments(*unit, equipments);
            // Bench units get their equipment too, but badges are worked out only for units that
            // take part.
            if (!unit->IsEmpty() && team->TeamType() != TeamType::Waiting)
                UpdateUnitEquipmentBadges(*unit, equipments);
        }
    }
}

void Deck::NotifyUpdate(const UnitPlayerMainUnit& updatedUnit)
{
    mainUnit->NotifyUpdate(updatedUnit);
}

void Deck::NotifyUpdate(const UnitPlayerSubUnit& updatedUnit)
{
    playerDeck->NotifyUpdate(updatedUnit);
    for (const Ref<Team>& team : teams)
        team->NotifyUpdate(updatedUnit);
}

void Deck::NotifyUpdate(const MemoriaMemoria& updatedMemoria)
{
    if (updatedMemoria.id == MemoriaConstants::EmptyMemoriaId)
        return;
    const Row<MemoriaData> row = updatedMemoria.Memoria();
    for (const Ref<DeckPlayerDeckMemoria>& slot : playerDeck->player_deck_memorias) {
        // Slots of the card's type are told even when they hold another card. Without a master
        // row, only slots holding this very card are.
        if (slot->memoria_id == updatedMemoria.id || (row && row->MemoriaSlotType == slot->SlotType()))
            slot->NotifyUpdate();
    }
}

void Deck::RequestUpdate(const Ref<Orvel::BasePlayerDeck>& requestDeck, Owner owner, DeckEditCallback onResponse,
                         bool isShowParameterBox, bool isMainUnit, int unitId, std::function<void()> onGivenUp) const
{
    const DeckEditCallback callBack = Guarded(owner, std::move(onResponse));
    // The caller may go on editing its record, so the cache gets a copy of it as it was sent.
    const Ref<DeckPlayerDeck> sent = Orvel::Clone(requestDeck.As<DeckPlayerDeck>());
    // The comparison is with the stored record, not with what `EditDeck` is showing, so a preview
    // alone does not count as a change.
    if (!sent || PlayerDeckEquals(*sent)) {
        callBack(New<DeckEditResponse>());
        return;
    }

    DeckEditRequest request;
    request.update_decks = {sent->ToRequestDiff(*playerDeck)};
    // The handler works on captured copies and uses no member, so it does not need this deck to be
    // alive. Only `callBack` is tied to `owner`; the cache update runs regardless.
    QueueRequest(std::move(request), Forever, [=](const Ref<DeckEditResponse>& response) {
        if (isShowParameterBox)
            response->ShowParameterBox(isMainUnit, unitId);
        // Names from the response go into the copy first, so that the cache receives them with the
        // rest of the record.
        for (const Ref<DeckUpdatedDeckName>& name : response->updated_deck_names)
            sent->NotifyUpdate(name);
        EntityRepository::Get<DeckEntity>()->Update(sent, true);
        // Set before the callback, which can tell by it a saved edit from the early return above.
        response->IsUpdated = true;
        callBack(response);
    })->OnGivenUp(owner, std::move(onGivenUp));
}

AllUnitDeck::AllUnitDeck(const Ref<DeckAllUnitDeckPlayerDeckInfo>& deck) : playerDeck(deck->Clone())
{
    mainUnit = TeamUnit::CreateMainUnit(DeckConstants::ProduceDeckNumber);
    // Members are created first, as `BindSubUnits` goes through `subUnits` to give them their
    // entries.
    for (const Ref<UnitPlayerSubUnit>& owned : EntityRepository::Get<PlayerUnitEntity>()->SubUnits())
        subUnits.push_back(TeamUnit::CreateSubUnit(owned->UnitId(), DeckConstants::EmptyDeckNumber));
    BindSubUnits();
}

void AllUnitDeck::SetSubUnitMemoria(int unitId, int subUnitMemoriaId)
{
    playerDeck->UpdateUnitEquippedSubUnitMemoria(unitId, subUnitMemoriaId);
    // Binds again so that a member who has only now been listed moves from its separate entry to
    // the one in the record.
    BindSubUnits();
}

void AllUnitDeck::AllRemoveSubUnitMemoria()
{
    for (const Ref<IDeckUnit>& unit : playerDeck->Units())
        unit->SetSubUnitMemoriaId(0);
    BindSubUnits();
}

// A member whom the record does not list gets an entry that stays outside it.
void AllUnitDeck::BindSubUnits()
{
    using Entry = DeckAllUnitDeckPlayerDeckUnit;
    for (const Ref<TeamUnit>& unit : subUnits) {
        const Ref<Entry> listed = FindEquals(playerDeck->player_deck_units, &Entry::unit_id, unit->UnitId());
        // An unlisted member gets a new entry on each call, so anything written to its previous
        // one is dropped.
        unit->SetDeckUnit(listed ? listed : New<Entry>(unit->UnitId()), 0);
    }
}

void AllUnitDeck::RequestUpdate(const Ref<Orvel::BasePlayerDeck>& requestDeck, Owner owner, DeckEditCallback onResponse,
                                bool, bool, int, std::function<void()> onGivenUp) const
{
    const DeckEditCallback callBack = Guarded(owner, std::move(onResponse));
    const Ref<DeckAllUnitDeckPlayerDeckInfo> sent = Orvel::Clone(requestDeck.As<DeckAllUnitDeckPlayerDeckInfo>());
    if (!sent || PlayerDeckEquals(*sent)) {
        // The callback sees only the `IDeckEditResponse` interface, so the numbered deck's
        // response type serves here as well.
        callBack(New<DeckEditResponse>());
        return;
    }

    DeckAllUnitDeckEditRequest request;
    request.update_deck = sent->ToRequestDiff(*playerDeck);
    QueueRequest(std::move(request), Forever, [=](const Ref<DeckAllUnitDeckEditResponse>& response) {
        EntityRepository::Get<DeckEntity>()->Update(sent);
        response->IsUpdated = true;
        callBack(response);
    })->OnGivenUp(owner, std::move(onGivenUp));
}

} // namespace Orvel
