/*
 * Sorts guild icons by a stored order and gives the label of each order. The comparison goes from
 * whether the character has joined, to the graduation date, to the chosen key and last the other
 * key. Unknown sort types are logged and give an empty result.
 */
#include "town/guild/dialogs/guild_icon_sort_manager.h"

#include "base/containers/collections.h"
#include "base/log.h"
#include "core/settings/sort_filter_data_manager.h"
#include "masterdata/guild/guild.h"
#include "masterdata/localization_text.h"
#include "masterdata/units/character.h"

namespace Orvel::Guild::GuildIconSortManager {
namespace {

void LogUnknown(int sortType)
{
    LogError("[GuildIconSortManager.SortType] unsupported sort: {0}", sortType);
}

// Checked before the stored number is cast to the enum, so that only handled values reach
// CompareBy.
bool IsKnown(int sortType)
{
    return sortType == ToInt(SortType::RegistrationDate) || sortType == ToInt(SortType::Syllabary);
}

int ToSign(std::strong_ordering order)
{
    return order < 0 ? -1 : order > 0 ? 1 : 0;
}

/// Negative, zero or positive.
int CompareBy(SortType type, const GuildIconData& a, const GuildIconData& b)
{
    if (type == SortType::RegistrationDate)
        return ToSign(a.RegistrationDate <=> b.RegistrationDate);
    return a.Phonetic.compare(b.Phonetic);
}

} // namespace

std::vector<Row<GuildIconData>> ExecuteSort(const std::vector<Row<GuildIconData>>& icons, const SortData& sortData)
{
    if (!IsKnown(sortData.SortType())) {
        LogUnknown(sortData.SortType());
        return {};
    }
    const auto chosen = static_cast<SortType>(sortData.SortType());
    // The chosen key comes first and the other breaks its ties: sorting by Syllabary, two icons
    // with equal Phonetic are ordered by RegistrationDate.
    std::vector<SortType> keys{chosen};
    for (const SortType other : {SortType::RegistrationDate, SortType::Syllabary}) {
        if (other != chosen)
            keys.push_back(other);
    }
    // Turns around the two keys only. Joined characters come first and earlier graduation dates
    // lead in both directions.
    const int direction = sortData.IsAscending() ? 1 : -1;

    return Sorted(icons, [&](const Row<GuildIconData>& a, const Row<GuildIconData>& b) {
        const Row<CharacterData> left = a->Character();
        const Row<CharacterData> right = b->Character();
        const bool leftJoins = left && left->IsJoin();
        const bool rightJoins = right && right->IsJoin();
        if (leftJoins != rightJoins)
            return leftJoins;
        // Skipped when either icon has no character, and the keys decide alone.
        if (left && right) {
            if (const auto order = left->GraduateAtForSort() <=> right->GraduateAtForSort(); order != 0)
                return order < 0;
        }
        for (const SortType key : keys) {
            // Descending flips the sign: an order of -1 becomes 1, so a goes after b.
            if (const int order = CompareBy(key, *a, *b) * direction; order != 0)
                return order < 0;
        }
        // Equal icons must give false both ways round, as a sort's comparison requires.
        return false;
    });
}

std::string GetSortLabel(SortType sortType)
{
    switch (sortType) {
    case SortType::Syllabary: return LocalizationText::Get("TownGuildIconSortDialogLayer-05");
    case SortType::RegistrationDate: return LocalizationText::Get("TownGuildIconSortDialogLayer-04");
    default: LogUnknown(ToInt(sortType)); return "";
    }
}

} // namespace Orvel::Guild::GuildIconSortManager
