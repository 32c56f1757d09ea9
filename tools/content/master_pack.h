#pragma once

#include "tools/content/journal.h"
#include "tools/content/product_cache.h"
#include "tools/content/sources.h"

namespace Orvel {

/// Changes when the client's tables, columns or enumerations do.
std::string TableSchemaDigest();

/// Adds the master data pack to the products, once all that its rows point at is there. Throws `ContentError`.
void AddMasterPack(const SourceTree& sources, const std::string& schemaDigest, const ProductCache& cache,
                   Journal& journal, Products& products);

} // namespace Orvel
