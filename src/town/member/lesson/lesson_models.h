#pragma once

#include "base/numbers/random.h"
#include "common/toast/base_toast.h"
#include "masterdata/item_type.h"
#include "masterdata/table.h"
#include "masterdata/units/growth.h"
#include "town/member/lesson/lesson_properties.h"

#include <map>
#include <optional>

namespace Orvel {
struct SubUnitAvatarData;
struct SubUnitData;
struct UnitLessonSeed;
struct UnitPlayerSubUnit;
} // namespace Orvel

namespace Orvel::Lesson {

/// One member's lesson points and star level, moved on locally as lessons are used.
class LessonPlayerSubUnit {
public:
    explicit LessonPlayerSubUnit(const UnitPlayerSubUnit& unit);
    LessonPlayerSubUnit(int subUnitId, int avatarId, int breakthrough, int totalLessonPoint);

    int Breakthrough = 0;
    int TotalLessonPoint = 0;

    int MaxBreakthrough() const;
    int StarLevel() const;
    /// The points gained within the current star level.
    int LessonPoint() const;
    bool IsMaxStarLevel() const { return StarLevel() >= GetMaxStarLevel(Breakthrough); }
    bool IsMaxBreakthrough() const { return Breakthrough >= MaxBreakthrough(); }
    /// Lessons below her star cap, her breakthrough at it, and nothing more at the very top.
    DisplayMode Mode() const;

    Row<LessonData> GetCurrentLessonData() const { return GetLessonDataByLessonPoint(Breakthrough, TotalLessonPoint); }
    /// The next star level, or the same one a breakthrough on; none at the very top.
    Row<LessonData> GetNextLessonData() const;
    Row<LessonData> GetMaxStarLevelLessonData() const;
    Row<LessonData> GetLessonData(int targetBreakthrough, int targetStarLevel) const;
    Row<LessonData> GetLessonDataByLessonPoint(int targetBreakthrough, int targetLessonPoint) const;
    int GetMaxStarLevel(int targetBreakthrough) const;
    /// True when the star level rose.
    bool AddLessonPoint(int addPoint);

    Row<SubUnitData> subUnit;
    Row<SubUnitAvatarData> subUnitAvatarData;

private:
    /// This unit's rows of the lesson table.
    Rows<LessonData> rows;
};

struct LessonResultModel {
    LessonSuccessType SuccessType{};
    int AddLessonPoint = 0;
};

/// What is reported of one lesson item: its uses, the points they gave, and the generator's state after the last.
struct LessonInfoModel {
    int ItemId = 0;
    int ExecutionCount = 0;
    int AddLessonPoint = 0;
    Xorshift::Seed Seed{};
};

/// The lessons of one item, drawn from the seed the server dealt for it. The server replays them, so the draw is exact.
class LessonExecutionModel {
public:
    explicit LessonExecutionModel(const UnitLessonSeed& seed);

    /// One use; none, with an error logged, without an item row or success rows.
    std::optional<LessonResultModel> Lesson();
    /// Always one draw, also when nothing can be chosen.
    Row<LessonSuccessData> GetTargetSuccess();
    const LessonInfoModel& GetLessonInfo();

    Row<LessonItemData> LessonItem;

private:
    Xorshift xorshift;
    Rows<LessonSuccessData> lessonSuccesses;
    int totalWeight = 0;
    int executionCount = 0;
    int totalAddLessonPoint = 0;
    LessonInfoModel lessonInfoModel;
};

/// An item taking part in a batch run, with the stock that the run may spend.
class LessonBatchExecutionModel {
public:
    LessonBatchExecutionModel(LessonExecutionModel& model, int64_t possession)
        : executionModel(&model), possession(possession)
    {
    }

    std::optional<LessonResultModel> Lesson();
    int ItemId() const;
    int EffectValue() const;
    bool IsEmpty() const { return possession <= 0; }

private:
    LessonExecutionModel* executionModel;
    int64_t possession;
};

struct LessonBatchResultItemModel {
    int ItemId = 0;
    int EffectValue = 0;
    int ExecutionCount = 0;
    int GreatSuccessCount = 0;
    int UltraGreatSuccessCount = 0;

    void AddLessonResult(const LessonResultModel& result);
};

/// The toast of a batch run.
struct LessonBatchResultModel : BaseToastParamter {
    explicit LessonBatchResultModel(int beforeStarLevel)
        : BeforeStarLevel(beforeStarLevel), AfterStarLevel(beforeStarLevel)
    {
    }

    void AddLessonResult(const LessonBatchExecutionModel& model, const LessonResultModel& result);
    void SetAfterLevel(int level) { AfterStarLevel = level; }

    int BeforeStarLevel;
    int AfterStarLevel;
    int TotalLessonPoint = 0;
    /// In the order the items were first used.
    std::vector<LessonBatchResultItemModel> ResultItems;
};

/// The priority stone first, then the lower ones from the highest down, then the higher ones from the lowest up.
/// Models come ordered by value, descending. Without a model for the priority they stay so; a stone of the priority's
/// exact value follows it.
std::vector<LessonBatchExecutionModel> SortModels(int priorityLessonConsumableItemId,
                                                  std::vector<LessonBatchExecutionModel> models);

/// Spends stones until the next star level (or the highest of this breakthrough) is reached, the stock runs out, or a
/// use gives no result. None when there is no target. `possessions` is by consumable item id, as the widgets show it.
std::optional<LessonBatchResultModel> LessonBatch(LessonPlayerSubUnit& unit,
                                                  std::vector<LessonExecutionModel*> executionModels,
                                                  const std::map<int, int64_t>& possessions, bool isOneLevelUp,
                                                  int priorityLessonConsumableItemId, int cachedStarLevel);

/// One line of what the next breakthrough costs.
struct LessonBreakthroughItemModel {
    LessonBreakthroughItemModel(ItemType type, int id, std::string name, int64_t possession, int consumption)
        : ItemType(type), ItemId(id), ItemName(std::move(name)), Possession(possession), Consumption(consumption)
    {
    }
    explicit LessonBreakthroughItemModel(const BreakthroughResourceData& row);

    Orvel::ItemType ItemType;
    int ItemId;
    std::string ItemName;
    int64_t Possession;
    int Consumption;
    bool IsSufficient() const { return Possession >= Consumption; }
};

/// The cost of reaching `nextBreakthrough`, money first; the member's own item stands in for the generic one as far
/// as she has it. None when the tables hold no money line for it.
std::optional<std::vector<LessonBreakthroughItemModel>>
GetBreakthroughItems(const SubUnitData& subUnit, int nextBreakthrough, const std::string& ownItemName);

} // namespace Orvel::Lesson
