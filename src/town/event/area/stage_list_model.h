#pragma once

#include "base/ref.h"
#include "masterdata/events/quest_setting.h"
#include "masterdata/table.h"
#include "town/event/quests/quest_list_cell_model.h"

#include <optional>
#include <span>
#include <string>
#include <vector>

namespace Orvel {

struct AreaEventAreaData;
struct AreaEventQuestData;
struct TowerStageData;

/// One quest of a climb: a tower's stage or an area's quest, opened by clearing the one before it.
class StageListCellModel : public IQuestListCellModel {
public:
    const Row<ITowerQuestSetting>& Stage() const { return stage; }

    int Id() const override { return stage->GetQuestId(); }
    std::string Name() const override { return stage->GetName(); }
    std::string Description() const { return stage->GetDescription(); }
    int RecommendedBattlePoint() const override { return recommendedBattlePoint; }
    std::string QuestBannerAssetsPath() const override;
    std::string OverrideQuestBannerRawAssetsPath() const override;
    int RaidId() const override { return raidId; }
    Orvel::RaidType RaidType() const { return raidType; }
    int ChallengeLevel() const override { return 0; }
    bool IsClear() const override { return isClear; }
    int CorrectionGroupId() const override { return stage->GetLevelCorrectionGroupId(); }
    Row<IGameEventReward> FeatureReward() const override;
    bool HasScoreSettings() const override { return false; }
    int Score() const override { return 0; }

    /// Its challenge condition is not met.
    bool IsLocked() const { return isLocked; }
    /// Shown locked anyway, while its area is being opened.
    bool IsLockedForDisplay = false;

protected:
    StageListCellModel(Row<ITowerQuestSetting> stage, bool isLocked, bool isClear, Orvel::RaidType raidType,
                       int raidId);

private:
    /// "area" or "tower", for the error of a stage without a featured reward.
    virtual std::string_view KindName() const = 0;

    Row<ITowerQuestSetting> stage;
    bool isLocked = false;
    bool isClear = false;
    Orvel::RaidType raidType{};
    int raidId = 0;
    int recommendedBattlePoint = 0;
    mutable std::optional<std::string> bannerPath;
    mutable std::optional<std::string> overrideBannerPath;
    mutable std::optional<Row<IGameEventReward>> featureReward;
};

class AreaStageListCellModel final : public StageListCellModel {
public:
    AreaStageListCellModel(Row<ITowerQuestSetting> stage, bool isLocked, bool isClear, Orvel::RaidType raidType,
                           int areaEventId, int areaId);

    /// The list's area; none, with an error logged, when the id names no area.
    const Row<AreaEventAreaData>& TargetAreaData() const { return targetArea; }

private:
    std::string_view KindName() const override { return "area"; }

    Row<AreaEventAreaData> targetArea;
};

class TowerStageListCellModel final : public StageListCellModel {
public:
    TowerStageListCellModel(Row<ITowerQuestSetting> stage, bool isLocked, bool isClear, Orvel::RaidType raidType,
                            int towerId);

private:
    std::string_view KindName() const override { return "tower"; }
};

/// The quests of a climb that the cleared ones let be seen, highest display order first.
template <class CellModel>
class StageListModelOf {
public:
    /// The id that stands for no condition.
    static constexpr int DisplayConditionEmptyId = 0;

    const std::vector<Ref<CellModel>>& Models() const { return models; }
    bool IsEmpty() const { return models.empty(); }
    /// The first that can be played, or none.
    Ref<CellModel> FirstViewModel() const;
    /// Its position in `Models`, -1 with none.
    int FirstViewIndex() const;

protected:
    std::vector<Ref<CellModel>> models;
};

/// The quests of one area of an area event.
class AreaStageListModel : public StageListModelOf<AreaStageListCellModel> {
public:
    AreaStageListModel(const Rows<AreaEventQuestData>& quests, Orvel::RaidType raidType, int areaEventId,
                       std::span<const int> clearedQuestIds, int areaId);

    Ref<AreaStageListCellModel> GetModel(int questId) const;
};

/// The stages of a tower.
class TowerStageListModel : public StageListModelOf<TowerStageListCellModel> {
public:
    TowerStageListModel(const Rows<TowerStageData>& stages, Orvel::RaidType raidType, int towerId,
                        std::span<const int> clearedStageIds);
};

} // namespace Orvel
