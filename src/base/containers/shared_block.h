#pragma once

#include "base/ref.h"

#include <iterator>
#include <optional>
#include <vector>

namespace Orvel {

/// Appends one object for each of `sources`, each made by `make(source)`, all in a single allocation. Each `Ref` keeps
/// the whole block alive: it is for the many small objects of one record, which come and go together.
template <class T, class Sources, class Make>
void NewEach(std::vector<Ref<T>>& refs, const Sources& sources, Make make)
{
    const auto count = static_cast<size_t>(std::size(sources));
    if (count == 0)
        return;
    const auto block = std::make_shared<std::optional<T>[]>(count);
    refs.reserve(refs.size() + count);
    size_t index = 0;
    for (const auto& source : sources) {
        std::optional<T>& object = block[index++];
        object.emplace(make(source));
        refs.push_back(std::shared_ptr<T>(block, &*object));
    }
}

} // namespace Orvel
