/*
 * Spends lesson stones on one member until she gains star levels, and offers a breakthrough in its
 * own display mode. Setup() reads her from the repository and builds lessonUnit and one execution
 * model per seed. Taps, holds and batches draw from those models and change lessonUnit and the
 * shown stock at once, and RequestExecution() follows when a star level is gained or a batch has
 * run. The display mode chooses the buttons and panels. A unit changed by a breakthrough waits in
 * updatedUnit until the awakening view has finished.
 */
#include "town/member/lesson/lesson_dialog_layer.h"
#include "base/containers/collections.h"
#include "base/log.h"
#include "base/text/format.h"
#include "common/status/member_skill.h"
#include "common/toast/toast.h"
#include "common/widgets/buttons/common_push_button.h"
#include "common/widgets/buttons/gesture_buttons.h"
#include "common/widgets/dialogs/dialog_frame.h"
#include "core/settings/stored_settings_keys.h"
#include "core/settings/world_settings.h"
#include "engine/reactive/broker.h"
#include "engine/reactive/timers.h"
#include "engine/routine/routine.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/engine_object.h"
#include "engine/storage/stored_settings.h"
#include "engine/timeline/timeline_director.h"
#include "engine/ui/graphics/image.h"
#include "masterdata/localization_text.h"
#include "masterdata/tables/items/items.h"
#include "masterdata/tables/media/sound_types.h"
#include "masterdata/units/battle_skill.h"
#include "masterdata/units/passive_skill.h"
#include "masterdata/units/unit.h"
#include "masterdata/units/voice.h"
#include "messages/player_messages.h"
#include "messages/unit_messages.h"
#include "messages/wallet_messages.h"
#include "network/api_request_task.h"
#include "network/apis/player/item_records.h"
#include "network/apis/units/constants.h"
#include "network/apis/units/unit_growth.h"
#include "network/apis/units/unit_records.h"
#include "network/entities/units/player_unit_entity.h"
#include "network/entity_repository.h"
#include "sound/se_playback.h"
#include "sound/voice_playback.h"
#include "stage/timeline/timeline_player.h"
#include "town/member/awakening/awakening_properties.h"
#include "town/member/lesson/lesson_models.h"
#include "town/member/lesson/lesson_properties.h"
#include "town/member/lesson/lesson_widgets.h"
#include "town/member/status/member_profile_training.h"
#include "ui/text/ui_localization_text.h"
#include "view/view_layer.h"
#include "view/view_names.h"

#include <algorithm>

namespace Orvel::Lesson {

namespace {

// Reads the storage on each call, so a new choice counts from the moment it is stored. A value
// below 1 means that none has been made.
int StoredPriority()
{
    return StoredSettings::GetInt(StoredSettingsKeys::PriorityLessonStoneId());
}

// The confirm dialog stores its time under the same key. Both must build it from the same format
// and world id, or the question would keep coming back.
std::string SkipConfirmKey()
{
    return Format(StoredSettingsKeys::SkipLessonBatchConfirmToday, WorldSettings::CurrentWorldId());
}

} // namespace

void TownMemberLessonDialogLayer::InitializeOnce()
{
    // Refreshes the breakthrough costs when the player's data changes. In lesson mode a new
    // Setup() would rebuild lessonUnit and the execution models and lose lessons that have not
    // been sent.
    Broker::Receive<UpdatePlayerEntityMessage>().Subscribe(this, [this] {
        if (!isClosed && IsActiveInHierarchy() && lessonUnit && IsBreakthroughMode() && !isRequesting)
            Setup(GetProperties()->LessonSeeds());
    });
    lessonStones = OrderBy(Table<ConsumableItemData>().Where([](const ConsumableItemData& item) {
        return item.EffectType == ConsumableItemEffectType::enhance_sub_unit;
    }),
                           &ConsumableItemData::Order);
    for (const Handle<LessonItem>& widget : lessonItems) {
        // The handlers keep a plain pointer, so the widgets in lessonItems must live as long as
        // their subscriptions.
        LessonItem* item = widget.Get();
        const Handle<CommonHoldButton> hold = widget->HoldButton();
        hold->OnHold().Subscribe(this, [this, item] { OnHold(*item); });
        hold->OnReleased().Subscribe(this, [this] { OnReleased(); });
        // A cancelled press ends the hold like a release. Without this, a star level gained during
        // the hold could stay unsent.
        hold->Button()->OnClickCancel().Subscribe(this, [this] { OnReleased(); });
        hold->OnClicked().Subscribe(this, [this, item] { OnClicked(*item); });
        widget->PriorityButton()->OnClickUp().Subscribe(this,
                                                        [this, item] { OnClickedPriority(item->ConsumableItemId()); });
    }
    dialog->OnClickButton().Subscribe(this, [this](ButtonType type) { OnClickDialogButton(type); });
    dialog->OnClosed().Subscribe(this, [this] { OnClose(); });
    batchResultOverlay->SetActive(false);
}

void TownMemberLessonDialogLayer::OnLayerAppearOnce()
{
    if (!EntityRepository::Get<PlayerUnitEntity>()->GetSubUnitOrNull(GetProperties()->SubUnitId())) {
        // A frame that never opens would leave no way back.
        LogError("The lesson dialog was opened for sub unit {}, which the player does not have.",
                 GetProperties()->SubUnitId());
        // Also keeps the entity handler above from calling Setup() before the view is popped.
        isClosed = true;
        RunAfterFrames(this, 1, [this] { PopOwnView(exitProperties); });
        return;
    }
    dialog->Open();
    // Makes sure that a priority is stored before Setup() marks it.
    InitializePriority();
    Setup(GetProperties()->LessonSeeds());
    UpdatePriorityMark(StoredPriority());
}

// Rebuilds everything from the repository's unit, so progress held just in the old lessonUnit is
// dropped. Without a unit it returns early and leaves the earlier state as it was.
void TownMemberLessonDialogLayer::Setup(const std::vector<Ref<UnitLessonSeed>>& seeds)
{
    unit = EntityRepository::Get<PlayerUnitEntity>()->GetSubUnitOrNull(GetProperties()->SubUnitId());
    if (!unit)
        return;
    GetProperties()->SetLessonSeeds(seeds);
    lessonUnit.emplace(*unit);
    GetProperties()->SetDisplayMode(GetDisplayMode());
    executionModels.clear();
    // Blank seeds are skipped and the first seed of an item wins: seeds for items 1, 2 and 1 give
    // two models, and the third seed is ignored.
    for (const Ref<UnitLessonSeed>& seed : seeds)
        if (seed && !FindExecutionModel(seed->item_id))
            executionModels.emplace_back(seed->item_id, LessonExecutionModel(*seed));
    if (!memberProfile)
        return;
    memberProfile->Setup(*unit);
    RefreshUI();
    ApplyDisplayMode(*unit);
    UpdatePriorityMark(StoredPriority());
}

void TownMemberLessonDialogLayer::RefreshUI()
{
    const Row<LessonData> current = lessonUnit->GetCurrentLessonData();
    const Row<LessonData> next = lessonUnit->GetNextLessonData();
    // The position in lessonStatuses is used as the StatusType, so the widgets must be listed in
    // the order of that enum.
    for (size_t i = 0; i < lessonStatuses.size(); ++i)
        lessonStatuses[i]->Setup(static_cast<LessonStatus::StatusType>(i), *lessonUnit, current, next);
    // The caption goes only when both breakthrough and star level are at their top; with one of
    // them left there is still something next.
    if (nextCaption)
        nextCaption->SetActive(!(lessonUnit->IsMaxBreakthrough() && lessonUnit->IsMaxStarLevel()));
    GetProperties()->SetDisplayMode(GetDisplayMode());
    SetLessonPoint(current, next);
    starLevelText->Set(lessonUnit->StarLevel());
    SetBreakthrough(lessonUnit->Breakthrough, lessonUnit->MaxBreakthrough());
}

// In lesson mode the gauge shows the points gathered towards the next level: 30 of 120 fills it to
// 0.25. In the other modes both numbers are the current level's cost, so it is full. A maximum of
// zero also gives a full gauge and avoids a division by zero.
void TownMemberLessonDialogLayer::SetLessonPoint(const Row<LessonData>& current, const Row<LessonData>& next)
{
    int value = 0;
    int max = 0;
    if (GetProperties()->DisplayMode() == DisplayMode::Lesson) {
        value = lessonUnit->LessonPoint();
        max = next ? next->DiffLessonPoint : 0;
    } else {
        value = max = current ? current->DiffLessonPoint : 0;
    }
    lessonPointText->Set(value);
    maxLessonPointText->Set(max);
    lessonPointGauge->SetFillAmount(max <= 0 ? 1.0f : std::clamp(static_cast<float>(value) / max, 0.0f, 1.0f));
}

void TownMemberLessonDialogLayer::SetBreakthrough(int breakthrough, int maxBreakthrough)
{
    // These texts describe the coming step, from 2 to 3 for example, so they are left alone
    // outside breakthrough mode.
    if (IsBreakthroughMode()) {
        breakthroughBeforeText->Set(breakthrough);
        breakthroughAfterText->Set(breakthrough + 1);
        breakthroughMaxText->Set(maxBreakthrough);
    }
    // Beside the star level in every mode.
    currentBreakthroughText->Set(breakthrough);
    currentMaxBreakthroughText->Set(maxBreakthrough);
}

// Colour and interactability are set apart, so a dull button can still take a tap and explain
// itself. Passing nullopt keeps the present interactability, and a button that the frame lacks is
// skipped.
void TownMemberLessonDialogLayer::SetDialogButton(ButtonType type, bool isShown, std::optional<bool> isInteractable,
                                                  bool isEnabledColor)
{
    const Handle<CommonDialogButton> button = dialog->GetCommonDialogButton(type);
    if (!button)
        return;
    button->SetActive(isShown);
    if (isInteractable)
        button->SetInteractable(*isInteractable);
    button->GetButton()->SetColor(isEnabledColor);
}

void TownMemberLessonDialogLayer::ApplyDisplayMode(const UnitPlayerSubUnit& subUnit)
{
    const DisplayMode mode = GetProperties()->DisplayMode();
    // Normal1 is hidden in lesson mode, live and coloured in breakthrough mode, and shown but dead
    // and dull at the maximum breakthrough. In breakthrough mode the setup below then adjusts its
    // colour to the stock.
    SetDialogButton(ButtonType::Normal1, mode != DisplayMode::Lesson, mode != DisplayMode::MaxBreakthrough,
                    mode == DisplayMode::Breakthrough);
    if (mode == DisplayMode::Breakthrough) {
        SetupDisplayModeBreakthrough(subUnit);
    } else {
        Broker::Publish(ActiveWalletBar{});
        if (lessonStones.size() != lessonItems.size())
            LogWarning("There are {} lesson stones for {} item buttons.", lessonStones.size(), lessonItems.size());
        // Stones and widgets are paired by position. With 3 stones and 4 widgets the last widget
        // is hidden; with 5 stones the fifth is not shown.
        for (size_t i = 0; i < lessonItems.size(); ++i) {
            lessonItems[i]->SetActive(i < lessonStones.size());
            if (i < lessonStones.size())
                lessonItems[i]->Setup(*lessonStones[i]);
        }
    }
    // Counted after the widgets have been set up, since their stock is what is read. Hidden
    // widgets do not count.
    const bool hasStock = std::any_of(lessonItems.begin(), lessonItems.end(), [](const Handle<LessonItem>& item) {
        return item->IsActiveSelf() && !item->IsEmpty();
    });
    SetDialogButton(ButtonType::Normal2, mode == DisplayMode::Lesson, std::nullopt, hasStock);
    SetDialogButton(ButtonType::Normal3, mode == DisplayMode::Lesson, std::nullopt, hasStock);
    for (size_t i = 0; i < displayModeObjects.size(); ++i)
        displayModeObjects[i]->SetActive(false);
    // The mode's number is the index of its object, so displayModeObjects must follow the order of
    // the enum. A mode beyond the list leaves them all hidden.
    if (static_cast<size_t>(mode) < displayModeObjects.size())
        displayModeObjects[static_cast<size_t>(mode)]->SetActive(true);
}

void TownMemberLessonDialogLayer::SetupDisplayModeBreakthrough(const UnitPlayerSubUnit& subUnit)
{
    const Row<SubUnitData> subUnitData = subUnit.Unit();
    if (!subUnitData)
        return;
    // The coming breakthrough, so a member at 2 gets the costs and the skill of step 3.
    const int next = subUnit.character->breakthrough + 1;
    const std::optional<std::vector<LessonBreakthroughItemModel>> lines =
        GetBreakthroughItems(*subUnitData, next, LocalizationText::Get(breakthroughItemLocalization));
    if (!lines)
        return;
    Broker::Publish(ActiveWalletBar{true, {WalletItem{ItemType::money, 0}}});
    isBreakthroughSufficient = std::all_of(lines->begin(), lines->end(),
                                           [](const LessonBreakthroughItemModel& line) { return line.IsSufficient(); });
    SetDialogButton(ButtonType::Normal1, true, true, isBreakthroughSufficient);

    breakthroughMoneyItem->Setup(lines->front());
    for (size_t i = 0; i < breakthroughItems.size(); ++i) {
        const bool isShown = i + 1 < lines->size();
        breakthroughItems[i]->SetActive(isShown);
        if (isShown)
            breakthroughItems[i]->Setup((*lines)[i + 1]);
    }
    // Rebuilt on each setup so that costs of an earlier step do not pile up. Lines that consume
    // nothing are left out.
    useItems.clear();
    for (const LessonBreakthroughItemModel& line : *lines) {
        if (line.Consumption <= 0)
            continue;
        const auto item = New<ItemEntity>();
        item->id = line.ItemId;
        item->type = static_cast<int>(line.ItemType);
        item->quantity = line.Consumption;
        useItems.push_back(item);
    }

    // Cleared first because OpenAwakeningLayer() reads both, and a skill left from the previous
    // breakthrough would be announced again.
    breakthroughActiveSkill = {};
    breakthroughPassiveSkill = {};
    // An active skill of this step takes the cell and ends the search, so a passive one is looked
    // up only when there is none. The cell gets the skill's position counted from one.
    const Rows<SubUnitSkillData> actives = subUnit.ActiveSkills();
    for (size_t i = 0; i < actives.size(); ++i) {
        if (actives[i]->BreakthroughCount == next) {
            breakthroughActiveSkill = actives[i];
            skillCell->Setup(MemberSkillCellModel(*actives[i], next, static_cast<int>(i) + 1));
            return;
        }
    }
    for (const Row<PassiveSkillAvatarData>& passive : subUnit.PassiveSkillAvatars()) {
        if (passive->Breakthrough == next) {
            breakthroughPassiveSkill = passive;
            break;
        }
    }
    skillCell->Setup(MemberSkillCellModel(breakthroughPassiveSkill, next));
}

// Keeps a stored choice and otherwise picks the stone with the least effect. The strict comparison
// favours the first on a tie: of effects 50, 10 and 10 the second row is taken.
void TownMemberLessonDialogLayer::InitializePriority()
{
    if (StoredPriority() >= 1)
        return;
    const LessonItemData* lowest = nullptr;
    for (const LessonItemData& item : Table<LessonItemData>())
        if (!lowest || item.EffectValue < lowest->EffectValue)
            lowest = &item;
    if (lowest)
        StoredSettings::SetInt(StoredSettingsKeys::PriorityLessonStoneId(), lowest->LessonConsumableItemId);
}

// Keeps the remembered stone and the widgets' markers in step. An id that fits no stone leaves
// currentPriorityLessonStone blank, which the callers then check.
void TownMemberLessonDialogLayer::UpdatePriorityMark(int targetLessonItemId)
{
    currentPriorityLessonStone = {};
    for (const Row<ConsumableItemData>& stone : lessonStones)
        if (stone->Id == targetLessonItemId)
            currentPriorityLessonStone = stone;
    for (const Handle<LessonItem>& item : lessonItems)
        item->PriorityMarker()->SetActive(item->ConsumableItemId() == targetLessonItemId);
}

void TownMemberLessonDialogLayer::OnClickedPriority(int targetLessonItemId)
{
    if (targetLessonItemId == StoredPriority())
        return;
    // Comes before the toast is built, because the name is read from the stone that this call
    // remembers.
    UpdatePriorityMark(targetLessonItemId);
    StoredSettings::SetInt(StoredSettingsKeys::PriorityLessonStoneId(), targetLessonItemId);
    const std::string name = currentPriorityLessonStone ? currentPriorityLessonStone->Name : "";
    ShowToast(this, LocalizationText::Format(priorityLessonStoneLocalization, name));
}

// The pointer leads into executionModels and is good only until Setup() clears that list.
LessonExecutionModel* TownMemberLessonDialogLayer::FindExecutionModel(int itemId)
{
    for (auto& [id, model] : executionModels)
        if (id == itemId)
            return &model;
    return nullptr;
}

Handle<LessonItem> TownMemberLessonDialogLayer::FindItemWidget(int itemId) const
{
    for (const Handle<LessonItem>& item : lessonItems)
        if (item->ConsumableItemId() == itemId)
            return item;
    return {};
}

// Takes one stone if a lesson is possible. All checks, including the one for a seed, come before
// the stock is lowered, so a refused use costs nothing on screen.
bool TownMemberLessonDialogLayer::UseOne(LessonItem& lessonItem)
{
    if (isRequesting || !lessonUnit || lessonUnit->IsMaxStarLevel() || lessonItem.IsEmpty())
        return false;
    if (!FindExecutionModel(lessonItem.ConsumableItemId())) {
        LogError("No seed was dealt for lesson item {}.", lessonItem.ConsumableItemId());
        return false;
    }
    lessonItem.DecrementPossession();
    UseItem(lessonItem.ConsumableItemId());
    return true;
}

// A tap that gains no star level stays local; its points remain in lessonUnit for a later send.
void TownMemberLessonDialogLayer::OnClicked(LessonItem& lessonItem)
{
    if (UseOne(lessonItem) && IsStarLevelUp())
        RequestExecution(std::nullopt);
}

// While the item is held, a star level gained waits to be sent until the item runs out, the member reaches her top
// level or the hold ends.
void TownMemberLessonDialogLayer::OnHold(LessonItem& lessonItem)
{
    if (UseOne(lessonItem) && IsStarLevelUp() && (lessonItem.IsEmpty() || lessonUnit->IsMaxStarLevel()))
        RequestExecution(std::nullopt);
}

void TownMemberLessonDialogLayer::OnReleased()
{
    // If OnHold() has already sent the level and the request is still running, the release must
    // not send it a second time.
    if (!isRequesting && IsStarLevelUp())
        RequestExecution(std::nullopt);
}

// False means that the item has no model. A model without a result still gives true, but then
// points, screen and exitProperties stay as they were.
bool TownMemberLessonDialogLayer::UseItem(int itemId)
{
    LessonExecutionModel* model = FindExecutionModel(itemId);
    if (!model) {
        LogError("No seed was dealt for lesson item {}.", itemId);
        return false;
    }
    const std::optional<LessonResultModel> result = model->Lesson();
    if (!result)
        return true;
    ShowResult(*result);
    // Points are added before RefreshUI(), which draws from lessonUnit.
    LevelUp(lessonUnit->AddLessonPoint(result->AddLessonPoint));
    RefreshUI();
    exitProperties->SetIsUpdated(true);
    return true;
}

void TownMemberLessonDialogLayer::ShowResult(const LessonResultModel& result)
{
    // SuccessType 1 plays effect 0. A value of 0 would wrap round to the largest size_t and fail
    // the range check, so no effect is played.
    const size_t index = static_cast<size_t>(result.SuccessType) - 1;
    if (index < successEffects.size() && successEffects[index])
        TimelinePlayer::PlayEffect(successEffects[index]);
}

void TownMemberLessonDialogLayer::LevelUp(bool isLevelUp)
{
    if (!isLevelUp) {
        PlaySe(SeType::UseLessonStone);
        return;
    }
    PlaySe(SeType::LvUpLesson);
    // The id is copied, so the delayed voice does not depend on `unit`, which a Setup() may have
    // replaced by then.
    const int characterId = unit->CharacterId();
    RunAfter(this, voiceDelayDuration,
             [characterId] { PlayVoice(VoicePlayType::MemberTopLessonStarLevelUp, characterId); });
}

void TownMemberLessonDialogLayer::OnClickDialogButton(ButtonType buttonType)
{
    if (buttonType == ButtonType::Normal1) {
        Breakthrough();
        return;
    }
    if (buttonType != ButtonType::Normal2 && buttonType != ButtonType::Normal3)
        return;
    // Normal2 runs a batch for one star level and Normal3 one up to the breakthrough. Both are
    // dull but tappable without stock, hence the toast below.
    const bool isOneLevelUp = buttonType == ButtonType::Normal2;
    const bool hasStock = std::any_of(lessonItems.begin(), lessonItems.end(), [](const Handle<LessonItem>& item) {
        return item->IsActiveSelf() && !item->IsEmpty();
    });
    if (!hasStock) {
        ShowLocalizedToast(this, "TownMemberLessonDialogLayer-21");
        return;
    }
    if (!StoredSettings::GetString(SkipConfirmKey()).empty()) {
        StartBatch(isOneLevelUp);
        return;
    }
    const auto question = New<LessonBatchConfirmProperties>();
    question->IsOneLevelUp = isOneLevelUp;
    question->PriorityLessonStoneName = currentPriorityLessonStone ? currentPriorityLessonStone->Name : "";
    Director()
        .Push(ViewNames::TownMemberLessonBatchConfirmDialog, question)
        .OnResult(this, [this](const PopLessonBatchConfirmProperties& answer) {
            // A dialog closed without agreement starts nothing. The kind of batch is taken from
            // the answer and not from the button pressed here.
            if (answer.IsExecution)
                StartBatch(answer.IsOneLevelUp);
        });
}

void TownMemberLessonDialogLayer::StartBatch(bool isOneLevelUp)
{
    if (isRequesting || !lessonUnit)
        return;
    // Only stones with a visible widget can be spent, in the amounts now shown, which already
    // leave out those used by taps.
    std::map<int, int64_t> possessions;
    for (const Handle<LessonItem>& item : lessonItems)
        if (item->IsActiveSelf())
            possessions[item->ConsumableItemId()] = item->PossessionCount();
    // These pointers lead into executionModels, so that list must not change until LessonBatch()
    // has returned.
    std::vector<LessonExecutionModel*> models;
    for (auto& [id, model] : executionModels)
        models.push_back(&model);
    // Taken from the stored unit and not from lessonUnit, as the level to compare with once the
    // batch has run.
    const int cachedStarLevel = unit->character->star_level;
    std::optional<LessonBatchResultModel> result =
        LessonBatch(*lessonUnit, models, possessions, isOneLevelUp,
                    currentPriorityLessonStone ? currentPriorityLessonStone->Id : 0, cachedStarLevel);
    if (!result)
        return;
    for (const LessonBatchResultItemModel& used : result->ResultItems)
        if (const Handle<LessonItem> widget = FindItemWidget(used.ItemId))
            widget->SetupPossession(widget->PossessionCount() - used.ExecutionCount);
    LevelUp(lessonUnit->StarLevel() > cachedStarLevel);
    // The final level has to be written before the result is moved into the request.
    result->SetAfterLevel(lessonUnit->StarLevel());
    exitProperties->SetIsUpdated(true);
    RequestExecution(std::move(result));
}

void TownMemberLessonDialogLayer::OpenAwakeningLayer()
{
    const auto arguments = New<TownMemberAwakeningProperties>();
    arguments->SetMaxBreakthroughCount(lessonUnit->MaxBreakthrough());
    // lessonUnit still holds the count from before the breakthrough, so one is added: from 2, the
    // awakening view is told 3.
    arguments->SetBreakthroughCount(lessonUnit->Breakthrough + 1);
    // The active skill wins, as in the skill cell, and 0 stands for a step that brings neither
    // kind.
    arguments->SetSkillId(breakthroughActiveSkill    ? breakthroughActiveSkill->Id
                          : breakthroughPassiveSkill ? breakthroughPassiveSkill->PassiveSkillId
                                                     : 0);
    arguments->SetIsActiveSkill(static_cast<bool>(breakthroughActiveSkill));
    Director().Push(ViewNames::TownMemberAwakening, arguments);
    Broker::Publish(ActiveWalletBar{});
}

// Applies the changed unit only after the return from the awakening view, so this dialog does not
// show the new state early. Returns from other views, or without a waiting unit, are ignored.
void TownMemberLessonDialogLayer::OnFinishResumeAnimationFrom(const std::string& viewName,
                                                              const Ref<Properties>& /*result*/)
{
    if (viewName != ViewNames::TownMemberAwakening || !updatedUnit)
        return;
    // The update comes before the message and Setup(), so that listeners and this dialog read the
    // new unit. Clearing updatedUnit keeps a later return from applying it again.
    UpdateWithParameterBox(updatedUnit);
    updatedUnit = {};
    Broker::Publish(UpdatedUnitMessage{});
    Setup(GetProperties()->LessonSeeds());
}

REGISTER_COMPONENT(TownMemberLessonDialogLayer);

} // namespace Orvel::Lesson
