#pragma once

#include "tools/content/journal.h"
#include "tools/content/product_cache.h"

namespace Orvel {

/// For a product in a bundle, the others in bundles that it cannot be loaded without.
using Dependencies = std::map<std::string, std::vector<std::string>>;

/// Brings "builtin" under `output` in step with the products.
void PublishBuiltIn(const Products& products, const ProductCache& cache, Journal& journal,
                    const std::filesystem::path& output);

/// Writes what a content server serves, and names its version in the file "version". Every file is named after what it
/// holds, so that a client fetches only what has changed; those of earlier versions are removed.
void PublishServed(const Products& products, const Dependencies& dependencies, const ProductCache& cache,
                   const std::filesystem::path& output);

} // namespace Orvel
