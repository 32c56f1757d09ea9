/*
 * Works out member lessons on the device: which star level a point total stands for, what each
 * stone use yields, how a batch spends stones, and what a breakthrough costs. A seeded execution
 * model draws a success type per use and keeps running totals, while the unit model derives star
 * level and mode from its point total, so the two change together only when a caller passes the
 * drawn points on. LessonBatch does that in a loop, choosing a stone, drawing, then adding the
 * points before the limits are tested again. The star and breakthrough rules come from master data
 * rows, and lookups that find none answer null, zero or nullopt.
 */
#include "town/member/lesson/lesson_models.h"

#include "base/containers/collections.h"
#include "base/log.h"
#include "masterdata/item_rules.h"
#include "masterdata/units/avatar.h"
#include "masterdata/units/unit.h"
#include "network/apis/units/unit_growth.h"
#include "network/apis/units/unit_records.h"
#include "network/entities/player/item_possession.h"

namespace Orvel::Lesson {

namespace {

Xorshift::Seed SeedOf(const std::vector<uint32_t>& words)
{
    // Words past the fourth are ignored, and their order matters because each one fills a fixed
    // place in the generator's state.
    if (words.size() < 4) {
        LogError("A lesson seed needs four words, and has {}.", words.size());
        return {};
    }
    return {words[0], words[1], words[2], words[3]};
}

} // namespace

// Takes the character's numbers as plain ints, so AddLessonPoint moves this model on and leaves
// the player's record as it was. The dialog's IsStarLevelUp relies on that difference.
LessonPlayerSubUnit::LessonPlayerSubUnit(const UnitPlayerSubUnit& unit)
    : LessonPlayerSubUnit(unit.character->unit_id, unit.character->avatar_id, unit.character->breakthrough,
                          unit.character->total_lesson_point)
{
}

LessonPlayerSubUnit::LessonPlayerSubUnit(int subUnitId, int avatarId, int breakthrough, int totalLessonPoint)
    : Breakthrough(breakthrough),
      TotalLessonPoint(totalLessonPoint),
      subUnit(Table<SubUnitData>().FirstOrDefaultWithErrorLog(subUnitId)),
      subUnitAvatarData(Table<SubUnitAvatarData>().FirstOrDefaultWithErrorLog(avatarId))
{
    // Without a sub unit the rows stay empty, and the lookups below then find nothing instead of
    // failing.
    if (subUnit)
        rows = Table<LessonData>().Where(&LessonData::LessonGroupId, subUnit->LessonGroupId);
    if (subUnit && rows.empty())
        LogError("The Lesson table has no rows of group {}.", subUnit->LessonGroupId);
}

int LessonPlayerSubUnit::MaxBreakthrough() const
{
    const Row<AvatarRaritySettingData> setting = subUnitAvatarData ? subUnitAvatarData->RaritySetting() : nullptr;
    return setting ? setting->MaxBreakthroughCount : 0;
}

DisplayMode LessonPlayerSubUnit::Mode() const
{
    // Both limits are tested first, because the star limit alone would answer Breakthrough for a
    // member who has no breakthrough left.
    if (IsMaxBreakthrough() && IsMaxStarLevel())
        return DisplayMode::MaxBreakthrough;
    return IsMaxStarLevel() ? DisplayMode::Breakthrough : DisplayMode::Lesson;
}

int LessonPlayerSubUnit::StarLevel() const
{
    const Row<LessonData> current = GetCurrentLessonData();
    return current ? current->StarLevel : 0;
}

int LessonPlayerSubUnit::LessonPoint() const
{
    // Points gained since the current star level began: with 250 in total and a current row that
    // starts at 200, the answer is 50. With no current row the whole total is returned.
    const Row<LessonData> current = GetCurrentLessonData();
    return TotalLessonPoint - (current ? current->TotalLessonPoint : 0);
}

Row<LessonData> LessonPlayerSubUnit::GetLessonDataByLessonPoint(int targetBreakthrough, int targetLessonPoint) const
{
    // Keeps the row with the highest threshold that the points have reached, so the rows may come
    // in any order. With thresholds 0, 100 and 250, 180 points give the row at 100, and so do
    // exactly 100 points. Null means no row of that breakthrough has been reached.
    Row<LessonData> found;
    for (const Row<LessonData>& row : rows) {
        if (row->Breakthrough == targetBreakthrough && row->TotalLessonPoint <= targetLessonPoint &&
            (!found || row->TotalLessonPoint > found->TotalLessonPoint))
            found = row;
    }
    return found;
}

int LessonPlayerSubUnit::GetMaxStarLevel(int targetBreakthrough) const
{
    // Stays 0 when the breakthrough has no rows.
    int max = 0;
    for (const Row<LessonData>& row : rows)
        if (row->Breakthrough == targetBreakthrough)
            max = std::max(max, row->StarLevel);
    return max;
}

Row<LessonData> LessonPlayerSubUnit::GetLessonData(int targetBreakthrough, int targetStarLevel) const
{
    for (const Row<LessonData>& row : rows)
        if (row->Breakthrough == targetBreakthrough && row->StarLevel == targetStarLevel)
            return row;
    return nullptr;
}

Row<LessonData> LessonPlayerSubUnit::GetNextLessonData() const
{
    if (IsMaxBreakthrough() && IsMaxStarLevel())
        return nullptr;
    if (StarLevel() < GetMaxStarLevel(Breakthrough))
        return GetLessonData(Breakthrough, StarLevel() + 1);
    // At the star limit the next step is a breakthrough, which keeps the star level: from
    // breakthrough 1 at star 4 this looks up breakthrough 2 at star 4. The answer is null if the
    // table lacks that row.
    return GetLessonData(Breakthrough + 1, StarLevel());
}

Row<LessonData> LessonPlayerSubUnit::GetMaxStarLevelLessonData() const
{
    return GetLessonData(Breakthrough, GetMaxStarLevel(Breakthrough));
}

bool LessonPlayerSubUnit::AddLessonPoint(int addPoint)
{
    // The star level is derived from the total, so it has to be read before the points go in. One
    // large gain can cross several levels and still answers true once.
    const int before = StarLevel();
    TotalLessonPoint += addPoint;
    return StarLevel() > before;
}

// The success rows are sorted by id because GetTargetSuccess walks their running weight sum. In
// another order the same draw could land on a different success type, and a replay from the same
// seed would no longer agree.
LessonExecutionModel::LessonExecutionModel(const UnitLessonSeed& seed)
    : LessonItem(Table<LessonItemData>().FirstWhere(&LessonItemData::LessonConsumableItemId, seed.item_id)),
      xorshift(SeedOf(seed.seed)),
      lessonSuccesses(OrderBy(Table<LessonSuccessData>().All(), [](const auto& row) { return row->Id; }))
{
    for (const Row<LessonSuccessData>& row : lessonSuccesses)
        totalWeight += row->Weight;
    // Set even when the LessonItem row is missing, since the error in Lesson names the item from
    // here.
    lessonInfoModel.ItemId = seed.item_id;
    if (!LessonItem)
        LogError("The LessonItem table has no row for consumable item {}.", seed.item_id);
}

Row<LessonSuccessData> LessonExecutionModel::GetTargetSuccess()
{
    // An empty table gives no bounds to draw within; it is logged by the caller.
    if (totalWeight < 1)
        return nullptr;
    const int draw = xorshift.Range(1, totalWeight);
    int sum = 0;
    for (const Row<LessonSuccessData>& row : lessonSuccesses) {
        sum += row->Weight;
        if (sum > draw)
            return row;
    }
    return lessonSuccesses.back();
}

std::optional<LessonResultModel> LessonExecutionModel::Lesson()
{
    const Row<LessonSuccessData> success = GetTargetSuccess();
    if (!success || !LessonItem) {
        LogError("A lesson with item {} has no {}.", lessonInfoModel.ItemId,
                 success ? "LessonItem row" : "LessonSuccess rows");
        return std::nullopt;
    }
    // An effect value of 100 at a rate of 2 gives 200 points. The counters move only past the
    // checks above, so a failed use adds nothing to what GetLessonInfo reports.
    const int points = LessonItem->EffectValue * success->UpRate;
    ++executionCount;
    totalAddLessonPoint += points;
    return LessonResultModel{success->SuccessType, points};
}

const LessonInfoModel& LessonExecutionModel::GetLessonInfo()
{
    // The totals run from construction, not from the previous call. The returned reference is to
    // one member that every call overwrites, so copy it to keep an earlier state.
    lessonInfoModel.ExecutionCount = executionCount;
    lessonInfoModel.AddLessonPoint = totalAddLessonPoint;
    lessonInfoModel.Seed = xorshift.GetSeed();
    return lessonInfoModel;
}

std::optional<LessonResultModel> LessonBatchExecutionModel::Lesson()
{
    // Counts down this model's own number; the possessions map given to LessonBatch is const and
    // keeps its values.
    --possession;
    return executionModel->Lesson();
}

int LessonBatchExecutionModel::ItemId() const
{
    return executionModel->LessonItem ? executionModel->LessonItem->LessonConsumableItemId : 0;
}

int LessonBatchExecutionModel::EffectValue() const
{
    return executionModel->LessonItem ? executionModel->LessonItem->EffectValue : 0;
}

void LessonBatchResultItemModel::AddLessonResult(const LessonResultModel& result)
{
    // Every use counts here, and success types other than the two below show up in this total
    // alone.
    ++ExecutionCount;
    if (result.SuccessType == LessonSuccessType::ultra_great_success)
        ++UltraGreatSuccessCount;
    else if (result.SuccessType == LessonSuccessType::great_success)
        ++GreatSuccessCount;
}

void LessonBatchResultModel::AddLessonResult(const LessonBatchExecutionModel& model, const LessonResultModel& result)
{
    TotalLessonPoint += result.AddLessonPoint;
    auto item = std::find_if(ResultItems.begin(), ResultItems.end(),
                             [&](const LessonBatchResultItemModel& entry) { return entry.ItemId == model.ItemId(); });
    // The first use of an item opens its entry, so entries stand in order of first use. The
    // iterator is taken from insert because growing the list can invalidate the old one.
    if (item == ResultItems.end())
        item = ResultItems.insert(ResultItems.end(), {model.ItemId(), model.EffectValue()});
    item->AddLessonResult(result);
}

std::vector<LessonBatchExecutionModel> SortModels(int priorityLessonConsumableItemId,
                                                  std::vector<LessonBatchExecutionModel> models)
{
    const auto priority = std::find_if(models.begin(), models.end(), [&](const LessonBatchExecutionModel& model) {
        return model.ItemId() == priorityLessonConsumableItemId;
    });
    // Without the priority item among the models, the caller's order stands.
    if (priority == models.end())
        return models;
    const int value = priority->EffectValue();
    // The order is the priority item, others of equal value, lower values downwards, then higher
    // values upwards. With a priority of value 300 and others of 100, 500, 200 and 1000, the
    // result is 300, 200, 100, 500, 1000, so larger stones are reached last.
    std::vector<LessonBatchExecutionModel> sorted{*priority};
    std::vector<LessonBatchExecutionModel> lower;
    std::vector<LessonBatchExecutionModel> higher;
    for (auto model = models.begin(); model != models.end(); ++model) {
        if (model == priority)
            continue;
        if (model->EffectValue() == value)
            sorted.push_back(*model);
        else
            (model->EffectValue() < value ? lower : higher).push_back(*model);
    }
    lower = Sorted(lower, [](const auto& a, const auto& b) { return a.EffectValue() > b.EffectValue(); });
    higher = Sorted(higher, [](const auto& a, const auto& b) { return a.EffectValue() < b.EffectValue(); });
    sorted.insert(sorted.end(), lower.begin(), lower.end());
    sorted.insert(sorted.end(), higher.begin(), higher.end());
    return sorted;
}

std::optional<LessonBatchResultModel> LessonBatch(LessonPlayerSubUnit& unit,
                                                  std::vector<LessonExecutionModel*> executionModels,
                                                  const std::map<int, int64_t>& possessions, bool isOneLevelUp,
                                                  int priorityLessonConsumableItemId, int cachedStarLevel)
{
    // The target only sets how many points to aim for; the loop below decides when to stop. The
    // unit is taken by reference, so the caller's model ends up with the points gained.
    const Row<LessonData> target = isOneLevelUp ? unit.GetNextLessonData() : unit.GetMaxStarLevelLessonData();
    if (!target) {
        LogWarning("A lesson batch found no star level to aim for.");
        return std::nullopt;
    }
    int remaining = target->TotalLessonPoint - unit.TotalLessonPoint;

    std::vector<LessonBatchExecutionModel> models;
    for (LessonExecutionModel* model : executionModels) {
        const int itemId = model->LessonItem ? model->LessonItem->LessonConsumableItemId : 0;
        // An item absent from the map counts as none held.
        const auto held = possessions.find(itemId);
        models.emplace_back(*model, held == possessions.end() ? 0 : held->second);
    }
    // Largest first is the order that remains when SortModels finds no priority item.
    models = Sorted(models, [](const auto& a, const auto& b) { return a.EffectValue() > b.EffectValue(); });
    models = SortModels(priorityLessonConsumableItemId, std::move(models));

    LessonBatchResultModel result(unit.StarLevel());
    const auto anyLeft = [&] {
        return std::any_of(models.begin(), models.end(), [](const auto& model) { return !model.IsEmpty(); });
    };
    // Star level is tested after every use because a great success can give more than the stone's
    // base value. For a single level the batch ends as soon as the level passes cachedStarLevel.
    while (anyLeft() && !(isOneLevelUp && unit.StarLevel() > cachedStarLevel) && !unit.IsMaxStarLevel()) {
        LessonBatchExecutionModel* chosen = nullptr;
        // Takes the first stone in priority order whose base value does not overshoot. With 250
        // points to go and values ordered 300, 100, 500, the 300 is passed over and the 100 is
        // used.
        for (LessonBatchExecutionModel& model : models) {
            if (!model.IsEmpty() && model.EffectValue() <= remaining) {
                chosen = &model;
                break;
            }
        }
        // When every stone left is too large, the smallest one keeps the waste low. With 50 points
        // to go and stones of 100 and 200, the 100 is used and overshoots by at least 50 at a rate
        // of 1 or more.
        if (!chosen) {
            for (LessonBatchExecutionModel& model : models)
                if (!model.IsEmpty() && (!chosen || model.EffectValue() < chosen->EffectValue()))
                    chosen = &model;
        }
        const std::optional<LessonResultModel> used = chosen->Lesson();
        // A use that gives nothing would otherwise spend the whole stock for no points.
        if (!used)
            break;
        unit.AddLessonPoint(used->AddLessonPoint);
        result.AddLessonResult(*chosen, *used);
        // Subtracts the points really drawn, not the base value, so the next choice fits what is
        // still needed.
        remaining -= used->AddLessonPoint;
    }
    // Reached after an early break too, so uses made before a failed one are still reported.
    result.SetAfterLevel(unit.StarLevel());
    return result;
}

LessonBreakthroughItemModel::LessonBreakthroughItemModel(const BreakthroughResourceData& row)
    : LessonBreakthroughItemModel(row.ResourceItemType, row.ResourceItemId,
                                  ToName(row.ResourceItemType, row.ResourceItemId).value_or(""),
                                  ToPossession(row.ResourceItemType, row.ResourceItemId), row.ResourceItemQuantity)
{
}

std::optional<std::vector<LessonBreakthroughItemModel>>
GetBreakthroughItems(const SubUnitData& subUnit, int nextBreakthrough, const std::string& ownItemName)
{
    const auto matches = [&](ItemType type) {
        return Table<BreakthroughResourceData>().Where([&](const BreakthroughResourceData& row) {
            return row.ResourceItemType == type && row.ResourceGroupId == subUnit.ResourceGroupId &&
                   row.Breakthrough == nextBreakthrough;
        });
    };
    // Money is required: without a row for it there is no cost list at all. Only the first money
    // row is used, and it heads the list.
    const Rows<BreakthroughResourceData> money = matches(ItemType::money);
    if (money.empty()) {
        LogWarning("BreakthroughResource has no money for group {} at breakthrough {}.", subUnit.ResourceGroupId,
                   nextBreakthrough);
        return std::nullopt;
    }
    std::vector<LessonBreakthroughItemModel> list{LessonBreakthroughItemModel(*money.front())};
    for (const Row<BreakthroughResourceData>& row : matches(ItemType::consumable_item)) {
        LessonBreakthroughItemModel line(*row);
        std::optional<LessonBreakthroughItemModel> replacement;
        if (line.ItemId == subUnit.PriorTargetBreakthroughItemId && subUnit.PriorBreakthroughItemId != 0) {
            const int64_t own = ToPossession(ItemType::consumable_item, subUnit.PriorBreakthroughItemId);
            // The substitute covers as much of the line as is owned. If 5 are needed and 3 owned,
            // it takes 3 and the line keeps 2; if 8 are owned, it takes all 5 and the line is
            // dropped. The minimum is taken in 64 bits and cannot exceed the line's int, so the
            // cast loses nothing.
            const int consumption = static_cast<int>(std::min<int64_t>(line.Consumption, own));
            if (consumption > 0)
                replacement.emplace(ItemType::consumable_item, subUnit.PriorBreakthroughItemId, ownItemName, own,
                                    consumption);
        }
        if (!replacement) {
            list.push_back(line);
            continue;
        }
        // Reduced before it is added to the list, so the two lines together still ask for the
        // original quantity.
        line.Consumption -= replacement->Consumption;
        if (line.Consumption > 0)
            list.push_back(line);
        list.push_back(*replacement);
    }
    return list;
}

} // namespace Orvel::Lesson
