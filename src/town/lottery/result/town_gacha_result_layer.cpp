#include "base/containers/collections.h"
#include "base/log.h"
#include "common/dialogs/acquisition/acquisition_properties.h"
#include "common/dialogs/items/item_dialog_properties.h"
#include "common/dialogs/items/item_dialog_utility.h"
#include "common/dialogs/spend/spend_properties.h"
#include "common/notices/game_date_handler.h"
#include "common/notices/open_unit_avatar.h"
#include "common/toast/toast.h"
#include "common/widgets/buttons/common_push_button.h"
#include "core/objects/component_locator.h"
#include "core/system/server_date_time.h"
#include "engine/reactive/broker.h"
#include "engine/reactive/timers.h"
#include "engine/render/camera.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/engine_object.h"
#include "engine/storage/stored_settings.h"
#include "engine/timeline/timeline_director.h"
#include "engine/ui/graphics/image.h"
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
#include "stage/graphics/graphics_settings.h"
#include "town/lottery/gacha_detail_cache.h"
#include "town/lottery/gacha_draw_rules.h"
#include "town/lottery/gacha_layer_base.h"
#include "town/lottery/gacha_skip_keys.h"
#include "town/lottery/models/detail_models.h"
#include "town/lottery/models/display_models.h"
#include "town/lottery/models/pickup_models.h"
#include "town/lottery/models/result_model.h"
#include "town/lottery/result/gacha_coin_back_effect.h"
#include "town/lottery/result/gacha_result_icon.h"
#include "town/lottery/result/gacha_result_slots.h"
#include "town/lottery/result/gacha_result_ui_parts.h"
#include "town/lottery/result/reveal_texture.h"
#include "town/lottery/widgets/gacha_coupon.h"
#include "town/lottery/widgets/gacha_lucky_buff_button.h"
#include "ui/text/ui_localization_text.h"
#include "view/view_names.h"

#include <deque>

namespace Orvel::Lottery {
namespace {

/// What a draw gave: a timeline of effects drawn through the effect camera's texture, each reward revealed in its
/// slot, then the panel to draw again, then the notices that follow.
class TownGachaResultLayer final : public TownGachaLayerBase<TownGachaResultProperties> {
    static constexpr std::string_view GachaTopDisableEventId = "GachaTopDisable";
    static constexpr std::string_view PlayIconSeEventId = "PlayIconSe";
    static constexpr int IconSeChannel = 2;
    /// One sound for each count of rewards, and one slot each.
    static constexpr int MaxRewards = 10;
    static constexpr float SkipSeFadeSeconds = 0.5f;
    /// Where the reveal's 3D effect stands, out of every other camera's way.
    static constexpr Vector3 FxPosition{0, -3000, 0};

    Ref<DetailModelBase> SelectDetailModel() const override;
    GachaPickupType PickupType() const override
    {
        return static_cast<GachaPickupType>(GetProperties()->GachaPickupType());
    }
    void OnGachaExecuted() override;
    void OnOutOfTermError() override { Director().Replace(ViewNames::TownGachaTop); }
    void UpdateUI() override;
    void OnRequestGachaDetail(int menuId, std::vector<Ref<DetailModelBase>> models) override;
    void OnClickGacha(const ClickGachaMessage& message) override;
    void OnConsumptionConfirmAnswer(const PopConsumptionConfirmProperties& answer) override;

    void InitializeOnce() override;
    void ListenToTown(TownBroker& town);
    void OnLayerAppearOnce() override;
    void OnLayerAppear() override;
    void OnLayerPause() override;
    void OnLayerExit() override;
    void OnDestroy() override;
    /// Stands the reveal's 3D effect in the world, where the timeline still finds it by name.
    void PlaceEffect();
    void OnFinishResumeAnimationFrom(const std::string& viewName, const Ref<Properties>& result) override;

    bool IsDisableResult() const { return !GetProperties()->IsEffectEnd(); }
    void OnShowGachaResult(const ShowGachaResultMessage& message);
    void PlayEffect(bool isEffectHalfWay);
    void TakeRenderTexture();
    void ReleaseRenderTexture();
    void SetupCamera(const Handle<Camera>& camera);
    void PlayIconSe();
    void OnAnimationFinish();
    void ShowResultUI();
    void SkipSingle();
    void SkipAll();
    void SetSkipButtons(bool isShown);
    void RequestItemOpenNotificationIfNeeded();
    void NextNotification();
    /// The cards the draw opened.
    void ShowOpenedCards();
    void ShowUnveiledMembers();
    void ShowConvertedItems();
    void ShowBonusItems();
    /// Says which memoria the draw's pieces made ready to open.
    void ShowMemoriaOpenToasts();
    void PushBonusConfirmDialog(std::vector<CommonItemListContent> contents);
    void ShowAllBonusConfirm();
    /// Counts the common coins among the bonus items back to the player.
    void PlayCoinBack();
    /// Says the lucky buff's multiplier when the draw was made under it.
    void PlayLuckyEffect();
    void OnClickLuckyChanceScreen();
    void OnLuckyEffectStopped();
    void Close();
    void Refresh();
    GachaResultUIParts::ButtonFilter GetGachaButtonFilter(const DetailModelBase& detail) const;

    double halfWayEffectTime = 3.4;
    Handle<RawImage> rawImage;
    float renderScale = 1;
    int maxTextureSize = GraphicsSettings::RenderTextureMaxSize;
    int depth = 24;
    Handle<GachaResultUIParts> gachaResultUI;
    Handle<EngineObject> resultRoot;
    Handle<EngineObject> closeButtonRoot;
    Handle<CommonPushButton> skipScreenButton;
    Handle<CommonPushButton> skipButton;
    Handle<CommonPushButton> closeButton;
    Handle<CommonPushButton> bonusConfirmButton;
    Handle<GachaResultIcon> templateGachaResultIcon;
    std::vector<Handle<EngineObject>> gachaResultIconPositions;
    Handle<TimelineDirector> gachaResultTimeline;
    Handle<EngineObject> gachaResultFx;
    std::string convertDialogTitleLocalizationKey = "TownGachaResultLayer-ConvertTitle";
    std::string convertDialogBodyLocalizationKey = "TownGachaResultLayer-ConvertBody";
    std::string getRewardDialogLocalizationKey = "TownGachaResultLayer-BonusTitle";
    std::string itemOpenNotificationLocalizationKey = "TownGachaResultLayer-MemoriaOpenable";
    Handle<GachaCoinBackEffect> gachaCoinBackEffect;
    Handle<TimelineDirector> gachaLuckyTimeline;
    Handle<UILocalizationText> luckyDescriptionLabel;
    Handle<CommonPushButton> luckyChanceScreenButton;
    double luckyChanceSkipTime = 3.6;
    FIELDS_WITH_BASE(GachaDrawLayer, halfWayEffectTime, rawImage, renderScale, maxTextureSize, depth, gachaResultUI,
                     resultRoot, closeButtonRoot, skipScreenButton, skipButton, closeButton, bonusConfirmButton,
                     templateGachaResultIcon, gachaResultIconPositions, gachaResultTimeline, gachaResultFx,
                     convertDialogTitleLocalizationKey, convertDialogBodyLocalizationKey,
                     getRewardDialogLocalizationKey, itemOpenNotificationLocalizationKey, gachaCoinBackEffect,
                     gachaLuckyTimeline, luckyDescriptionLabel, luckyChanceScreenButton, luckyChanceSkipTime)

    Ref<ResultModel> resultModel;
    std::vector<Handle<GachaResultIcon>> gachaResultIcons;
    /// The notices that follow a result, shown in turn: each ends with a dialog that was popped, an effect that
    /// played, or at once when it has nothing to say.
    enum class Notice {
        OpenedCards,
        UnveiledMembers,
        ConvertedItems,
        BonusItems,
        CoinBack,
        LuckyEffect,
        MemoriaOpenToasts
    };
    std::deque<Notice> notificationQueue;
    bool isRequestItemOpenNotification = false;
    Subscription luckyStopped;
    /// What the effect camera draws into, from the start of a result to its close.
    RevealTexture revealTexture;
};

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
    // While the reveal runs, the back key skips it all.
    Broker::Receive<BackButtonMessage>().Subscribe(this, [this] {
        if (!skipButton->IsActiveInHierarchy())
            return;
        skipButton->PlaySe();
        skipButton->OnClickUp().Invoke();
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
    if (message.MenuGroup) {
        bag->SetMenuId(message.MenuGroup->id);
        bag->SetGachaPickupType(message.MenuGroup->gacha_pickup_type);
        bag->SetEndAt(message.MenuGroup->EndAt);
    }
    bag->SetIsCheckedConfirmation(message.IsCheckedConfirmation);
    Broker::Publish(GetStillSuppressMessage{{this, true}});
    PlayEffect(false);
    if (message.IsEffectAllSkip)
        SkipAll();
}

void TownGachaResultLayer::PlayEffect(bool isEffectHalfWay)
{
    GetProperties()->SetIsEffectEnd(false);
    const auto& rewards = resultModel->Rewards;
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
    // A draw that gave nothing has no last icon to wait for.
    if (shown == 0) {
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
    const int count = std::min(Count(gachaResultIcons), MaxRewards);
    if (count > 0)
        PlaySe(static_cast<SeType>(ToInt(SeType::GachaIconCount1) + count - 1), IconSeChannel);
}

void TownGachaResultLayer::OnAnimationFinish()
{
    RunNextFrame(this, [this] { ShowResultUI(); });
}

void TownGachaResultLayer::ShowResultUI()
{
    if (!resultModel)
        return;
    const Ref<TownGachaResultProperties> bag = GetProperties();
    bag->SetIsEffectEnd(true);
    bag->SetCurrentGachaSceneType(gachaSceneType);
    SetSkipButtons(false);
    resultRoot->SetActive(true);
    closeButtonRoot->SetActive(true);
    const Ref<DetailModelBase> detail = SelectDetailModel();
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

GachaResultUIParts::ButtonFilter TownGachaResultLayer::GetGachaButtonFilter(const DetailModelBase& detail) const
{
    // Whether she was completed is read from the page the draw was made on: the page after it knows her as open.
    const auto pickup = detail.PickUpListModel ? detail.PickUpListModel->SelectPickUpModel : nullptr;
    if (pickup && pickup->ItemType == ItemType::avatar_fragment && pickup->AvatarModel() &&
        pickup->AvatarModel()->IsFirstCollected)
        return GachaResultUIParts::ButtonFilter::CollectComplete;
    const auto* stepUp = dynamic_cast<const StepupGachaDetailModel*>(&detail);
    const auto* duplication = dynamic_cast<const DuplicationGachaDetailModel*>(&detail);
    if ((stepUp && stepUp->IsLoopLimit) || (duplication && duplication->IsLimit))
        return GachaResultUIParts::ButtonFilter::Limit;
    return GachaResultUIParts::ButtonFilter::None;
}

void TownGachaResultLayer::SetSkipButtons(bool isShown)
{
    skipButton->SetActive(isShown);
    skipScreenButton->SetActive(isShown);
}

void TownGachaResultLayer::SkipSingle()
{
    Broker::Publish(SkipTimelineMessage{});
    // The count of the icons is heard out.
    if (const auto sounds = ComponentLocator::GetOrNull<SoundManager>(); sounds && !sounds->IsSEPlaying(IconSeChannel))
        sounds->StopSE(SoundManager::AllChannels, SkipSeFadeSeconds);
}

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

void TownGachaResultLayer::RequestItemOpenNotificationIfNeeded()
{
    if (isRequestItemOpenNotification)
        return;
    isRequestItemOpenNotification = true;
    notificationQueue = {Notice::OpenedCards, Notice::UnveiledMembers, Notice::ConvertedItems,   Notice::BonusItems,
                         Notice::CoinBack,    Notice::LuckyEffect,     Notice::MemoriaOpenToasts};
    NextNotification();
}

void TownGachaResultLayer::ShowOpenedCards()
{
    Broker::Publish(GetStillSuppressMessage{{this, false}});
    if (const auto view = ItemDialogUtility::CreateGetMemoriaView(resultModel->OpenedSubUnitMemorias)) {
        Director().Push(view);
        return;
    }
    NextNotification();
}

void TownGachaResultLayer::ShowUnveiledMembers()
{
    // The queue waits for their view only when one is pushed.
    const auto unveiling = ComponentLocator::Get<OpenUnitAvatar>();
    if (unveiling->StartEffect()) {
        unveiling->IsPause = false;
        return;
    }
    NextNotification();
}

void TownGachaResultLayer::ShowConvertedItems()
{
    if (resultModel->ConvertedItemList && !resultModel->ConvertedItemList->empty()) {
        const auto convert = New<CommonItemConvertDialogProperties>();
        convert->ConvertResults = *resultModel->ConvertedItemList;
        convert->SetDialogTitleLocalization(convertDialogTitleLocalizationKey);
        convert->SetDialogBodyLocalization(convertDialogBodyLocalizationKey);
        Director().Push(ViewNames::CommonItemConvertDialog, convert);
        return;
    }
    NextNotification();
}

void TownGachaResultLayer::ShowBonusItems()
{
    // All but the common coins, which the coin-back counts.
    std::vector<CommonItemListContent> contents;
    if (resultModel->BonusItems)
        for (const auto& item : *resultModel->BonusItems)
            if (item->ItemType() != ItemType::common_coin)
                contents.push_back(item->ToCommonItemListContent());
    if (!contents.empty())
        return PushBonusConfirmDialog(std::move(contents));
    NextNotification();
}

void TownGachaResultLayer::ShowMemoriaOpenToasts()
{
    std::vector<int> drawnIds;
    for (const auto& reward : resultModel->Rewards)
        if (const auto item = reward->Item(); item->Type() == ItemType::memoria_fragment && item->Quantity() > 0)
            drawnIds.push_back(item->Id());
    bool isShown = false;
    if (const auto fragments = EntityRepository::GetOrNull<MemoriaFragmentEntity>(); fragments && !drawnIds.empty())
        for (const auto& fragment : fragments->MemoriaFragments()) {
            if (!Contains(drawnIds, fragment->id) || !fragment->IsOpenable())
                continue;
            const auto name = fragment->Fragment() ? fragment->Fragment()->FullName() : std::nullopt;
            ShowToast(this, LocalizationText::Format(itemOpenNotificationLocalizationKey, name.value_or("")));
            isShown = true;
        }
    if (!isShown)
        NextNotification();
}

void TownGachaResultLayer::PlayCoinBack()
{
    Ref<ItemEntity> coins;
    if (resultModel->BonusItems)
        if (const int at = FindIndex(*resultModel->BonusItems,
                                     [](const auto& item) { return item->ItemType() == ItemType::common_coin; });
            at >= 0)
            coins = (*resultModel->BonusItems)[at];
    if (!coins)
        return NextNotification();
    BlockTouch();
    gachaCoinBackEffect->Play(coins->quantity, [this] { UnblockTouch(); }, [this] { NextNotification(); });
}

void TownGachaResultLayer::PlayLuckyEffect()
{
    const Ref<DetailModelBase> detail = SelectDetailModel();
    const Ref<LuckyBuffModel> lucky = detail ? detail->LuckyBuffModel() : nullptr;
    if (!lucky || !lucky->IsActive()) {
        NextNotification();
        luckyBuffButton->Setup(lucky);
        return;
    }
    Broker::Publish(GlobalMenuButtonActiveMessage{false});
    luckyDescriptionLabel->Format(lucky->Magnification());
    gachaLuckyTimeline->SetActive(true);
    luckyStopped.Dispose();
    luckyStopped = gachaLuckyTimeline->OnStopped().Subscribe(this, [this] { OnLuckyEffectStopped(); });
    gachaLuckyTimeline->SetTime(0);
    gachaLuckyTimeline->Play();
    PlaySe(SeType::GachaLuckyBuff);
    luckyBuffButton->DisableLuckyBuffUI();
}

void TownGachaResultLayer::OnClickLuckyChanceScreen()
{
    // One fast-forward for each sequence: the layer takes no more taps until it has stopped.
    if (gachaLuckyTimeline->Time() < luckyChanceSkipTime)
        gachaLuckyTimeline->SetTime(luckyChanceSkipTime);
    BlockTouch();
}

void TownGachaResultLayer::OnLuckyEffectStopped()
{
    luckyStopped.Dispose();
    const Ref<DetailModelBase> detail = SelectDetailModel();
    luckyBuffButton->Setup(detail ? detail->LuckyBuffModel() : nullptr);
    NextNotification();
    gachaLuckyTimeline->SetActive(false);
    UnblockTouch();
    Broker::Publish(GlobalMenuButtonActiveMessage{true});
}

void TownGachaResultLayer::NextNotification()
{
    if (notificationQueue.empty())
        return;
    const Notice next = notificationQueue.front();
    notificationQueue.pop_front();
    switch (next) {
    case Notice::OpenedCards: return ShowOpenedCards();
    case Notice::UnveiledMembers: return ShowUnveiledMembers();
    case Notice::ConvertedItems: return ShowConvertedItems();
    case Notice::BonusItems: return ShowBonusItems();
    case Notice::CoinBack: return PlayCoinBack();
    case Notice::LuckyEffect: return PlayLuckyEffect();
    case Notice::MemoriaOpenToasts: return ShowMemoriaOpenToasts();
    }
}

void TownGachaResultLayer::PushBonusConfirmDialog(std::vector<CommonItemListContent> contents)
{
    const auto reward = New<CommonGetRewardDialogProperties>();
    reward->SetContents(std::move(contents));
    reward->SetTitleLocalization(getRewardDialogLocalizationKey);
    reward->SetIsHideContentsText(true);
    Director().Push(ViewNames::CommonGetRewardDialog, reward);
}

void TownGachaResultLayer::ShowAllBonusConfirm()
{
    if (!resultModel || !resultModel->BonusItems || resultModel->BonusItems->empty())
        return;
    std::vector<CommonItemListContent> contents;
    for (const auto& item : *resultModel->BonusItems)
        contents.push_back(item->ToCommonItemListContent());
    PushBonusConfirmDialog(std::move(contents));
}

void TownGachaResultLayer::OnClickGacha(const ClickGachaMessage& message)
{
    // A day that has changed under the result is said first, in place of the draw.
    if (const auto dates = ComponentLocator::GetOrNull<GameDateHandler>(); dates && dates->CanOpenNextDayDialog())
        return Broker::Publish(BreakSuppressingNextDayDialogMessage{});
    GachaDrawLayer::OnClickGacha(message);
}

void TownGachaResultLayer::OnConsumptionConfirmAnswer(const PopConsumptionConfirmProperties& answer)
{
    GachaDrawLayer::OnConsumptionConfirmAnswer(answer);
    const Ref<DetailModelBase> detail = SelectDetailModel();
    if (!answer.IsSelectedExecution() || !detail || detail->GachaType == GachaType::duplication_gacha)
        return;
    StoredSettings::SetString(SkipGachaResultConfirmTodayKey(),
                              answer.EnableCheckBox() ? DateTimeUtils::ToISOString(ServerDateTime::Now()) : "");
}

void TownGachaResultLayer::OnGachaExecuted()
{
    // A draw made again from this screen: the page it was made on is the one the answer rebuilt.
    const Ref<ResultModel> next = LastResult();
    Refresh();
    resultModel = next;
    Broker::Publish(GlobalMenuActiveMessage{false});
    TownBroker::PublishIfInTown(GachaEffectPlayMessage{});
}

void TownGachaResultLayer::UpdateUI()
{
    UpdatePaymentModels(true);
    if (const Ref<DetailModelBase> detail = SelectDetailModel())
        gachaResultUI->Setup(detail, resultModel->FragmentRewardInfo.Get(), GetGachaButtonFilter(*detail),
                             PickupType());
}

void TownGachaResultLayer::OnRequestGachaDetail(int, std::vector<Ref<DetailModelBase>> models)
{
    const Ref<DetailModelBase> current = SelectDetailModel();
    if (!current)
        return;
    const auto next = std::find_if(models.begin(), models.end(),
                                   [&](const auto& model) { return model->MenuItemId == current->MenuItemId; });
    if (next == models.end()) {
        LogError("No lottery detail to update for MenuItemId {0}", current->MenuItemId);
        return;
    }
    // The page comes back with the coupon and the lineup that were chosen on it.
    const int couponItemId = current->CouponModel ? current->CouponModel->UseCouponItemId() : EmptyItemId;
    const auto pickup = current->PickUpListModel ? current->PickUpListModel->SelectPickUpModel : nullptr;
    resultModel->SetDetailModel(*next);
    if (couponItemId != EmptyItemId && (*next)->CouponModel)
        (*next)->CouponModel->SetUseCouponItemId(couponItemId);
    if (pickup && (*next)->PickUpListModel)
        (*next)->PickUpListModel->ChangePickupByLineupId(pickup->LineupId);
    UpdateUI();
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
    isRequestItemOpenNotification = true;
    PlayEffect(false);
    SkipAll();
    const Ref<DetailModelBase> detail = SelectDetailModel();
    luckyBuffButton->Setup(detail ? detail->LuckyBuffModel() : nullptr);
}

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
    ReleaseRenderTexture();
}

void TownGachaResultLayer::PlaceEffect()
{
    for (const Handle<Transform>& part : gachaResultFx->GetComponentsInChildren<Transform>(Inactive::Include))
        gachaResultTimeline->SetReference(part->ObjectName(), part->GetObject());
    if (const Handle<Transform> screen = GetTransform()->Parent())
        gachaResultFx->GetTransform()->SetParent(screen->Parent(), Keep::World);
    gachaResultFx->GetTransform()->SetPosition(FxPosition);
}

void TownGachaResultLayer::OnDestroy()
{
    if (gachaResultFx)
        Destroy(gachaResultFx);
    GachaDrawLayer::OnDestroy();
}

void TownGachaResultLayer::OnLayerPause()
{
    if (IsDisableResult())
        return;
    GachaDrawLayer::OnLayerPause();
    GetProperties()->SetResultModel(resultModel);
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
    gachaResultTimeline->initialTime = 0;
    gachaResultTimeline->SetTime(0);
    Refresh();
    HideWalletContents();
    resultRoot->SetActive(false);
    closeButtonRoot->SetActive(false);
    TownBroker::PublishIfInTown(GachaTopEnableMessage{GetProperties()->MenuId()});
}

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

} // namespace

REGISTER_COMPONENT(TownGachaResultLayer);

} // namespace Orvel::Lottery
