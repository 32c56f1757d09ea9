/*
 * Holds the parts of the collection queries that need no template: the throwing helpers, the
 * integer range and the sort. The sort orders positions, not elements, so callers compare by
 * position and then pick elements in the resulting order.
 */
#include "base/containers/collections.h"

#include "base/ref.h"

#include <fmt/core.h>

namespace Orvel {

void ThrowIndexOutOfRange(int64_t index, size_t size)
{
    throw std::out_of_range(fmt::format("Index {} is out of range for {} elements.", index, size));
}

void ThrowNoSuchElement(const char* operation, const std::type_info& element)
{
    throw std::logic_error(fmt::format("Helpers.CollectionEx.{}[{}]", operation, TypeName(element)));
}

std::vector<int> IntRange(int start, int count)
{
    // Checked before the vector is made, since a negative count would convert to a huge size. Zero
    // gives an empty list.
    if (count < 0)
        throw std::out_of_range("A range cannot have a negative count.");
    std::vector<int> values(count);
    std::iota(values.begin(), values.end(), start);
    return values;
}

std::vector<size_t> Detail::StableOrder(size_t count, const std::function<bool(size_t, size_t)>& less)
{
    // A plain merge sort. Unlike the standard one it stays in bounds when the order is inconsistent, as with NaN keys.
    std::vector<size_t> order(count);
    std::vector<size_t> merged(count);
    std::iota(order.begin(), order.end(), 0);
    for (size_t width = 1; width < count; width *= 2) {
        for (size_t start = 0; start < count; start += 2 * width) {
            const auto first = order.begin() + start;
            const auto middle = order.begin() + std::min(start + width, count);
            const auto last = order.begin() + std::min(start + 2 * width, count);
            // Ties take from the left run, which keeps the sort stable. With 3 elements and width
            // 1, the last run has no partner and is copied as it is.
            std::merge(first, middle, middle, last, merged.begin() + start, std::cref(less));
        }
        order.swap(merged);
    }
    return order;
}

} // namespace Orvel
