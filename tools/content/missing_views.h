#pragma once

#include "tools/content/product_cache.h"

namespace Orvel {

/// Gives each registered view that has no layout a plain one that says so, or an empty one if it is resident, so that
/// no tap is a dead end. Lists those views in a file, one a line, but for those whose layouts are all in `leftOut`:
/// layouts of a part of the client that this build leaves out, which a build with that part has.
void StandInForMissingViews(const ProductCache& cache, Products& products, const std::set<std::string>& leftOut,
                            const std::filesystem::path& listFile);

/// Drops the developer tools' layouts from a build of the client that leaves their code out, so that their views meet
/// the notice above. Gives the names of the layouts dropped.
std::set<std::string> LeaveOutMissingTools(Products& products);

/// Changes with the views, their kinds and their layers.
std::string ViewIndexDigest();

} // namespace Orvel
