#include "masterdata/units/se_type_extensions.h"

#include "masterdata/master_data_manager.h"
#include "masterdata/tables/sounds.h"

namespace Orvel {

inline namespace SeTypeExtentions {

std::string GetName(SeType type)
{
    const auto sound = MasterDataHelper::LoadedDataAllOrNull() ? Table<SoundSeData>().Find(type) : nullptr;
    return sound ? sound->Name : "";
}

std::string ToCueName(SeType type)
{
    return GetName(type);
}

int Play([[maybe_unused]] SeType type, [[maybe_unused]] int channel, [[maybe_unused]] bool loop)
{
    // TODO(sound): answer `SoundManager::PlaySE(GetName(type), channel, 0, loop)`.
    return -1;
}

void Stop(SeType, [[maybe_unused]] int channel)
{
    // TODO(sound): call `SoundManager::StopSE(channel, 0.5f)`.
}

} // namespace SeTypeExtentions

} // namespace Orvel
