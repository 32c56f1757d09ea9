#pragma once

#include "tools/content/publish.h"

namespace Orvel {

/// The fields of each registered component, by its type's name.
using ComponentSchema = std::map<std::string, std::string>;

/// Leaves out the components registered under the names in `foreign`.
ComponentSchema DescribeComponents(const std::set<std::string>& foreign = {});

/// Builds each layout and scene that is new, or that uses a file or a component which has changed, and so also learns
/// what the bundled ones depend on. A layout that uses one of the `foreignComponents` fails. The built-in files must
/// already be under `output`. Throws `ContentError`.
Dependencies CheckLayouts(const Products& products, const ComponentSchema& components,
                          const std::set<std::string>& foreignComponents, const ProductCache& cache, Journal& journal,
                          const std::filesystem::path& output);

} // namespace Orvel
