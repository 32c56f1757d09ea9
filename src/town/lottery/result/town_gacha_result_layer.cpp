/*
 * Runs a draw's result from the reveal to the close. A shown result is stored with its menu,
 * PlayEffect makes the reward icons and starts the timeline, and the last icon's callback leads, a
 * frame later, to ShowResultUI, which gives up the texture, opens the panel and asks for the
 * notices. The bag's effect-end flag separates the two phases: pausing, resuming, appearing and
 * returning from a dialog all read it. Disabling the layer gives the texture back and enabling it
 * takes one again, while Close clears the result and publishes the message that enables the
 * lottery top.
 */
#include "town/lottery/result/town_gacha_result_layer.h"

#include "base/containers/collections.h"
#include "base/log.h"
#include "common/dialogs/acquisition/acquisition_properties.h"
#include "common/dialogs/items/item_dialog_properties.h"
#include "common/dialogs/items/item_dialog_utility.h"
#include "common/dialogs/spend/spend_properties.h"
#include "common/notices/game_date_handler.h"
#include "common/notices/open_unit_avatar.h"
#include "common/toast/toast.h"
#include "core/objects/component_locator.h"
#include "core/system/server_date_time.h"
#include "engine/reactive/broker.h"
#include "engine/reactive/timers.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/engine_object.h"
#include "engine/storage/stored_settings.h"
#include "masterdata/cards/memoria.h"
#include "masterdata/localization_text.h"
#include "masterdata/tables/media/sound_types.h"
#include "messages/back_button_messages.h"
#include "messages/bg_movie_messages.h"
#include "messages/global_menu_messages.h"
#include "messages/suppress_messages.h"
#include "messages/timeline_messages.h"
#include "messages/town_broker.h"
#include "network/apis/cards/memoria_records.h"
#include "network/apis/lottery/gacha_records.h"
#include "network/apis/lottery/gacha_result_records.h"
#include "network/entities/cards/memoria_entities.h"
#include "sound/se_playback.h"
#include "sound/sound_manager.h"
#include "town/lottery/gacha_detail_cache.h"
#include "town/lottery/gacha_draw_rules.h"
#include "town/lottery/gacha_skip_keys.h"
#include "town/lottery/models/detail_models.h"
#include "town/lottery/models/display_models.h"
#include "town/lottery/models/pickup_models.h"
#include "town/lottery/result/gacha_result_slots.h"
#include "town/lottery/widgets/gacha_coupon.h"
#include "town/lottery/widgets/gacha_lucky_buff_button.h"
#include "view/view.h"
#include "view/view_director.h"

namespace Orvel::Lottery {

Ref<DetailModelBase> TownGachaResultLayer::SelectDetailModel() const
{
    return resultModel ? resultModel->DetailModel() : nullptr;
}

void TownGachaResultLayer::ListenToTown(TownBroker& town)
{
    town.Receive<ShowGachaResultMessage>().Subscribe(this, [this](const auto& message) { OnShowGachaResult(message); });
    town.Receive<GachaEffectPlayMessage>().Subscribe(this, [this] { PlayEffect(true); });
    town.Receive<RenderingGachaResultFxMessage>().Subscribe(
        this, [this](const RenderingGachaResultFxMessage& message) { SetupCamera(message.EffectCamera); });
    // Fresh details are asked for only while a finished result stands: during a reveal, or with no
    // result held, the message is passed over.
    town.Receive<ChangedFreeTimeMessage>().Subscribe(this, [this](const ChangedFreeTimeMessage& message) {
        const Ref<DetailModelBase> detail = SelectDetailModel();
        if (!GetProperties()->IsEffectEnd() || message.CurrentGachaScene != GachaSceneType::Result || !detail)
            return;
        ClearGachaEntity();
        RequestGachaDetail(detail->GachaType, GetProperties()->MenuId());
    });
}

void TownGachaResultLayer::InitializeOnce()
{
    GachaDrawLayer::InitializeOnce();
    HearDrawButtons(gachaResultUI->OnClickGacha());
    if (TownBroker* town = TownBroker::Current())
        ListenToTown(*town);
    closeButton->OnClickUp().Subscribe(this, [this] { Close(); });
    skipButton->OnClickUp().Subscribe(this, [this] { SkipAll(); });
    skipScreenButton->OnClickUp().Subscribe(this, [this] { SkipSingle(); });
    bonusConfirmButton->OnClickUp().Subscribe(this, [this] { ShowAllBonusConfirm(); });
    luckyChanceScreenButton->OnClickUp().Subscribe(this, [this] { OnClickLuckyChanceScreen(); });
    OnCue(gachaResultTimeline, std::string(GachaTopDisableEventId)).Subscribe(this, [] {
        TownBroker::PublishIfInTown(GachaTopDisableMessage{});
    });
    // While the reveal runs, the back key skips it all; once the panel stands with its notices told, it closes it as
    // its button does.
    Broker::Receive<BackButtonMessage>().Subscribe(this, [this] {
        const Handle<CommonPushButton> button = skipButton->IsActiveInHierarchy() ? skipButton
                                                : IsPanelSettled()                ? closeButton
                                                                                  : nullptr;
        if (!button)
            return;
        // Invoking the stream is not a real press, so the button's sound is played by hand first.
        button->PlaySe();
        button->OnClickUp().Invoke();
    });
    OnCue(gachaResultTimeline, std::string(PlayIconSeEventId)).Subscribe(this, [this] { PlayIconSe(); });
    templateGachaResultIcon->SetActive(false);
    PlaceEffect();
    gachaResultTimeline->SetActive(false);
    gachaLuckyTimeline->SetActive(false);
    SetSkipButtons(false);
    HideWalletContents();
    resultRoot->SetActive(false);
    closeButtonRoot->SetActive(false);
}

void TownGachaResultLayer::OnShowGachaResult(const ShowGachaResultMessage& message)
{
    resultModel = message.ResultModel;
    const Ref<TownGachaResultProperties> bag = GetProperties();
    // Without a menu group the bag keeps the menu, pick-up type and end it had.
    if (message.MenuGroup) {
        bag->SetMenuId(message.MenuGroup->id);
        bag->SetGachaPickupType(message.MenuGroup->gacha_pickup_type);
        bag->SetEndAt(message.MenuGroup->EndAt);
    }
    bag->SetIsCheckedConfirmation(message.IsCheckedConfirmation);
    Broker::Publish(GetStillSuppressMessage{{this, true}});
    // Comes before SkipAll, which runs over the icons made here.
    PlayEffect(false);
    if (message.IsEffectAllSkip)
        SkipAll();
}

// Needs `resultModel` to be set. It first marks the reveal as unfinished, which ShowResultUI
// undoes. A half-way play hides the panel and starts at `halfWayEffectTime` without asking for a
// texture; a full one takes the texture and starts at 0.
void TownGachaResultLayer::PlayEffect(bool isEffectHalfWay)
{
    GetProperties()->SetIsEffectEnd(false);
    // Played again, as when the layer rebuilds a result that it has shown, each slot holds this play's reward alone:
    // an icon left from before would stand under it, and claim a slot of its own in the grid.
    for (const Handle<GachaResultIcon>& icon : std::exchange(gachaResultIcons, {}))
        Destroy(icon->GetObject());
    const auto& rewards = resultModel->Rewards;
    // The smaller of the ten-reward limit and the slots laid out. With 12 rewards and 10
    // positions, 10 are shown and the error is logged; with 3 rewards, `shown` is 3 and the third
    // icon, index 2, carries the callback.
    const int slots = std::min<int>(MaxRewards, static_cast<int>(gachaResultIconPositions.size()));
    if (Count(rewards) > slots)
        LogError("A draw gave {} rewards; the result shows the first {}", rewards.size(), slots);
    const int shown = std::min(Count(rewards), slots);
    for (int i = 0; i < shown; ++i) {
        const auto icon = Instantiate(templateGachaResultIcon, gachaResultIconPositions[i]->GetTransform());
        const bool isLast = i == shown - 1;
        icon->Setup(rewards[i], isLast ? std::function<void()>([this] { OnAnimationFinish(); }) : nullptr);
        icon->SetActive(true);
        gachaResultIcons.push_back(icon);
    }
    if (isEffectHalfWay) {
        HideWalletContents();
        resultRoot->SetActive(false);
        closeButtonRoot->SetActive(false);
        gachaResultTimeline->Stop();
        gachaResultTimeline->initialTime = halfWayEffectTime;
        gachaResultTimeline->SetTime(halfWayEffectTime);
    } else {
        TakeRenderTexture();
        gachaResultTimeline->initialTime = 0;
        gachaResultTimeline->SetTime(0);
    }
    BindResultSlots(gachaResultTimeline, gachaResultIconPositions, gachaResultIcons);
    // The pill is the drawn page's: a page without a lucky buff shows none, also while the notices before its lucky
    // chance come and whatever an earlier draw on this screen showed.
    const Ref<DetailModelBase> detail = SelectDetailModel();
    luckyBuffButton->SetActive(detail && detail->LuckyBuffModel());
    // A draw that gave nothing has no last icon to wait for.
    if (shown == 0) {
        // The timeline is not played here, so its cue cannot hide the top and the message is sent
        // directly.
        TownBroker::PublishIfInTown(GachaTopDisableMessage{});
        return ShowResultUI();
    }
    SetSkipButtons(true);
    luckyBuffButton->DisableLuckyBuffUI();
    gachaResultTimeline->SetActive(true);
    gachaResultTimeline->Play();
}

void TownGachaResultLayer::TakeRenderTexture()
{
    revealTexture.Take(*rawImage, ReferenceResolution(), renderScale, maxTextureSize);
}

void TownGachaResultLayer::ReleaseRenderTexture()
{
    revealTexture.Release(*rawImage);
}

void TownGachaResultLayer::SetupCamera(const Handle<Camera>& camera)
{
    revealTexture.SetCamera(camera);
}

void TownGachaResultLayer::PlayIconSe()
{
    // The sounds run in sequence from GachaIconCount1: three icons give GachaIconCount1 + 2, and
    // the cap of ten keeps the sum within one sound for each count. With no icons nothing is
    // played.
    const int count = std::min(Count(gachaResultIcons), MaxRewards);
    if (count > 0)
        PlaySe(static_cast<SeType>(ToInt(SeType::GachaIconCount1) + count - 1), IconSeChannel);
}

void TownGachaResultLayer::OnAnimationFinish()
{
    // The wait of a frame lets the last icon's callback return before the panel is set up.
    RunNextFrame(this, [this] { ShowResultUI(); });
}

void TownGachaResultLayer::ShowResultUI()
{
    if (!resultModel)
        return;
    // The reveal has faded out under the rewards: nothing shows its texture until the next one plays.
    ReleaseRenderTexture();
    const Ref<TownGachaResultProperties> bag = GetProperties();
    // From here IsDisableResult is false: a pause now saves the result in the bag, and a dialog
    // that closes moves the notices on. It has to be set before the notices are asked for below,
    // or their first dialog could close without calling the next.
    bag->SetIsEffectEnd(true);
    bag->SetCurrentGachaSceneType(gachaSceneType);
    SetSkipButtons(false);
    resultRoot->SetActive(true);
    closeButtonRoot->SetActive(true);
    const Ref<DetailModelBase> detail = SelectDetailModel();
    // A result without a detail model still opens the panel, but leaves the draw buttons and the
    // coupon button as they were.
    if (detail)
        gachaResultUI->Setup(detail, resultModel->FragmentRewardInfo.Get(), GetGachaButtonFilter(*detail),
                             PickupType());
    SetWalletContents(nullptr);
    if (detail)
        couponButton->SetUp(detail, GetGachaButtonFilter(*detail) == GachaResultUIParts::ButtonFilter::CollectComplete);
    bonusConfirmButton->SetActive(resultModel->BonusItems && !resultModel->BonusItems->empty());
    TownBroker::PublishIfInTown(EnableIconInfoMessage{});
    for (const Handle<GachaResultIcon>& icon : gachaResultIcons)
        icon->EnableIconInfo();
    Broker::Publish(FinishResultEffectMessage{});
    Broker::Publish(GlobalMenuActiveMessage{true});
    RequestItemOpenNotificationIfNeeded();
    Broker::Publish(TogglePauseForBgMovie{true});
}

// Decides whether the back key may close the panel. The lucky timeline, the director and the top
// view are checked beside the queue, so that a press does not close the panel under an effect or a
// dialog.
bool TownGachaResultLayer::IsPanelSettled() const
{
    return closeButton->IsActiveInHierarchy() && notificationQueue.empty() &&
           !gachaLuckyTimeline->IsActiveInHierarchy() && Director().IsIdle() && GetView()->IsTopView();
}

void TownGachaResultLayer::SetSkipButtons(bool isShown)
{
    skipButton->SetActive(isShown);
    skipScreenButton->SetActive(isShown);
}

// Leaves the sounds alone while the count sound is on its channel, because stopping all channels
// would cut it too. SkipAll makes no such exception.
void TownGachaResultLayer::SkipSingle()
{
    Broker::Publish(SkipTimelineMessage{});
    // The count of the icons is heard out.
    if (const auto sounds = ComponentLocator::GetOrNull<SoundManager>(); sounds && !sounds->IsSEPlaying(IconSeChannel))
        sounds->StopSE(SoundManager::AllChannels, SkipSeFadeSeconds);
}

// Jumps the timeline to its end and has each icon skip its own effect. It does not open the panel
// itself: that is left to the last icon's callback. OnLayerAppear calls it over a finished result
// too, so it must bear being run again on icons already skipped.
void TownGachaResultLayer::SkipAll()
{
    // The cue that hides the top may be jumped over.
    TownBroker::PublishIfInTown(GachaTopDisableMessage{});
    if (const auto sounds = ComponentLocator::GetOrNull<SoundManager>())
        sounds->StopSE(SoundManager::AllChannels, SkipSeFadeSeconds);
    const double end = gachaResultTimeline->Duration();
    gachaResultTimeline->initialTime = end;
    gachaResultTimeline->SetTime(end);
    for (const Handle<GachaResultIcon>& icon : gachaResultIcons)
        icon->SkipEffect();
    SetSkipButtons(false);
}

void TownGachaResultLayer::OnLayerAppearOnce()
{
    GachaDrawLayer::OnLayerAppearOnce();
    // Only peeked at: taking the view's bag as this layer's type would hand the top layer a copy of its own.
    const auto bag = PropertiesAs<TownGachaResultProperties>(ViewProperties());
    if (!bag || !bag->IsEffectEnd())
        return;
    // A layer loaded again under a result that was shown rebuilds it without its notices.
    resultModel = bag->ResultModel();
    if (!resultModel) {
        isRequestItemOpenNotification = false;
        return;
    }
    // Set first, because a result with no rewards reaches ShowResultUI, and its request for
    // notices, inside PlayEffect.
    isRequestItemOpenNotification = true;
    PlayEffect(false);
    SkipAll();
    const Ref<DetailModelBase> detail = SelectDetailModel();
    luckyBuffButton->Setup(detail ? detail->LuckyBuffModel() : nullptr);
}

// Acts only over a finished result with icons: the timeline is put at its end and played from
// there, so the reveal does not run again.
void TownGachaResultLayer::OnLayerAppear()
{
    GachaDrawLayer::OnLayerAppear();
    if (gachaResultIcons.empty() || !GetProperties()->IsEffectEnd())
        return;
    SkipAll();
    gachaResultTimeline->Play();
}

void TownGachaResultLayer::OnLayerExit()
{
    GachaDrawLayer::OnLayerExit();
    // Release also forgets a cover, so being enabled after an exit takes no new texture from the
    // pool.
    ReleaseRenderTexture();
}

void TownGachaResultLayer::OnEnable()
{
    GachaDrawLayer::OnEnable();
    // Uncovered: the camera draws into the texture before this frame shows it.
    if (rawImage)
        revealTexture.Uncover(*rawImage, ReferenceResolution(), renderScale, maxTextureSize);
}

void TownGachaResultLayer::OnDisable()
{
    // Under a screen that covers the lottery, or going: nothing shows the reveal meanwhile.
    if (rawImage)
        revealTexture.Cover(*rawImage);
    GachaDrawLayer::OnDisable();
}

// Each part of the effect, inactive ones included, is given to the timeline under its object name.
// The effect is then moved out from under the layer, so it no longer goes when the layer does, and
// OnDestroy destroys it.
void TownGachaResultLayer::PlaceEffect()
{
    for (const Handle<Transform>& part : gachaResultFx->GetComponentsInChildren<Transform>(Inactive::Include))
        gachaResultTimeline->SetReference(part->ObjectName(), part->GetObject());
    if (const Handle<Transform> screen = GetTransform()->Parent())
        gachaResultFx->GetTransform()->SetParent(screen->Parent(), Keep::World);
    // Placed last, since the change of parent keeps the old world position.
    gachaResultFx->GetTransform()->SetPosition(FxPosition);
}

void TownGachaResultLayer::OnDestroy()
{
    if (gachaResultFx)
        Destroy(gachaResultFx);
    GachaDrawLayer::OnDestroy();
}

// The reveal is covered in either phase. The rest, which saves the result in the bag for
// OnLayerAppearOnce to rebuild from, waits for a finished one; a pause in mid-reveal saves
// nothing.
void TownGachaResultLayer::OnLayerPause()
{
    coveredReveal.Cover(*gachaResultTimeline);
    if (IsDisableResult())
        return;
    GachaDrawLayer::OnLayerPause();
    GetProperties()->SetResultModel(resultModel);
}

void TownGachaResultLayer::OnLayerResume()
{
    GachaDrawLayer::OnLayerResume();
    // The second argument is true only when icons exist and their reveal has not ended.
    coveredReveal.Uncover(*gachaResultTimeline, !gachaResultIcons.empty() && IsDisableResult());
}

void TownGachaResultLayer::OnFinishResumeAnimationFrom(const std::string&, const Ref<Properties>& result)
{
    if (IsDisableResult())
        return;
    // Most notices end with a dialog that was popped.
    NextNotification();
    if (ApplyCouponChoice(result))
        gachaResultUI->UpdateByCoupon();
}

void TownGachaResultLayer::Close()
{
    ReleaseRenderTexture();
    SetSkipButtons(false);
    gachaResultTimeline->SetActive(false);
    // Undoes the end position that SkipAll leaves behind.
    gachaResultTimeline->initialTime = 0;
    gachaResultTimeline->SetTime(0);
    Refresh();
    HideWalletContents();
    resultRoot->SetActive(false);
    closeButtonRoot->SetActive(false);
    // Refresh has cleared the result but not the menu id, which is still read here.
    TownBroker::PublishIfInTown(GachaTopEnableMessage{GetProperties()->MenuId()});
}

// Leaves nothing to rebuild from: the bag loses both the model and the effect-end flag, so
// OnLayerAppearOnce would return early. `isRequestItemOpenNotification` goes back to false, so a
// rebuild's setting does not carry over to the next draw.
void TownGachaResultLayer::Refresh()
{
    for (const Handle<GachaResultIcon>& icon : gachaResultIcons)
        Destroy(icon->GetObject());
    gachaResultIcons.clear();
    notificationQueue.clear();
    isRequestItemOpenNotification = false;
    resultModel = nullptr;
    GetProperties()->SetResultModel(nullptr);
    GetProperties()->SetIsEffectEnd(false);
}

REGISTER_COMPONENT(TownGachaResultLayer);

} // namespace Orvel::Lottery
