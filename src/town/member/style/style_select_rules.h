#pragma once

#include "town/member/style/style_models.h"

namespace Orvel {

class FilterData;

namespace StyleSelect {

/// The list name under which the style select keeps its filter.
inline constexpr std::string_view FilterViewName = "TownMemberStyleSelect";

/// Which costumes a member is offered without exchanging them.
struct Wardrobe {
    /// Centres' default costumes that she does not hold; the everyday themes add the rest of theirs.
    std::vector<int> ignoredCostumeIds;
    /// Those of her own avatars, the members' first and then the centres'.
    std::vector<int> defaultCostumeIds;
    std::vector<int> centerPhotoCostumeIds;
};

Wardrobe WardrobeOf(int characterId);

/// Every theme that has something for her: those with an event bonus open first, then by priority, highest first.
/// Possession and the new marks are read from the entities and the badge store, and the worn costume is selected.
std::vector<Ref<CostumeThemeModel>> BuildThemeModels(int characterId, int wornCostumeId, Wardrobe wardrobe);

/// Her released hair styles in their order, the worn one selected.
std::vector<Ref<HairModel>> BuildHairModels(int characterId, int wornHairId);

/// The themes that the stored filter keeps. Each filter in use also narrows every theme's costume list; the type of
/// the last is given, `All` when none is in use.
struct FilteredThemes {
    std::vector<Ref<CostumeThemeModel>> themes;
    StyleSelectFilterType type = StyleSelectFilterType::All;
    bool isFiltered = false;
};
FilteredThemes ApplyFilter(const std::vector<Ref<CostumeThemeModel>>& themes, const FilterData& filterData);

/// The stored filter, with an entry for `All` made and saved when there is none.
Ref<FilterData> StoredFilter();

} // namespace StyleSelect
} // namespace Orvel
