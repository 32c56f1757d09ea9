#include "base/containers/collections.h"
#include "common/arguments/member_detail_properties.h"
#include "common/arguments/mission_campaign_properties.h"
#include "common/arguments/shop_top_properties.h"
#include "common/article/information_properties.h"
#include "common/notices/game_date_handler.h"
#include "common/toast/toast.h"
#include "common/tutorial/tutorial_gacha_info.h"
#include "common/widgets/buttons/common_push_button.h"
#include "core/objects/component_locator.h"
#include "engine/reactive/broker.h"
#include "engine/scene/component_registry.h"
#include "engine/ui/tween_animation.h"
#include "masterdata/cards/memoria.h"
#include "masterdata/localization_text.h"
#include "masterdata/tables/media/sound_types.h"
#include "masterdata/tables/player/missions.h"
#include "masterdata/units/avatar.h"
#include "messages/back_button_messages.h"
#include "messages/badge_messages.h"
#include "messages/bg_movie_messages.h"
#include "messages/global_menu_messages.h"
#include "messages/suppress_messages.h"
#include "messages/town_broker.h"
#include "network/api_request_task.h"
#include "network/apis/lottery/gacha.h"
#include "network/apis/lottery/gacha_detail_records.h"
#include "network/apis/player/announcement.h"
#include "network/apis/shop/shop_records.h"
#include "network/entities/cards/memoria_entities.h"
#include "network/entities/lottery/gacha_caches.h"
#include "network/entities/player/home_entity.h"
#include "network/entities/rewards/mission_entities.h"
#include "network/entities/units/player_avatar_entity.h"
#include "sound/se_playback.h"
#include "town/lottery/gacha_change_pickup_badge.h"
#include "town/lottery/gacha_detail_cache.h"
#include "town/lottery/gacha_layer_base.h"
#include "town/lottery/gacha_messages.h"
#include "town/lottery/gacha_pickup_restore.h"
#include "town/lottery/gacha_properties.h"
#include "town/lottery/gacha_save_manager.h"
#include "town/lottery/models/detail_models.h"
#include "town/lottery/models/payment_model.h"
#include "town/lottery/models/pickup_models.h"
#include "town/lottery/top/gacha_background.h"
#include "town/lottery/top/gacha_change_animation.h"
#include "town/lottery/top/gacha_top_side_menu.h"
#include "town/lottery/top/step_bonus_properties.h"
#include "town/lottery/top/sub_unit_memoria_lineup_properties.h"
#include "town/lottery/widgets/gacha_buttons.h"
#include "town/lottery/widgets/gacha_coupon.h"
#include "town/lottery/widgets/gacha_lucky_buff_button.h"
#include "town/lottery/widgets/gacha_pickup_information.h"
#include "town/lottery/widgets/gacha_pickup_select.h"
#include "town/lottery/widgets/gacha_point.h"
#include "town/member/catalog_dialog_properties.h"
#include "ui/scroll/infinite_grid_scroll.h"
#include "ui/text/ui_localization_text.h"
#include "view/view_names.h"

namespace Orvel::Lottery {
namespace {

/// The memoria that a pickup features, named by its own id or by its fragments'.
Row<MemoriaData> FeaturedMemoria(const PickUpModel& pickup)
{
    if (pickup.ItemType == ItemType::memoria)
        return Table<MemoriaData>().FirstOrDefaultWithErrorLog(pickup.ItemId);
    return pickup.MemoriaModel() ? pickup.MemoriaModel()->Memoria() : nullptr;
}

/// The lottery top: the menu groups at the side, the selected group's lottery and its prices.
class TownGachaTopLayer final : public TownGachaLayerBase<TownGachaTopProperties> {
    /// The number of free groups that makes a draw from the last of them put the footer's badge out.
    static constexpr int LastFreePlayableCount = 1;
    /// Where an equipment set lists its three lotteries.
    static constexpr size_t AdvancedGachaDetailIndex = 0;
    static constexpr size_t BeginnerGachaDetailIndex = 1;
    static constexpr size_t StandardGachaDetailIndex = 2;
    static constexpr std::string_view InformationDialogTitleKey = "TownGachaTopLayer-Information-Title";
    static constexpr std::string_view InformationDialogAnnouncementTitleKey =
        "TownGachaTopLayer-Information-Tab-Title01";
    static constexpr std::string_view InformationDialogRateTitleKey = "TownGachaTopLayer-Information-Tab-Title02";

    Ref<DetailModelBase> SelectDetailModel() const override { return selectDetailModel; }
    GachaPickupType PickupType() const override;
    void OnGachaExecuted() override;
    void OnOutOfTermError() override;
    void OnDrawFailed() override;
    void UpdateUI() override { ShowDetail(); }
    void OnClickGacha(const ClickGachaMessage& message) override;
    void GachaExecute() override;

    void InitializeOnce() override;
    void ListenToTown(TownBroker& town);
    /// The tutorial's jump to a group, which needs its ticket.
    void OnScrollSideMenu(int menuId);
    void OnLayerEnter() override;
    void OnLayerPause() override;
    void OnLayerExit() override;
    void OnLayerResumeFrom(const std::string& viewName, const Ref<Properties>& result) override;
    void OnFinishResumeAnimationFrom(const std::string& viewName, const Ref<Properties>& result) override;

    /// A draw has started here and the result screen owns the view.
    bool IsDisableTop() const;
    void RequestMenuGroups();
    void OnList(std::vector<Ref<GachaMenuMenuGroup>> groups);
    void Select(int menuId);
    void Restore();
    /// A reload keeps the lineup and the coupon of the page on screen.
    void RequestDetail(const GachaMenuMenuGroup& group, bool isReload = false);
    void ShowNewDetail(std::vector<Ref<DetailModelBase>> models);
    void OnRequestGachaDetail(int menuId, std::vector<Ref<DetailModelBase>> models) override;
    /// Lays the selected page out; a page newly shown comes in with the change animation. `canBackgroundReload` loads
    /// the background again even when it is the one on show.
    void ShowDetail(bool isSkipAnimation = true, bool canBackgroundReload = false);
    /// An equipment set shows its three lotteries together, with two buttons each.
    bool IsEquipmentSet() const;
    /// The pickup whose displays are behind the page.
    Ref<PickUpModel> BackgroundPickup() const;
    void ShowSideMenu();
    void HideTop();
    Ref<GachaMenuMenuGroup> SelectMenuGroup() const;
    void OnCompleteStartUIAnimation();
    void Refresh();
    void OnGachaTopEnable(int menuId);
    /// Shows the panel of the group's pickup type in place of the page.
    void OpenPickupSelect(bool isTouchClose, bool isSelected);
    void OnPickupSelect(int lineupGroupId);
    /// The rank-up lottery moved to another group: the server's pages replace the group's.
    void OnChangeLineupGroup(int menuId, std::vector<Ref<DetailModelBase>> models);
    /// The panel of the group's pickup type; none where the choice is not made in a panel.
    GachaPickupSelectBase* PickupSelectPanel() const;
    bool IsPickupSelectEnableBackKey() const
    {
        return pickupSelectMember->IsEnableBackKey() || pickupSelectItem->IsEnableBackKey() ||
               pickupSelectMemoria->IsEnableBackKey();
    }

    // The buttons that lead away from drawing.
    void OnClickDetail();
    void OnClickHistory() { Director().Push(ViewNames::TownGachaHistoryDialog); }
    void OnClickStepBonus();
    void OnClickCatalog();
    void OnClickLineupButton();
    void OnClickGrowUp();
    /// The unit campaign's member that the selected pickup stands for: her own row, else one of her sub unit.
    Row<UnitCampaignMissionMemberData> GetMissionUnitCampaignMemberData() const;
    /// The lottery's link to that member's campaign.
    std::optional<MissionUnitCampaignLinkInfo> GetMissionUnitCampaignLinkInfo() const;
    void SetupGrowUpButton();
    void OnClickPickUpDetail();
    /// Another rarity of the featured member was chosen: her payments, buttons and buff.
    void OnChangePickUpAvatar();
    /// The shop or the exchange of the lottery's own link.
    void OnClickShopLink(const LinkInfo& link, bool isExchange);
    void PushStepupBonusDialog(const GachaStepupGachaBonusResponse& bonus);
    void RunNextDetailDialogStep();
    template <class Request>
    void RequestRate(Request request, int keyId);
    void OpenGachaDetailDialog(int keyId);

    Handle<GachaTopSideMenu> sideMenu;
    Handle<EngineObject> detailRoot;
    Handle<UILocalizationText> gachaNameText;
    Handle<EngineObject> endAtObjectRoot;
    Handle<UILocalizationText> endAtText;
    Handle<GachaPickUpInformation> pickUpInformation;
    Handle<GachaButtonGroup> buttonGroup;
    Handle<GachaPoint> pointReward;
    Handle<CommonPushButton> detailButton;
    Handle<CommonPushButton> historyButton;
    Handle<CommonPushButton> stepBonusButton;
    Handle<CommonPushButton> catalogButton;
    Handle<CommonPushButton> shopButton;
    Handle<CommonPushButton> exchangeButton;
    /// The page sweeps away as a draw starts; the result is handed over when the longest has played.
    std::vector<Handle<TweenAnimation>> startAnimations;
    Handle<EngineObject> sideMenuRoot;
    Handle<EngineObject> emptyNotice;
    Handle<GachaPickupSelectMember> pickupSelectMember;
    Handle<GachaPickupSelectItem> pickupSelectItem;
    Handle<GachaPickupSelectMemoria> pickupSelectMemoria;
    Handle<CommonPushButton> selectPickupButton;
    Handle<GachaChangeAnimation> gachaChangeAnimation;
    Handle<GachaBackground> background;
    Handle<GachaEquipmentSetButtonGroup> equipmentSetButtonGroup;
    Handle<CommonPushButton> lineupButton;
    Handle<CommonPushButton> growUpButton;
    Handle<EngineObject> growUpBadge;
    FIELDS_WITH_BASE(GachaDrawLayer, sideMenu, detailRoot, gachaNameText, endAtObjectRoot, endAtText, pickUpInformation,
                     buttonGroup, pointReward, detailButton, historyButton, stepBonusButton, catalogButton, shopButton,
                     exchangeButton, startAnimations, sideMenuRoot, emptyNotice, pickupSelectMember, pickupSelectItem,
                     pickupSelectMemoria, selectPickupButton, gachaChangeAnimation, background, equipmentSetButtonGroup,
                     lineupButton, growUpButton, growUpBadge)

    Ref<DetailModelBase> selectDetailModel;
    /// Set from the start of a draw until the page is handed over: a free draw coming due does not reload the page.
    bool isInvalidChangedFreeTimeMessage = false;
    /// The group of the tutorial's lottery, and the ticket that keeps it listed.
    Ref<TutorialGachaInfo> tutorialGachaInfo;
    /// The groups whose pickup-change badge is still to be seen.
    std::optional<GachaChangePickupBadge> changePickupBadge;
    bool isReload = false;
    /// The fetches that the detail dialog still waits for, then its opening.
    std::deque<std::function<void()>> requestDetailDialogTask;
};

GachaPickupType TownGachaTopLayer::PickupType() const
{
    const auto group = SelectMenuGroup();
    return group ? group->GachaPickupType() : GachaPickupType{};
}

bool TownGachaTopLayer::IsDisableTop() const
{
    return GetProperties()->IsGachaExecuted() && GetProperties()->SelectDetailMenuItemId() == 0;
}

void TownGachaTopLayer::ListenToTown(TownBroker& town)
{
    town.Receive<UpdateSelectSideMenuMessage>().Subscribe(
        this, [this](const UpdateSelectSideMenuMessage& message) { Select(message.Id); });
    town.Receive<PickupSelectMessage>().Subscribe(
        this, [this](const PickupSelectMessage& message) { OnPickupSelect(message.LineupGroupId); });
    town.Receive<PickupCarouselChangeMessage>().Subscribe(this, [this](const PickupCarouselChangeMessage& message) {
        GetProperties()->SetMemoriaCarouselId(message.LineupGroupId);
    });
    town.Receive<ChangePickUpInformationAvatarMessage>().Subscribe(this, [this] { OnChangePickUpAvatar(); });
    town.Receive<ClickPickUpDetailMessage>().Subscribe(this, [this] { OnClickPickUpDetail(); });
    town.Receive<ScrollSideMenuMessage>().Subscribe(
        this, [this](const ScrollSideMenuMessage& message) { OnScrollSideMenu(message.Id); });
    town.Receive<GachaTopDisableMessage>().Subscribe(this, [this] { HideTop(); });
    town.Receive<GachaTopEnableMessage>().Subscribe(
        this, [this](const GachaTopEnableMessage& message) { OnGachaTopEnable(message.MenuId); });
    town.Receive<ChangedFreeTimeMessage>().Subscribe(this, [this](const ChangedFreeTimeMessage& message) {
        if (message.CurrentGachaScene != GachaSceneType::Top || isInvalidChangedFreeTimeMessage || IsDisableTop())
            return;
        ClearGachaEntity();
        if (const auto group = SelectMenuGroup())
            RequestDetail(*group, true);
    });
}

void TownGachaTopLayer::OnScrollSideMenu(int menuId)
{
    const auto groups = GetProperties()->MenuGroups();
    const bool isListed = Any(groups, [menuId](const auto& group) { return group->id == menuId; });
    const bool isSucceeded = isListed && HasTutorialItem(*tutorialGachaInfo);
    TownBroker::PublishIfInTown(SuccessScrollSideMenuMessage{isSucceeded});
    if (isSucceeded)
        Select(menuId);
}

void TownGachaTopLayer::InitializeOnce()
{
    GachaDrawLayer::InitializeOnce();
    tutorialGachaInfo = TutorialGachaInfo::Load();
    Broker::Publish(CurrentGachaSceneNotificationMessage{GachaSceneType::Top});
    Broker::Receive<BackButtonMessage>().Subscribe(this, [this] {
        if (!IsActiveInHierarchy() || GetProperties()->IsGachaExecuted() || IsPickupSelectEnableBackKey())
            return;
        PlaySe(SeType::Select);
        PopView();
    });
    detailButton->OnClickUp().Subscribe(this, [this] { OnClickDetail(); });
    selectPickupButton->OnClickUp().Subscribe(this, [this] { OpenPickupSelect(true, false); });
    historyButton->OnClickUp().Subscribe(this, [this] { OnClickHistory(); });
    stepBonusButton->OnClickUp().Subscribe(this, [this] { OnClickStepBonus(); });
    catalogButton->OnClickUp().Subscribe(this, [this] { OnClickCatalog(); });
    lineupButton->OnClickUp().Subscribe(this, [this] { OnClickLineupButton(); });
    growUpButton->OnClickUp().Subscribe(this, [this] { OnClickGrowUp(); });
    shopButton->OnClickUp().Subscribe(this, [this] {
        if (selectDetailModel)
            OnClickShopLink(selectDetailModel->ShopLinkInfo, false);
    });
    exchangeButton->OnClickUp().Subscribe(this, [this] {
        if (selectDetailModel)
            OnClickShopLink(selectDetailModel->ExchangeLinkInfo, true);
    });
    if (TownBroker* town = TownBroker::Current())
        ListenToTown(*town);
    // The result is handed over when the longest of the start animations has played; of equal ones, the last.
    Handle<TweenAnimation> longest;
    for (const Handle<TweenAnimation>& animation : startAnimations)
        if (!longest || animation->Duration() >= longest->Duration())
            longest = animation;
    if (longest)
        longest->OnComplete().Subscribe(this, [this] {
            if (GetProperties()->IsGachaExecuted() && selectDetailModel)
                OnCompleteStartUIAnimation();
        });
    detailRoot->SetActive(false);
    sideMenuRoot->SetActive(false);
    emptyNotice->SetActive(false);
    pickupSelectMember->SetActive(false);
    pickupSelectItem->SetActive(false);
    pickupSelectMemoria->SetActive(false);
    if (IsDisableTop())
        return;
    GetProperties()->SetCurrentGachaSceneType(GachaSceneType::Top);
    // A bag that holds the groups comes back from an unload: the top shows what it showed.
    if (!GetProperties()->MenuGroups().empty())
        return Restore();
    RequestMenuGroups();
}

void TownGachaTopLayer::OnLayerEnter()
{
    if (!IsDisableTop())
        ClearGachaEntity();
}

void TownGachaTopLayer::OnLayerPause()
{
    if (IsDisableTop())
        return;
    GachaDrawLayer::OnLayerPause();
    if (selectDetailModel)
        GetProperties()->SetSelectDetailMenuItemId(selectDetailModel->MenuItemId);
}

void TownGachaTopLayer::OnFinishResumeAnimationFrom(const std::string&, const Ref<Properties>& result)
{
    if (!IsDisableTop() && ApplyCouponChoice(result))
        buttonGroup->UpdateByCoupon();
}

void TownGachaTopLayer::OnLayerResumeFrom(const std::string&, const Ref<Properties>& result)
{
    // A screen above may send the player back to another group, as the unit campaign does.
    if (const auto back = result.As<TownGachaTopProperties>(); back && back->MenuId() != GetProperties()->MenuId())
        sideMenu->ChangeSideMenu(back->MenuId());
}

void TownGachaTopLayer::OnLayerExit()
{
    GachaDrawLayer::OnLayerExit();
    Broker::Publish(SuppressCheckNextDayMessage{{this, false}});
}

void TownGachaTopLayer::RequestMenuGroups()
{
    QueueRequest(
        GachaListRequest{}, this, [this](const Ref<GachaListResponse>& response) { OnList(response->menu_groups); },
        [this](const Row<ErrorData>& error) { OnErrorResponse(error); });
}

Ref<GachaMenuMenuGroup> TownGachaTopLayer::SelectMenuGroup() const
{
    const int menuId = GetProperties()->MenuId();
    for (const Ref<GachaMenuMenuGroup>& group : GetProperties()->MenuGroups())
        if (group->id == menuId)
            return group;
    return nullptr;
}

void TownGachaTopLayer::HideTop()
{
    detailRoot->SetActive(false);
    sideMenuRoot->SetActive(false);
}

void TownGachaTopLayer::OnClickGacha(const ClickGachaMessage& message)
{
    if (!selectDetailModel)
        return;
    if (IsEquipmentSet())
        for (const Ref<DetailModelBase>& lottery : GetProperties()->DetailModels())
            if (Any(lottery->PaymentModels(), [&](const auto& payment) { return payment->UnitId == message.UnitId; })) {
                selectDetailModel = lottery;
                break;
            }
    GetProperties()->SetIsCheckedConfirmation(false);
    if (const auto group = SelectMenuGroup())
        GetProperties()->SetEndAt(group->EndAt);
    GachaDrawLayer::OnClickGacha(message);
}

void TownGachaTopLayer::GachaExecute()
{
    isInvalidChangedFreeTimeMessage = true;
    Broker::Publish(SuppressCheckNextDayMessage{{this, true}});
    GachaDrawLayer::GachaExecute();
}

void TownGachaTopLayer::OnDrawFailed()
{
    // Nothing is handed over: the top listens to free draws again and lets the day-change dialog through.
    isInvalidChangedFreeTimeMessage = false;
    Broker::Publish(SuppressCheckNextDayMessage{{this, false}});
}

void TownGachaTopLayer::OnGachaExecuted()
{
    const auto groups = GetProperties()->MenuGroups();
    const auto selected = SelectMenuGroup();
    if (selected && selected->is_free_playable && std::count_if(groups.begin(), groups.end(), [](const auto& group) {
                                                      return group->is_free_playable;
                                                  }) == LastFreePlayableCount)
        Broker::Publish(ShowBadgeForGacha{{false}});
    GetProperties()->SetIsGachaExecuted(true);
    Broker::Publish(GlobalMenuActiveMessage{false});
    // A page still coming in is put at its rest at once, so that nothing of it is left faded under the sweep.
    gachaChangeAnimation->CompleteAnimation();
    BlockTouch();
    if (IsEffectAllSkip() || startAnimations.empty()) {
        for (const Handle<TweenAnimation>& animation : startAnimations)
            animation->Complete();
        return OnCompleteStartUIAnimation();
    }
    for (const Handle<TweenAnimation>& animation : startAnimations)
        animation->Restart();
}

void TownGachaTopLayer::OnCompleteStartUIAnimation()
{
    TownBroker::PublishIfInTown(ShowGachaResultMessage{LastResult(), SelectMenuGroup(), IsEffectAllSkip(),
                                                       GetProperties()->IsCheckedConfirmation()});
    Refresh();
    UnblockTouch();
    Broker::Publish(GetStillSuppressMessage{{this, false}});
}

void TownGachaTopLayer::Refresh()
{
    GetProperties()->SetMenuGroups({});
    GetProperties()->SetDetailModels({});
    GetProperties()->SetSelectDetailMenuItemId(0);
    selectDetailModel = nullptr;
    isInvalidChangedFreeTimeMessage = false;
}

void TownGachaTopLayer::OnGachaTopEnable(int menuId)
{
    Broker::Publish(SuppressCheckNextDayMessage{{this, false}});
    ClearGachaEntity();
    Refresh();
    GetProperties()->SetMenuId(menuId);
    GetProperties()->SetIsGachaExecuted(false);
    Broker::Publish(TogglePauseForBgMovie{false});
    for (const Handle<TweenAnimation>& animation : startAnimations)
        animation->Rewind();
    GetProperties()->SetCurrentGachaSceneType(GachaSceneType::Top);
    RequestMenuGroups();
}

void TownGachaTopLayer::OnClickDetail()
{
    const auto group = SelectMenuGroup();
    if (!selectDetailModel || !group)
        return;
    const DetailModelBase& lottery = *selectDetailModel;
    const auto pickup = lottery.PickUpListModel ? lottery.PickUpListModel->SelectPickUpModel : nullptr;
    int keyId = 0;
    if (const auto* duplication = dynamic_cast<const DuplicationGachaDetailModel*>(&lottery))
        keyId = duplication->StepId;
    else if (group->GachaType() != GachaType::duplication_gacha && pickup)
        keyId = pickup->LineupId;
    // Steps left behind by a tap whose fetch failed must not run for this one.
    requestDetailDialogTask.clear();
    const std::string bodyTextId = lottery.BodyTextId;
    const auto announcements = EntityRepository::GetOrNull<GachaAnnouncementEntity>();
    if (!announcements || announcements->Get(bodyTextId).empty())
        requestDetailDialogTask.push_back([this, bodyTextId] {
            AnnouncementGetTextRequest request;
            request.body_text_id = bodyTextId;
            QueueRequest(std::move(request), this, [this, bodyTextId](const Ref<AnnouncementGetTextResponse>& answer) {
                if (const auto held = EntityRepository::GetOrNull<GachaAnnouncementEntity>())
                    held->Add(bodyTextId, answer->body_text);
                else
                    EntityRepository::Set(New<GachaAnnouncementEntity>(bodyTextId, answer->body_text));
                RunNextDetailDialogStep();
            });
        });
    const auto rates = EntityRepository::GetOrNull<GachaRateEntity>();
    const int menuItemId = lottery.MenuItemId;
    if (!group->is_probability_hide && (!rates || rates->Get(GetProperties()->MenuId(), menuItemId, keyId).empty())) {
        requestDetailDialogTask.push_back([this, keyId, menuItemId, kind = group->GachaType()] {
            const auto rateOf = [keyId, menuItemId]<class Request>(Request request) {
                if constexpr (requires { request.step_id; })
                    request.step_id = keyId;
                else
                    request.lineup_id = keyId;
                request.menu_item_id = menuItemId;
                return request;
            };
            switch (kind) {
            case GachaType::switching_gacha: return RequestRate(rateOf(GachaSwitchingGachaRateRequest{}), keyId);
            case GachaType::stepup_gacha: return RequestRate(rateOf(GachaStepupGachaRateRequest{}), keyId);
            case GachaType::rankup_gacha: return RequestRate(rateOf(GachaRankupGachaRateRequest{}), keyId);
            case GachaType::duplication_gacha: return RequestRate(rateOf(GachaDuplicationGachaRateRequest{}), keyId);
            default: break;
            }
        });
    }
    requestDetailDialogTask.push_back([this, keyId] { OpenGachaDetailDialog(keyId); });
    RunNextDetailDialogStep();
}

void TownGachaTopLayer::RunNextDetailDialogStep()
{
    if (requestDetailDialogTask.empty())
        return;
    auto step = std::move(requestDetailDialogTask.front());
    requestDetailDialogTask.pop_front();
    step();
}

template <class Request>
void TownGachaTopLayer::RequestRate(Request request, int keyId)
{
    const int menuItemId = request.menu_item_id;
    QueueRequest(std::move(request), this, [this, keyId, menuItemId](const auto& answer) {
        const int menuId = GetProperties()->MenuId();
        if (const auto held = EntityRepository::GetOrNull<GachaRateEntity>())
            held->Add(menuId, menuItemId, keyId, answer->html);
        else
            EntityRepository::Set(New<GachaRateEntity>(menuId, menuItemId, keyId, answer->html));
        RunNextDetailDialogStep();
    });
}

void TownGachaTopLayer::OpenGachaDetailDialog(int keyId)
{
    if (!selectDetailModel)
        return;
    const auto announcements = EntityRepository::GetOrNull<GachaAnnouncementEntity>();
    const std::string announcement = announcements ? announcements->Get(selectDetailModel->BodyTextId) : "";
    const auto rates = EntityRepository::GetOrNull<GachaRateEntity>();
    const std::string rate =
        rates ? rates->Get(GetProperties()->MenuId(), selectDetailModel->MenuItemId, keyId) : std::string();
    const auto information = New<CommonInformationUseTabProperties>();
    information->SetDialogTitle(LocalizationText::Get(InformationDialogTitleKey));
    std::vector<std::string> titles{LocalizationText::Get(InformationDialogAnnouncementTitleKey)};
    std::vector<InformationType> types{InformationType::DirectBodyText};
    std::vector<std::string> contents{announcement};
    if (!rate.empty()) {
        titles.push_back(LocalizationText::Get(InformationDialogRateTitleKey));
        types.push_back(InformationType::DirectBodyText);
        contents.push_back(rate);
    }
    information->SetTabTitles(std::move(titles));
    information->SetTypes(std::move(types));
    information->SetContentValues(std::move(contents));
    Director().Push(ViewNames::CommonInformationComponent, information);
}

void TownGachaTopLayer::OnClickStepBonus()
{
    if (!selectDetailModel)
        return;
    const int menuItemId = selectDetailModel->MenuItemId;
    if (const auto held = EntityRepository::GetOrNull<StepupGachaEntity>())
        if (const auto bonus = held->GetOrNull(menuItemId))
            return PushStepupBonusDialog(*bonus);
    GachaStepupGachaBonusRequest request;
    request.menu_item_id = menuItemId;
    QueueRequest(std::move(request), this, [this, menuItemId](const Ref<GachaStepupGachaBonusResponse>& bonus) {
        if (!Any(bonus->bonus_list, [](const auto& step) { return step->is_feature_step; }))
            return ShowLocalizedToast(this, "TownGachaNotExistFeatureStepToast");
        auto held = EntityRepository::GetOrNull<StepupGachaEntity>();
        if (!held) {
            held = New<StepupGachaEntity>();
            EntityRepository::Set(held);
        }
        held->Add(menuItemId, bonus);
        PushStepupBonusDialog(*bonus);
    });
}

void TownGachaTopLayer::PushStepupBonusDialog(const GachaStepupGachaBonusResponse& bonus)
{
    const auto table = New<TownGachaStepBonusDialogProperties>();
    table->BonusList = bonus.bonus_list;
    table->CurrentLoop = bonus.current_loop;
    table->CurrentStepNumber = bonus.current_step_number;
    table->LoopLimit = bonus.loop_limit;
    table->MaxStepNumber = bonus.max_step_number;
    table->NextStepNumber = bonus.next_step_number;
    Director().Push(ViewNames::TownGachaStepBonusDialogLayer, table);
}

void TownGachaTopLayer::OnChangePickUpAvatar()
{
    if (!selectDetailModel)
        return;
    UpdatePaymentModels(true);
    buttonGroup->UpdateByPayment();
    couponButton->UpdateByPayment();
    const auto pickup = selectDetailModel->PickUpListModel->SelectPickUpModel;
    pointReward->ActiveUnavailablePointIcon(!(pickup && pickup->IsExistTreasureChest));
    const auto shown = BackgroundPickup();
    background->Setup(shown ? shown->BackgroundDisplays : std::vector<Ref<IGachaBackgroundDisplay>>{}, false);
    luckyBuffButton->Setup(selectDetailModel->LuckyBuffModel());
    // The grow-up button follows her too: left as it was, it would lead to the campaign of the member shown before.
    SetupGrowUpButton();
}

void TownGachaTopLayer::OnClickPickUpDetail()
{
    const auto pickup = selectDetailModel && selectDetailModel->PickUpListModel
                            ? selectDetailModel->PickUpListModel->SelectPickUpModel
                            : nullptr;
    if (!pickup)
        return;
    if (pickup->ItemType == ItemType::memoria || pickup->ItemType == ItemType::memoria_fragment) {
        const auto memoria = FeaturedMemoria(*pickup);
        if (!memoria)
            return;
        const auto detail = New<TownMemberMemoriaDetailProperties>();
        detail->SetMemoriaId(memoria->Id);
        detail->SetIsUnlock(IsOpen(*memoria));
        detail->SetAwakeningCount(memoria->MaxAwakening());
        Director().Push(ViewNames::TownMemberMemoriaDetail, detail);
    } else if (pickup->ItemType == ItemType::avatar_fragment && pickup->AvatarModel()) {
        const auto avatar = pickup->AvatarModel();
        const auto detail = New<TownMemberSubUnitDetailProperties>();
        detail->SetSubUnitAvatarId(avatar->AvatarId);
        detail->SetIsUnlock(avatar->SubUnitAvatar() && IsOpen(*avatar->SubUnitAvatar()));
        Director().Push(ViewNames::TownMemberSubUnitDetail, detail);
    }
}

void TownGachaTopLayer::OnClickCatalog()
{
    const auto group = SelectMenuGroup();
    if (!group)
        return;
    const auto catalog = New<TownMemberCatalogDialogProperties>();
    catalog->SetEquipmentSetId(group->catalog_equipment_set_id);
    catalog->SetShopCatalogType(ToInt(ShopCatalogType::equipment_set));
    Director().Push(ViewNames::TownMemberCatalogDialog, catalog);
}

void TownGachaTopLayer::OnClickLineupButton()
{
    const auto& list = selectDetailModel ? selectDetailModel->PickUpListModel : nullptr;
    const auto pickup = list ? list->SelectPickUpModel : nullptr;
    if (!pickup)
        return;
    const auto lineup = New<TownGachaSubUnitMemoriaLineupDialogProperties>();
    lineup->SetSubUnitMemoriaIds(pickup->SubUnitMemoriaIds);
    lineup->SetPickupSubUnitMemoriaId(pickup->ItemId);
    lineup->SetGachaName(selectDetailModel->GachaName);
    Director().Push(ViewNames::TownGachaSubUnitMemoriaLineupDialog, lineup);
}

Row<UnitCampaignMissionMemberData> TownGachaTopLayer::GetMissionUnitCampaignMemberData() const
{
    const auto& list = selectDetailModel ? selectDetailModel->PickUpListModel : nullptr;
    const auto pickup = list ? list->SelectPickUpModel : nullptr;
    const auto avatar = pickup ? pickup->AvatarModel() : nullptr;
    if (!avatar || avatar->AvatarId == 0)
        return nullptr;
    const auto& links = selectDetailModel->MissionUnitCampaignLinkInfos;
    const auto candidates = Table<UnitCampaignMissionMemberData>().Where([&links](const auto& row) {
        return Any(links, [&row](const MissionUnitCampaignLinkInfo& link) { return link.MenuId == row.ScheduleId; });
    });
    for (const auto& row : candidates)
        if (row->AvatarId == avatar->AvatarId)
            return row;
    const auto subUnitAvatar = avatar->SubUnitAvatar();
    if (!subUnitAvatar)
        return nullptr;
    for (const auto& row : candidates)
        if (UnitAvatar::AvatarIdToWearableSubUnitId(row->AvatarId) == subUnitAvatar->WearableSubUnitId)
            return row;
    return nullptr;
}

std::optional<MissionUnitCampaignLinkInfo> TownGachaTopLayer::GetMissionUnitCampaignLinkInfo() const
{
    const auto row = GetMissionUnitCampaignMemberData();
    if (!row || row->ScheduleId == 0)
        return std::nullopt;
    for (const MissionUnitCampaignLinkInfo& link : selectDetailModel->MissionUnitCampaignLinkInfos)
        if (link.MenuId == row->ScheduleId)
            return link;
    return std::nullopt;
}

void TownGachaTopLayer::SetupGrowUpButton()
{
    const auto link = GetMissionUnitCampaignLinkInfo();
    growUpButton->SetActive(link && link->IsEnabled);
    if (!link)
        return;
    // Rewards waiting in that campaign, as the home last said or as answers since have reported.
    const auto home = EntityRepository::GetOrNull<HomeEntity>();
    const bool isAchieved = home && home->UnitCampaignBadgeInfo &&
                            Contains(home->UnitCampaignBadgeInfo->achieved_schedule_ids, link->MenuId);
    const auto instant = EntityRepository::GetOrNull<PlayerInstantMissionEntity>();
    growUpBadge->SetActive(isAchieved || (instant && instant->IsUnitCampaignScheduleBadge(link->MenuId)));
}

void TownGachaTopLayer::OnClickGrowUp()
{
    const auto home = EntityRepository::GetOrNull<HomeEntity>();
    if (!home || !home->IsOpenUnitCampaignMission())
        return ShowLocalizedToast(this, "TownUnitCampaignMissionLayer-OutOfTerm-Message");
    const auto row = GetMissionUnitCampaignMemberData();
    const auto campaign = New<TownMissionUnitCampaignProperties>();
    campaign->SetScheduleId(row ? row->ScheduleId : 0);
    Director().Push(ViewNames::TownMissionUnitCampaign, campaign);
}

void TownGachaTopLayer::OnClickShopLink(const LinkInfo& link, bool isExchange)
{
    const auto shop = New<ShopTopProperties>();
    const bool isExchangeMenu =
        link.ShopMenuType == ShopMenuType::exchange || link.ShopMenuType == ShopMenuType::exchange_prof_card;
    if (isExchange && isExchangeMenu)
        shop->SetMenuTypes({ShopMenuType::exchange, ShopMenuType::exchange_prof_card});
    else
        shop->SetMenuTypes({link.ShopMenuType});
    shop->SetFirstSelectMenuId(link.MenuId);
    Director().Push(ViewNames::TownShopTop, shop);
}

void TownGachaTopLayer::OnOutOfTermError()
{
    ClearGachaEntity();
    Refresh();
    RequestMenuGroups();
}

void TownGachaTopLayer::OnList(std::vector<Ref<GachaMenuMenuGroup>> groups)
{
    std::erase_if(groups, [this](const auto& group) { return !IsViewableMenuGroup(*group, *tutorialGachaInfo); });
    GetProperties()->SetMenuGroups(groups);
    const auto listed = GetProperties()->MenuGroups();
    const std::vector<int> visibleIds = ::Orvel::Select(listed, [](const auto& group) { return group->id; });
    changePickupBadge.emplace(visibleIds);
    ComponentLocator::Get<GachaSaveManager>()->Remove(visibleIds);
    emptyNotice->SetActive(listed.empty());
    sideMenuRoot->SetActive(!listed.empty());
    if (listed.empty())
        return ShowSideMenu();
    const int wanted = GetProperties()->MenuId();
    sideMenuRoot->SetActive(true);
    Select(Any(listed, [wanted](const auto& group) { return group->id == wanted; }) ? wanted : listed.front()->id);
}

void TownGachaTopLayer::Restore()
{
    sideMenuRoot->SetActive(true);
    ShowSideMenu();
    if (GetProperties()->DetailModels().empty())
        return Select(GetProperties()->MenuId());
    CacheDetailModels(GetProperties()->MenuId(), GetProperties()->DetailModels(), false);
    ShowDetail();
    // A choice left open comes back, the memoria carousel where it was left, once the lottery has a saved lineup.
    if (GetProperties()->IsPickupSelect() && selectDetailModel && PickupSelectPanel() &&
        ComponentLocator::Get<GachaSaveManager>()->GetSelectLineupId(GetProperties()->MenuId(),
                                                                     selectDetailModel->MenuItemId) > 0)
        OpenPickupSelect(true, true);
}

void TownGachaTopLayer::Select(int menuId)
{
    GetProperties()->SetMenuId(menuId);
    ShowSideMenu();
    GetProperties()->SetSelectDetailMenuItemId(0);
    for (const Ref<GachaMenuMenuGroup>& group : GetProperties()->MenuGroups()) {
        if (group->id == menuId)
            return RequestDetail(*group);
    }
}

void TownGachaTopLayer::RequestDetail(const GachaMenuMenuGroup& group, bool reload)
{
    background->ChangeMenu();
    isReload = reload;
    GetProperties()->SetEndAt(group.EndAt);
    GetProperties()->SetIsPickupSelect(false);
    GetProperties()->SetMemoriaCarouselId(0);
    pickupSelectMember->Hide();
    pickupSelectItem->Hide();
    pickupSelectMemoria->Hide();
    if (auto cached = CachedDetailModels(group.id); !cached.empty())
        return ShowNewDetail(std::move(cached));
    RequestGachaDetail(group.GachaType(), group.id);
}

void TownGachaTopLayer::ShowNewDetail(std::vector<Ref<DetailModelBase>> models)
{
    // The first page takes the pickup saved for it, or on a reload the one on screen.
    auto restore = PickupRestore::LayOut;
    if (!models.empty())
        restore = RestorePickupChoice(*models.front(), GetProperties()->MenuId(), PickupType(), selectDetailModel.Get(),
                                      isReload, *ComponentLocator::Get<GachaSaveManager>());
    isReload = false;
    GetProperties()->SetSelectDetailMenuItemId(0);
    GetProperties()->SetDetailModels(std::move(models));
    ShowDetail(false);
    if (restore == PickupRestore::OpenPickupSelect && PickupSelectPanel())
        OpenPickupSelect(false, false);
}

void TownGachaTopLayer::OnRequestGachaDetail(int menuId, std::vector<Ref<DetailModelBase>> models)
{
    CacheDetailModels(menuId, std::move(models), true);
    // The answer for a group that is no longer selected is kept for when it is.
    if (GetProperties()->MenuId() != menuId)
        return;
    ShowNewDetail(CachedDetailModels(menuId));
}

void TownGachaTopLayer::ShowSideMenu()
{
    sideMenu->Setup(GetProperties()->MenuGroups(), SelectMenuGroup());
}

bool TownGachaTopLayer::IsEquipmentSet() const
{
    return PickupType() == GachaPickupType::equipment && GetProperties()->DetailModels().size() > 1;
}

Ref<PickUpModel> TownGachaTopLayer::BackgroundPickup() const
{
    // An equipment set shows the first lottery's pickup behind all three.
    if (IsEquipmentSet()) {
        const auto& first = GetProperties()->DetailModels().front()->PickUpListModel;
        return first && first->SelectPickUpDetail ? first->SelectPickUpDetail->DefaultSelectModel() : nullptr;
    }
    const auto& list = selectDetailModel ? selectDetailModel->PickUpListModel : nullptr;
    return list ? list->SelectPickUpModel : nullptr;
}

void TownGachaTopLayer::ShowDetail(bool isSkipAnimation, bool canBackgroundReload)
{
    const auto models = GetProperties()->DetailModels();
    detailRoot->SetActive(!models.empty());
    if (models.empty())
        return;
    const int wanted = GetProperties()->SelectDetailMenuItemId();
    selectDetailModel = models.front();
    for (const Ref<DetailModelBase>& model : models)
        if (model->MenuItemId == wanted)
            selectDetailModel = model;
    UpdatePaymentModels(false);
    SetWalletContents(&models);
    const DetailModelBase& model = *selectDetailModel;
    // Rank-up and duplication pages carry no name of their own: their kind stands for it.
    if (model.GachaName.empty())
        gachaNameText->SetLocalizationKey(fmt::format("TownGachaTopLayer-Kind-{}", ToString(model.GachaType)));
    else
        gachaNameText->SetDirectText(model.GachaName);
    const auto group = SelectMenuGroup();
    endAtObjectRoot->SetActive(group && group->HasEndAt);
    if (group && group->HasEndAt)
        endAtText->Set(group->EndAt);
    const auto pickup = model.PickUpListModel ? model.PickUpListModel->SelectPickUpModel : nullptr;
    const bool isEquipmentSet = IsEquipmentSet();
    const bool hasPickup = !isEquipmentSet && model.PickUpListModel && model.PickUpListModel->IsPickUpItem() &&
                           PickupType() != GachaPickupType::sub_unit_memoria;
    pickUpInformation->SetActive(hasPickup);
    if (hasPickup)
        pickUpInformation->Setup(model.PickUpListModel, dynamic_cast<const RankupGachaDetailModel*>(&model), false);
    stepBonusButton->SetActive(model.GachaType == GachaType::stepup_gacha && pickup && pickup->BalloonModel);
    selectPickupButton->SetActive(model.PickUpListModel && model.PickUpListModel->IsChange && PickupSelectPanel());
    catalogButton->SetActive(group && group->IsEquipmentCatalogId());
    lineupButton->SetActive(PickupType() == GachaPickupType::sub_unit_memoria);
    shopButton->SetActive(model.ShopLinkInfo.IsEnabled);
    exchangeButton->SetActive(model.ExchangeLinkInfo.IsEnabled);
    buttonGroup->SetActive(!isEquipmentSet);
    equipmentSetButtonGroup->SetActive(isEquipmentSet);
    if (isEquipmentSet) {
        // The three tiers, in the order that the server lists them.
        const auto paymentsAt = [&models](size_t index) {
            return index < models.size() ? models[index]->PaymentModels() : std::vector<Ref<PaymentModel>>{};
        };
        equipmentSetButtonGroup->Setup(paymentsAt(AdvancedGachaDetailIndex), paymentsAt(BeginnerGachaDetailIndex),
                                       paymentsAt(StandardGachaDetailIndex), GachaSceneType::Top);
    } else {
        buttonGroup->SetUp(selectDetailModel, GachaSceneType::Top);
    }
    couponButton->SetUp(selectDetailModel, false);
    luckyBuffButton->Setup(model.LuckyBuffModel());
    SetupGrowUpButton();
    const auto shown = BackgroundPickup();
    background->Setup(shown ? shown->BackgroundDisplays : std::vector<Ref<IGachaBackgroundDisplay>>{},
                      canBackgroundReload);
    // Every page has a chest model, even one of no steps: the gauge stands for a chest that has a step.
    pointReward->Setup(model.PointReward.Get(), pickup && pickup->IsExistTreasureChest);
    if (isSkipAnimation)
        gachaChangeAnimation->CompleteAnimation();
    else
        gachaChangeAnimation->PlayAnimation();
    GetProperties()->SetIsGachaValidState(true);
}

void TownGachaTopLayer::OpenPickupSelect(bool isTouchClose, bool isSelected)
{
    const auto& list = selectDetailModel ? selectDetailModel->PickUpListModel : nullptr;
    if (!list)
        return;
    GachaPickupSelectBase* panel = PickupSelectPanel();
    if (!list || !panel)
        return;
    detailRoot->SetActive(false);
    pickupSelectMemoria->ResumeSelectLineupGroupId = GetProperties()->MemoriaCarouselId();
    panel->Setup(SelectMenuGroup(), list->PickUpDetails, list->SelectPickUpDetail, isTouchClose, isSelected);
    panel->PlayAnimation();
    GetProperties()->SetIsGachaValidState(true);
    GetProperties()->SetIsPickupSelect(true);
}

void TownGachaTopLayer::OnPickupSelect(int lineupGroupId)
{
    if (!selectDetailModel || !selectDetailModel->PickUpListModel)
        return;
    auto& list = *selectDetailModel->PickUpListModel;
    if (selectDetailModel->GachaType == GachaType::rankup_gacha && list.SelectPickUpDetail &&
        list.SelectPickUpDetail->LineupGroupId != lineupGroupId) {
        GachaRankupGachaChangeLineupGroupRequest request;
        request.menu_item_id = selectDetailModel->MenuItemId;
        request.to_lineup_group_id = lineupGroupId;
        const int menuId = GetProperties()->MenuId();
        QueueRequest(
            std::move(request), this,
            [this, menuId](const Ref<GachaRankupGachaChangeLineupGroupResponse>& response) {
                GachaRankupGachaDetailResponse pages;
                pages.gacha_list = response->gacha_list;
                OnChangeLineupGroup(menuId, ToDetailModels(pages));
            },
            [this](const Row<ErrorData>& error) { OnErrorResponse(error); });
        return;
    }
    list.ChangeDefaultPickupByLineupGroupId(lineupGroupId);
    const int group = list.SelectPickUpDetail ? list.SelectPickUpDetail->LineupGroupId : 0;
    ComponentLocator::Get<GachaSaveManager>()->SaveLineup(
        GetProperties()->MenuId(), selectDetailModel->MenuItemId, group,
        list.SelectPickUpModel ? list.SelectPickUpModel->LineupId : 0);
    ShowDetail(true, true);
    TownBroker::PublishIfInTown(ClosePickupSelectMessage{group});
    GetProperties()->SetIsPickupSelect(false);
}

void TownGachaTopLayer::OnChangeLineupGroup(int menuId, std::vector<Ref<DetailModelBase>> models)
{
    CacheDetailModels(menuId, models, true);
    if (GetProperties()->MenuId() != menuId || models.empty() || !models.front()->PickUpListModel)
        return;
    GetProperties()->SetSelectDetailMenuItemId(0);
    GetProperties()->SetDetailModels(models);
    const DetailModelBase& first = *models.front();
    const auto& list = *first.PickUpListModel;
    const int group = list.SelectPickUpDetail ? list.SelectPickUpDetail->LineupGroupId : 0;
    ComponentLocator::Get<GachaSaveManager>()->SaveLineup(
        menuId, first.MenuItemId, group, list.SelectPickUpModel ? list.SelectPickUpModel->LineupId : 0);
    TownBroker::PublishIfInTown(ClosePickupSelectMessage{group});
    ShowDetail();
    GetProperties()->SetIsPickupSelect(false);
}

GachaPickupSelectBase* TownGachaTopLayer::PickupSelectPanel() const
{
    switch (PickupType()) {
    case GachaPickupType::member: return pickupSelectMember.Get();
    case GachaPickupType::memoria: return pickupSelectMemoria.Get();
    // A sub-unit memoria lottery shows its whole lineup in a dialog of its own.
    case GachaPickupType::sub_unit_memoria: return nullptr;
    default: return pickupSelectItem.Get();
    }
}

REGISTER_COMPONENT(TownGachaTopLayer);

} // namespace
} // namespace Orvel::Lottery
