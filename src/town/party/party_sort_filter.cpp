#include "town/party/party_sort_filter.h"

#include "base/containers/collections.h"
#include "base/log.h"
#include "core/settings/sort_filter_data_manager.h"
#include "engine/text/collation.h"
#include "masterdata/localization_text.h"
#include "masterdata/units/avatar.h"
#include "masterdata/units/character.h"
#include "network/apis/units/unit_records.h"
#include "town/party/party_select_batch_thumbnail_model.h"

#include <algorithm>
#include <functional>
#include <map>

namespace Orvel {

namespace {

using Model = PartySelectBatchThumbnailModel;
using SortType = PartySortFilterManager::SortType;
using FilterType = PartySortFilterManager::FilterType;

int Compare(int64_t a, int64_t b)
{
    return a < b ? -1 : b < a ? 1 : 0;
}

Ref<UnitCharacter> CharacterOf(const Model& model)
{
    return model.PlayerUnit() ? model.PlayerUnit()->Character() : nullptr;
}

} // namespace

PartySortFilterManager::Models PartySortFilterManager::ExecuteFilter(const Models& models, const FilterData& filterData)
{
    std::vector<std::function<bool(const Model&)>> tests;
    for (const Ref<FilterInfo>& info : filterData.Infos()) {
        const FilterInfo::Filters& values = info->EnableFilters();
        if (!values || values->empty())
            continue;
        const std::vector<int> chosen = *values;
        if (info->CategoryIndex() == ToInt(FilterType::Type))
            tests.push_back([chosen](const Model& model) {
                const Ref<AvatarThumbnailCellAvatar> avatar = model.Avatar();
                return avatar && Contains(chosen, ToInt(avatar->GetUnitType()));
            });
        else if (info->CategoryIndex() == ToInt(FilterType::AvatarRarityMember))
            tests.push_back([chosen](const Model& model) {
                const Ref<AvatarThumbnailCellAvatar> avatar = model.Avatar();
                return avatar && Contains(chosen, ToInt(avatar->GetRarity()));
            });
    }
    Models passed;
    for (const Ref<Model>& model : models)
        if (std::all_of(tests.begin(), tests.end(), [&](const auto& test) { return test(*model); }))
            passed.push_back(model);
    return passed;
}

PartySortFilterManager::Models PartySortFilterManager::ExecuteSort(const Models& models, const SortData& sortData)
{
    const auto chosen = static_cast<SortType>(sortData.SortType());
    if (!IsDefined(chosen)) {
        LogError("【TownMemberPartySelectLayer】非対応のソート: {0}", sortData.SortType());
        return {};
    }
    std::map<int, Row<CharacterData>> characters;
    for (const Ref<Model>& model : models)
        if (const Ref<UnitCharacter> character = CharacterOf(*model))
            characters.emplace(character->avatar_id, Table<CharacterData>().FirstOrDefault(character->character_id));
    const auto rowOf = [&](const Model& model) -> const CharacterData* {
        const Ref<UnitCharacter> character = CharacterOf(model);
        const auto found = character ? characters.find(character->avatar_id) : characters.end();
        return found == characters.end() || !found->second ? nullptr : &*found->second;
    };
    const auto compare = [&](SortType key, const Model& a, const Model& b) {
        const Ref<UnitCharacter> ca = CharacterOf(a);
        const Ref<UnitCharacter> cb = CharacterOf(b);
        switch (key) {
        case SortType::TotalPower: return Compare(ca ? ca->total_battle_point : 0, cb ? cb->total_battle_point : 0);
        case SortType::Get: return Compare(ca ? ca->InsertedAt().Ticks() : 0, cb ? cb->InsertedAt().Ticks() : 0);
        case SortType::Period: {
            const CharacterData* ra = rowOf(a);
            const CharacterData* rb = rowOf(b);
            return Compare(ra ? ra->Generation : 0, rb ? rb->Generation : 0);
        }
        case SortType::Syllabary: {
            const CharacterData* ra = rowOf(a);
            const CharacterData* rb = rowOf(b);
            return CompareCollated(ra ? ra->Phonetic : "", rb ? rb->Phonetic : "");
        }
        }
        return 0;
    };
    std::vector<SortType> keys{chosen};
    for (const SortType key : EnumValues<SortType>())
        if (key != chosen)
            keys.push_back(key);
    const bool isAscending = sortData.IsAscending();
    return Sorted(models, [&](const Ref<Model>& a, const Ref<Model>& b) {
        for (const SortType key : keys)
            if (const int order = compare(key, *a, *b))
                return isAscending ? order < 0 : order > 0;
        return false;
    });
}

std::string PartySortFilterManager::GetSortLabel(SortType sortType)
{
    switch (sortType) {
    case SortType::TotalPower: return LocalizationText::Get("TownMemberPartySortDialogLayer-04");
    case SortType::Get: return LocalizationText::Get("TownMemberPartySortDialogLayer-05");
    case SortType::Period: return LocalizationText::Get("TownMemberPartySortDialogLayer-06");
    case SortType::Syllabary: return LocalizationText::Get("TownMemberPartySortDialogLayer-07");
    }
    LogError("【PartySortFilterManager.SortType】非対応のソート: {0}", ToInt(sortType));
    return "";
}

} // namespace Orvel
