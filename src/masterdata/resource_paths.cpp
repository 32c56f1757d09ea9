/*
 * Looks up the path template of an asset kind in a keyed table.
 */
#include "masterdata/resource_paths.h"

#include "base/log.h"
#include "masterdata/master_data_manager.h"
#include "masterdata/table_registry.h"

namespace Orvel {

MASTER_TABLE(ResourcePaths);

std::string ResourcePaths::Get(PathType type)
{
    // Table throws before the first load, so this check must come first to give an empty path
    // instead.
    if (!MasterDataHelper::LoadedDataAllOrNull()) {
        LogError("Missing MasterDataManager.");
        return {};
    }
    const auto row = Table<ResourcePathsData>().Find(type);
    return row ? row->Path : "";
}

} // namespace Orvel
