/*
 * Looks up a numeric constant by its setting type, reading the first row that carries it.
 */
#include "masterdata/common_setting.h"

#include "base/containers/collections.h"
#include "masterdata/table_registry.h"

namespace Orvel {

MASTER_TABLE(CommonSetting);

int ToValue(CommonSettingType type)
{
    return First(Table<CommonSettingData>().Where(&CommonSettingData::SettingType, type))->Value;
}

} // namespace Orvel
