/*
 * Turns the equipment table into the groups that the catalogue's two tabs list. A piece with an
 * exclusive effect is personal and the rest are set pieces, so a piece lands on one tab and not on
 * both. Each side has a Build function that makes the groups and a Filter function that narrows
 * and orders a copy of them, so the built list can be filtered again with another choice. Groups
 * are made only from non-empty lists, which the models rely on when they read their front piece.
 */
#include "town/member/catalog/catalog_models.h"

#include "base/containers/collections.h"
#include "base/log.h"
#include "engine/text/collation.h"
#include "masterdata/cards/equipment.h"
#include "masterdata/cards/equipment_set.h"
#include "masterdata/localization_text.h"
#include "masterdata/units/avatar.h"
#include "masterdata/units/character.h"
#include "masterdata/units/unit.h"
#include "network/apis/units/unit_records.h"
#include "network/entities/player/player_standing.h"
#include "network/entities/units/player_unit_entity.h"

namespace Orvel::Catalog {
namespace {

// This one test divides the pieces between the tabs: PersonalPieces keeps those that pass and
// BuildEquipmentSets those that fail.
bool HasExclusiveEffect(int equipmentId)
{
    return Table<EquipmentExclusiveEffectData>().FirstWhere(&EquipmentExclusiveEffectData::EquipmentId, equipmentId) !=
           nullptr;
}

std::vector<CatalogEquipmentDataModel> ToModels(const Rows<EquipmentData>& equipments)
{
    std::vector<CatalogEquipmentDataModel> models;
    for (const Row<EquipmentData>& piece : equipments)
        models.emplace_back(piece);
    return models;
}

/// The member may be browsed, and one of her avatars has started.
bool IsShownSubUnit(const SubUnitData& subUnit)
{
    // A member without a character row is hidden, since there is nothing to ask about browsing.
    const Row<CharacterData> character = subUnit.Character();
    return character && IsBrowseForSelfPlayer(*character) && Any(Table<SubUnitAvatarData>(), [&](const auto& avatar) {
               return avatar.WearableSubUnitId == subUnit.Id && avatar.IsValid();
           });
}

} // namespace

EquipmentSetGradeType Constants::ConvertToSideMenuType(EquipmentGradeType gradeType)
{
    // The side menu counts from R as 0, so the offset from r_grade is the menu value: r_grade
    // gives 0, or R, and three steps above it gives 3, or Ur. Four steps above would be the number
    // of `All`, and the upper bound sends it and anything higher there on purpose. The cast needs
    // both enums to keep their grades in the same unbroken order.
    const int offset = ToInt(gradeType) - ToInt(EquipmentGradeType::r_grade);
    return offset >= 0 && offset <= ToInt(EquipmentSetGradeType::Ur) ? static_cast<EquipmentSetGradeType>(offset)
                                                                     : EquipmentSetGradeType::All;
}

UnitType Constants::ConvertToUnitType(EquipableUnitType equipableUnitType)
{
    switch (equipableUnitType) {
    case EquipableUnitType::strength: return UnitType::strength;
    case EquipableUnitType::intelligence: return UnitType::intelligence;
    default: return UnitType::agility;
    }
}

// The row must not be null, as it is read at once. The parameter has been moved from by then, so
// the body uses the member.
CatalogEquipmentDataModel::CatalogEquipmentDataModel(Row<EquipmentData> row) : equipment(std::move(row))
{
    const Row<EquipmentSetData> set = Table<EquipmentSetData>().FirstOrDefault(equipment->EquipmentSetId);
    if (!set) {
        LogError("equipment EquipmentSetId {0} does not exist", equipment->EquipmentSetId);
        return;
    }
    // Set before the level is looked up, so a piece without a level row still has its grade. Its
    // personal flag then stays false, even if it has an exclusive effect.
    equipmentGradeType = set->GradeType;
    const Row<EquipmentLevelData> level =
        Table<EquipmentLevelData>().FirstWhere(&EquipmentLevelData::EquipmentId, equipment->Id);
    if (!level) {
        LogError("equipment id {0} does not exist", equipment->Id);
        return;
    }
    hasPersonalStatus = HasExclusiveEffect(equipment->Id);
    equipmentLevel = level->EquipmentLevel;
    levelId = level->Id;
}

EquipmentSetsModel::EquipmentSetsModel(const Rows<EquipmentData>& pieces, int setId)
    : EquipmentSetId(setId), equipments(ToModels(pieces))
{
    // The slot decides first, and the wearer's type only between pieces of the same slot.
    equipments = OrderBy(
        equipments, [](const CatalogEquipmentDataModel& piece) { return piece.Equipment()->EquipmentType; },
        [](const CatalogEquipmentDataModel& piece) { return piece.Equipment()->EquipableUnitType; });
    equipmentSetData = Table<EquipmentSetData>().FirstOrDefaultWithErrorLog(setId);
}

std::string EquipmentSetsModel::EquipmentSetName() const
{
    return equipmentSetData ? equipmentSetData->Name : std::string();
}

PersonalEquipmentsModel::PersonalEquipmentsModel(const Rows<EquipmentData>& pieces, int unitId, bool isMainUnit,
                                                 Orvel::UnitType unitType)
    : UnitType(unitType), IsMainUnit(isMainUnit), equipments(ToModels(pieces)), unitId(unitId)
{
    // The lowest level comes first, and the lower grade among equals, with `All` after Ur because
    // of its number. The front piece speaks for the whole group in EquipableUnitType and
    // EquipmentSetId, so this order also settles their answers.
    equipments = OrderBy(equipments, &CatalogEquipmentDataModel::EquipmentLevel,
                         &CatalogEquipmentDataModel::EquipmentSetGradeType);
    // The centre has no rows of her own, so the sub unit, avatar and character stay null and the
    // getters below have to allow for that.
    if (isMainUnit)
        return;
    subUnit = Table<SubUnitData>().FirstOrDefaultWithErrorLog(unitId);
    if (!subUnit)
        return;
    UnitType = subUnit->UnitType;
    // The avatar of the lowest rarity stands for the member, whether or not it has started; a
    // member without avatars leaves it null.
    const Rows<Orvel::SubUnitAvatarData> avatars =
        OrderBy(Table<Orvel::SubUnitAvatarData>().Where(&Orvel::SubUnitAvatarData::WearableSubUnitId, subUnit->Id),
                [](const Row<Orvel::SubUnitAvatarData>& avatar) { return avatar->Rarity; });
    if (!avatars.empty())
        subUnitAvatar = avatars.front();
    character = Table<CharacterData>().FirstOrDefaultWithErrorLog(subUnit->CharacterId);
}

EquipableUnitType PersonalEquipmentsModel::EquipableUnitType() const
{
    return equipments.front().Equipment()->EquipableUnitType;
}

int PersonalEquipmentsModel::EquipmentSetId() const
{
    return equipments.front().Equipment()->EquipmentSetId;
}

Ref<IPlayerUnit> PersonalEquipmentsModel::Avatar() const
{
    return subUnit ? PlayerSubUnitOf(*subUnit) : nullptr;
}

std::string PersonalEquipmentsModel::UnitName() const
{
    if (IsMainUnit)
        return LocalizationText::Get("TownMemberCatalogDialogLayer-02");
    return character ? character->Name : std::string();
}

int PersonalEquipmentsModel::CharacterId() const
{
    // BuildPersonalGroups passes 0 as the centre's unit id, so her groups answer 0 here, as does a
    // member whose row was not found.
    if (IsMainUnit)
        return unitId;
    return subUnit ? subUnit->CharacterId : 0;
}

std::string PersonalEquipmentsModel::CharacterPhonetic() const
{
    return character ? character->Phonetic : std::string();
}

Rows<EquipmentData> PersonalPieces(const Rows<EquipmentData>& equipments)
{
    return Where(equipments, [](const Row<EquipmentData>& piece) { return HasExclusiveEffect(piece->Id); });
}

std::vector<PersonalEquipmentsModel> BuildPersonalGroups(const Rows<EquipmentData>& personalPieces)
{
    // Despite the name these are equipment ids. An effect for the centre is matched by its piece,
    // as the unit type comes from the piece itself, while a member's effect is matched by the sub
    // unit it targets.
    std::vector<int> mainUnitIds;
    std::vector<int> subUnitIds;
    for (const EquipmentExclusiveEffectData& effect : Table<EquipmentExclusiveEffectData>()) {
        std::vector<int>& ids = effect.IsTargetMainUnit() ? mainUnitIds : subUnitIds;
        const int id = effect.IsTargetMainUnit() ? effect.EquipmentId : effect.TargetSubUnitId;
        // A member may have several effect rows, and this keeps her to one group, in the order in
        // which she first appears.
        if (!Contains(ids, id))
            ids.push_back(id);
    }

    std::vector<PersonalEquipmentsModel> groups;
    for (const UnitType unitType : {UnitType::strength, UnitType::agility, UnitType::intelligence}) {
        // The first five matching pieces are taken in the order given, before the model sorts them
        // by level, so a sixth is dropped even if its level is lower.
        const Rows<EquipmentData> pieces =
            Take(Where(personalPieces,
                       [&](const Row<EquipmentData>& piece) {
                           return Constants::ConvertToUnitType(piece->EquipableUnitType) == unitType &&
                                  Contains(mainUnitIds, piece->Id);
                       }),
                 MaxEquipmentCellCount);
        if (!pieces.empty())
            groups.emplace_back(pieces, 0, true, unitType);
    }

    for (const int subUnitId : subUnitIds) {
        const Row<SubUnitData> subUnit = Table<SubUnitData>().FirstOrDefaultWithErrorLog(subUnitId);
        // Both checks come before the pieces are gathered, so a hidden member costs no search.
        if (!subUnit || !IsShownSubUnit(*subUnit))
            continue;
        Rows<EquipmentData> pieces;
        // Pieces are gathered in the order of the effect rows, not of `personalPieces`, and that
        // decides which five are kept. A piece with two effect rows for the same member is skipped
        // the second time.
        for (const EquipmentExclusiveEffectData& effect : Table<EquipmentExclusiveEffectData>()) {
            if (effect.IsTargetMainUnit() || effect.TargetSubUnitId != subUnitId ||
                Any(pieces, [&](const auto& piece) { return piece->Id == effect.EquipmentId; }))
                continue;
            for (const Row<EquipmentData>& piece : personalPieces) {
                if (piece->Id == effect.EquipmentId && pieces.size() < MaxEquipmentCellCount)
                    pieces.push_back(piece);
            }
        }
        // The unit type here is a filler, which the model replaces with the member's own.
        if (!pieces.empty())
            groups.emplace_back(pieces, subUnitId, false, UnitType::agility);
    }
    return groups;
}

std::vector<PersonalEquipmentsModel> FilterPersonalGroups(const std::vector<PersonalEquipmentsModel>& groups,
                                                          EquipableUnitType filter)
{
    const std::vector<PersonalEquipmentsModel> shown = Where(groups, [filter](const PersonalEquipmentsModel& group) {
        return filter == EquipableUnitType::all || group.EquipableUnitType() == filter;
    });
    return Sorted(shown, [](const PersonalEquipmentsModel& a, const PersonalEquipmentsModel& b) {
        // The centre is settled first, so the readings are compared only within one kind. Her
        // groups all have an empty reading and are told apart by unit type: strength and
        // intelligence tie on the reading and fall to the last line.
        if (a.IsMainUnit != b.IsMainUnit)
            return a.IsMainUnit;
        if (const int order = CompareCollated(a.CharacterPhonetic(), b.CharacterPhonetic()))
            return order < 0;
        return a.UnitType < b.UnitType;
    });
}

std::vector<EquipmentSetsModel> BuildEquipmentSets(const Rows<EquipmentData>& equipments)
{
    const Rows<EquipmentData> setPieces =
        Where(equipments, [](const Row<EquipmentData>& piece) { return !HasExclusiveEffect(piece->Id); });
    std::vector<EquipmentSetsModel> sets;
    for (const EquipmentSetData& set : Table<EquipmentSetData>()) {
        // A piece whose set id has no row in the set table matches no pass of this loop and is not
        // listed.
        const Rows<EquipmentData> pieces =
            Where(setPieces, [&](const Row<EquipmentData>& piece) { return piece->EquipmentSetId == set.Id; });
        // Sets with only personal pieces, or none, are left out. Sorting by id first gives a fixed
        // starting order to pieces that share a slot and a wearer, before the model sorts by those
        // two.
        if (!pieces.empty())
            sets.emplace_back(OrderBy(pieces, [](const Row<EquipmentData>& piece) { return piece->Id; }), set.Id);
    }
    return sets;
}

std::vector<EquipmentSetsModel> FilterEquipmentSets(const std::vector<EquipmentSetsModel>& sets,
                                                    EquipmentSetGradeType filter)
{
    const std::vector<EquipmentSetsModel> shown = Where(sets, [filter](const EquipmentSetsModel& set) {
        return filter == EquipmentSetGradeType::All || set.EquipmentSetGradeType() == filter;
    });
    // `All` has the highest number, so sets whose grade is outside R to Ur come before the Ur
    // ones.
    return OrderByDescending(shown, &EquipmentSetsModel::EquipmentSetGradeType);
}

float SetCellHeight(int count, int columns, float iconHeight, float spacing, float padding)
{
    // Rounds up, so that a part-filled row has its full height: 7 icons in 3 columns give (7 + 2)
    // / 3 = 3 rows. The check on `columns` avoids a division by zero.
    const int rows = columns > 0 ? (count + columns - 1) / columns : 0;
    // Spacing lies between rows, one fewer than there are rows. Three rows with icons of 100,
    // spacing of 10 and padding of 20 give 300 + 20 + 20 = 340; the padding is added once, so it
    // has to cover top and bottom together.
    return iconHeight * static_cast<float>(rows) + spacing * static_cast<float>(rows - 1) + padding;
}

} // namespace Orvel::Catalog
