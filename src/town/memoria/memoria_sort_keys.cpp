/*
 * Looks up the text of a sort type's label, checking the number against the keys first because a
 * span's own indexing does not.
 */
#include "town/memoria/memoria_sort_keys.h"

#include "masterdata/localization_text.h"

namespace Orvel::MemoriaSortKeys {

std::string Label(std::span<const std::string_view> labelKeys, std::string_view list, int sortType)
{
    if (sortType < 0 || sortType >= static_cast<int>(labelKeys.size())) {
        LogError("[{0}.SortType] unsupported sort: {1}", list, sortType);
        return {};
    }
    return LocalizationText::Get(labelKeys[sortType]);
}

} // namespace Orvel::MemoriaSortKeys
