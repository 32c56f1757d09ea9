#include "masterdata/tables/guides/tutorials.h"

#include "base/log.h"
#include "core/system/server_date_time.h"
#include "masterdata/cards/equipment.h"
#include "masterdata/resource_paths.h"
#include "masterdata/table_registry.h"
#include "network/apis/cards/equipment_records.h"
#include "network/apis/player/item_records.h"

namespace Orvel {

MASTER_TABLE(CenterSelect);
MASTER_TABLE(InitialEquipments);
MASTER_TABLE(InitialItems);
MASTER_TABLE(TutorialAdv);
MASTER_TABLE(TutorialAfterSignup);
MASTER_TABLE(TutorialDialog);
MASTER_TABLE(TutorialLogPassingPoint, "tutorial_log");
MASTER_TABLE(TutorialMessage);
MASTER_TABLE(TutorialMovie);
MASTER_TABLE(TutorialStep);
MASTER_TABLE(TutorialTips);
MASTER_TABLE(TutorialTipsPage);

Ref<ItemUpdatedItem> InitialItemsData::ToUpdatedItem() const
{
    const auto item = New<ItemUpdatedItem>();
    item->id = ItemId;
    item->type = ToInt(ItemType);
    item->after_quantity = Quantity;
    return item;
}

Ref<EquipmentEquipment> InitialEquipmentsData::ToEquipmentEquipment() const
{
    if (!Table<EquipmentData>().FirstOrDefault(EquipmentId)) {
        LogError("equipmentのnullは許容していません");
        return nullptr;
    }
    const auto level = Table<EquipmentLevelData>().FirstWhere(&EquipmentLevelData::EquipmentId, EquipmentId);
    if (!level) {
        LogError("equipmentLevelのnullは許容していません");
        return nullptr;
    }

    const auto piece = New<EquipmentEquipment>();
    piece->player_equipment_id = Id;
    piece->equipment_id = level->EquipmentId;
    piece->equipment_level_id = level->Id;
    piece->grade_type = ToInt(EquipmentGradeType::d_grade);
    piece->IsCalcAdditionalStatusFromMaster = true;
    piece->status_max = piece->GetMaxStatus(0);
    piece->status_min = EquipmentData::GetMinStatus(piece->status_max);
    return piece;
}

bool TutorialAfterSignupData::IsWithinPeriod() const
{
    return ServerDateTime::IsValidWith(StartAt, EndAt);
}

Row<TutorialAfterSignupData> TutorialTipsData::TutorialAfterSignup() const
{
    return TutorialId == 0 ? nullptr : tutorialAfterSignup.Lookup(TutorialId);
}

std::string TutorialTipsPageData::GetResourcePath() const
{
    return ResourcePaths::Format(PathType::TutorialTipsImage, ResourceId);
}

Row<TutorialAfterSignupData> TutorialMovieData::TutorialAfterSignup() const
{
    return TutorialId == 0 ? nullptr : tutorialAfterSignup.Lookup(TutorialId);
}

std::string TutorialMovieData::GetThumbnailPath() const
{
    return ResourcePaths::Format(PathType::MovieThumbnail, ThumbnailId);
}

std::string TutorialAdvTypeExtensions::ResourcePath(TutorialAdvType type)
{
    if (const auto scene = Table<TutorialAdvData>().FirstWhere(&TutorialAdvData::AdvType, type))
        return ResourcePaths::Format(PathType::AdventureScenario, scene->FileName);
    LogError("The master data has no tutorial scene {}.", type);
    return {};
}

TutorialMoviePath TutorialMovieTypeExtensions::ToPathInfo(TutorialMovieType type)
{
    if (const auto movie = Table<TutorialMovieData>().FirstWhere(&TutorialMovieData::MovieType, type))
        return {movie->FilePath, movie->IsPreInstall};
    LogError("The master data has no tutorial movie {}.", type);
    return {};
}

std::string TutorialMovieTypeExtensions::ToPath(TutorialMovieType type)
{
    return ToPathInfo(type).path;
}

} // namespace Orvel
