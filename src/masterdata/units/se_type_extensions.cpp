#include "masterdata/units/se_type_extensions.h"

#include "masterdata/master_data_manager.h"
#include "masterdata/tables/media/sounds.h"
#include "sound/sound_manager.h"

namespace Orvel {

inline namespace SeTypeExtensions {

std::string GetName(SeType type)
{
    const auto sound = MasterDataHelper::LoadedDataAllOrNull() ? Table<SoundSeData>().Find(type) : nullptr;
    return sound ? sound->Name : "";
}

std::string ToCueName(SeType type)
{
    return GetName(type);
}

int Play(SeType type, int channel, bool loop)
{
    return ComponentLocator::Get<SoundManager>()->PlaySE(GetName(type), channel, 0, loop);
}

void Stop(SeType, int channel)
{
    constexpr float FadeSeconds = 0.5f;
    ComponentLocator::Get<SoundManager>()->StopSE(channel, FadeSeconds);
}

} // namespace SeTypeExtensions

} // namespace Orvel
