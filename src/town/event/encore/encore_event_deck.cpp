/*
 * Keeps the player's deck for an encore run as numbered slots, each linked to a member model that
 * links back to its slot. EncoreEventEditableDeck restores the stored deck if it still fits the
 * run and the members, and otherwise starts an empty one. A stored slot is matched to its member
 * by uuid: Validate checks that the members exist, then Setup attaches them. Slot changes go
 * through SetModel, which keeps both links and the uuid in step.
 */
#include "town/event/encore/encore_event_deck.h"

#include "base/containers/collections.h"
#include "base/log.h"
#include "core/settings/stored_settings_keys.h"
#include "engine/storage/stored_settings_json.h"

namespace Orvel {

EncoreEventMemberSelectCellModel::EncoreEventMemberSelectCellModel(Ref<GameEventEncoreEventUnit> member)
    : unit(std::move(member)), avatar(New<AvatarThumbnailCellAvatar>(unit->Avatar(), unit->unit_id, unit->UnitType()))
{
}

void EncoreEventMemberSelectCellModel::SetDeckUnit(const Ref<EncoreEventDeckUnit>& slot)
{
    deckUnit = slot;
}

// Gives null when the member is in no slot, or when the slot it was in no longer exists.
Ref<IDeckUnit> EncoreEventMemberSelectCellModel::DeckUnit() const
{
    return deckUnit.Lock();
}

// An empty slot is waiting wherever it stands; the position decides between front and support only
// once a member is set.
TeamType EncoreEventDeckUnit::TeamType() const
{
    if (!model)
        return TeamType::Waiting;
    return position > FrontMemberSize ? TeamType::Support : TeamType::Front;
}

// The front counts from 1, other slots from the bare remainder. Position 1 has remainder 0, which
// gives 1 with a front member in it and 0 while it is empty.
int EncoreEventDeckUnit::TeamPosition() const
{
    teamPosition = (position - 1) % (DeckConstants::MaxMainDeckSize + 1);
    if (TeamType() == TeamType::Front)
        ++teamPosition;
    return teamPosition;
}

int EncoreEventDeckUnit::UnitId() const
{
    return model ? model->Unit()->unit_id : 0;
}

void EncoreEventDeckUnit::SetSubUnitMemoriaId(int /*id*/)
{
    LogError("{} does not support setting SubUnitMemoriaId; do not call it", "Orvel::EncoreEventDeckUnit");
}

void EncoreEventDeckUnit::SetModel(const Ref<EncoreEventMemberSelectCellModel>& member, bool isResetDeck)
{
    // The old member is released before the new one is linked. In the reverse order, setting the
    // same member again would end with its link cleared.
    if (model && isResetDeck)
        model->SetDeckUnit(nullptr);
    model = member;
    if (model) {
        model->SetDeckUnit(RefTo(this));
        uuid = model->Unit()->uuid;
    } else {
        uuid = EmptyUuid;
    }
}

EncoreEventDeck::EncoreEventDeck(int encoreEventId, EncoreEventMemberModels models)
    : encoreEventId(encoreEventId), allModels(std::move(models))
{
    for (int position = 1; position <= PositionMax; ++position)
        deckUnits.push_back(New<EncoreEventDeckUnit>(position));
}

std::vector<Ref<EncoreEventDeckUnit>> EncoreEventDeck::JoinDeckUnits() const
{
    return Where(deckUnits, [](const auto& slot) { return !slot->IsEmpty(); });
}

int EncoreEventDeck::TotalDeckPower() const
{
    int total = 0;
    // A slot can hold a uuid before Setup has given it a model; such a slot adds 0.
    for (const Ref<EncoreEventDeckUnit>& slot : JoinDeckUnits())
        total += slot->Model() ? slot->Model()->Unit()->total_battle_point : 0;
    return total;
}

namespace {

Ref<EncoreEventMemberSelectCellModel> FindModel(const EncoreEventMemberModels& models, int uuid)
{
    return FirstOrDefault(models, [uuid](const auto& model) { return model->Unit()->uuid == uuid; });
}

} // namespace

// Empty slots pass, so an empty deck is valid. One filled slot whose uuid is not among the models
// fails the whole deck.
bool EncoreEventDeck::Validate(const EncoreEventMemberModels& models) const
{
    return All(deckUnits, [&](const auto& slot) { return slot->IsEmpty() || FindModel(models, slot->Uuid()); });
}

void EncoreEventDeck::Setup(const EncoreEventMemberModels& models)
{
    allModels = models;
    for (const Ref<EncoreEventDeckUnit>& slot : deckUnits) {
        if (slot->IsEmpty())
            continue;
        // A dead member is replaced by null, which also resets the slot's uuid. A member that is
        // not found leaves its slot as it is; Load rules that case out by calling Validate first.
        if (const auto model = FindModel(models, slot->Uuid()))
            slot->SetModel(model->IsDead() ? nullptr : model, true);
    }
}

void EncoreEventDeck::SetupForAuto(const EncoreEventMemberModels& sortedModels)
{
    // Stops at the shorter of the two lists: surplus models are ignored, and slots beyond a short
    // list keep what they hold.
    for (size_t i = 0; i < sortedModels.size() && i < deckUnits.size(); ++i)
        deckUnits[i]->SetModel(sortedModels[i], true);
}

namespace {

bool HoldsLivingMember(const EncoreEventDeckUnit& slot)
{
    return slot.Model() && !slot.Model()->IsDead();
}

} // namespace

// True when a living member stands behind an empty or dead slot. Living, empty, living needs the
// adjustment; living, living, empty does not.
bool EncoreEventDeck::NeedsLeftAdjust() const
{
    bool gap = false;
    for (const Ref<EncoreEventDeckUnit>& slot : deckUnits) {
        if (!HoldsLivingMember(*slot))
            gap = true;
        else if (gap)
            return true;
    }
    return false;
}

void EncoreEventDeck::LeftAdjust()
{
    // The slot objects themselves move up, so the members' links to them stay good. Members in
    // slots 2 and 5 end up at positions 1 and 2, and fresh empty slots follow from 3 to
    // PositionMax.
    std::vector<Ref<EncoreEventDeckUnit>> kept =
        Where(deckUnits, [](const auto& slot) { return HoldsLivingMember(*slot); });
    for (size_t i = 0; i < kept.size(); ++i)
        kept[i]->SetPosition(static_cast<int>(i) + 1);
    for (int position = static_cast<int>(kept.size()) + 1; position <= PositionMax; ++position)
        kept.push_back(New<EncoreEventDeckUnit>(position));
    deckUnits = std::move(kept);
}

Ref<EncoreEventDeckUnit> EncoreEventDeck::GetDeckUnitByUuidOrDefault(int uuid) const
{
    return FirstOrDefault(deckUnits, [uuid](const auto& slot) { return slot->Uuid() == uuid; });
}

bool EncoreEventDeck::IsAllEmpty() const
{
    return All(deckUnits, &EncoreEventDeckUnit::IsEmpty);
}

EncoreEventEditableDeck::EncoreEventEditableDeck(int encoreEventId, const EncoreEventMemberModels& models)
    : encoreEventId(encoreEventId)
{
    Load(encoreEventId, models);
}

void EncoreEventEditableDeck::CreateDeck(int id, const EncoreEventMemberModels& models)
{
    // The deck takes its own copy of the list before the old deck is replaced, so Clear can pass
    // in the old deck's models.
    deck = New<EncoreEventDeck>(id, models);
}

void EncoreEventEditableDeck::Load(int id, const EncoreEventMemberModels& models)
{
    // Text that does not parse has been logged by the reader, and counts as nothing stored.
    const auto stored = StoredSettingsJson::GetPrefs<EncoreEventDeck>(StoredSettingsKeys::EncoreEventDeckData());
    // The null check has to come first. Comparing the event ID keeps a deck stored for another run
    // from being used in this one.
    if (stored && stored->HasTwelveSlots() && stored->Validate(models) && stored->EncoreEventId() == id) {
        stored->Setup(models);
        deck = stored;
        return;
    }
    CreateDeck(id, models);
}

void EncoreEventEditableDeck::Save() const
{
    // There is one storage key for all encore events, so saving replaces the deck of whichever
    // event was stored before.
    StoredSettingsJson::SetPrefs(StoredSettingsKeys::EncoreEventDeckData(), *deck);
    StoredSettings::Save();
}

void EncoreEventEditableDeck::Clear()
{
    // Members are released first because a new deck makes new slots but does not touch the models,
    // which would otherwise keep their links to the old slots. Nothing is written to storage until
    // Save.
    for (const Ref<EncoreEventMemberSelectCellModel>& model : deck->AllModels())
        model->SetDeckUnit(nullptr);
    CreateDeck(encoreEventId, deck->AllModels());
}

} // namespace Orvel
