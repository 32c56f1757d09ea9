/*
 * Finds a sound effect's cue name, checking that master data is loaded before touching the table;
 * a missing row gives an empty string.
 */
#include "masterdata/units/se_type_extensions.h"

#include "masterdata/master_data_manager.h"
#include "masterdata/tables/media/sounds.h"

namespace Orvel {

std::string GetName(SeType type)
{
    const auto sound = MasterDataHelper::LoadedDataAllOrNull() ? Table<SoundSeData>().Find(type) : nullptr;
    return sound ? sound->Name : "";
}

std::string ToCueName(SeType type)
{
    return GetName(type);
}

} // namespace Orvel
