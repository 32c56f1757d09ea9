#pragma once

#include "common/widgets/dialogs/dialog_frame.h"
#include "engine/routine/routine.h"
#include "masterdata/table.h"
#include "masterdata/tables/items/items.h"
#include "masterdata/units/battle_skill.h"
#include "masterdata/units/passive_skill.h"
#include "network/apis/units/unit_growth.h"
#include "town/member/lesson/lesson_models.h"
#include "town/member/lesson/lesson_properties.h"
#include "view/view_layer.h"

#include <optional>
#include <utility>
#include <vector>

namespace Orvel {
class CommonUniqueDialog;
class EngineObject;
class Image;
class MemberProfileTraining;
class MemberSkillCell;
class TimelineDirector;
class UILocalizationText;
} // namespace Orvel

namespace Orvel::Lesson {

class LessonBatchResultToast;
class LessonBreakthroughItem;
class LessonBreakthroughMoneyItem;
class LessonItem;
class LessonStatus;

/// Spends lesson stones on one member, runs batch lessons and breaks her through. Every use is drawn on the device
/// from the server's seeds and reported later, together with the generator's state, for the server to replay.
class TownMemberLessonDialogLayer final : public ViewLayerOf<TownMemberLessonDialogProperties> {
    void InitializeOnce() override;
    void OnLayerAppearOnce() override;
    void OnFinishResumeAnimationFrom(const std::string& viewName, const Ref<Properties>& result) override;

    void Setup(const std::vector<Ref<UnitLessonSeed>>& seeds);
    void RefreshUI();
    void ApplyDisplayMode(const UnitPlayerSubUnit& subUnit);
    void SetupDisplayModeBreakthrough(const UnitPlayerSubUnit& subUnit);
    void SetLessonPoint(const Row<LessonData>& current, const Row<LessonData>& next);
    void SetBreakthrough(int breakthrough, int maxBreakthrough);
    void InitializePriority();
    void UpdatePriorityMark(int targetLessonItemId);
    /// Uses one of the item, unless a request is on its way or there is nothing to use it on. Answers whether it did.
    bool UseOne(LessonItem& lessonItem);
    void OnClicked(LessonItem& lessonItem);
    void OnHold(LessonItem& lessonItem);
    void OnReleased();
    void OnClickedPriority(int targetLessonItemId);
    /// False when the item has no seed, and nothing was drawn.
    bool UseItem(int itemId);
    void ShowResult(const LessonResultModel& result);
    void LevelUp(bool isLevelUp);
    void RequestExecution(std::optional<LessonBatchResultModel> batchResultModel);
    void OnResponseLessonExecution(const UnitLessonExecutionResponse& response);
    Routine ShowBatchResult(Ref<UnitLessonExecutionResponse> response, LessonBatchResultModel model);
    Routine BlockTouchForCoolDown();
    void OnClickDialogButton(ButtonType buttonType);
    void StartBatch(bool isOneLevelUp);
    void Breakthrough();
    void OpenAwakeningLayer();
    void OnClose();
    /// The uses not yet reported, in the order in which the seeds came.
    std::vector<Ref<UnitLessonExecutionInfo>> PendingReports();

    DisplayMode GetDisplayMode() const { return lessonUnit->Mode(); }
    bool IsStarLevelUp() const { return lessonUnit && lessonUnit->StarLevel() > unit->character->star_level; }
    bool IsBreakthroughMode() const { return GetProperties()->DisplayMode() == DisplayMode::Breakthrough; }
    LessonExecutionModel* FindExecutionModel(int itemId);
    Handle<LessonItem> FindItemWidget(int itemId) const;
    void SetDialogButton(ButtonType type, bool isShown, std::optional<bool> isInteractable, bool isEnabledColor);

    Handle<CommonUniqueDialog> dialog;
    std::vector<Handle<EngineObject>> displayModeObjects;
    Handle<MemberProfileTraining> memberProfile;
    std::vector<Handle<LessonStatus>> lessonStatuses;
    /// Heads the next star's rates, and goes with them once nothing is left to raise.
    Handle<EngineObject> nextCaption;
    Handle<UILocalizationText> lessonPointText;
    Handle<UILocalizationText> maxLessonPointText;
    Handle<Image> lessonPointGauge;
    float requestCoolDownSeconds = 0.5f;
    Handle<UILocalizationText> starLevelText;
    std::vector<Handle<LessonItem>> lessonItems;
    /// By success type, from `success`.
    std::vector<Handle<TimelineDirector>> successEffects;
    float voiceDelayDuration = 1;
    std::string insufficientLocalization = "TownMemberLessonDialogLayer-Insufficient";
    std::string breakthroughItemLocalization = "TownMemberLessonDialogLayer-OwnBreakthroughItem";
    std::string priorityLessonStoneLocalization = "TownMemberLessonDialogLayer-Priority";
    Handle<UILocalizationText> breakthroughBeforeText;
    Handle<UILocalizationText> breakthroughAfterText;
    Handle<UILocalizationText> breakthroughMaxText;
    Handle<UILocalizationText> currentBreakthroughText;
    Handle<UILocalizationText> currentMaxBreakthroughText;
    std::vector<Handle<LessonBreakthroughItem>> breakthroughItems;
    Handle<LessonBreakthroughMoneyItem> breakthroughMoneyItem;
    Handle<MemberSkillCell> skillCell;
    Handle<EngineObject> batchResultOverlay;
    Handle<LessonBatchResultToast> batchResultToast;
    FIELDS(dialog, displayModeObjects, memberProfile, lessonStatuses, nextCaption, lessonPointText, maxLessonPointText,
           lessonPointGauge, requestCoolDownSeconds, starLevelText, lessonItems, successEffects, voiceDelayDuration,
           insufficientLocalization, breakthroughItemLocalization, priorityLessonStoneLocalization,
           breakthroughBeforeText, breakthroughAfterText, breakthroughMaxText, currentBreakthroughText,
           currentMaxBreakthroughText, breakthroughItems, breakthroughMoneyItem, skillCell, batchResultOverlay,
           batchResultToast)

    Ref<TownMemberLessonDialogExitProperties> exitProperties = New<TownMemberLessonDialogExitProperties>();
    bool isRequesting = false;
    bool isBreakthroughSufficient = false;
    bool isClosed = false;
    Ref<UnitPlayerSubUnit> unit;
    std::optional<LessonPlayerSubUnit> lessonUnit;
    /// By lesson item id, in the order of the seeds.
    std::vector<std::pair<int, LessonExecutionModel>> executionModels;
    Rows<ConsumableItemData> lessonStones;
    Row<ConsumableItemData> currentPriorityLessonStone;
    std::vector<Ref<ItemEntity>> useItems;
    Row<SubUnitSkillData> breakthroughActiveSkill;
    Row<PassiveSkillAvatarData> breakthroughPassiveSkill;
    Ref<UnitPlayerSubUnit> updatedUnit;
    /// An answer held back while the batch result shows.
    Ref<UnitLessonExecutionResponse> shownBatchResponse;
};

} // namespace Orvel::Lesson
