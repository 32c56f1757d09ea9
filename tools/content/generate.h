#pragma once

#include "tools/content/journal.h"
#include "tools/content/product_cache.h"
#include "tools/content/sources.h"

namespace Orvel {

/// Runs each source through its generator, or takes it as it is, and leaves what comes of it in the cache. Throws
/// `ContentError`.
Products Generate(const SourceTree& sources, const ProductCache& cache, Journal& journal);

/// Puts the pictures of each folder "Name.atlas" into one product of that name, and lists the atlases that are served.
void GatherAtlases(const ProductCache& cache, Products& products);

} // namespace Orvel
