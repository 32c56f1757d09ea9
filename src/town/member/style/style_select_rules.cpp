/*
 * Turns master data and the player's holdings into the models that the style screen lists, and
 * narrows them by the stored filter. WardrobeOf sorts out costume ids for one character, and
 * BuildThemeModels uses them to decide which costumes a theme is built with. Both builders set the
 * possession, new and worn flags on their models before sorting. ApplyFilter works on the finished
 * themes and leaves the caller's vector intact, though it does update the shared theme objects.
 */
#include "town/member/style/style_select_rules.h"

#include "base/containers/collections.h"
#include "core/objects/component_locator.h"
#include "core/settings/sort_filter_data_manager.h"
#include "masterdata/tables/media/photos.h"
#include "masterdata/units/avatar.h"
#include "masterdata/units/style.h"
#include "masterdata/units/unit.h"
#include "network/entities/player/player_collections.h"
#include "network/entity_repository.h"
#include "town/member/badges/style_badge_manager.h"

namespace Orvel::StyleSelect {
namespace {

// Possession is asked for per character, so a costume held for one member does not count for
// another. Without a costume repository nothing counts as held.
bool Holds(int costumeId, int characterId)
{
    const auto costumes = EntityRepository::Get<PlayerCostumeEntity>();
    return costumes && costumes->HasCostume(costumeId, characterId);
}

bool Matches(const CostumeModel& model, StyleSelectFilterType type)
{
    switch (type) {
    case StyleSelectFilterType::Bonus: return model.HasBonus();
    case StyleSelectFilterType::Exchanged: return model.IsPossession();
    case StyleSelectFilterType::CanExchange:
        // Being able to pay is not enough: a costume already held, or one not open to exchange, is
        // left out as well.
        return model.CanPurchase() && !model.IsPossession() && !model.IsNoExchange();
    default: return true;
    }
}

} // namespace

Wardrobe WardrobeOf(int characterId)
{
    Wardrobe wardrobe;
    // Runs over the avatars of all main units, not just hers. Say a default costume 50 belongs to
    // another character's avatar: it goes on the ignored list unless she holds it.
    for (const MainUnitAvatarData& avatar : Table<MainUnitAvatarData>())
        if (!Holds(avatar.DefaultCostumeId, characterId))
            wardrobe.ignoredCostumeIds.push_back(avatar.DefaultCostumeId);
    // Avatars name the unit that can wear them, not the character, so her unit ids are gathered
    // first and the avatars matched against them.
    std::vector<int> mainUnitIds;
    for (const MainUnitData& unit : Table<MainUnitData>())
        if (unit.CharacterId == characterId)
            mainUnitIds.push_back(unit.Id);
    std::vector<int> subUnitIds;
    for (const SubUnitData& unit : Table<SubUnitData>())
        if (unit.CharacterId == characterId)
            subUnitIds.push_back(unit.Id);
    for (const SubUnitAvatarData& avatar : Table<SubUnitAvatarData>())
        if (Contains(subUnitIds, avatar.WearableSubUnitId))
            wardrobe.defaultCostumeIds.push_back(avatar.DefaultCostumeId);
    for (const MainUnitAvatarData& avatar : Table<MainUnitAvatarData>())
        if (Contains(mainUnitIds, avatar.WearableMainUnitId))
            wardrobe.defaultCostumeIds.push_back(avatar.DefaultCostumeId);
    for (const CenterPhotoData& photo : Table<CenterPhotoData>())
        if (photo.CharacterId == characterId)
            wardrobe.centerPhotoCostumeIds.push_back(photo.CostumeId);
    return wardrobe;
}

// The wardrobe is taken by value because its ignored list grows during the loop; the caller's copy
// is unaffected.
std::vector<Ref<CostumeThemeModel>> BuildThemeModels(int characterId, int wornCostumeId, Wardrobe wardrobe)
{
    const auto badges = ComponentLocator::Get<StyleBadgeManager>();
    Rows<CostumeThemeData> themes;
    for (const CostumeThemeData& theme : Table<CostumeThemeData>())
        if (theme.AnyCostumes())
            themes.push_back(RefTo(&theme));
    // Themes with an open raid bonus come first, and higher priority decides within each group. A
    // bonus theme of priority 5 thus stands before a plain one of priority 9.
    themes = OrderBy(
        themes, Descending([](const Row<CostumeThemeData>& theme) { return !theme->GetOpenRaidBonusGroups().empty(); }),
        Descending([](const Row<CostumeThemeData>& theme) { return theme->Priority; }));

    std::vector<Ref<CostumeThemeModel>> models;
    for (const Row<CostumeThemeData>& theme : themes) {
        // From a theme without exchange, only her units' default costumes and her centre photo
        // costumes escape the ignored list. The added ids stay on it for the themes that follow.
        if (theme->IsNoExchange) {
            for (const Row<CostumeData>& costume : theme->Costumes()) {
                if (!Contains(wardrobe.defaultCostumeIds, costume->Id) &&
                    !Contains(wardrobe.centerPhotoCostumeIds, costume->Id))
                    wardrobe.ignoredCostumeIds.push_back(costume->Id);
            }
        }
        const auto model = New<CostumeThemeModel>(theme, wardrobe.ignoredCostumeIds);
        for (const Ref<CostumeModel>& costume : model->CostumeModels) {
            costume->isPossession = Holds(costume->Costume->Id, characterId);
            // A missing badge manager simply means that nothing is marked as new.
            costume->IsNew = badges && badges->IsCostumeBadgeOn(costume->Costume->Id);
            // Both flags start equal; taps later move IsSelect, while IsEquipped is left as it was
            // by the selection code.
            costume->IsEquipped = costume->IsSelect = costume->Costume->Id == wornCostumeId;
        }
        model->Sort();
        // A theme can lose all its costumes to the ignored list, and such a theme is not listed.
        if (!model->CostumeModels.empty())
            models.push_back(model);
    }
    return models;
}

std::vector<Ref<HairModel>> BuildHairModels(int characterId, int wornHairId)
{
    const auto badges = ComponentLocator::Get<StyleBadgeManager>();
    const auto hairs = EntityRepository::Get<PlayerHairEntity>();
    std::vector<Ref<HairModel>> models;
    for (const HairData& hair : Table<HairData>()) {
        // Hair belongs to one character, so other characters' rows are skipped along with those
        // that are not valid.
        if (hair.CharacterId != characterId || !hair.IsValid())
            continue;
        const auto model = New<HairModel>(RefTo(&hair));
        // Without a hair repository the models are still built, but none counts as held.
        model->isPossession = hairs && Contains(hairs->PossessionHairIds(), hair.Id);
        model->IsNew = badges && badges->IsHairBadgeOn(hair.Id);
        model->IsEquipped = model->IsSelect = hair.Id == wornHairId;
        models.push_back(model);
    }
    SortHairModels(models);
    return models;
}

FilteredThemes ApplyFilter(const std::vector<Ref<CostumeThemeModel>>& themes, const FilterData& filterData)
{
    // Copies the vector but shares the themes, so erasing below does not shorten the caller's
    // list.
    FilteredThemes result{themes};
    for (const Ref<FilterInfo>& info : filterData.Infos()) {
        // An entry with no enabled values has no effect; if all are like that, the themes come
        // back unfiltered.
        if (!info->EnableFilters() || info->EnableFilters()->empty())
            continue;
        const auto type = static_cast<StyleSelectFilterType>(info->CategoryIndex());
        for (const auto& theme : result.themes)
            theme->Filter(type);
        // A theme stays if at least one of its costumes matches. With the Exchanged filter, a
        // theme with one held costume out of five stays and one with none goes.
        std::erase_if(result.themes, [type](const Ref<CostumeThemeModel>& theme) {
            return !Any(theme->CostumeModels, [type](const auto& costume) { return Matches(*costume, type); });
        });
        // Several active entries narrow the themes one after another, but the last one alone is
        // reported as the type.
        result.type = type;
        result.isFiltered = true;
    }
    return result;
}

Ref<FilterData> StoredFilter()
{
    const auto store = ComponentLocator::Get<SortFilterDataManager>();
    Ref<FilterData> filter = store->GetFilterData(std::string(FilterViewName));
    // An empty store is given one default entry and saved at once, so later calls find it and do
    // not add another.
    if (filter->Infos().empty()) {
        filter->Infos().push_back(New<FilterInfo>(0, std::vector<int>{0}));
        store->SaveFilterData(filter);
    }
    return filter;
}

} // namespace Orvel::StyleSelect
