/*
 * Fills the widgets of the lesson dialog with values from master data rows and the lesson models.
 * Data runs one way, from the argument of a Setup call into texts, icons and colours, and no
 * widget here writes back to a model. Setup may run again on the same widget, so what one call
 * hides or recolours the next has to restore. Little outlives a call: a stone button keeps its
 * item id and remaining count, a breakthrough line its original text colour, and the batch toast
 * the cells it has created. That toast passes each result item to a cell, which shows its two
 * success counts through SuccessCountParts.
 */
#include "town/member/lesson/lesson_widgets.h"

#include "base/containers/collections.h"
#include "base/log.h"
#include "common/thumbnails/item_thumbnails.h"
#include "common/widgets/buttons/common_push_button.h"
#include "common/widgets/buttons/gesture_buttons.h"
#include "common/widgets/items/item_cells.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/engine_object.h"
#include "engine/ui/graphics/text.h"
#include "masterdata/item_rules.h"
#include "masterdata/tables/items/items.h"
#include "masterdata/units/growth.h"
#include "network/entities/player/item_possession.h"
#include "ui/text/ui_localization_text.h"

#include <algorithm>

namespace Orvel::Lesson {

void LessonItem::Setup(const ConsumableItemData& item)
{
    consumableItemId = item.Id;
    thumbnail->Setup(ItemType::consumable_item, item.Id);
    titleText->SetText(item.Name);
    effectValueText->Set(item.EffectValue);
    // The stock is read only here; later changes reach the button through SetupPossession or
    // DecrementPossession.
    SetupPossession(ToPossession(ItemType::consumable_item, item.Id));
}

// Keeps the stored count, its text, its colour and the hold button in step, so the count should
// change only through here.
void LessonItem::SetupPossession(int64_t count)
{
    possessionCount = count;
    possessionText->Set(count);
    holdButton->Button()->SetInteractable(count > 0);
    possessionText->SetColor(count < 1 ? insufficientColor : sufficientColor);
}

bool LessonItem::DecrementPossession()
{
    if (possessionCount <= 0)
        return false;
    // Spending the last stone, 1 to 0, thereby also disables the hold button and turns the count
    // to the insufficient colour.
    SetupPossession(possessionCount - 1);
    return true;
}

void LessonStatus::Setup(StatusType statusType, const LessonPlayerSubUnit& unit, const Row<LessonData>& current,
                         const Row<LessonData>& next)
{
    // A missing row shows as 0, and a rate of 0.25 as 25.
    currentText->Set(static_cast<double>((current ? GetStatus(statusType, *current) : 0.0f) * Percentage));
    // Both limits must be reached: at the star cap with a breakthrough still open, the next rate
    // stays visible.
    const bool isTop = unit.IsMaxBreakthrough() && unit.IsMaxStarLevel();
    nextText->SetActive(!isTop);
    // The arrow is the one optional part; the two texts must be assigned.
    if (nextArrow)
        nextArrow->SetActive(!isTop);
    if (!isTop)
        nextText->Set(static_cast<double>((next ? GetStatus(statusType, *next) : 0.0f) * Percentage));
}

float LessonStatus::GetStatus(StatusType statusType, const LessonData& data)
{
    switch (statusType) {
    case StatusType::MaxHpRate: return data.MaxHpRate;
    case StatusType::MaxSpRate: return data.MaxSpRate;
    case StatusType::AttackRate: return data.AttackRate;
    case StatusType::DefenseRate: return data.DefenseRate;
    case StatusType::PhysicalDefenseRate: return data.PhysicalDefenseRate;
    case StatusType::SpiritDefenseRate: return data.SpiritDefenseRate;
    case StatusType::AccuracyRate: return data.AccuracyRate;
    case StatusType::CriticalRate: return data.CriticalRate;
    }
    // Reached only by a value outside the enumerators, since each case returns.
    LogWarning("Invalid StatusType ({0})", static_cast<int>(statusType));
    return 0;
}

void LessonBreakthroughItem::Setup(const LessonBreakthroughItemModel& model)
{
    nameText->SetText(model.ItemName);
    itemIcon->Setup(model.ItemType, model.ItemId);
    quantityText->Set(int64_t{model.Consumption});
    // These item types show only the quantity needed.
    if (std::find(hidePossessionItemTypes.begin(), hidePossessionItemTypes.end(), model.ItemType) !=
        hidePossessionItemTypes.end()) {
        possessionText->SetActive(false);
        return;
    }
    // Taken once, before the first recolouring. Read on each call, it would pick up the
    // insufficient colour left by an earlier Setup and keep it as normal.
    if (!normalColor)
        normalColor = possessionText->GetColor();
    // Undoes the hiding by an earlier Setup with a hidden type.
    possessionText->SetActive(true);
    possessionText->Set(model.Possession);
    // An exact match suffices: 5 held of 5 needed keeps the normal colour.
    possessionText->SetColor(model.Possession < model.Consumption ? insufficientColor : *normalColor);
}

void LessonBreakthroughMoneyItem::Setup(const LessonBreakthroughItemModel& model)
{
    itemIcon->Setup(model.ItemType, model.ItemId);
    quantityText->Set(int64_t{model.Consumption});
    // No possession is shown on this line, so the cost itself carries the warning colour.
    quantityText->SetColor(model.Possession < model.Consumption ? insufficientColor : Color::White());
}

void SuccessCountParts::SetCount(int count)
{
    countText->Set(count);
}

void SuccessCountParts::SetColor(Color color)
{
    titleText->SetColor(color);
    countText->SetColor(color);
}

void LessonBatchResultCell::Setup(const LessonBatchResultItemModel& model)
{
    thumbnail->Setup(ItemType::consumable_item, model.ItemId);
    itemNameText->SetText(ToName(ItemType::consumable_item, model.ItemId).value_or(""));
    executionCountText->Set(model.ExecutionCount);
    const auto show = [this](SuccessCountParts& parts, int count) {
        parts.SetCount(count);
        parts.SetColor(count < 1 ? zeroSuccessCountColor : defaultSuccessCountColor);
    };
    show(*greatSuccess, model.GreatSuccessCount);
    show(*ultraGreatSuccess, model.UltraGreatSuccessCount);
}

void LessonBatchResultToast::OnWake()
{
    ToastQueue::OnWake();
    // The template serves as the first cell, so copies are made only from the second item on.
    cells = {templateCell};
    skipButton->OnClickUp().Subscribe(this, [this] { Skip(); });
    skipButton->SetActive(false);
}

void LessonBatchResultToast::OnStandby()
{
    skipButton->SetActive(false);
}

void LessonBatchResultToast::Setup(const LessonBatchResultModel& model)
{
    skipButton->SetActive(true);
    beforeStarLevelText->Set(model.BeforeStarLevel);
    afterStarLevelText->SetLocalizationKey(model.BeforeStarLevel == model.AfterStarLevel ? starLevelLocalization
                                                                                         : levelUpLocalization);
    afterStarLevelText->Set(model.AfterStarLevel);
    addedPointText->Set(model.TotalLessonPoint);
    // Lists the weakest stone first, whatever order they were used in.
    const auto items =
        Sorted(model.ResultItems, [](const auto& a, const auto& b) { return a.EffectValue < b.EffectValue; });
    // Runs over the larger of the two so that cells left from a longer result are hidden: with 3
    // cells and 1 item, the last two go inactive.
    const size_t count = std::max(cells.size(), items.size());
    for (size_t i = 0; i < count; ++i) {
        // At most one cell is added per pass, which keeps the index valid: 1 cell and 3 items add
        // one at i = 1 and one at i = 2.
        if (i == cells.size())
            cells.push_back(Instantiate(templateCell, templateCell->GetTransform()->Parent()));
        cells[i]->SetActive(i < items.size());
        if (i < items.size())
            cells[i]->Setup(items[i]);
    }
}

REGISTER_COMPONENT(LessonItem);
REGISTER_COMPONENT(LessonStatus);
REGISTER_COMPONENT(LessonBreakthroughItem);
REGISTER_COMPONENT(LessonBreakthroughMoneyItem);
REGISTER_COMPONENT(SuccessCountParts);
REGISTER_COMPONENT(LessonBatchResultCell);
REGISTER_COMPONENT(LessonBatchResultToast);

} // namespace Orvel::Lesson
