/*
 * Builds the units that fill a deck and works out what each one shows, wears and is flagged for.
 * The factories set the id and record first and the equipment slots last, because the weapon slots
 * take their restriction from the unit. Most getters then branch on whether this is the main unit
 * or a member. Player records are fetched on demand and kept in mutable fields; SetDeckUnit and
 * NotifyUpdate drop them, so that the next getter fetches again. The memoria checks look at the
 * whole deck, since a card counts as spare only when no member of that deck has it.
 */
#include "network/models/deck/team_unit.h"

#include "base/containers/collections.h"
#include "base/log.h"
#include "masterdata/units/avatar.h"
#include "masterdata/units/unit.h"
#include "network/apis/cards/equipment_records.h"
#include "network/entities/cards/memoria_entities.h"
#include "network/entities/units/deck_entity.h"
#include "network/entities/units/player_avatar_entity.h"
#include "network/entities/units/player_unit_entity.h"
#include "network/models/deck/deck.h"

namespace Orvel {

namespace {

// Id 0 means no card, so the result can be shorter than the member list. Members with ids 7, 0 and
// 9 give two ids for three members, and HasUnequippedSubUnitMemoria relies on that gap.
std::vector<int> SubUnitMemoriaIdsOf(const Deck& deck)
{
    return Where(Select(deck.SubUnits(), &TeamUnit::SubUnitMemoriaId), [](int id) { return id != 0; });
}

/// The player's sub-unit memorias that nobody has in that deck.
std::vector<Ref<SubUnitMemoriaSubUnitMemoria>> SpareSubUnitMemorias(const Deck& deck)
{
    const std::vector<int> usedIds = SubUnitMemoriaIdsOf(deck);
    return Where(EntityRepository::Get<SubUnitMemoriaEntity>()->OpenedSubUnitMemorias(),
                 [&](const auto& card) { return !Contains(usedIds, card->sub_unit_memoria_id); });
}

} // namespace

int TeamUnitEquipment::PlayerEquipmentId() const
{
    return equipment ? equipment->player_equipment_id : EquipmentConstants::EmptyEquipmentPlayerId;
}

bool TeamUnitEquipment::IsEmpty() const
{
    // Compares ids, not pointers: a bare slot reports the empty id, and a piece that carried this
    // id would count as empty too.
    return PlayerEquipmentId() == EquipmentConstants::EmptyEquipmentPlayerId;
}

void TeamUnitEquipment::SetEquipment(Orvel::EquipmentType equipmentType, const Ref<EquipmentEquipment>& piece)
{
    // The type is checked for removal as well, since RemoveEquipment arrives here with a null
    // piece. A mismatch leaves the slot as it was.
    if (equipmentType != type) {
        LogError("Equipment type ({0}) cannot wear ({1})", type, equipmentType);
        return;
    }
    equipment = piece;
    data = piece ? piece->EquipmentData() : nullptr;
}

bool TeamUnitEquipment::IsWeakerThan(Orvel::EquipmentType equipmentType, const EquipmentEquipment& piece) const
{
    if (equipmentType != type || !piece.IsEquipable(equipableUnitType, type, PlayerEquipmentId()))
        return false;
    // The order matters: a bare slot has no piece to read, so IsEmpty must be tested first. Equal
    // scores do not count as weaker: an unlocked 500 loses to 501 but not to 500.
    return IsEmpty() || (!equipment->IsLocked && equipment->ScoreAtMinGrowLevel() < piece.ScoreAtMinGrowLevel());
}

Ref<TeamUnit> TeamUnit::CreateMainUnit(int deckNumber)
{
    const auto unit = New<TeamUnit>();
    unit->deckNumber = deckNumber;
    unit->isMainUnit = true;
    // The deck number and the main-unit flag are set before this, because MainPlayerUnit needs
    // both to look the record up again if none is found here.
    unit->SetMainUnit(EntityRepository::Get<PlayerUnitEntity>()->GetMainUnit(deckNumber));
    unit->SetupEquipments();
    return unit;
}

Ref<TeamUnit> TeamUnit::CreateMainUnit(const Ref<UnitPlayerMainUnit>& mainUnit)
{
    const auto unit = New<TeamUnit>();
    // The record supplies the deck number, so it must not be null.
    unit->deckNumber = mainUnit->deck_number;
    unit->isMainUnit = true;
    unit->SetMainUnit(mainUnit);
    unit->SetupEquipments();
    return unit;
}

Ref<TeamUnit> TeamUnit::CreateSubUnit(int unitId, int deckNumber)
{
    const auto unit = New<TeamUnit>();
    unit->deckNumber = deckNumber;
    unit->unitId = unitId;
    // The empty id finds no row, which leaves an empty position without an avatar. A member for
    // whom the player has no record also starts without one.
    if (const Row<SubUnitData> row = unit->SubUnit())
        if (const Ref<UnitPlayerSubUnit> player = PlayerSubUnitOf(*row))
            unit->subUnitAvatar = player->SubUnitAvatar();
    unit->SetupEquipments();
    return unit;
}

Ref<TeamUnit> TeamUnit::CreateSubUnit(const Row<SubUnitAvatarData>& subUnitAvatar, int deckNumber)
{
    Ref<TeamUnit> unit = CreateSubUnit(subUnitAvatar->WearableSubUnitId, deckNumber);
    // Set directly, without the comparison in SetSubUnitAvatar, so the caller's avatar wins over
    // the player's own. The slots already built stay valid, as they depend on the unit id alone.
    unit->subUnitAvatar = subUnitAvatar;
    return unit;
}

Ref<UnitPlayerMainUnit> TeamUnit::MainPlayerUnit() const
{
    // Refetches after NotifyUpdate has dropped the record, and moves unitId along with it. While
    // no record is found, the old id stays and each call tries again.
    if (isMainUnit && !mainUnit) {
        mainUnit = EntityRepository::Get<PlayerUnitEntity>()->GetMainUnit(deckNumber);
        if (mainUnit)
            unitId = mainUnit->UnitId();
    }
    return mainUnit;
}

Ref<UnitPlayerSubUnit> TeamUnit::SubPlayerUnit() const
{
    if (!isMainUnit && !subPlayerUnit)
        subPlayerUnit = FindSubPlayerUnit();
    return subPlayerUnit;
}

Ref<UnitPlayerSubUnit> TeamUnit::FindSubPlayerUnit() const
{
    // The deck position's own record comes first; the lookup by deck number serves members who
    // have no position.
    if (deckUnit)
        return deckUnit->PlayerUnit().As<UnitPlayerSubUnit>();
    return EntityRepository::Get<DeckEntity>()->GetDeckSubUnitOrNull(deckNumber, unitId, true);
}

Ref<IPlayerUnit> TeamUnit::PlayerUnit() const
{
    if (isMainUnit)
        return MainPlayerUnit();
    return SubPlayerUnit();
}

Row<SubUnitData> TeamUnit::SubUnit() const
{
    return isMainUnit || unitId == UnitConstants::EmptyUnitId ? nullptr : subUnit.Lookup(unitId);
}

int TeamUnit::TotalBattlePoint() const
{
    const Ref<IPlayerUnit> unit = PlayerUnit();
    return unit ? unit->Character()->total_battle_point : 0;
}

UnitType TeamUnit::UnitType() const
{
    if (subUnitAvatar && SubUnit())
        return SubUnit()->UnitType;
    // Reached by the main unit and by empty positions, the latter getting the default type.
    return IsMainUnit() ? MainPlayerUnit()->UnitType() : Orvel::UnitType();
}

Row<IAvatar> TeamUnit::Avatar() const
{
    if (subUnitAvatar)
        return subUnitAvatar;
    return IsMainUnit() ? MainPlayerUnit()->Avatar() : nullptr;
}

int TeamUnit::AvatarId() const
{
    const auto avatar = Avatar().As<const IAvatarThumbnailCell>();
    return avatar ? avatar->GetAvatarId() : 0;
}

AvatarRarity TeamUnit::Rarity() const
{
    return subUnitAvatar ? subUnitAvatar->Rarity : AvatarRarity();
}

std::string TeamUnit::Name() const
{
    const auto avatar = Avatar().As<const IAvatarThumbnailCell>();
    return avatar ? avatar->GetName() : "";
}

bool TeamUnit::IsOpen() const
{
    // The main unit and empty positions have no member avatar, and count as open.
    return !subUnitAvatar || Orvel::IsOpen(*subUnitAvatar);
}

TeamType TeamUnit::TeamType() const
{
    if (isMainUnit)
        return TeamType::Front;
    if (!deckUnit)
        return TeamType::Waiting;
    // The limit itself still belongs to the front: were it 5, position 5 would be Front and
    // position 6 Support.
    return deckUnit->Position() > DeckConstants::MaxMainDeckSize ? TeamType::Support : TeamType::Front;
}

Ref<TeamUnitEquipment> TeamUnit::GetEquipment(EquipmentType equipmentType) const
{
    Ref<TeamUnitEquipment> slot = FindEquals(equipments, &TeamUnitEquipment::EquipmentType, equipmentType);
    if (!slot)
        LogError("The unit's equipment type ({0}) is not set up", equipmentType);
    return slot;
}

void TeamUnit::SetEquipment(EquipmentType equipmentType, const Ref<EquipmentEquipment>& equipment)
{
    // A type without a slot has been logged by GetEquipment, and the piece is then dropped.
    if (const Ref<TeamUnitEquipment> slot = GetEquipment(equipmentType))
        slot->SetEquipment(equipmentType, equipment);
}

void TeamUnit::SetupEquipments()
{
    // Each call appends, so this must run once per unit, and only when the unit id is known.
    for (const EquipmentType type : EnumValues<EquipmentType>())
        equipments.push_back(New<TeamUnitEquipment>(type, GetEquipableUnitType(type)));
}

EquipableUnitType TeamUnit::GetEquipableUnitType(EquipmentType equipmentType) const
{
    const bool isWeapon = equipmentType == EquipmentType::weapon || equipmentType == EquipmentType::sub_weapon;
    // Testing IsEmpty here guarantees that the record or row read below exists.
    if (!isWeapon || IsEmpty())
        return EquipableUnitType::all;
    // The cast needs both enums to give the same number to the same unit type.
    return static_cast<EquipableUnitType>(isMainUnit ? MainPlayerUnit()->UnitType() : SubUnit()->UnitType);
}

bool TeamUnit::IsEquipmentsBadge() const
{
    return Any(equipments, &TeamUnitEquipment::IsBadge);
}

bool TeamUnit::IsSubUnitMemoriaBadge() const
{
    // Only members who hold a position can carry a card, so the main unit and the bench never show
    // this badge.
    if (isMainUnit || !deckUnit)
        return false;
    if (SubUnitMemoriaId() == 0)
        return HasUnequippedSubUnitMemoria();
    const auto card = EntityRepository::Get<SubUnitMemoriaEntity>()->GetOrNull(SubUnitMemoriaId());
    return card && card->CanAwakening();
}

bool TeamUnit::HasUnequippedSubUnitMemoria() const
{
    const Ref<Deck> deck = EntityRepository::Get<DeckEntity>()->GetDeckOrNull(deckNumber);
    // Asks about the deck, not about this unit: it is true if any member lacks a card and one is
    // spare. With five members and five ids, the spare cards are not even searched.
    return deck && SubUnitMemoriaIdsOf(*deck).size() != deck->SubUnits().size() && !SpareSubUnitMemorias(*deck).empty();
}

bool TeamUnit::HasOtherRecommendSubUnitMemoria() const
{
    if (isMainUnit || !deckUnit)
        return false;
    const auto suitsHer = [this](const Ref<SubUnitMemoriaSubUnitMemoria>& card) {
        return HasActivatedExclusiveSkillEffect(*card, SubPlayerUnit());
    };
    const auto card = EntityRepository::Get<SubUnitMemoriaEntity>()->GetOrNull(SubUnitMemoriaId());
    const Ref<Deck> deck = EntityRepository::Get<DeckEntity>()->GetDeckOrNull(deckNumber);
    // Without a card of her own the answer is false; that case belongs to IsSubUnitMemoriaBadge.
    return card && !suitsHer(card) && deck && Any(SpareSubUnitMemorias(*deck), suitsHer);
}

void TeamUnit::SetMainUnit(const Ref<UnitPlayerMainUnit>& unit)
{
    mainUnit = unit;
    unitId = unit ? unit->UnitId() : UnitConstants::EmptyUnitId;
}

void TeamUnit::SetSubUnitAvatar(const Row<SubUnitAvatarData>& avatar)
{
    // The first avatar is taken as it comes; later ones must pass the comparison with the current
    // one.
    if (!subUnitAvatar || IsReplaceableBy(*subUnitAvatar, avatar))
        subUnitAvatar = avatar;
}

void TeamUnit::SetDeckUnit(Ref<IDeckUnit> unit, int position)
{
    deckUnit = std::move(unit);
    teamPosition = position;
    // The cached record may hold the parameters of her former position, so it is fetched anew from
    // the new deck unit, or from the repository if there is none.
    subPlayerUnit = nullptr;
}

void TeamUnit::NotifyUpdate(const UnitPlayerMainUnit& updatedUnit)
{
    // Only the cached record is dropped; MainPlayerUnit fetches the new one by deck number. With
    // nothing cached there is nothing to do.
    if (mainUnit && mainUnit->UnitId() == updatedUnit.UnitId())
        mainUnit = nullptr;
}

void TeamUnit::NotifyUpdate(const UnitPlayerSubUnit& updatedUnit)
{
    // Compares with unitId, not with the cached record, which may not have been fetched yet.
    if (updatedUnit.UnitId() != unitId)
        return;
    subUnit = {};
    subPlayerUnit = nullptr;
}

} // namespace Orvel
