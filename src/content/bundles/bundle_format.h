#pragma once

#include "base/text/format.h"

#include <string>
#include <string_view>
#include <vector>

namespace Orvel {

/// The form of a bundle, and of an atlas: a signature, a count, then for each file its name and its bytes, each after a
/// 32-bit little-endian length.
namespace BundleFormat {

struct File {
    std::string_view name;
    std::string_view bytes;
};

std::string Write(const std::vector<File>& files);

/// The files point into `bundle`. Throws `FormatError` when it is damaged or cut short.
std::vector<File> Read(std::string_view bundle);

} // namespace BundleFormat

} // namespace Orvel
