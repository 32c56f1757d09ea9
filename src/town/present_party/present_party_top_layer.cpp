#include "base/containers/collections.h"
#include "base/log.h"
#include "common/arguments/shop_top_properties.h"
#include "common/dialogs/common_dialog_properties.h"
#include "common/dialogs/items/item_dialog_utility.h"
#include "common/dialogs/tips/tips_properties.h"
#include "common/thumbnails/item_thumbnails.h"
#include "common/thumbnails/marks.h"
#include "common/toast/toast.h"
#include "common/widgets/buttons/common_push_button.h"
#include "core/system/server_date_time.h"
#include "engine/reactive/broker.h"
#include "engine/routine/routine.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/engine_object.h"
#include "engine/scene/transform.h"
#include "engine/tween/tween.h"
#include "masterdata/common_setting.h"
#include "masterdata/error_table.h"
#include "masterdata/events/game_event.h"
#include "masterdata/guild/present_party.h"
#include "masterdata/item_rules.h"
#include "masterdata/localization_text.h"
#include "masterdata/resource_paths.h"
#include "masterdata/units/avatar.h"
#include "masterdata/units/character.h"
#include "masterdata/units/unit.h"
#include "messages/global_menu_messages.h"
#include "messages/item_messages.h"
#include "network/api_request_task.h"
#include "network/apis/rewards/present.h"
#include "network/entities/player/archive_entity.h"
#include "network/entities/player/item_possession.h"
#include "network/entities/player/player_standing.h"
#include "network/entities/rewards/present_entities.h"
#include "sound/voice_playback.h"
#include "stage/graphics/rendering_unit_image.h"
#include "stage/graphics/rendering_unit_settings.h"
#include "town/event/shared/game_event_properties.h"
#include "town/present_party/present_party_entry.h"
#include "town/present_party/present_party_point_gauge.h"
#include "town/present_party/present_party_rank_heart.h"
#include "town/present_party/present_party_select_slider.h"
#include "town/present_party/present_party_selection.h"
#include "town/present_party/present_party_top_effects.h"
#include "ui/effects/color_amount.h"
#include "ui/loaders/ui_texture_loader.h"
#include "ui/text/ui_localization_text.h"
#include "view/view_layer.h"

namespace Orvel::PresentParty {
namespace {

/// Where the 3D member stands on the main panel and where she moves for the gift panel.
struct ViewModeParameter {
    Vector2 unitImageFromPosition{0};
    Vector2 unitImageToPosition{0};
    float duration = 0.3f;
    FIELDS(unitImageFromPosition, unitImageToPosition, duration)
};

/// The event's main screen: the chosen member, her trust rank and the next featured reward, and the gift panel that
/// gives her presents.
class TownPresentPartyTopLayer final : public ViewLayer {
public:
    NESTED_ENUM(DisplayType, Top, Gift, RankUp);

    static constexpr std::string_view PointExceedConfirmTitleViewName = "PointExceedConfirmTitleView";

    void OnWake() override;

private:
    void OnLayerAppearOnce() override;
    void OnLayerResumeFrom(const std::string& viewName, const Ref<Properties>& result) override;
    void OnLayerExit() override;

    void RequestTop();
    void OnTopResponse();
    void OnErrorResponse(const Row<ErrorData>& error);
    void Refresh();
    void InitializeFor3dMode(int characterId);
    void InitializeFor2dMode(int characterIdForPresentParty, const std::string& name);
    void UpdateUnitImage(const Row<MainUnitAvatarData>& avatar);
    Rows<IAvatarOutGameMotionData> OutGameMotions(int avatarId) const;
    void SetupFeatureReward();
    void RefreshMaxFeatureRewardGet();
    Ref<const IReward> GetFeatureRewardFromRankRewards(const PresentPartyRankData& rank, int memberId) const;
    void InitializeSelectSliders();
    void UpdateDecideButtonInteractable();
    void OnSliderValueChangedPresentSelect(PresentPartySelectSlider& slider);
    void OnClickGift();
    void OnClickAuto();
    void OnClickDecide();
    void PushRankMaxPointExceedDialog(int exceedPoint);
    void RequestPresent();
    void OnPresentResponse(const Ref<PresentPartyPresentResponse>& response);
    void OnRankUpVoice(const Row<PresentPartyReactionData>& reaction);
    void OnDoneRankupAnimation(const Ref<PresentPartyPresentResponse>& response);
    Routine DelayStartGetFlow(Ref<PresentPartyPresentResponse> response);
    void PlayMotionFor3d(const std::string& motionName);
    void ShowBustupShot();
    Routine MoveToBustupShot();
    void HideBustupShot();
    void StopShowBustUpTask() { showBustUpTask.Stop(); }
    void OnClickMember();
    void OnClickTips();
    void OnClickEvent();
    void OnClickReward();
    void OnClickMoveToExchange();
    int ExchangeMenuId() const;
    /// Shows the out-of-term dialog, and answers true, once the event has ended.
    bool IsOutOfTerm();
    void ShowOutOfTermDialog();
    void ShowErrorAndClose(const ErrorData& error);
    void OnClose();
    bool IsMaxRank() const;
    Row<PresentPartyMemberData> MemberRow() const { return member ? member->Member() : nullptr; }

    Handle<UITextureLoader> titleImage;
    Handle<UITextureLoader> backgroundTriangleImage;
    Handle<UILocalizationText> endAtText;
    Handle<UILocalizationText> nameText;
    Handle<UnitTypeIcon> unitTypeIcon;
    Handle<UITextureLoader> background2dModeImage;
    Handle<EngineObject> memberPhotoImageRoot;
    Handle<UITextureLoader> memberPhotoImage;
    Handle<RenderingUnitImage> renderingUnitImage;
    Handle<PresentPartyPointGauge> selectPointGauge;
    std::vector<Handle<PresentPartyPointGauge>> pointGauges;
    std::vector<Handle<PresentPartySelectSlider>> presentPartySelectSliders;
    Handle<PresentPartyRankHeart> featureRewardRankHeart;
    Handle<CommonItemTypeThumbnail> featureRewardThumbnail;
    Handle<UILocalizationText> featureRewardText;
    Handle<EngineObject> maxFeatureRewardGetIcon;
    Handle<ColorAmount> maxFeatureRewardColorAmount;
    ViewModeParameter viewModeParameter;
    Handle<CommonPushButton> touchCloseButton, memberButton, eventButton, tipsButton, giftButton, rewardButton,
        exchangeButton, decideButton, autoButton;
    Handle<EngineObject> eventLock;
    Handle<UILocalizationText> eventLockText;
    Handle<PresentPartyStartAnimation> startAnimation;
    Handle<PresentPartyGiftAnimation> giftAnimation;
    Handle<PresentPartyGiftToStartAnimation> giftToStartAnimation;
    Handle<PresentPartyGiftEffectAnimation> giftEffectAnimation;
    Handle<PresentPartyRankupEffectAnimation> rankupAnimation;
    Handle<PresentPartyRankupToGiftAnimation> rankupToGiftAnimation;
    Handle<PresentPartyMemberMessageWindow> memberMessageWindow;
    FIELDS(titleImage, backgroundTriangleImage, endAtText, nameText, unitTypeIcon, background2dModeImage,
           memberPhotoImageRoot, memberPhotoImage, renderingUnitImage, selectPointGauge, pointGauges,
           presentPartySelectSliders, featureRewardRankHeart, featureRewardThumbnail, featureRewardText,
           maxFeatureRewardGetIcon, maxFeatureRewardColorAmount, viewModeParameter, touchCloseButton, memberButton,
           eventButton, tipsButton, giftButton, rewardButton, exchangeButton, decideButton, autoButton, eventLock,
           eventLockText, startAnimation, giftAnimation, giftToStartAnimation, giftEffectAnimation, rankupAnimation,
           rankupToGiftAnimation, memberMessageWindow)

    const float itemDialogDelaySeconds = 2;
    const std::string convertDialogTitleLocalizationKey = "TownPresentConvertDialogLayer-Title";
    const std::string convertDialogBodyLocalizationKey = "TownPresentConvertDialogLayer-01";
    const std::string receivedDialogTitleLocalizationKey = "TownPresentPartyTopLayer-ReceiveDialogTitle";
    const std::string receivedDialogBodyLocalizationKey = "TownPresentPartyTopLayer-ReceiveDialogBody";
    const std::string rankMaxToastLocalizationKey = "TownPresentPartyTopLayer-RankMaxToastMessage";
    PresentPartySliderModificationModel sliderModificationModel;

    bool initialized = false;
    bool is3dMode = false;
    Row<PresentPartyData> presentParty;
    int bonusUpPercentage = 0;
    int getPoint = 0;
    Ref<PresentPartyMember> member;
    DisplayType displayType = DisplayType::Top;
    Row<PresentPartyRankData> maxRank;
    RoutineHandle showBustUpTask;
    RoutineHandle getFlowTask;
    bool isTouchBlocked = false;
};

void TownPresentPartyTopLayer::OnWake()
{
    renderingUnitImage->SetActive(false);
    touchCloseButton->OnClickUp().Subscribe(this, [this] { OnClose(); });
    memberButton->OnClickUp().Subscribe(this, [this] { OnClickMember(); });
    eventButton->OnClickUp().Subscribe(this, [this] { OnClickEvent(); });
    tipsButton->OnClickUp().Subscribe(this, [this] { OnClickTips(); });
    giftButton->OnClickUp().Subscribe(this, [this] { OnClickGift(); });
    rewardButton->OnClickUp().Subscribe(this, [this] { OnClickReward(); });
    decideButton->OnClickUp().Subscribe(this, [this] { OnClickDecide(); });
    autoButton->OnClickUp().Subscribe(this, [this] { OnClickAuto(); });
    exchangeButton->OnClickUp().Subscribe(this, [this] { OnClickMoveToExchange(); });
    exchangeButton->SetActive(false);
    Broker::Receive<UpdateItemEntityMessage>().Subscribe(this, [this](const UpdateItemEntityMessage&) {
        if (member)
            InitializeSelectSliders();
    });
}

void TownPresentPartyTopLayer::OnLayerAppearOnce()
{
    presentParty = EntityRepository::Get<PresentPartyEntity>()->OpeningPresentParty;
    if (!presentParty) {
        LogError("PresentPartyEntity has no opening present party");
        return PopView();
    }
    maxRank = FirstOrDefault(presentParty->Ranks(), &PresentPartyRankData::IsMaxRank);
    sliderModificationModel.Setup(maxRank ? maxRank->TotalPoint : 0);
    bonusUpPercentage = ToValue(CommonSettingType::present_party_bonus_up_rate);

    eventButton->SetActive(presentParty->HasRaid());
    const bool isRaidLocked = IsLocked(GameMode::raid);
    eventButton->SetInteractable(!isRaidLocked);
    eventLock->SetActive(presentParty->HasRaid() && isRaidLocked);
    if (isRaidLocked)
        eventLockText->Set(GetTargetRank(PlayerRankBonusType::unlock_raid));
    exchangeButton->SetActive(ExchangeMenuId() != 0);
    endAtText->Set(ServerDateTime::MoveToServerTimeZone(presentParty->EndAt));
    RequestTop();
}

void TownPresentPartyTopLayer::RequestTop()
{
    EntityRepository::Get<PresentPartyEntity>()->Request(
        this, [this] { OnTopResponse(); }, [this](const Row<ErrorData>& error) { OnErrorResponse(error); });
}

void TownPresentPartyTopLayer::OnTopResponse()
{
    const auto& members = EntityRepository::Get<PresentPartyEntity>()->Members;
    if (!members || members->empty()) {
        // Nothing to show: the screen goes rather than wait behind its cover.
        LogError("present party {0} has no members", presentParty->Id);
        return PopView();
    }
    member = FindEquals(*members, &PresentPartyMember::member_id, PresentPartyPrefs::PresentPartyMemberId());
    if (!member) {
        // A choice that the event no longer has, or one that was never stored: the picker's first member stands in.
        member = OrderedForPicker(*members).front();
        PresentPartyPrefs::SetPresentPartyMemberId(member->member_id);
    }
    memberButton->SetActive(members->size() > 1);
    Refresh();
    startAnimation->Play();
}

void TownPresentPartyTopLayer::OnErrorResponse(const Row<ErrorData>& error)
{
    if (error)
        ShowErrorAndClose(*error);
}

void TownPresentPartyTopLayer::ShowErrorAndClose(const ErrorData& error)
{
    ShowErrorDialog(error, Owner(this).Guard([this] { PopView(); }));
}

void TownPresentPartyTopLayer::Refresh()
{
    const auto row = MemberRow();
    if (!row)
        return;
    if (!std::exchange(initialized, true)) {
        titleImage->LoadRawAsset(ResourcePaths::Format(PathType::PresentPartyTitleImage, presentParty->Id));
        backgroundTriangleImage->LoadRawAsset(
            ResourcePaths::Format(PathType::PresentPartyBackgroundImage, presentParty->Id));
    }
    giftButton->SetColor(!IsMaxRank());
    unitTypeIcon->Setup(row->UnitType);
    for (const auto& gauge : pointGauges)
        gauge->SetupForTop(presentParty, *member);
    if (row->CharacterId != 0)
        InitializeFor3dMode(row->CharacterId);
    else
        InitializeFor2dMode(row->CharacterIdForPresentParty, row->Name());
    SetupFeatureReward();
}

void TownPresentPartyTopLayer::InitializeFor3dMode(int characterId)
{
    is3dMode = true;
    memberPhotoImageRoot->SetActive(true);
    renderingUnitImage->SetActive(true);
    background2dModeImage->SetActive(false);
    const auto archive = EntityRepository::GetOrNull<ArchiveEntity>();
    memberPhotoImage->LoadAssetBundle(ResourcePaths::Format(PathType::CharacterArchive, characterId,
                                                            archive ? archive->GetSelectPhotoNumber(characterId) : 0));
    const auto row = MemberRow();
    if (const auto unit = row->MainUnit()) {
        if (const auto character = unit->Character())
            nameText->SetDirectText(character->Name);
        UpdateUnitImage(row->MainUnitAvatar());
    }
}

void TownPresentPartyTopLayer::InitializeFor2dMode(int characterIdForPresentParty, const std::string& name)
{
    is3dMode = false;
    nameText->SetDirectText(name);
    memberPhotoImageRoot->SetActive(false);
    renderingUnitImage->SetActive(false);
    background2dModeImage->SetActive(true);
    background2dModeImage->LoadRawAsset(ResourcePaths::Format(PathType::PresentPartyCharacterImageFor2dMode,
                                                              presentParty->Id, characterIdForPresentParty));
}

void TownPresentPartyTopLayer::UpdateUnitImage(const Row<MainUnitAvatarData>& avatar)
{
    if (!avatar)
        return;
    const auto info = New<RenderingUnitInfo>(avatar->Id, avatar->DefaultCostumeId, avatar->DefaultHairId);
    info->SetOutGameMotions(OutGameMotions(avatar->Id));
    renderingUnitImage->KeepStateOnDisable = true;
    renderingUnitImage->Setup(info);
}

Rows<IAvatarOutGameMotionData> TownPresentPartyTopLayer::OutGameMotions(int avatarId) const
{
    Rows<IAvatarOutGameMotionData> motions;
    if (const auto own = UnitAvatar::GetAvatarOutGameMotionData(avatarId))
        for (const auto& motion : *own)
            motions.push_back(motion);
    const auto row = MemberRow();
    for (const auto& reaction : row->Reactions(PresentPartyReactionType::present_received))
        motions.push_back(reaction);
    for (const auto& reaction : row->Reactions(PresentPartyReactionType::rank_up)) {
        const bool isListed = Any(motions, [&](const Row<IAvatarOutGameMotionData>& motion) {
            return motion->GetResourceName() == reaction->Motion3dName;
        });
        if (!isListed)
            motions.push_back(reaction);
    }
    return motions;
}

void TownPresentPartyTopLayer::SetupFeatureReward()
{
    auto rank = FirstOrDefault(presentParty->Ranks(), [this](const Row<PresentPartyRankData>& each) {
        return each->IsPickupReward && each->TotalPoint > member->point;
    });
    if (!rank)
        rank = maxRank;
    if (!rank)
        return LogError("The 「信頼ランク」 sheet of 【present_party.xlsx】 seems to have no data for {0}.",
                        presentParty->Id);
    RefreshMaxFeatureRewardGet();
    featureRewardRankHeart->Setup(rank->Rank, rank->IsMaxRank());
    const auto reward = GetFeatureRewardFromRankRewards(*rank, member->member_id);
    featureRewardThumbnail->SetActive(reward != nullptr);
    featureRewardText->SetActive(reward != nullptr);
    if (!reward) {
        maxFeatureRewardGetIcon->SetActive(false);
        return LogError("Neither the 「通常設定報酬」 nor the 「メンバー設定報酬」 sheet of 【present_party.xlsx】 "
                        "sets a featured reward.");
    }
    featureRewardThumbnail->Setup(reward->GetItemType(), reward->GetItemId(), reward->GetItemQuantity());
    featureRewardText->Format(ToName(reward->GetItemType(), reward->GetItemId()).value_or(""),
                              reward->GetItemQuantity());
}

void TownPresentPartyTopLayer::RefreshMaxFeatureRewardGet()
{
    const bool isMax = IsMaxRank();
    maxFeatureRewardGetIcon->SetActive(isMax);
    if (isMax)
        maxFeatureRewardColorAmount->SetAmount();
    else
        maxFeatureRewardColorAmount->SetAmount(1);
}

Ref<const IReward> TownPresentPartyTopLayer::GetFeatureRewardFromRankRewards(const PresentPartyRankData& rank,
                                                                             int memberId) const
{
    for (const auto& rewards : rank.RankRewards()) {
        if (const auto normal =
                FirstOrDefault(rewards->NormalRewards(), &PresentPartyNormalRewardData::IsFeatureReward))
            return normal;
        if (const auto own = FirstOrDefault(rewards->MemberRewards(), [memberId](const auto& reward) {
                return reward->MemberId == memberId && reward->IsFeatureReward;
            }))
            return own;
    }
    return nullptr;
}

bool TownPresentPartyTopLayer::IsMaxRank() const
{
    const auto rank = member ? presentParty->PointToRank(member->point) : nullptr;
    return rank && rank->IsMaxRank();
}

void TownPresentPartyTopLayer::InitializeSelectSliders()
{
    const auto row = MemberRow();
    if (!row)
        return;
    const auto presents = presentParty->Presents();
    for (size_t i = 0; i < presents.size(); ++i) {
        if (i >= presentPartySelectSliders.size()) {
            LogError("More gifts are set than the three expected.");
            break;
        }
        presentPartySelectSliders[i]->Setup(
            presents[i], row->UnitType, bonusUpPercentage,
            [this](PresentPartySelectSlider& slider) { OnSliderValueChangedPresentSelect(slider); });
    }
    for (size_t i = presents.size(); i < presentPartySelectSliders.size(); ++i)
        presentPartySelectSliders[i]->SetActive(false);
    getPoint = 0;
    selectPointGauge->OnSliderValueChanged(member->point, getPoint);
    UpdateDecideButtonInteractable();
}

void TownPresentPartyTopLayer::UpdateDecideButtonInteractable()
{
    decideButton->SetInteractable(Any(presentPartySelectSliders, [](const Handle<PresentPartySelectSlider>& slider) {
        return slider->IsActiveSelf() && slider->Present() && slider->Quantity() > 0;
    }));
}

void TownPresentPartyTopLayer::OnSliderValueChangedPresentSelect(PresentPartySelectSlider& slider)
{
    getPoint = 0;
    for (const auto& each : presentPartySelectSliders)
        if (each->Present() && each->Quantity() > 0)
            getPoint += each->Point();
    const auto& modification =
        sliderModificationModel.ModifyGetPoint(member->point, getPoint, slider.PointUnit(), slider.Quantity());
    if (modification.GetPointSum != getPoint) {
        // Lowering it calls back here at once, which leaves `getPoint` at the corrected sum.
        slider.SetSliderValue(modification.Quantity);
        return;
    }
    selectPointGauge->OnSliderValueChanged(member->point, getPoint);
    UpdateDecideButtonInteractable();
}

void TownPresentPartyTopLayer::OnClickGift()
{
    if (IsOutOfTerm())
        return;
    if (IsMaxRank())
        return ShowLocalizedToast(this, rankMaxToastLocalizationKey);
    displayType = DisplayType::Gift;
    giftAnimation->Play();
    ShowBustupShot();
    InitializeSelectSliders();
}

void TownPresentPartyTopLayer::OnClickAuto()
{
    const auto row = MemberRow();
    if (!row)
        return;
    for (const auto& slider : presentPartySelectSliders)
        if (slider->Present())
            slider->SetSliderValue(0);
    const auto items = PresentPartyAutoSelectionModel::Select(presentParty->Presents(), row->UnitType, member->point,
                                                              maxRank ? maxRank->TotalPoint : 0, bonusUpPercentage);
    for (const auto& item : items)
        for (const auto& slider : presentPartySelectSliders)
            if (slider->Present() == item.Present)
                slider->SetSliderValue(item.Quantity);
}

void TownPresentPartyTopLayer::OnClickDecide()
{
    if (IsOutOfTerm())
        return;
    const int total = member->point + getPoint;
    const auto rank = presentParty->PointToRank(total);
    if (rank && rank->IsMaxRank() && total > rank->TotalPoint)
        return PushRankMaxPointExceedDialog(total - rank->TotalPoint);
    RequestPresent();
}

void TownPresentPartyTopLayer::PushRankMaxPointExceedDialog(int exceedPoint)
{
    const auto box = New<CommonDialogProperties>();
    box->SetViewName(std::string(PointExceedConfirmTitleViewName));
    box->SetTitle(LocalizationText::Get("TownPresentPartyTopLayer-PointExceedConfirmTitle"));
    box->SetMessage(LocalizationText::Format("TownPresentPartyTopLayer-PointExceedConfirmMessage", exceedPoint));
    box->SetBackButton(LocalizationText::Get("dialog_button_cancel"));
    box->SetPrimaryButton(LocalizationText::Get("dialog_button_ok"));
    Director().Push(ViewNames::CommonDialog, box);
}

void TownPresentPartyTopLayer::RequestPresent()
{
    PresentPartyPresentRequest request;
    for (const auto& slider : presentPartySelectSliders) {
        if (!slider->Present() || slider->Quantity() <= 0)
            continue;
        const int medalId = slider->Present()->MedalId;
        request.present_items.push_back(New<ItemEntity>(medalId, slider->Quantity(), ToInt(ItemType::medal)));
        request.current_items.push_back(
            New<ItemEntity>(medalId, ToPossession(ItemType::medal, medalId), ToInt(ItemType::medal)));
    }
    request.target_member_id = member->member_id;
    QueueRequest(
        std::move(request), this,
        [this](const Ref<PresentPartyPresentResponse>& response) { OnPresentResponse(response); },
        [this](const Row<ErrorData>& error) { OnErrorResponse(error); });
}

void TownPresentPartyTopLayer::OnPresentResponse(const Ref<PresentPartyPresentResponse>& response)
{
    InitializeSelectSliders();
    SetupFeatureReward();
    const auto beforeRank = presentParty->PointToRank(response->before_point);
    const auto afterRank = presentParty->PointToRank(response->after_point);
    giftButton->SetColor(!(afterRank && afterRank->IsMaxRank()));
    const auto row = MemberRow();

    std::function<void()> finish;
    if (!beforeRank || !afterRank || beforeRank == afterRank) {
        if (const auto reaction = RandomChoice(row->Reactions(PresentPartyReactionType::present_received))) {
            PlayCue(reaction->Voice());
            PlayMotionFor3d(reaction->Motion3dName);
            memberMessageWindow->PlayMessage(*row, reaction->Message);
        }
        finish = [this] {
            if (std::exchange(isTouchBlocked, false))
                UnblockTouch();
        };
    } else {
        const auto reaction = RandomChoice(row->Reactions(PresentPartyReactionType::rank_up));
        if (reaction) {
            memberMessageWindow->PlayReverse();
            PlayMotionFor3d(reaction->Motion3dName);
        }
        displayType = DisplayType::RankUp;
        finish = [this, beforeRank, afterRank, reaction, response] {
            rankupAnimation->Play(
                *beforeRank, *afterRank, [this, reaction] { OnRankUpVoice(reaction); },
                [this, response] { OnDoneRankupAnimation(response); });
        };
    }
    isTouchBlocked = true;
    BlockTouch();
    giftEffectAnimation->Play(std::move(finish));
}

void TownPresentPartyTopLayer::OnRankUpVoice(const Row<PresentPartyReactionData>& reaction)
{
    if (!reaction)
        return;
    memberMessageWindow->PlayMessage(*MemberRow(), reaction->Message);
    PlayCue(reaction->Voice());
}

void TownPresentPartyTopLayer::OnDoneRankupAnimation(const Ref<PresentPartyPresentResponse>& response)
{
    if (response->updated_items.empty()) {
        if (std::exchange(isTouchBlocked, false))
            UnblockTouch();
        return;
    }
    // The dialogs cover the screen; she stays in sight behind them.
    renderingUnitImage->DontHideOnDisable = is3dMode;
    getFlowTask = RunRoutine(this, DelayStartGetFlow(response));
}

Routine TownPresentPartyTopLayer::DelayStartGetFlow(Ref<PresentPartyPresentResponse> response)
{
    co_await WaitSeconds(itemDialogDelaySeconds);
    if (std::exchange(isTouchBlocked, false))
        UnblockTouch();
    ItemDialogUtility::StartGetFlow(response->updated_items, receivedDialogTitleLocalizationKey,
                                    receivedDialogBodyLocalizationKey, response->converted_items,
                                    convertDialogTitleLocalizationKey, convertDialogBodyLocalizationKey);
}

void TownPresentPartyTopLayer::PlayMotionFor3d(const std::string& motionName)
{
    if (is3dMode && !motionName.empty())
        renderingUnitImage->PlayManualMotion(motionName);
}

void TownPresentPartyTopLayer::ShowBustupShot()
{
    StopShowBustUpTask();
    if (is3dMode)
        showBustUpTask = RunRoutine(this, MoveToBustupShot());
}

Routine TownPresentPartyTopLayer::MoveToBustupShot()
{
    co_await WaitUntil([this] { return !renderingUnitImage->IsLoading(); });
    Tweens::AnchoredMove(this, renderingUnitImage->GetRectTransform(), viewModeParameter.unitImageToPosition,
                         viewModeParameter.duration)
        .SetEase(Ease::Linear);
    renderingUnitImage->ShowBustupShot();
}

void TownPresentPartyTopLayer::HideBustupShot()
{
    if (!is3dMode)
        return;
    Tweens::AnchoredMove(this, renderingUnitImage->GetRectTransform(), viewModeParameter.unitImageFromPosition,
                         viewModeParameter.duration)
        .SetEase(Ease::Linear);
    renderingUnitImage->HideBustupShot();
}

bool TownPresentPartyTopLayer::IsOutOfTerm()
{
    if (presentParty && presentParty->IsWithin())
        return false;
    ShowOutOfTermDialog();
    return true;
}

void TownPresentPartyTopLayer::ShowOutOfTermDialog()
{
    if (const auto error = ToErrorData(ErrorNameType::OrvelPresentPartyOutOfTermError))
        ShowErrorAndClose(*error);
    else
        PopView();
}

void TownPresentPartyTopLayer::OnClickMember()
{
    if (IsOutOfTerm())
        return;
    const auto arguments = New<PresentPartyMemberSelectDialogProperties>();
    arguments->SetSelectPresentPartyMemberId(member->member_id);
    Director().Push(ViewNames::TownPresentPartyMemberSelectDialog, arguments);
}

void TownPresentPartyTopLayer::OnClickTips()
{
    if (IsOutOfTerm())
        return;
    const auto arguments = New<PresentPartyTipsProperties>();
    for (const auto& page : presentParty->Tips())
        arguments->Pages.push_back(page);
    arguments->IsCommon = true;
    Director().Push(ViewNames::TutorialTipsDialog, arguments);
}

void TownPresentPartyTopLayer::OnClickEvent()
{
    if (IsOutOfTerm())
        return;
    Broker::Publish(ForceSwitchGlobalMenuMessage{.IsOpen = false, .IsHome = false});
    Broker::Publish(OpenBattleListMessage{.IsOpen = false});
    const auto arguments = New<GameEventTopProperties>();
    arguments->SetRaidId(presentParty->RaidId);
    arguments->SetRaidType(presentParty->RaidType);
    arguments->SetRaidMode(RaidMode::multi);
    Director().Replace(0, ViewNames::TownGameEventTop, arguments);
}

void TownPresentPartyTopLayer::OnClickReward()
{
    if (IsOutOfTerm())
        return;
    const auto arguments = New<PresentPartyPointRewardProperties>();
    arguments->SetPresentPartyId(presentParty->Id);
    arguments->SetPresentPartyMemberId(member->member_id);
    arguments->SetTotalPoint(member->point);
    Director().Push(ViewNames::TownPresentPartyPointRewardDialog, arguments);
}

int TownPresentPartyTopLayer::ExchangeMenuId() const
{
    if (presentParty->ExchangeMenuId != 0 || !presentParty->HasRaid())
        return presentParty->ExchangeMenuId;
    const auto link = GetExternalLink(ToGameEvent(presentParty->RaidType, presentParty->RaidId));
    return link ? link->GetShopMenuId() : 0;
}

void TownPresentPartyTopLayer::OnClickMoveToExchange()
{
    if (IsOutOfTerm())
        return;
    const auto arguments = New<ShopTopProperties>();
    arguments->SetMenuTypes({ShopMenuType::exchange, ShopMenuType::exchange_prof_card});
    arguments->SetFirstSelectMenuId(ExchangeMenuId());
    Director().Push(ViewNames::TownShopTop, arguments);
}

void TownPresentPartyTopLayer::OnClose()
{
    switch (displayType) {
    case DisplayType::Top: return PopView();
    case DisplayType::Gift:
        giftToStartAnimation->Play();
        displayType = DisplayType::Top;
        StopShowBustUpTask();
        return HideBustupShot();
    case DisplayType::RankUp:
        if (!IsMaxRank()) {
            rankupToGiftAnimation->Play();
            displayType = DisplayType::Gift;
            return rankupAnimation->Resume();
        }
        giftToStartAnimation->Play();
        displayType = DisplayType::Top;
        startAnimation->PlayButtonIn();
        rankupAnimation->Resume();
        StopShowBustUpTask();
        return HideBustupShot();
    }
}

void TownPresentPartyTopLayer::OnLayerResumeFrom(const std::string&, const Ref<Properties>& result)
{
    if (const auto choice = result.As<PresentPartyMemberSelectDialogExitProperties>()) {
        if (IsOutOfTerm())
            return;
        const int chosen = choice->SelectPresentPartyMemberId();
        const auto& members = EntityRepository::Get<PresentPartyEntity>()->Members;
        if (!member || chosen == member->member_id || !members)
            return;
        if (const auto found = FindEquals(*members, &PresentPartyMember::member_id, chosen)) {
            PresentPartyPrefs::SetPresentPartyMemberId(chosen);
            member = found;
            Refresh();
        }
        return;
    }
    if (const auto answer = result.As<PopCommonDialogProperties>();
        answer && answer->ViewName() == PointExceedConfirmTitleViewName &&
        answer->ClickButtonType() == ViewButtonType::Primary)
        RequestPresent();
}

void TownPresentPartyTopLayer::OnLayerExit()
{
    StopShowBustUpTask();
    getFlowTask.Stop();
    if (std::exchange(isTouchBlocked, false))
        UnblockTouch();
}

} // namespace

REGISTER_COMPONENT(TownPresentPartyTopLayer);

} // namespace Orvel::PresentParty
