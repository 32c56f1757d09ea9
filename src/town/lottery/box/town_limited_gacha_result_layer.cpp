/*
 * Plays a draw from its animation to the finished result face. A draw starts the executed
 * timeline, whose stop starts the result timeline; an event in that one starts an interval that
 * reveals one prize per tick, and after the last tick ShowResultUI brings up the buttons and the
 * first notice. SkipAll jumps straight to that end state from any point, and also serves to
 * restore the face when it reappears. The path reads the properties' Result, which has to be set
 * before the face is told to show it. Closing hides everything and publishes the message that
 * brings back the top face.
 */
#include "base/containers/collections.h"
#include "common/dialogs/acquisition/acquisition_properties.h"
#include "common/dialogs/items/item_dialog_properties.h"
#include "common/dialogs/spend/spend_properties.h"
#include "common/notices/wallet_contents.h"
#include "common/widgets/buttons/common_push_button.h"
#include "common/widgets/buttons/touch_buttons.h"
#include "core/objects/component_locator.h"
#include "core/system/server_date_time.h"
#include "engine/reactive/broker.h"
#include "engine/reactive/stream.h"
#include "engine/routine/routine.h"
#include "engine/scene/component_registry.h"
#include "engine/storage/stored_settings.h"
#include "engine/timeline/timeline_director.h"
#include "messages/back_button_messages.h"
#include "messages/global_menu_messages.h"
#include "messages/suppress_messages.h"
#include "messages/timeline_messages.h"
#include "network/apis/cards/sub_unit_memoria_records.h"
#include "sound/se_playback.h"
#include "sound/sound_manager.h"
#include "town/lottery/box/limited_gacha_layer_base.h"
#include "town/lottery/box/limited_gacha_result_cell.h"
#include "town/lottery/box/limited_gacha_widgets.h"
#include "town/lottery/box/models/limited_gacha_detail_model.h"
#include "town/lottery/box/models/limited_gacha_result_model.h"
#include "ui/scroll/infinite_grid_scroll.h"
#include "ui/text/ui_localization_text.h"
#include "view/overlays/tap_blocker.h"
#include "view/view_names.h"

#include <deque>

namespace Orvel::LimitedGacha {
namespace {

/// The result face: the draw animation, the prizes revealed one by one, then the box as it now is and the buttons to
/// draw again or close, with the notices the draw brought, one at a time.
class TownLimitedGachaResultLayer final : public LimitedGachaLayerBase {
public:
    // Must equal the event name in the result timeline, otherwise the reveal never starts on its
    // own.
    static constexpr std::string_view ShowItemEventId = "ShowItem";

private:
    void InitializeOnce() override;
    void OnLayerAppear() override;
    void OnLayerExit() override;
    void OnConfirmAnswered(const PopConsumptionConfirmProperties& answer) override;
    void UpdateUI() override;
    void OnGachaExecuted() override;
    void OnOutOfTermError() override { Close(true); }

    void HideUI();
    void SetupResult();
    Routine BindCellsNextFrame();
    void PlayExecutedTimeline();
    void PlayResultTimeline();
    void ShowIcon();
    void OnRevealTick();
    void ScrollCells();
    Routine OnAnimationFinish();
    void ShowResultUI();
    void SkipAll();
    void Close(bool isTopRefresh);
    Routine OnClickBack();
    void RequestItemOpenNotificationIfNeeded();
    void DequeueNotificationQueue();
    void ShowGetSubUnitMemoria();
    void OpenConvertDialog();
    void ShowNotification();
    void SetEnableSkipConfirmCheckBox(bool enableSkip);
    void SuppressStills(bool isSuppress);

    Handle<EngineObject> goRoot;
    Handle<LimitedGachaButtonGroup> gachaButtonGroup;
    Handle<EngineObject> closeButtonRoot;
    Handle<CommonPushButton> skipScreenButton;
    Handle<CommonTouchCloseButton> closeButton;
    Handle<TimelineDirector> executedTimeline;
    Handle<TimelineDirector> resultTimeline;
    Handle<InfiniteGridScroll> scroll;
    Handle<UILocalizationText> resetText;
    std::string autoResetLocalizationKey;
    std::string convertDialogTitleLocalizationKey;
    std::string convertDialogBodyLocalizationKey;
    // Seconds between two reveals.
    float resulticonEffectIntervalTime = 0.08f;
    FIELDS_WITH_BASE(LimitedGachaLayerBase, goRoot, gachaButtonGroup, closeButtonRoot, skipScreenButton, closeButton,
                     executedTimeline, resultTimeline, scroll, resetText, autoResetLocalizationKey,
                     convertDialogTitleLocalizationKey, convertDialogBodyLocalizationKey, resulticonEffectIntervalTime)

    /// The notices a draw brought, shown in turn: one that opens a view ends its turn, and the next is shown once
    /// the face is in sight again.
    enum class Notice { SubUnitMemoria, Convert, AutomaticReset };
    // Refilled as a whole for each draw and emptied from the front.
    std::deque<Notice> notificationQueue;
    std::vector<LimitedGachaResultCellModel> models;
    // False while the animation runs. Cells are set up with it, and the back button is ignored
    // until it is true.
    bool isEffectEnd = false;
    bool isShowResult = false;
    // The prize the next tick reveals; it runs past the last prize to mark the end.
    int playResultIconEffectIndex = 0;
    Subscription resultIconEffectDisposable;
    Subscription executedStopped;
    PlayResultIconEffectMessage playResultIconEffectMessage;
};

void TownLimitedGachaResultLayer::InitializeOnce()
{
    LimitedGachaLayerBase::InitializeOnce();
    gachaButtonGroup->OnClickGacha().Subscribe(this, [this](const ClickGachaMessage& press) { OnClickGacha(press); });
    // The button's own back handling is off because the subscription below handles back itself,
    // under stricter conditions.
    closeButton->IsDisableBackButton = true;
    closeButton->Button()->OnClickUp().Subscribe(this, [this] { Close(true); });
    Orvel::Broker::Receive<BackButtonMessage>().Subscribe(this, [this] {
        // Back counts only when the close button is visible, the reveal is over and this face is
        // the one showing; during the animation it does nothing.
        if (closeButton->IsActiveInHierarchy() && isEffectEnd && isShowResult)
            RunRoutine(this, OnClickBack());
    });
    // Entry for a draw made from another face. Stills are held back here until
    // ShowGetSubUnitMemoria releases them.
    Broker().Receive<ShowGachaResultMessage>().Subscribe(this, [this] {
        SuppressStills(true);
        isShowResult = true;
        GetProperties()->GachaSceneType = GachaSceneType::Result;
        PlayExecutedTimeline();
        RequestItemOpenNotificationIfNeeded();
    });
    skipScreenButton->OnClickUp().Subscribe(this, [this] {
        // Scrolls first, because SkipAll finishes only the cells that are active at that moment.
        scroll->ScrollToBottom();
        SkipAll();
    });
    Orvel::Broker::Receive<UITimelineMessage>().Subscribe(this, [this](const UITimelineMessage& message) {
        // The message goes through the global broker, so events of other timelines arrive too; the
        // owner check keeps them from starting the reveal.
        if (resultTimeline && message.OwnerObject == resultTimeline->GetObject() &&
            message.IsMatchUIEvent(ShowItemEventId))
            ShowIcon();
    });
    scroll->Initialize();
    HideUI();
}

void TownLimitedGachaResultLayer::HideUI()
{
    // SkipAll leaves both timelines starting at their end. Without this rewind the next draw would
    // show no animation.
    for (const Handle<TimelineDirector>& timeline : {executedTimeline, resultTimeline}) {
        timeline->initialTime = 0;
        timeline->SetTime(0);
    }
    // Applies the state at time 0 while the timeline's object has not been switched off yet.
    resultTimeline->Evaluate();
    goRoot->SetActive(false);
    walletContents->SetActive(false);
    gachaButtonGroup->SetActive(false);
    closeButtonRoot->SetActive(false);
    skipScreenButton->SetActive(false);
    executedTimeline->SetActive(false);
    resultTimeline->SetActive(false);
    resetText->SetActive(false);
    resetButton->SetActive(false);
    stopEmptyPickupButton->SetActive(false);
    pickupInformation->SetActive(false);
    lineupDetail->SetActive(false);
}

// Entry for a draw made from this face. HideUI has to come first, since PlayExecutedTimeline
// switches the root and the skip button on again.
void TownLimitedGachaResultLayer::OnGachaExecuted()
{
    Orvel::Broker::Publish(GlobalMenuActiveMessage{false});
    GetProperties()->IsOpenResetOnece = false;
    HideUI();
    PlayExecutedTimeline();
    RequestItemOpenNotificationIfNeeded();
}

void TownLimitedGachaResultLayer::PlayExecutedTimeline()
{
    SetupResult();
    // Still in time for the cells, although SetupResult ran first: they are bound one frame later
    // and then read this value.
    isEffectEnd = false;
    skipScreenButton->SetActive(true);
    executedTimeline->SetActive(true);
    // Drops the subscription of an earlier draw, so that one stop starts the result timeline once.
    // The new one is in place before Play.
    executedStopped.Dispose();
    executedStopped = executedTimeline->OnStopped().Subscribe(this, [this] { PlayResultTimeline(); });
    executedTimeline->Play();
}

void TownLimitedGachaResultLayer::SetupResult()
{
    goRoot->SetActive(true);
    models.clear();
    const auto& rewards = GetProperties()->Result->Rewards;
    // The index stored with each reward is the number that the reveal ticks count through.
    for (int index = 0; index < Count(rewards); ++index)
        models.push_back({index, rewards[static_cast<size_t>(index)]});
    RunRoutine(this, BindCellsNextFrame());
}

Routine TownLimitedGachaResultLayer::BindCellsNextFrame()
{
    // The wait also matters for OnLayerAppear: SkipAll runs in the same frame as SetupResult, so
    // by the time the cells are bound isEffectEnd is true and they are set up as finished.
    co_await NextFrame();
    scroll->Bind<LimitedGachaResultCell>(
        models, [this](LimitedGachaResultCell& cell, const LimitedGachaResultCellModel& model) {
            cell.Setup(model, isEffectEnd);
        });
}

void TownLimitedGachaResultLayer::PlayResultTimeline()
{
    executedStopped.Dispose();
    executedTimeline->SetActive(false);
    resultTimeline->SetActive(true);
    resultTimeline->Play();
}

// Starts the reveal from the first prize. An interval still running is disposed of, otherwise two
// would advance the same index and reveal at double speed.
void TownLimitedGachaResultLayer::ShowIcon()
{
    playResultIconEffectIndex = 0;
    scroll->ScrollToTop();
    resultIconEffectDisposable.Dispose();
    resultIconEffectDisposable =
        Streams::Interval(resulticonEffectIntervalTime).Subscribe(this, [this](int64_t) { OnRevealTick(); });
}

// With 10 prizes, ticks 1 to 11 publish the indexes 0 to 10 and tick 12 finds 11 and ends the
// sequence. With none, the first tick publishes 0 and the second ends it.
void TownLimitedGachaResultLayer::OnRevealTick()
{
    // The tick after the last reveal shows nothing; the sequence ends one interval later.
    if (playResultIconEffectIndex > Count(models)) {
        resultIconEffectDisposable.Dispose();
        RunRoutine(this, OnAnimationFinish());
        return;
    }
    // Scrolls before publishing, so that the line is in view when its prize is revealed. Both use
    // the same index, which is raised last.
    ScrollCells();
    playResultIconEffectMessage.Set(playResultIconEffectIndex);
    Broker().Publish(playResultIconEffectMessage);
    ++playResultIconEffectIndex;
}

void TownLimitedGachaResultLayer::ScrollCells()
{
    const int perLine = scroll->Settings().ViewLineCount();
    // The test for perLine <= 0 must stand before the remainder, which would otherwise divide by
    // zero. Only an index that starts a new line scrolls.
    if (!scroll->IsScroll() || perLine <= 0 || playResultIconEffectIndex % perLine != 0)
        return;
    // The first line has none above it to bring to the top.
    scroll->ScrollToViewIndex(std::max(playResultIconEffectIndex - perLine, 0), true);
}

Routine TownLimitedGachaResultLayer::OnAnimationFinish()
{
    co_await NextFrame();
    ShowResultUI();
}

// Common end of the animation and of a skip. The notice comes last, so it opens over a finished
// face.
void TownLimitedGachaResultLayer::ShowResultUI()
{
    isEffectEnd = true;
    skipScreenButton->SetActive(false);
    gachaButtonGroup->SetActive(true);
    closeButtonRoot->SetActive(true);
    resetText->SetActive(true);
    UpdateUI();
    DequeueNotificationQueue();
}

void TownLimitedGachaResultLayer::UpdateUI()
{
    const LimitedGachaResultModel& result = *GetProperties()->Result;
    const LimitedGachaDetailModel& detail = *result.DetailModel;
    UpdatePaymentModels(true);
    pickupInformation->SetActive(true);
    lineupDetail->SetActive(true);
    lineupDetail->Setup(detail.GachaId, detail.LeftCount, detail.TotalAppearCount, result.IsReset);
    pickupInformation->Setup(detail.PickupItems, false);
    Broker().Publish(EnableIconInfoMessage{});
    Orvel::Broker::Publish(GlobalMenuActiveMessage{true});
    UpdateStopEmptyPickupButtonState(detail, result.IsReset);
    UpdateResetButton(detail, result.IsReset);
    gachaButtonGroup->Setup(result.DetailModel, GachaSceneType::Result, !result.IsReset);
    // The text appears only if the draw was told to stop once the pickups were gone and they are
    // gone. It names the copies taken: 40 before and 33 after give 7.
    const bool stoppedEarly = result.IsExecutedStopEmptyPickup && detail.IsReceivedAllPickupItem();
    resetText->SetActive(stoppedEarly);
    if (stoppedEarly)
        resetText->Format(result.DiffLeftCount);
}

void TownLimitedGachaResultLayer::SkipAll()
{
    ComponentLocator::Get<SoundManager>()->StopSE(SoundManager::AllChannels, 0.5f);
    executedTimeline->SetActive(false);
    // A stop of the skipped timeline must not start the result timeline again later.
    executedStopped.Dispose();
    resultTimeline->SetActive(true);
    // Setting the start time as well as the current time makes Play begin at the end, which leaves
    // the final picture.
    for (const Handle<TimelineDirector>& timeline : {executedTimeline, resultTimeline}) {
        timeline->initialTime = timeline->Duration();
        timeline->SetTime(timeline->Duration());
    }
    resultTimeline->Play();
    // A reveal left running would reach its own end and call ShowResultUI again, using up another
    // notice.
    resultIconEffectDisposable.Dispose();
    // Inactive cells are passed over; those bound after this are set up with isEffectEnd true.
    for (const Handle<InfiniteGridCell>& cell : scroll->GetCellList())
        if (const auto result = cell.As<LimitedGachaResultCell>(); result && cell->IsActiveInHierarchy())
            result->OnSkip();
    ShowResultUI();
}

// Runs when the face comes back into sight, such as after a notice's view closes. It restores the
// finished face without the animation and, through ShowResultUI, shows the next notice.
void TownLimitedGachaResultLayer::OnLayerAppear()
{
    if (GetProperties()->GachaSceneType != GachaSceneType::Result || !GetProperties()->Result)
        return;
    SetupResult();
    SkipAll();
}

// Needs a Result, whose prizes are cleared while the object itself stays. The flag is passed on to
// the top face: true from the close button and an ended term, false from the back button.
void TownLimitedGachaResultLayer::Close(bool isTopRefresh)
{
    isShowResult = false;
    GetProperties()->Result->Rewards.clear();
    HideUI();
    Broker().Publish(ShowGachaTopMessage{isTopRefresh});
}

Routine TownLimitedGachaResultLayer::OnClickBack()
{
    // Taps are blocked for the one frame before closing, so no other button can be pressed in
    // between.
    SetTapsBlocked(this, true);
    co_await NextFrame();
    SetTapsBlocked(this, false);
    // Back does not click the button, so its sound is played by hand.
    closeButton->Button()->PlaySe();
    Close(false);
}

void TownLimitedGachaResultLayer::RequestItemOpenNotificationIfNeeded()
{
    // Queues all three kinds without checking the result; a notice with nothing to show passes its
    // turn on. Assigning also drops what an earlier draw left over.
    notificationQueue = {Notice::SubUnitMemoria, Notice::Convert, Notice::AutomaticReset};
}

void TownLimitedGachaResultLayer::DequeueNotificationQueue()
{
    if (notificationQueue.empty())
        return;
    const Notice next = notificationQueue.front();
    notificationQueue.pop_front();
    switch (next) {
    case Notice::SubUnitMemoria: return ShowGetSubUnitMemoria();
    case Notice::Convert: return OpenConvertDialog();
    case Notice::AutomaticReset: return ShowNotification();
    }
}

void TownLimitedGachaResultLayer::ShowGetSubUnitMemoria()
{
    // Released before the empty check, so that stills come back even when the draw opened no card.
    SuppressStills(false);
    const auto& opened = GetProperties()->Result->OpenedSubUnitMemorias;
    // Nothing to show, so the next notice follows at once. Otherwise the pushed view ends this
    // turn, and OnLayerAppear continues the queue.
    if (opened.empty())
        return DequeueNotificationQueue();
    const auto memoria = New<GetMemoriaProperties>();
    memoria->SetGetMemoriaType(GetMemoriaType::SubUnit);
    memoria->SetSubUnitMemoriaIds(
        Select(opened, [](const Ref<SubUnitMemoriaSubUnitMemoria>& card) { return card->sub_unit_memoria_id; }));
    Director().Push(ViewNames::CommonGetMemoria, memoria);
}

void TownLimitedGachaResultLayer::OpenConvertDialog()
{
    const auto& converted = GetProperties()->Result->ConvertedItemList;
    if (converted.empty())
        return DequeueNotificationQueue();
    const auto dialog = New<CommonItemConvertDialogProperties>();
    dialog->ConvertResults = converted;
    dialog->SetDialogTitleLocalization(convertDialogTitleLocalizationKey);
    dialog->SetDialogBodyLocalization(convertDialogBodyLocalizationKey);
    Director().Push(ViewNames::CommonItemConvertDialog, dialog);
}

void TownLimitedGachaResultLayer::ShowNotification()
{
    // This kind is queued last, so after it the queue is empty and the call simply returns.
    if (!OpenAutomaticResetNotice(autoResetLocalizationKey))
        DequeueNotificationQueue();
}

void TownLimitedGachaResultLayer::OnConfirmAnswered(const PopConsumptionConfirmProperties& answer)
{
    // A cancelled confirmation leaves the stored choice as it was, and so does one answered while
    // the other face is showing.
    if (IsShownFace() && answer.IsSelectedExecution())
        SetEnableSkipConfirmCheckBox(answer.EnableCheckBox());
}

void TownLimitedGachaResultLayer::SetEnableSkipConfirmCheckBox(bool enableSkip)
{
    // Ticked stores the current server time; unticked overwrites an earlier mark with an empty
    // string.
    StoredSettings::SetString(SkipGachaResultConfirmTodayKey(),
                              enableSkip ? DateTimeUtils::ToISOString(ServerDateTime::Now()) : std::string());
}

void TownLimitedGachaResultLayer::SuppressStills(bool isSuppress)
{
    GetStillSuppressMessage still;
    still.Publisher = this;
    still.IsSuppress = isSuppress;
    Orvel::Broker::Publish(still);
}

void TownLimitedGachaResultLayer::OnLayerExit()
{
    LimitedGachaLayerBase::OnLayerExit();
    // Stops a reveal in progress, so that no tick works on the face after it has left.
    resultIconEffectDisposable.Dispose();
}

REGISTER_COMPONENT(TownLimitedGachaResultLayer);

} // namespace
} // namespace Orvel::LimitedGacha
