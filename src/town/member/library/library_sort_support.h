#pragma once

#include "base/containers/collections.h"
#include "core/settings/sort_filter_data_manager.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

/// What the sorts and filters of the library's tabs share.
namespace Orvel::LibraryDialog {

/// A stable order over integer keys that are worked out once per element, so that comparing is only reading them.
class KeyedOrder {
public:
    explicit KeyedOrder(size_t count) : count(count) {}

    /// `key(i)` is the key of the element at i.
    template <class Key>
    KeyedOrder& By(bool isAscending, Key key)
    {
        std::vector<int64_t> column(count);
        for (size_t i = 0; i < count; ++i)
            column[i] = isAscending ? int64_t{key(i)} : -int64_t{key(i)};
        columns.push_back(std::move(column));
        return *this;
    }

    template <class Items>
    Items Apply(const Items& items) const
    {
        std::vector<size_t> order = PackedOrder();
        if (order.empty() && count > 0)
            order = RowOrder();
        Items sorted;
        sorted.reserve(count);
        for (const size_t i : order)
            sorted.push_back(items[i]);
        return sorted;
    }

private:
    /// When every key spans few values, as flags and counts do, all of an element's keys fit in one number with the
    /// first key in the highest bits, and a comparison is a single one. None when they do not fit.
    std::vector<size_t> PackedOrder() const;
    std::vector<size_t> RowOrder() const;

    size_t count;
    std::vector<std::vector<int64_t>> columns;
};

/// The models that pass every category with something ticked. `passes(model, category, ticked)` answers for a
/// category that the manager knows, and is none for one that it does not.
template <class Models, class Passes>
Models Filtered(const Models& models, const FilterData& filter, Passes passes)
{
    Models kept = models;
    for (const Ref<FilterInfo>& info : filter.Infos()) {
        const auto& ticked = info->EnableFilters();
        if (!ticked || ticked->empty())
            continue;
        std::optional<Models> narrowed = passes(kept, info->CategoryIndex(), *ticked);
        if (narrowed)
            kept = std::move(*narrowed);
    }
    return kept;
}

/// Whether the filter's ticked values hold this one.
inline bool IsTicked(const std::vector<int>& ticked, int value)
{
    return Contains(ticked, value);
}

/// A sort button's label, by its text key.
std::string SortLabel(std::string_view key);

} // namespace Orvel::LibraryDialog
