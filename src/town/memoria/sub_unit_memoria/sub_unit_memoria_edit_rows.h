#pragma once

#include "base/enum.h"
#include "base/time/date_time.h"
#include "common/thumbnails/party_select_batch_thumbnail_model.h"

#include <vector>

namespace Orvel {

class FilterData;
class FilterInfo;
class SortData;
class SubUnitMemoriaEditModel;
class TeamUnit;
struct CharacterData;
struct GameEventEncoreEventUnit;
struct SubUnitData;

namespace SubUnitMemoria {

/// The rules by which the formation edit narrows and orders its rows.
namespace SubUnitMemoriaEditSortFilter {

/// A value is the stored sort type and the place of its button in the sort dialog.
NAMED_ENUM(SortType, TotalPower, Rarity, Get, Generation, Phonetic);
/// A value is the stored category index.
NAMED_ENUM(FilterType, Type, Rarity, Equipped, Member);
NAMED_ENUM(EquipStatus, Equipped = 1, NotEquip);

inline constexpr std::string_view SortViewName = "TownSubUnitMemoriaEditSortDialog";
inline constexpr std::string_view FilterViewName = "TownSubUnitMemoriaEditFilterDialog";

} // namespace SubUnitMemoriaEditSortFilter

/// One member of a deck in the formation edit, and the card she is given.
class SubUnitMemoriaEditSubUnitModel final : public IPartySelectBatchThumbnail {
public:
    /// A member of a player deck or an all-unit deck.
    explicit SubUnitMemoriaEditSubUnitModel(const Ref<TeamUnit>& teamUnit);
    /// A member of an encore event's fixed deck.
    explicit SubUnitMemoriaEditSubUnitModel(const Ref<GameEventEncoreEventUnit>& encoreUnit);

    void SetSubUnitMemoriaModel(Ref<SubUnitMemoriaEditModel> model);

    bool IsMainUnit() const override { return false; }
    bool IsSelected() const override { return isSelected; }
    void SetSelected(bool value) override { isSelected = value; }
    bool IsLocked() const override { return isLocked; }
    int FromRank() const override { return 0; }
    int UnitId() const override { return unitId; }
    Ref<SubUnitMemoriaSubUnitMemoria> SubUnitMemoria() const override;
    Ref<IUnitPlayerSubUnit> DeckSubPlayerUnit() const override { return deckSubPlayerUnit; }
    Ref<AvatarThumbnailCellAvatar> Avatar() const override { return avatar; }
    bool IsInteractable() const override { return true; }
    Ref<IDeckUnit> DeckUnit() const override { return deckUnit; }
    bool IsBonus() const override { return false; }

    Orvel::UnitType UnitType() const;
    int UnitTotalPower() const;
    DateTime UnitInsertedAt() const;
    int UnitGeneration() const;
    std::string UnitPhonetic() const;
    bool IsEquippedSubUnitMemoria() const { return SubUnitMemoriaModel != nullptr; }
    bool IsEquipped() const { return SubUnitMemoria() != nullptr; }
    SubUnitMemoriaEditSortFilter::EquipStatus EquipStatus() const;

    Row<SubUnitData> SubUnit;
    Ref<IUnitPlayerSubUnit> SubPlayerUnit;
    Ref<SubUnitMemoriaEditModel> SubUnitMemoriaModel;
    bool IsActivatedExclusiveSkillEffect = false;
    bool SelectableEncoreEventHard = false;
    SubUnitMemoriaEditSortFilter::SortType SortType = SubUnitMemoriaEditSortFilter::SortType::TotalPower;
    int CharacterId = 0;
    bool IsEditable = false;

private:
    Row<CharacterData> Character() const;

    int unitId = 0;
    Orvel::UnitType unitType{};
    bool isSelected = false;
    bool isLocked = false;
    Ref<AvatarThumbnailCellAvatar> avatar;
    Ref<IDeckUnit> deckUnit;
    Ref<IUnitPlayerSubUnit> deckSubPlayerUnit;
};

namespace SubUnitMemoriaEditSortFilter {

using Rows = std::vector<Ref<SubUnitMemoriaEditSubUnitModel>>;

/// Empty for an unknown sort type.
std::string GetSortName(SortType sortType);
Rows ExecuteSortFilter(const Rows& rows, const SortData& sortData, const FilterData& filterData);
/// In input order. While a dialog edits the filter, its working copy counts.
Rows ExecuteFilter(const Rows& rows, const FilterData& filterData);
Rows ExecuteSort(const Rows& rows, const SortData& sortData);
/// Stable. An unknown sort type is logged and gives nothing.
Rows ExecuteSort(const Rows& rows, SortType sortType, bool isAscending);

/// The stored choices, made on first use: total power, highest first.
Ref<SortData> StoredSort();
Ref<FilterData> StoredFilter();

} // namespace SubUnitMemoriaEditSortFilter
} // namespace SubUnitMemoria
} // namespace Orvel
