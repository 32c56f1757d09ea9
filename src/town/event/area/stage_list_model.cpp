/*
 * Turns master data for tower stages and area quests into the cell models a quest list shows. Both
 * list constructors go through BuildModels, which drops stages whose display condition is unmet,
 * works out lock and clear from the cleared IDs and sorts the rest. Lock and clear are fixed at
 * construction, so a new clear means building a new list. The cells work out their banner paths
 * and featured reward on first use and keep the result.
 */
#include "town/event/area/stage_list_model.h"

#include "base/containers/collections.h"
#include "base/log.h"
#include "masterdata/events/area_event.h"
#include "masterdata/events/tower.h"
#include "masterdata/resource_paths.h"
#include "network/entities/events/game_event_entity.h"
#include "network/entity_repository.h"

#include <set>

namespace Orvel {

// The parameter stage is moved into the member, so the body has to read this->stage; the bare name
// would reach the emptied parameter. The promotion level is read once here, and a later promotion
// does not change the number of an existing cell.
StageListCellModel::StageListCellModel(Row<ITowerQuestSetting> stage, bool isLocked, bool isClear,
                                       Orvel::RaidType raidType, int raidId)
    : stage(std::move(stage)), isLocked(isLocked), isClear(isClear), raidType(raidType), raidId(raidId)
{
    recommendedBattlePoint = this->stage->CalculateRecommendedBattlePoint(
        raidType, EntityRepository::Get<GameEventEntity>()->PromotionLevel);
}

std::string StageListCellModel::QuestBannerAssetsPath() const
{
    if (!bannerPath)
        bannerPath = ResourcePaths::Format(PathType::AvatarThumbnail, stage->GetAvatarId());
    return *bannerPath;
}

std::string StageListCellModel::OverrideQuestBannerRawAssetsPath() const
{
    // An empty string is a result too: it means the stage has no thumbnail ID above 0, and it is
    // kept like a real path so the choice is made once.
    if (!overrideBannerPath)
        overrideBannerPath =
            stage->GetQuestThumbnailId() > 0
                ? ResourcePaths::Format(PathType::GameEventQuestThumbnail, raidId, stage->GetQuestThumbnailId())
                : std::string();
    return *overrideBannerPath;
}

Row<IGameEventReward> StageListCellModel::FeatureReward() const
{
    // The outer optional tells whether the lookup has run, the row inside whether it found a
    // reward. A stage without rewards thus keeps a null row, and callers have to expect null.
    if (featureReward)
        return *featureReward;
    const auto rewards = stage->FirstClearRewards(raidType);
    featureReward = FirstOrDefault(rewards, [](const auto& reward) { return reward->IsFeature(); });
    // Without a featured reward the first of the list stands in. As the result is kept, the error
    // is logged once for a cell and not at every redraw.
    if (!*featureReward && !rewards.empty()) {
        LogError("No featured (is_feature) first reward. stage_id {1} of {0}", KindName(), Id());
        featureReward = rewards.front();
    }
    return *featureReward;
}

AreaStageListCellModel::AreaStageListCellModel(Row<ITowerQuestSetting> stage, bool isLocked, bool isClear,
                                               Orvel::RaidType raidType, int areaEventId, int areaId)
    : StageListCellModel(std::move(stage), isLocked, isClear, raidType, areaEventId),
      targetArea(Table<AreaEventAreaData>().FirstOrDefaultWithErrorLog(areaId))
{
}

TowerStageListCellModel::TowerStageListCellModel(Row<ITowerQuestSetting> stage, bool isLocked, bool isClear,
                                                 Orvel::RaidType raidType, int towerId)
    : StageListCellModel(std::move(stage), isLocked, isClear, raidType, towerId)
{
}

template <class CellModel>
Ref<CellModel> StageListModelOf<CellModel>::FirstViewModel() const
{
    const int index = FirstViewIndex();
    return index < 0 ? nullptr : models[static_cast<size_t>(index)];
}

// Models run from the highest display order down, so this finds the unlocked stage with the
// highest order. With orders 3, 2, 1 and only 3 locked, the index is 1.
template <class CellModel>
int StageListModelOf<CellModel>::FirstViewIndex() const
{
    for (size_t i = 0; i < models.size(); ++i)
        if (!models[i]->IsLocked())
            return static_cast<int>(i);
    return -1;
}

// The member templates are defined in this source file, so each cell type used with the list needs
// its instantiation here, or other sources fail to link.
template class StageListModelOf<AreaStageListCellModel>;
template class StageListModelOf<TowerStageListCellModel>;

namespace {

/// The stages that the cleared ones show, each built with its lock and clear, highest display order first.
template <class CellModel, class Stage, class Make>
std::vector<Ref<CellModel>> BuildModels(const Rows<Stage>& stages, std::span<const int> clearedIds,
                                        std::string_view logTag, Make make)
{
    std::set<int> cleared(clearedIds.begin(), clearedIds.end());
    // A condition of 0 means no condition. Counting 0 as cleared lets such stages pass both tests
    // below without a special case.
    cleared.insert(StageListModelOf<CellModel>::DisplayConditionEmptyId);
    std::vector<Ref<CellModel>> models;
    for (const auto& stage : stages) {
        if (!cleared.contains(stage->GetDisplayConditionClearedStageId()))
            continue;
        // Being shown and being playable are separate tests. A stage with display condition 101
        // and challenge condition 102 is left out at first, is shown locked once 101 is cleared,
        // and opens once 102 is cleared.
        const bool isLocked = !cleared.contains(stage->GetChallengeConditionClearedStageId());
        const bool isClear = cleared.contains(stage->GetQuestId());
        LogInfo("[{0}] shown stage ID: {1} locked? {2}", logTag, stage->GetQuestId(), isLocked);
        models.push_back(make(Row<ITowerQuestSetting>(stage), isLocked, isClear));
    }
    return OrderByDescending(models, [](const auto& model) { return model->Stage()->GetDisplayOrder(); });
}

} // namespace

AreaStageListModel::AreaStageListModel(const Rows<AreaEventQuestData>& quests, Orvel::RaidType raidType,
                                       int areaEventId, std::span<const int> clearedQuestIds, int areaId)
{
    // The lambda may capture the constructor's arguments by reference because BuildModels calls it
    // before returning and does not keep it.
    models = BuildModels<AreaStageListCellModel>(
        quests, clearedQuestIds, "エリアイベント", [&](Row<ITowerQuestSetting> stage, bool isLocked, bool isClear) {
            return New<AreaStageListCellModel>(std::move(stage), isLocked, isClear, raidType, areaEventId, areaId);
        });
}

// Gives null when the quest is not in the list, which includes quests left out because their
// display condition is unmet.
Ref<AreaStageListCellModel> AreaStageListModel::GetModel(int questId) const
{
    return FirstOrDefault(models, [&](const auto& model) { return model->Id() == questId; });
}

TowerStageListModel::TowerStageListModel(const Rows<TowerStageData>& stages, Orvel::RaidType raidType, int towerId,
                                         std::span<const int> clearedStageIds)
{
    models = BuildModels<TowerStageListCellModel>(
        stages, clearedStageIds, "塔イベント", [&](Row<ITowerQuestSetting> stage, bool isLocked, bool isClear) {
            return New<TowerStageListCellModel>(std::move(stage), isLocked, isClear, raidType, towerId);
        });
}

} // namespace Orvel
