/*
 * Registers the drop, first-clear reward and equipment thumbnail tables, naming each by its row
 * struct without the `Data` suffix, so struct and entry must be renamed together.
 */
#include "masterdata/produce/produce_drop.h"

#include "masterdata/table_registry.h"

namespace Orvel {

MASTER_TABLE(ProduceDrop);
MASTER_TABLE(ProduceDropSettingGroup);
MASTER_TABLE(ProduceDropSetting);
MASTER_TABLE(ProduceDropItem);
MASTER_TABLE(ProduceDropEquipment);
MASTER_TABLE(ProduceDropEquipmentGroupDetail);
MASTER_TABLE(ProduceFirstClearRewardSettingGroup);
MASTER_TABLE(ProduceFirstClearRewardSetting);
MASTER_TABLE(ProduceFirstClearRewardItem);
MASTER_TABLE(ProduceEquipmentThumbnailSetting);

} // namespace Orvel
