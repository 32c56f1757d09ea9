/*
 * Keeps the server's deck records by number and builds from them the models that callers read. A
 * new record either refreshes its model in place or waits for a rebuild of all models, which
 * depends on the player's rank. Changes to units, memorias and equipment are passed on to the
 * models. Members can differ from deck to deck, and those versions come from the server alone, so
 * a change that may affect them marks the deck list as out of date until the next list response is
 * taken in.
 */
#include "network/entities/units/deck_entity.h"

#include "base/containers/collections.h"
#include "base/log.h"
#include "engine/reactive/broker.h"
#include "masterdata/events/encore_event.h"
#include "masterdata/units/character.h"
#include "messages/badge_messages.h"
#include "messages/unit_messages.h"
#include "network/api_request_task.h"
#include "network/apis/cards/constants.h"
#include "network/apis/cards/sub_unit_memoria_records.h"
#include "network/apis/units/deck.h"
#include "network/entities/player/player_entity.h"
#include "network/entities/units/deck_assignment_entity.h"
#include "network/entities/units/player_unit_entity.h"
#include "network/models/deck/deck.h"

namespace Orvel {

namespace {

int CurrentPlayerRank()
{
    return EntityRepository::Get<PlayerEntity>()->Player->rank;
}

// The produce deck is whichever number is assigned to the stage mode, so the answer can change
// when the assignments do.
bool IsProduceDeck(int deckNumber)
{
    return EntityRepository::Get<DeckAssignmentEntity>()->IsDeckAssignment(GameMode::stage, deckNumber);
}

bool HoldsMemoria(const Ref<BasePlayerDeck>& deck, int memoriaId)
{
    return Contains(ToIds(deck->Memorias()), memoriaId);
}

} // namespace

DeckEntity::DeckEntity(const std::vector<Ref<DeckPlayerDeck>>& records,
                       const std::vector<Ref<DeckAllUnitDeckPlayerDeckInfo>>& allUnitDecks)
{
    // A type that the server left out gets a blank record, so the memoria checks can read any
    // named type without a null check.
    for (const AllUnitDeckType type : EnumValues<AllUnitDeckType>()) {
        const auto given = FindEquals(allUnitDecks, &DeckAllUnitDeckPlayerDeckInfo::AllUnitDeckType, type);
        playerAllUnitDecks[type] = given ? given : New<DeckAllUnitDeckPlayerDeckInfo>(type);
    }
    Update(records);
}

Ref<Deck> DeckEntity::GetDeck(int deckNumber) const
{
    Ref<Deck> deck = GetDeckOrNull(deckNumber);
    if (!deck)
        LogError("No such deck number ({0})", deckNumber);
    return deck;
}

Ref<Deck> DeckEntity::GetDeckOrNull(GameMode gameMode) const
{
    const auto assignment = EntityRepository::Get<DeckAssignmentEntity>()->GetAssignmentOrNull(gameMode);
    return assignment ? GetDeckOrNull(assignment->deck_number) : nullptr;
}

Ref<Deck> DeckEntity::GetDeck(GameMode gameMode) const
{
    const auto assignment = EntityRepository::Get<DeckAssignmentEntity>()->GetAssignment(gameMode);
    if (!assignment)
        return nullptr;
    // The lookup that does not log is used here, so that a missing deck is reported once.
    Ref<Deck> deck = GetDeckOrNull(assignment->deck_number);
    if (!deck)
        LogError("No deck with number ({0})", assignment->deck_number);
    return deck;
}

Ref<DeckAllUnitDeckPlayerDeckInfo> DeckEntity::GetAllUnitDeck(AllUnitDeckType type) const
{
    return playerAllUnitDecks.GetOrDefault(type);
}

int DeckEntity::CenterCharacterId() const
{
    return CenterUnit()->CharacterId();
}

int DeckEntity::CenterUnitId() const
{
    return CenterUnit()->UnitId();
}

int DeckEntity::CenterAvatarId() const
{
    return CenterUnit()->character->avatar_id;
}

UnitType DeckEntity::CenterUnitType() const
{
    return CenterUnit()->UnitType();
}

// Where the lookups fail, and say so, it is the record of no unit.
Ref<UnitPlayerMainUnit> DeckEntity::CenterUnit() const
{
    const Ref<Deck> deck = ProduceDeck();
    const Ref<UnitPlayerMainUnit> unit = deck ? deck->MainUnit()->MainPlayerUnit() : nullptr;
    return unit ? unit : New<UnitPlayerMainUnit>();
}

Ref<UnitPlayerSubUnit> DeckEntity::GetDeckSubUnitOrNull(int deckNumber, int unitId, bool isDefaultUnit) const
{
    // The produce deck's members are the ones held by the unit entity itself. For another deck,
    // the member's own version there comes first and her default second: if unit 12 has no entry
    // under deck 3, deck 3 shows her default.
    const Ref<PlayerUnitEntity> units = EntityRepository::Get<PlayerUnitEntity>();
    if (IsProduceDeck(deckNumber))
        return units->GetSubUnit(unitId);
    const Ref<UnitPlayerSubUnit> withCard = isDefaultUnit ? nullptr : GetDeckDiffSubUnitOrNull(deckNumber, unitId);
    return withCard ? withCard : units->GetDefaultSubUnitOrNull(unitId);
}

Ref<UnitPlayerSubUnit> DeckEntity::GetDeckDiffSubUnitOrNull(int deckNumber, int unitId) const
{
    const auto* units = deckDiffSubUnits.Find(deckNumber);
    return units ? FindEquals(*units, &UnitPlayerSubUnit::UnitId, unitId) : nullptr;
}

bool DeckEntity::IsMemoriaEquipped(int memoriaId) const
{
    // The empty id means no memoria, so an unfilled slot must not count as a match.
    if (memoriaId == MemoriaConstants::EmptyMemoriaId)
        return false;
    return IsEquippedToAllUnitDeck(memoriaId) ||
           Any(playerDecks.Values(), [&](const auto& deck) { return HoldsMemoria(deck, memoriaId); });
}

bool DeckEntity::IsEquippedToAllUnitDeck(int memoriaId) const
{
    if (HoldsMemoria(GetAllUnitDeck(AllUnitDeckType::gvg), memoriaId))
        return true;
    // The encore event deck holds on to its memorias only while some raid encore event is running.
    // The gvg deck does so at all times.
    return HoldsMemoria(GetAllUnitDeck(AllUnitDeckType::encore_event), memoriaId) &&
           Any(Table<RaidEncoreEventData>(), &RaidEncoreEventData::IsWithinPeriod);
}

int DeckEntity::GetMaxDeckPosition(int rank)
{
    // The last matching row wins, so the table must be sorted by rising FromRank. With rows from
    // ranks 1, 10 and 20, rank 15 takes the row of 10.
    const auto reached = Table<DeckMaxPositionData>().Where([&](const auto& row) { return row.FromRank <= rank; });
    if (!reached.empty())
        return reached.back()->MaxPosition;
    LogError("deck.xlsx「デッキユニット数開放」 has no from_rank ({0})", rank);
    return 0;
}

bool DeckEntity::IsMaxPositionUpdated() const
{
    // The stored maximum dates from the last rebuild, so this stays true after a rank-up until the
    // models are built again.
    return maxPosition < GetMaxDeckPosition(CurrentPlayerRank());
}

void DeckEntity::Update(const Ref<DeckPlayerDeck>& deck, bool isUpdateDeck)
{
    if (!deck) {
        LogError("The deck is null");
        return;
    }
    // The record is stored even when there is no model for it yet, so that the next rebuild can
    // create one.
    playerDecks[deck->deck_number] = deck;
    if (const Ref<Deck> model = GetDeckOrNull(deck->deck_number); model && isUpdateDeck)
        model->SetPlayerDeck(*deck);
    Broker::Publish(UpdateDeckBadge{});
    Broker::Publish(UpdatedDeckMessage{deck->deck_number});
}

void DeckEntity::Update(const std::vector<Ref<DeckPlayerDeck>>& records)
{
    // The records are stored without touching the models, and one rebuild then serves them all. An
    // empty list still causes that rebuild.
    for (const Ref<DeckPlayerDeck>& record : records)
        Update(record, false);
    NotifyUpdate();
}

void DeckEntity::Update(const Ref<DeckAllUnitDeckPlayerDeckInfo>& deck)
{
    playerAllUnitDecks[deck->AllUnitDeckType()] = deck;
    Broker::Publish(UpdateAllUnitDeckMessage{deck->AllUnitDeckType()});
}

void DeckEntity::Update(const std::vector<Ref<DeckAllUnitDeckPlayerDeckInfo>>& records)
{
    for (const Ref<DeckAllUnitDeckPlayerDeckInfo>& record : records)
        Update(record);
}

UnitUpdateDifferences DeckEntity::Update(const std::vector<Ref<DeckDeckSubUnits>>& deckSubUnits)
{
    UnitUpdateDifferences differences;
    for (const Ref<DeckDeckSubUnits>& deck : deckSubUnits) {
        // Only the produce deck's members can add to the answer, which stays empty if that deck is
        // not in the list.
        if (IsProduceDeck(deck->deck_number))
            differences = ToUpdateEntity(deck->units);
        else
            UpdateDeckDiffSubUnits(*deck);
    }
    return differences;
}

void DeckEntity::UpdateDeckDiffSubUnits(const DeckDeckSubUnits& deck)
{
    std::vector<Ref<UnitPlayerSubUnit>>& held = deckDiffSubUnits[deck.deck_number];
    const Ref<Deck> model = GetDeckOrNull(deck.deck_number);
    for (const Ref<UnitPlayerSubUnit>& unit : deck.units) {
        // The earlier version must go first, because the lookup takes the first entry with the
        // unit's id and would keep finding the old one. Members who are not in this update keep
        // their entries.
        std::erase_if(held, [&](const auto& old) { return old->UnitId() == unit->UnitId(); });
        held.push_back(unit);
        if (model)
            model->NotifyUpdate(*unit);
    }
}

void DeckEntity::Update(const DeckListResponse& response)
{
    isRequiredDeckListRequest = false;
    // Unlike the update by members, a list response replaces everything, so a deck that it does
    // not mention loses its versions. This comes before the records are updated, so that the
    // rebuild finds the new versions in place.
    deckDiffSubUnits.Clear();
    for (const Ref<DeckDeckSubUnits>& deck : response.memoria_equipped_sub_units)
        deckDiffSubUnits[deck->deck_number] = deck->units;
    Update(response.player_decks);
}

void DeckEntity::UpdateEquipments()
{
    for (const auto& [deckNumber, deck] : decks)
        deck->UpdateEquipments();
    Broker::Publish(UpdateDeckBadge{});
    Broker::Publish(UpdatedUnitMessage{});
}

void DeckEntity::NotifyUpdate()
{
    const int rank = CurrentPlayerRank();
    // Stored before the check of each deck, so even a rebuild that skips some decks counts as done
    // for this rank.
    maxPosition = GetMaxDeckPosition(rank);
    for (const auto& [deckNumber, record] : playerDecks) {
        const int positionCount = Count(record->player_deck_units);
        // The count must match exactly. With a maximum of 5, a record of 4 units is logged and
        // skipped, and the deck keeps its earlier model, or has none. A rebuilt deck is a new
        // object, so a model kept from before gets no further notifications from here.
        if (positionCount == maxPosition) {
            decks[deckNumber] = New<Deck>(record);
        } else {
            LogError("Deck ({0}) holds ({1}) units, not the ({3}) of player rank ({2})", deckNumber, positionCount,
                     rank, maxPosition);
        }
    }
}

void DeckEntity::NotifyUpdate(const UnitPlayerMainUnit& updatedUnit)
{
    for (const auto& [deckNumber, deck] : decks)
        deck->NotifyUpdate(updatedUnit);
}

void DeckEntity::NotifyUpdate(const UnitPlayerSubUnit& updatedUnit)
{
    // The new values may also alter her versions in the other decks, which have to be fetched.
    isRequiredDeckListRequest = true;
    for (const auto& [deckNumber, deck] : decks)
        deck->NotifyUpdate(updatedUnit);
}

void DeckEntity::NotifyUpdate(const MemoriaMemoria& updatedMemoria)
{
    for (const auto& [deckNumber, deck] : decks)
        deck->NotifyUpdate(updatedMemoria);
}

void DeckEntity::NotifyUpdate(const SubUnitMemoriaSubUnitMemoria& updatedMemoria)
{
    // No model is told here. The flag is set only if the memoria is open and a unit in some
    // numbered deck wears it.
    const auto usesIt = [&](const Ref<DeckPlayerDeck>& deck) {
        return deck->HasUnitEquippedWithSubUnitMemoria(updatedMemoria.sub_unit_memoria_id);
    };
    if (updatedMemoria.IsOpen() && Any(playerDecks.Values(), usesIt))
        isRequiredDeckListRequest = true;
}

void DeckEntity::RequestDeckList(Owner owner, std::function<void()> callback, bool isForceRequest) const
{
    // The flag is cleared when a response is taken in, not here, so a request that brings no
    // answer leaves the next call free to ask again.
    QueueRequestIf(isForceRequest || isRequiredDeckListRequest, DeckListRequest(), owner, std::move(callback));
}

} // namespace Orvel
