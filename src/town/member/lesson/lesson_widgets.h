#pragma once

#include "base/colour.h"
#include "common/toast/base_toast.h"
#include "masterdata/item_type.h"
#include "masterdata/table.h"
#include "town/member/lesson/lesson_models.h"
#include "ui/scroll/scroll_settings.h"

namespace Orvel {
class CommonHoldButton;
class CommonItemIcon;
class CommonItemTypeThumbnail;
class CommonPushButton;
class Text;
class UILocalizationText;
struct ConsumableItemData;
struct LessonData;
} // namespace Orvel

namespace Orvel::Lesson {

/// The button of one lesson stone: a tap spends one, holding it goes on spending.
class LessonItem final : public InfiniteGridCell {
public:
    void Setup(const ConsumableItemData& item);
    void SetupPossession(int64_t possessionCount);
    /// False, changing nothing, when there is none left.
    bool DecrementPossession();

    int ConsumableItemId() const { return consumableItemId; }
    int64_t PossessionCount() const { return possessionCount; }
    bool IsEmpty() const { return possessionCount < 1; }
    Handle<CommonHoldButton> HoldButton() const { return holdButton; }
    Handle<CommonPushButton> PriorityButton() const { return priorityButton; }
    Handle<EngineObject> PriorityMarker() const { return priorityMarker; }

private:
    Color sufficientColor = Color::White();
    Color insufficientColor = Color::Red();
    Handle<CommonItemTypeThumbnail> thumbnail;
    Handle<Text> titleText;
    Handle<UILocalizationText> effectValueText;
    Handle<UILocalizationText> possessionText;
    Handle<CommonHoldButton> holdButton;
    Handle<CommonPushButton> priorityButton;
    Handle<EngineObject> priorityMarker;
    FIELDS(sufficientColor, insufficientColor, thumbnail, titleText, effectValueText, possessionText, holdButton,
           priorityButton, priorityMarker)

    int consumableItemId = 0;
    int64_t possessionCount = 0;
};

/// One status rate, now and at the next star level.
class LessonStatus final : public Component {
public:
    NESTED_ENUM(StatusType, MaxHpRate = 0, MaxSpRate, AttackRate, DefenseRate, PhysicalDefenseRate, SpiritDefenseRate,
                AccuracyRate, CriticalRate);
    /// Rates are shown as percentages.
    static constexpr float Percentage = 100;

    void Setup(StatusType statusType, const LessonPlayerSubUnit& unit, const Row<LessonData>& current,
               const Row<LessonData>& next);
    static float GetStatus(StatusType statusType, const LessonData& data);

private:
    Handle<UILocalizationText> currentText;
    Handle<UILocalizationText> nextText;
    /// Leads from the current rate to the next, and goes with it.
    Handle<EngineObject> nextArrow;
    FIELDS(currentText, nextText, nextArrow)
};

/// One item line of what a breakthrough costs.
class LessonBreakthroughItem final : public Component {
public:
    void Setup(const LessonBreakthroughItemModel& model);

private:
    std::vector<ItemType> hidePossessionItemTypes;
    Color insufficientColor = Color::Red();
    Handle<Text> nameText;
    Handle<CommonItemIcon> itemIcon;
    Handle<UILocalizationText> possessionText;
    Handle<UILocalizationText> quantityText;
    FIELDS(hidePossessionItemTypes, insufficientColor, nameText, itemIcon, possessionText, quantityText)

    std::optional<Color> normalColor;
};

/// The money line of what a breakthrough costs.
class LessonBreakthroughMoneyItem final : public Component {
public:
    void Setup(const LessonBreakthroughItemModel& model);

private:
    Color insufficientColor = Color::Red();
    Handle<CommonItemIcon> itemIcon;
    Handle<UILocalizationText> quantityText;
    FIELDS(insufficientColor, itemIcon, quantityText)
};

/// A title and a count of one kind of success.
class SuccessCountParts final : public Component {
public:
    void SetCount(int count);
    void SetColor(Color color);

private:
    Handle<UILocalizationText> titleText;
    Handle<UILocalizationText> countText;
    FIELDS(titleText, countText)
};

/// One stone's line in what a batch did.
class LessonBatchResultCell final : public Component {
public:
    void Setup(const LessonBatchResultItemModel& model);

private:
    Handle<CommonItemTypeThumbnail> thumbnail;
    Handle<Text> itemNameText;
    Handle<UILocalizationText> executionCountText;
    Handle<SuccessCountParts> greatSuccess;
    Handle<SuccessCountParts> ultraGreatSuccess;
    Color defaultSuccessCountColor = Color::White();
    Color zeroSuccessCountColor = Color::Gray();
    FIELDS(thumbnail, itemNameText, executionCountText, greatSuccess, ultraGreatSuccess, defaultSuccessCountColor,
           zeroSuccessCountColor)
};

/// Sums up a finished batch: star levels before and after, points, and a line per stone.
class LessonBatchResultToast final : public BaseToast<LessonBatchResultModel> {
public:
    void OnWake() override;

private:
    void Setup(const LessonBatchResultModel& model) override;
    /// Between results the skip button would take every tap.
    void OnStandby() override;

    Handle<UILocalizationText> beforeStarLevelText;
    Handle<UILocalizationText> afterStarLevelText;
    std::string starLevelLocalization;
    std::string levelUpLocalization;
    Handle<UILocalizationText> addedPointText;
    Handle<LessonBatchResultCell> templateCell;
    Handle<CommonPushButton> skipButton;
    FIELDS_WITH_BASE(ToastQueue, beforeStarLevelText, afterStarLevelText, starLevelLocalization, levelUpLocalization,
                     addedPointText, templateCell, skipButton)

    std::vector<Handle<LessonBatchResultCell>> cells;
};

} // namespace Orvel::Lesson
