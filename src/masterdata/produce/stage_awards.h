#pragma once

#include "masterdata/item_type.h"
#include "masterdata/table.h"

namespace Orvel {

/// An award for reaching the stages whose order is a multiple of an interval.
class IAchievementStage {
public:
    virtual ~IAchievementStage() = default;
    virtual ItemType GetItemType() const = 0;
    virtual int GetItemId() const = 0;
    virtual int GetItemQuantity() const = 0;
    virtual int GetIntervalNumber() const = 0;

    /// The ends of the range of orders that it is kept to. One below 1 is open.
    virtual int GetTargetStartOrder() const = 0;
    virtual int GetTargetEndOrder() const = 0;
    bool HasTargetOrder() const { return GetTargetStartOrder() > 0 || GetTargetEndOrder() > 0; }

    /// False for every order when there is no range.
    bool IsTargetOrder(int order) const;

    /// Whether the order is too early to carry an award in that world's group.
    virtual bool IsIgnoreTargetOrder(int currentWorldId, int order) const = 0;
};

/// The columns that both kinds of award begin with.
struct AchievementStageRow : MasterRow, IAchievementStage {
    int Id = 0;
    int IntervalNumber = 0;
    Orvel::ItemType ItemType{};
    int ItemId = 0;
    int ItemQuantity = 0;
    FIELDS(Id, IntervalNumber, ItemType, ItemId, ItemQuantity)

    Orvel::ItemType GetItemType() const override { return ItemType; }
    int GetItemId() const override { return ItemId; }
    int GetItemQuantity() const override { return ItemQuantity; }
    int GetIntervalNumber() const override { return IntervalNumber; }
};

struct AchievementStageData : AchievementStageRow {
    static constexpr std::string_view TableName = "xls:///stage_awards/*stage_awards.xlsx#到達対象ステージ";
    int TargetStartStageOrder = 0;
    int TargetEndStageOrder = 0;
    FIELDS_WITH_BASE(AchievementStageRow, TargetStartStageOrder, TargetEndStageOrder)

    int GetTargetStartOrder() const override { return TargetStartStageOrder; }
    int GetTargetEndOrder() const override { return TargetEndStageOrder; }
    bool IsIgnoreTargetOrder(int currentWorldId, int order) const override;
};

struct AchievementLessonStageData : AchievementStageRow {
    static constexpr std::string_view TableName = "xls:///stage_awards/*stage_awards.xlsx#到達対象レッスンステージ";
    int TargetStartLessonStageOrder = 0;
    int TargetEndLessonStageOrder = 0;
    FIELDS_WITH_BASE(AchievementStageRow, TargetStartLessonStageOrder, TargetEndLessonStageOrder)

    int GetTargetStartOrder() const override { return TargetStartLessonStageOrder; }
    int GetTargetEndOrder() const override { return TargetEndLessonStageOrder; }
    bool IsIgnoreTargetOrder(int currentWorldId, int order) const override;
};

struct LowerLimitStageData : MasterRow {
    static constexpr std::string_view TableName = "xls:///stage_awards/*stage_awards.xlsx#到達下限ステージ";
    int Id = 0;
    int WorldGroupId = 0;
    int LowerLimitStageOrder = 0;
    FIELDS(Id, WorldGroupId, LowerLimitStageOrder)
};

struct LowerLimitLessonStageData : MasterRow {
    static constexpr std::string_view TableName = "xls:///stage_awards/*stage_awards.xlsx#到達下限レッスンステージ";
    int Id = 0;
    int WorldGroupId = 0;
    int LowerLimitLessonStageOrder = 0;
    FIELDS(Id, WorldGroupId, LowerLimitLessonStageOrder)
};

struct StageUpPassData : MasterRow {
    static constexpr std::string_view TableName = "xls:///stage_up_pass/*stage_up_pass.xlsx#パス";
    int Id = 0;
    std::string Name;
    std::string Description;
    FIELDS(Id, Name, Description)
};

} // namespace Orvel
