#pragma once

#include "engine/reactive/stream.h"

#include <optional>

namespace Orvel::Streams {

/// The values of the streams that `each` gives for every one of `items`, as the taps of a row of thumbnails; one that
/// gives none where there are none.
template <class T, class Items, class Each>
Stream<T> MergeEach(const Items& items, Each each)
{
    std::optional<Stream<T>> merged;
    for (const auto& item : items)
        merged = merged ? merged->Merge(each(item)) : each(item);
    return merged ? *merged : Subject<T>();
}

} // namespace Orvel::Streams
