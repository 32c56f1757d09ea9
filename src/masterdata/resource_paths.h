#pragma once

#include "base/text/format.h"
#include "masterdata/path_type.h"
#include "masterdata/table.h"

namespace Orvel {

/// Where the assets of one kind live.
struct ResourcePathsData : MasterRow {
    static constexpr std::string_view TableName = "xls:///client_resource/*client_resource.xlsx#paths";
    using Key = PathType;
    /// A content path, with placeholders for the ids and names that callers pass.
    std::string Path;
    FIELDS(Path)
};

namespace ResourcePaths {

/// The template. Empty for a kind that has none and, after an error in the log, before the master data is loaded.
std::string Get(PathType type);

/// Throws when the template does not fit the arguments.
template <class... Args>
std::string Format(PathType type, const Args&... args)
{
    return Orvel::Format(Get(type), args...);
}

} // namespace ResourcePaths

} // namespace Orvel
