/*
 * Runs the lottery top from the menu list, through the choice of a group and its page, to the
 * start of a draw and the handover to the result. OnList picks a group, Select and RequestDetail
 * find its pages in the cache or ask for them, and ShowNewDetail passes them to ShowDetail, which
 * lays out the widgets. The groups, pages and selected ids live in the properties, so Restore can
 * rebuild the view from them, while selectDetailModel and shownMenuId describe what is on screen.
 * After a draw OnCompleteStartUIAnimation publishes the result and Refresh empties that state;
 * OnGachaTopEnable later starts again with a new list request.
 */
#include "town/lottery/top/town_gacha_top_layer.h"

#include "common/tutorial/tutorial_gacha_info.h"

namespace Orvel::Lottery {

// With no group selected the result is the value-initialized enum, so callers compare it without a
// null check.
GachaPickupType TownGachaTopLayer::PickupType() const
{
    const auto group = SelectMenuGroup();
    return group ? group->GachaPickupType() : GachaPickupType{};
}

bool TownGachaTopLayer::IsDisableTop() const
{
    // Both halves are needed: the flag is set by OnGachaExecuted, and the id is 0 once Refresh has
    // dropped the page. OnGachaTopEnable clears the flag and so gives the view back to the top.
    return GetProperties()->IsGachaExecuted() && GetProperties()->SelectDetailMenuItemId() == 0;
}

void TownGachaTopLayer::ListenToTown(TownBroker& town)
{
    town.Receive<UpdateSelectSideMenuMessage>().Subscribe(
        this, [this](const UpdateSelectSideMenuMessage& message) { Select(message.Id); });
    town.Receive<ScrollSideMenuMessage>().Subscribe(
        this, [this](const ScrollSideMenuMessage& message) { OnScrollSideMenu(message.Id); });
    town.Receive<GachaTopDisableMessage>().Subscribe(this, [this] { HideTop(); });
    town.Receive<GachaTopEnableMessage>().Subscribe(
        this, [this](const GachaTopEnableMessage& message) { OnGachaTopEnable(message.MenuId); });
    town.Receive<ChangedFreeTimeMessage>().Subscribe(this, [this](const ChangedFreeTimeMessage& message) {
        // A free draw coming due is ignored while a draw is running or its result is on show; a
        // reload then would replace the page being handed over.
        if (message.CurrentGachaScene != GachaSceneType::Top || isInvalidChangedFreeTimeMessage || IsDisableTop())
            return;
        // Comes before RequestDetail, which shows cached pages without a request whenever it finds
        // them.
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
    // The outcome is published on failure too, so the sender gets an answer for an unlisted group
    // or a missing tutorial item. It goes out before Select begins to change the page.
    TownBroker::PublishIfInTown(SuccessScrollSideMenuMessage{isSucceeded});
    if (isSucceeded)
        Select(menuId);
}

// Wires up the widgets and messages first and decides only at the end whether to load anything.
// The order matters: even when the result screen owns the view, the subscriptions must exist,
// because GachaTopEnableMessage is what brings the top back.
void TownGachaTopLayer::InitializeOnce()
{
    GachaDrawLayer::InitializeOnce();
    HearDrawButtons(buttonGroup->OnClickGacha().Merge(equipmentSetButtonGroup->OnClickGacha()));
    tutorialGachaInfo = TutorialGachaInfo::Load();
    Broker::Publish(CurrentGachaSceneNotificationMessage{GachaSceneType::Top});
    Broker::Receive<BackButtonMessage>().Subscribe(this, [this] {
        if (!IsActiveInHierarchy() || GetProperties()->IsGachaExecuted() || IsPickupSelectEnableBackKey())
            return;
        PlaySe(SeType::Select);
        PopView();
    });
    detailButton->OnClickUp().Subscribe(this, [this] { OnClickDetail(); });
    pickUpInformation->OnDetailTapped().Subscribe(this, [this] { OnClickPickUpDetail(); });
    pickUpInformation->OnAvatarChanged().Subscribe(this, [this] { OnChangePickUpAvatar(); });
    selectPickupButton->OnClickUp().Subscribe(this, [this] { OpenPickupSelect(true, false); });
    pickUpInformation->OnChangeTapped().Subscribe(this, [this] { OpenPickupSelect(true, false); });
    historyButton->OnClickUp().Subscribe(this, [this] { OnClickHistory(); });
    stepBonusButton->OnClickUp().Subscribe(this, [this] { OnClickStepBonus(); });
    catalogButton->OnClickUp().Subscribe(this, [this] { OnClickCatalog(); });
    lineupButton->OnClickUp().Subscribe(this, [this] { OnClickLineupButton(); });
    growUpButton->OnClickUp().Subscribe(this, [this] { OnClickGrowUp(); });
    shopButton->OnClickUp().Subscribe(this, [this] {
        // No model is held before the first page arrives or after Refresh, and the link is read
        // from the model at the time of the tap.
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
    // With no start animations there is nothing to wait for; OnGachaExecuted then calls the
    // handover itself.
    if (longest)
        longest->OnComplete().Subscribe(this, [this] {
            // A completion outside a draw must not hand anything over. Refresh sets the model to
            // null during the handover, so a completion arriving after it is ignored as well.
            if (GetProperties()->IsGachaExecuted() && selectDetailModel)
                OnCompleteStartUIAnimation();
        });
    detailRoot->SetActive(false);
    sideMenuRoot->SetActive(false);
    emptyNotice->SetActive(false);
    // The list type is spelled out because the three panels have different classes, and a plain
    // braced list would find no common pointer type.
    for (GachaPickupSelectBase* panel : std::initializer_list<GachaPickupSelectBase*>{
             pickupSelectMember.Get(), pickupSelectItem.Get(), pickupSelectMemoria.Get()}) {
        panel->OnPickupSelect().Subscribe(
            this, [this](const PickupSelectMessage& choice) { OnPickupSelect(choice.LineupGroupId); });
        panel->SetActive(false);
    }
    // Where the carousel stands is kept for the panel's next opening.
    pickupSelectMemoria->OnCarouselChanged().Subscribe(
        this, [this](int lineupGroupId) { GetProperties()->SetMemoriaCarouselId(lineupGroupId); });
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
    // While the result screen owns the view, the held lottery data is left alone.
    if (!IsDisableTop())
        ClearGachaEntity();
}

void TownGachaTopLayer::OnLayerPause()
{
    if (IsDisableTop())
        return;
    GachaDrawLayer::OnLayerPause();
    // Saves which lottery is on screen. ShowDetail looks for this id, so after a pause or an
    // unload the same page is selected and not simply the first one.
    if (selectDetailModel)
        GetProperties()->SetSelectDetailMenuItemId(selectDetailModel->MenuItemId);
}

void TownGachaTopLayer::OnFinishResumeAnimationFrom(const std::string&, const Ref<Properties>& result)
{
    // Without an applied coupon choice the buttons keep what they show.
    if (IsDisableTop() || !ApplyCouponChoice(result))
        return;
    // An equipment set's page shows its three tiers' buttons; the single group holds none of its lotteries.
    if (IsEquipmentSet())
        SetupEquipmentSetButtons();
    else
        buttonGroup->UpdateByCoupon();
}

void TownGachaTopLayer::OnLayerResumeFrom(const std::string&, const Ref<Properties>&)
{
    // The exchange reads the id and zeroes it in one go, so the jump happens once. With 7 stored
    // and group 3 selected the side menu moves to 7; on the next resume the value is 0 and nothing
    // moves.
    if (const int menuId = std::exchange(campaignMenuId, 0); menuId != 0 && menuId != GetProperties()->MenuId())
        sideMenu->ChangeSideMenu(menuId);
}

void TownGachaTopLayer::OnLayerExit()
{
    GachaDrawLayer::OnLayerExit();
    // Takes back the suppression that GachaExecute published under this layer's key, in case the
    // layer is left before another path has done so.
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

// Last step before the base class takes over the draw. It makes sure that the lottery, the
// confirmation flag and the end time in the properties belong to the button that was tapped.
void TownGachaTopLayer::OnClickGacha(const ClickGachaMessage& message)
{
    // While the list has gone on to a group whose page is still coming, the buttons show the old page's prices.
    if (!selectDetailModel || shownMenuId != GetProperties()->MenuId())
        return;
    // An equipment set's page has buttons of several lotteries, so the selected model follows the
    // tapped button here. An id that matches none leaves the selection as it was.
    if (IsEquipmentSet())
        for (const Ref<DetailModelBase>& lottery : GetProperties()->DetailModels())
            if (lottery->MenuItemId == message.MenuItemId) {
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
    // Set before the base class starts the draw, so that a free-time message during it cannot
    // reload the page. OnDrawFailed and Refresh are the two places that reset it.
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
    // The count includes the selected group. If it is free and the count is 1, this draw came from
    // the last free group and the badge goes out; with two free groups, or a draw from one that is
    // not free, the badge stays.
    if (selected && selected->is_free_playable && std::count_if(groups.begin(), groups.end(), [](const auto& group) {
                                                      return group->is_free_playable;
                                                  }) == LastFreePlayableCount)
        Broker::Publish(ShowBadgeForGacha{{false}});
    // Must be set before the animations run, since their completion handler checks it.
    GetProperties()->SetIsGachaExecuted(true);
    Broker::Publish(GlobalMenuActiveMessage{false});
    // A page still coming in is put at its rest at once, so that nothing of it is left faded under the sweep.
    gachaChangeAnimation->CompleteAnimation();
    // Paired with UnblockTouch in OnCompleteStartUIAnimation, which both branches below lead to.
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
    // The message goes out before Refresh, which empties the menu groups; afterwards
    // SelectMenuGroup would return null and the result would arrive without its group.
    TownBroker::PublishIfInTown(ShowGachaResultMessage{LastResult(), SelectMenuGroup(), IsEffectAllSkip(),
                                                       GetProperties()->IsCheckedConfirmation()});
    Refresh();
    UnblockTouch();
    Broker::Publish(GetStillSuppressMessage{{this, false}});
}

// Drops the groups, the pages and the selection but keeps the menu id, so that the next OnList can
// return to the same group if it is still listed.
void TownGachaTopLayer::Refresh()
{
    GetProperties()->SetMenuGroups({});
    GetProperties()->SetDetailModels({});
    GetProperties()->SetSelectDetailMenuItemId(0);
    selectDetailModel = nullptr;
    shownMenuId = 0;
    isInvalidChangedFreeTimeMessage = false;
}

void TownGachaTopLayer::OnGachaTopEnable(int menuId)
{
    Broker::Publish(SuppressCheckNextDayMessage{{this, false}});
    ClearGachaEntity();
    // Refresh clears the old page first, then the group to return to is set and the executed flag
    // lowered. That ends IsDisableTop before the new list is requested.
    Refresh();
    GetProperties()->SetMenuId(menuId);
    GetProperties()->SetIsGachaExecuted(false);
    Broker::Publish(TogglePauseForBgMovie{false});
    // Undoes the sweep that the draw played, so the page stands in its starting place when the
    // list arrives.
    for (const Handle<TweenAnimation>& animation : startAnimations)
        animation->Rewind();
    GetProperties()->SetCurrentGachaSceneType(GachaSceneType::Top);
    RequestMenuGroups();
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

// The lottery ended while it was on screen. The list is fetched anew, and because the menu id
// survives Refresh, OnList falls back to the first group only if the old one is no longer listed.
void TownGachaTopLayer::OnOutOfTermError()
{
    ClearGachaEntity();
    Refresh();
    RequestMenuGroups();
}

void TownGachaTopLayer::OnList(std::vector<Ref<GachaMenuMenuGroup>> groups)
{
    // Groups that may not be shown are removed before anything else reads the list, so the badge,
    // the saved data and the selection below work with visible groups only.
    std::erase_if(groups, [this](const auto& group) { return !IsViewableMenuGroup(*group, *tutorialGachaInfo); });
    GetProperties()->SetMenuGroups(groups);
    const auto listed = GetProperties()->MenuGroups();
    // The full qualification is needed: inside this class a plain Select names the member function
    // that takes a menu id.
    const std::vector<int> visibleIds = ::Orvel::Select(listed, [](const auto& group) { return group->id; });
    changePickupBadge.emplace(visibleIds);
    ComponentLocator::Get<GachaSaveManager>()->Remove(visibleIds);
    emptyNotice->SetActive(listed.empty());
    sideMenuRoot->SetActive(!listed.empty());
    // Returns before front() is reached, which must not be called on an empty vector. The side
    // menu is still set up, so that it shows no groups.
    if (listed.empty())
        return ShowSideMenu();
    const int wanted = GetProperties()->MenuId();
    sideMenuRoot->SetActive(true);
    // The former group is kept when it is still listed. With ids 4, 9 and 12, a wanted 9 selects 9
    // and a wanted 5 selects 4, the first.
    Select(Any(listed, [wanted](const auto& group) { return group->id == wanted; }) ? wanted : listed.front()->id);
}

// Rebuilds the view from the properties without a list request. It goes through Select only when
// no pages were kept, because Select resets the saved lottery id that ShowDetail needs to find the
// page again.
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
    // Set before ShowSideMenu, which marks the group that this id names. An id that is not listed
    // is stored all the same, but no page is requested for it.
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
    // Stays set until ShowNewDetail uses it, which may be only when the server has answered. A
    // request for another group in between overwrites it.
    isReload = reload;
    GetProperties()->SetEndAt(group.EndAt);
    GetProperties()->SetIsPickupSelect(false);
    GetProperties()->SetMemoriaCarouselId(0);
    // An open choice belongs to the page being left, so the panels are closed and their saved
    // state is reset before the new page comes in.
    pickupSelectMember->Hide();
    pickupSelectItem->Hide();
    pickupSelectMemoria->Hide();
    // Cached pages are shown at once and no request is made.
    if (auto cached = CachedDetailModels(group.id); !cached.empty())
        return ShowNewDetail(std::move(cached));
    RequestGachaDetail(group.GachaType(), group.id);
}

void TownGachaTopLayer::ShowNewDetail(std::vector<Ref<DetailModelBase>> models)
{
    // The first page takes the pickup saved for it, or on a reload the one on screen.
    auto restore = PickupRestore::LayOut;
    // Has to run before ShowDetail, since a reload takes its choice from selectDetailModel, which
    // ShowDetail replaces with the new page.
    if (!models.empty())
        restore = RestorePickupChoice(*models.front(), GetProperties()->MenuId(), PickupType(), selectDetailModel.Get(),
                                      isReload, *ComponentLocator::Get<GachaSaveManager>());
    isReload = false;
    // With no lottery id wanted, ShowDetail starts on the first of the new pages.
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
    // An equipment group with a single lottery is treated as an ordinary page with the ordinary
    // buttons.
    return PickupType() == GachaPickupType::equipment && GetProperties()->DetailModels().size() > 1;
}

void TownGachaTopLayer::SetupEquipmentSetButtons()
{
    // The three tiers, in the order that the server lists them.
    const auto models = GetProperties()->DetailModels();
    // A tier beyond the end of the list becomes null: with two lotteries the standard tier is null
    // and the other two are set. The local vector keeps the models alive while their raw pointers
    // are passed on.
    const auto tier = [&models](size_t index) { return index < models.size() ? models[index].Get() : nullptr; };
    equipmentSetButtonGroup->Setup(tier(AdvancedGachaDetailIndex), tier(BeginnerGachaDetailIndex),
                                   tier(StandardGachaDetailIndex), GachaSceneType::Top);
}

// Lays out the selected page from the properties. Nearly every widget is switched on or off on
// each call, as those from the previous page would otherwise remain. The defaults suit a redraw in
// place; ShowNewDetail passes false to have the page animate in.
void TownGachaTopLayer::ShowDetail(bool isSkipAnimation, bool canBackgroundReload)
{
    const auto models = GetProperties()->DetailModels();
    detailRoot->SetActive(!models.empty());
    // With no pages only the root is hidden; the selected model and the shown group stay as they
    // were.
    if (models.empty())
        return;
    const int wanted = GetProperties()->SelectDetailMenuItemId();
    // From here on the buttons match the selected group, which OnClickGacha checks before it lets
    // a draw through.
    shownMenuId = GetProperties()->MenuId();
    // The first page is the fallback for an id that is not found. With lotteries 31 and 32, a
    // wanted 32 selects the second and a wanted 0 the first.
    selectDetailModel = models.front();
    for (const Ref<DetailModelBase>& model : models)
        if (model->MenuItemId == wanted)
            selectDetailModel = model;
    UpdatePaymentModels(false);
    SetWalletContents(&models);
    const DetailModelBase& model = *selectDetailModel;
    // Rank-up and duplication pages carry no name of their own: the game has one lottery of each of those kinds, and
    // its kind's text is that lottery's name.
    if (model.GachaName.empty())
        gachaNameText->SetLocalizationKey(fmt::format("TownGachaTopLayer-Kind-{}", ToString(model.GachaType)));
    else
        gachaNameText->SetDirectText(model.GachaName);
    const auto group = SelectMenuGroup();
    endAtObjectRoot->SetActive(group && group->HasEndAt);
    if (group && group->HasEndAt)
        endAtText->Set(group->EndAt);
    // A page may have no pickup list or no selected pickup, so every later use of this pointer
    // tests it first.
    const auto pickup = model.PickUpListModel ? model.PickUpListModel->SelectPickUpModel : nullptr;
    const bool isEquipmentSet = IsEquipmentSet();
    // An equipment set shows its tiers together and a sub unit memoria group has its lineup
    // button, so neither gets the panel for a single pickup.
    const bool hasPickup = !isEquipmentSet && model.PickUpListModel && model.PickUpListModel->IsPickUpItem() &&
                           PickupType() != GachaPickupType::sub_unit_memoria;
    pickUpInformation->SetActive(hasPickup);
    if (hasPickup)
        pickUpInformation->Setup(model.PickUpListModel, dynamic_cast<const RankupGachaDetailModel*>(&model), false);
    stepBonusButton->SetActive(model.GachaType == GachaType::stepup_gacha && pickup && pickup->BalloonModel);
    // The change button needs a panel to open; a pickup marked as changeable in a group without
    // one gets no button.
    const bool isChangeable = model.PickUpListModel && model.PickUpListModel->IsChange && PickupSelectPanel();
    selectPickupButton->SetActive(isChangeable);
    if (hasPickup)
        pickUpInformation->SetChangeable(isChangeable);
    catalogButton->SetActive(group && group->IsEquipmentCatalogId());
    lineupButton->SetActive(PickupType() == GachaPickupType::sub_unit_memoria);
    shopButton->SetActive(model.ShopLinkInfo.IsEnabled);
    exchangeButton->SetActive(model.ExchangeLinkInfo.IsEnabled);
    buttonGroup->SetActive(!isEquipmentSet);
    equipmentSetButtonGroup->SetActive(isEquipmentSet);
    if (isEquipmentSet)
        SetupEquipmentSetButtons();
    else
        buttonGroup->SetUp(selectDetailModel, GachaSceneType::Top);
    couponButton->SetUp(selectDetailModel, false);
    luckyBuffButton->Setup(model.LuckyBuffModel());
    SetupGrowUpButton();
    const auto shown = BackgroundPickup();
    // Without a background pickup an empty list is passed, so Setup is still called and is not
    // skipped for that page.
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

REGISTER_COMPONENT(TownGachaTopLayer);

} // namespace Orvel::Lottery
