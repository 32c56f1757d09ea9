/*
 * Lets the player choose which lineup group of a lottery is the featured one, from a carousel or a
 * scrolled list. GachaPickupSelectBase keeps the offered details and the current choice, and
 * handles opening, closing and the blocking of taps; the member, item and memoria panels fill
 * their cells in OnSetup and turn taps into lineup group ids. Members and items hand a tapped
 * group over, a rank-up lottery asking first if the group is a different one. The memoria panel
 * makes a tap a preview and hands the choice over on closing. ClosePickupSelectMessage starts the
 * delayed close.
 */
#include "town/lottery/widgets/gacha_pickup_select.h"

#include "base/containers/collections.h"
#include "common/arguments/member_detail_properties.h"
#include "common/dialogs/common_dialog_properties.h"
#include "common/thumbnails/item_thumbnails.h"
#include "common/thumbnails/marks.h"
#include "common/widgets/buttons/common_push_button.h"
#include "core/objects/component_locator.h"
#include "engine/reactive/broker.h"
#include "engine/reactive/seen_timers.h"
#include "engine/reactive/timers.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/engine_object.h"
#include "engine/scene/transform.h"
#include "engine/ui/controls/scroll_rect.h"
#include "engine/ui/graphics/canvas.h"
#include "engine/ui/tween_animation.h"
#include "masterdata/cards/memoria.h"
#include "masterdata/item_rules.h"
#include "masterdata/localization_text.h"
#include "masterdata/path_type.h"
#include "masterdata/resource_paths.h"
#include "masterdata/tables/media/photos.h"
#include "masterdata/units/avatar.h"
#include "masterdata/units/passive_skill.h"
#include "media/movie/bg_movies.h"
#include "messages/back_button_messages.h"
#include "messages/bg_movie_messages.h"
#include "messages/town_broker.h"
#include "network/apis/lottery/gacha_records.h"
#include "network/entities/cards/memoria_entities.h"
#include "network/entities/player/item_possession.h"
#include "network/entities/units/player_avatar_entity.h"
#include "town/lottery/gacha_messages.h"
#include "town/lottery/widgets/pickup_select_animation.h"
#include "ui/loaders/ui_texture_loader.h"
#include "ui/scroll/infinite_grid_scroll.h"
#include "ui/text/ui_localization_text.h"
#include "view/overlays/tap_blocker.h"
#include "view/view_director.h"
#include "view/view_names.h"

namespace Orvel::Lottery {

// Each parameter ties one object to both an avatar and a memoria rarity, and the overload decides
// which of the two is compared. An empty list switches all the objects off.
void GachaPickupProvideRarity::Setup(const std::vector<AvatarRarity>& rarities)
{
    for (const Parameter& parameter : parameters)
        parameter.engineObject->SetActive(Contains(rarities, parameter.avatarRarity));
}

void GachaPickupProvideRarity::Setup(const std::vector<MemoriaRarity>& rarities)
{
    for (const Parameter& parameter : parameters)
        parameter.engineObject->SetActive(Contains(rarities, parameter.memoriaRarity));
}

void GachaPickupSelectBase::OnWake()
{
    // A click that arrives once the panel is hidden is dropped, as it would hand the choice over
    // again.
    closeButton->OnClickUp().Subscribe(this, [this] {
        if (IsActiveInHierarchy())
            OnClickClose();
    });
    // The back key does not go through the button, so the button's sound is played by hand before
    // the same close.
    BackKeyPressesFor(this).Subscribe(this, [this] {
        closeButton->PlaySe();
        OnClickClose();
    });
    if (TownBroker* town = TownBroker::Current())
        town->Receive<ClosePickupSelectMessage>().Subscribe(this, [this](const auto&) { DelayClose(); });
}

// The panels' cell taps meet here. A hidden panel ignores them; otherwise the panel's own
// OnClickPickupSelect decides what a tap means.
void GachaPickupSelectBase::HearCellTap(int lineupGroupId)
{
    if (IsActiveInHierarchy())
        OnClickPickupSelect(lineupGroupId);
}

// The panel can be destroyed between DelayClose and the end of its closing animation. Its block on
// taps is released here, since the callback that would do it may no longer run.
void GachaPickupSelectBase::OnDestroy()
{
    delayClose.Dispose();
    if (const auto blocker = ComponentLocator::GetOrNull<TapBlocker>())
        blocker->Unblock(this);
}

// The fields are stored and the panel is activated before OnSetup, because the derived panels read
// the details and the choice from the base while filling their cells.
void GachaPickupSelectBase::Setup(Ref<GachaMenuMenuGroup> group, std::vector<Ref<PickUpDetail>> details,
                                  Ref<PickUpDetail> selectDetail, bool touchClose, bool selected)
{
    menuGroup = std::move(group);
    pickupDetails = std::move(details);
    selectPickupDetail = std::move(selectDetail);
    isTouchClose = touchClose;
    isSelected = selected;
    const bool hasEnd = menuGroup && menuGroup->HasEndAt;
    endAtRoot->SetActive(hasEnd);
    if (hasEnd)
        endAtText->Set(menuGroup->EndAt);
    SetActive(true);
    if (touchCloseRoot)
        touchCloseRoot->SetActive(isTouchClose);
    // Announces the panel as an overlay for the back button. Hide and CloseAnimation send the
    // matching message with false, under the same condition, so the two sides have to stay in
    // step.
    if (isTouchClose)
        Broker::Publish(
            BackButtonScreenOverlayMessage{this, true, canvas ? canvas.Get() : GetComponentInParent<Canvas>()});
    OnSetup();
}

void GachaPickupSelectBase::PlayAnimation()
{
    pickupSelectAnimation->PlayAnimation(nullptr);
}

// Closes at once, without the animation. The pending delayed close is dropped too, or it could
// fire later and close a panel that has been opened again in the meantime.
void GachaPickupSelectBase::Hide()
{
    // Has to be read before SetActive(false) below, after which the panel would no longer count as
    // active and the overlay would stay announced.
    if (IsActiveInHierarchy() && isTouchClose)
        Broker::Publish(BackButtonScreenOverlayMessage{this, false, {}});
    delayClose.Dispose();
    if (const auto blocker = ComponentLocator::GetOrNull<TapBlocker>())
        blocker->Unblock(this);
    SetActive(false);
}

bool GachaPickupSelectBase::IsEnableBackKey() const
{
    return IsActiveInHierarchy() && isTouchClose;
}

void GachaPickupSelectBase::OnClickPickupSelect(int lineupGroupId)
{
    HandOver(lineupGroupId);
}

// Closing by the button or the back key confirms the current choice. Without one, the panel just
// closes.
void GachaPickupSelectBase::OnClickClose()
{
    if (selectPickupDetail)
        HandOver(selectPickupDetail->LineupGroupId);
    CloseAnimation();
}

void GachaPickupSelectBase::CloseAnimation()
{
    if (isTouchClose)
        Broker::Publish(BackButtonScreenOverlayMessage{this, false, {}});
    if (!IsActiveInHierarchy())
        return;
    // The panel stays active until the animation has run back, then hides and lets taps through
    // again. A block set by DelayClose therefore also covers the animation.
    pickupSelectAnimation->PlayBackwards([this] {
        SetActive(false);
        if (const auto blocker = ComponentLocator::GetOrNull<TapBlocker>())
            blocker->Unblock(this);
    });
}

// Taps are blocked at once, so that no other cell can be chosen while the chosen one is shown as
// marked. A second message replaces the running timer and starts the wait afresh.
void GachaPickupSelectBase::DelayClose()
{
    delayClose.Dispose();
    if (const auto blocker = ComponentLocator::GetOrNull<TapBlocker>())
        blocker->Block(this);
    delayClose = RunAfterSeen(this, delayCloseTime, [this] { CloseAnimation(); });
}

void GachaPickupSelectCellBase::OnWake()
{
    button->OnClickUp().Subscribe(this, [this] { ReportTap(); });
}

// Besides marking the cell, this makes it listen for the close message, which names the group that
// was finally chosen.
void GachaPickupSelectCellBase::SetupSelection(int id, bool isSelected)
{
    lineupGroupId = id;
    selected->SetActive(isSelected);
    if (TownBroker* town = TownBroker::Current())
        subscriptions.push_back(town->Receive<ClosePickupSelectMessage>().Subscribe(
            this, [this](const ClosePickupSelectMessage& close) { Close(close.LineupGroupId); }));
}

// Moves the mark to the chosen group: when the message names group 12, the cell of 12 lights and a
// cell of 9 goes dark. The cell then stops listening until SetupSelection subscribes it again.
void GachaPickupSelectCellBase::Close(int id)
{
    selected->SetActive(id == lineupGroupId);
    DropSubscriptions();
}

void GachaPickupSelectCellBase::DropSubscriptions()
{
    for (const Subscription& subscription : subscriptions)
        subscription.Dispose();
    subscriptions.clear();
}

void GachaPickupSelectMemberCell::Setup(const GachaPickupSelectMemberCellModel& model)
{
    SetupSelection(model.LineupGroupId(), model.IsSelected);
    const auto pickup = model.pickupDetail->DefaultSelectModel();
    thumbnail->Setup(pickup->ItemType, pickup->ItemId);
    thumbnail->HideOuterBottom();
    thumbnail->SetEnableTooltip(false);
    // The name comes from the item's own data where that gives one, and otherwise from the pickup.
    nameText->SetDirectText(ToName(pickup->ItemType, pickup->ItemId).value_or(pickup->Name));
    // The count of pieces is for avatars; a pickup without an avatar row hides it.
    const auto avatar = pickup->AvatarModel() ? pickup->AvatarModel()->SubUnitAvatar() : Row<SubUnitAvatarData>{};
    needFragmentText->SetActive(bool(avatar));
    if (avatar)
        needFragmentText->Format(HeldFragment(*avatar), avatar->RequiredFragment);
}

void GachaPickupSelectMemberCarousel::Setup(const std::vector<Ref<PickUpDetail>>& details, int selectLineupGroupId)
{
    cellModels.clear();
    for (const Ref<PickUpDetail>& detail : details)
        cellModels.push_back({detail, detail->LineupGroupId == selectLineupGroupId});
    // A row too short to go round stands in the middle.
    const Handle<RectTransform> content = scrollRect->Content();
    content->SetAnchoredPosition({0, 0});
    // If scrollStartCount were 4, three cells would get the pivot 0.5 and sit centred, while four
    // would get the pivot 0 and start at the left edge.
    content->SetPivot(Count() < scrollStartCount ? Vector2{0.5f, 1} : Vector2{0, 1});
    Set(Count(), 0, scrollStartCount);
}

void GachaPickupSelectMemberCarousel::OnUpdateCell(Handle<GachaPickupSelectMemberCell> cell)
{
    // The index is checked against the present models before use, so a cell without an entry in
    // them is left as it is.
    if (cell && IsInRange(cellModels, cell->Index()))
        cell->Setup(cellModels[cell->Index()]);
}

// Translates the tapped cell's index into its lineup group id. The range filter has to come before
// the translation, which indexes cellModels without a check of its own.
Stream<int> GachaPickupSelectMemberCarousel::OnGroupTapped() const
{
    return infiniteGridScroll->OnCellTapped()
        .Where([this](int index) { return IsInRange(cellModels, index); })
        .Select([this](int index) { return cellModels[static_cast<size_t>(index)].LineupGroupId(); });
}

void GachaPickupSelectMember::OnWake()
{
    // The base has to wake as well: it connects the close button, the back key and the close
    // message.
    GachaPickupSelectBase::OnWake();
    carousel->OnGroupTapped().Subscribe(this, [this](int lineupGroupId) { HearCellTap(lineupGroupId); });
}

void GachaPickupSelectMember::OnSetup()
{
    // An id of 0 is passed when nothing is selected yet.
    carousel->Setup(PickupDetails(), SelectPickupDetail() ? SelectPickupDetail()->LineupGroupId : 0);
    if (SelectPickupDetail())
        backgroundImage->LoadRawAsset(ResourcePaths::Format(PathType::GachaPickupSelectBackground,
                                                            SelectPickupDetail()->PickupSelectBackgroundResourceName),
                                      true, true, this, {}, CacheLevel::None);
    // The view's own movie loops behind the choice.
    Broker::Publish(ManuallyPlayForBgMovie{.MoviePath = CommonBgMovie::MovieOf(ViewNames::TownGachaTop),
                                           .IsLoop = true,
                                           .IsRawAsset = true,
                                           .IsEnableLineEffect = true});
    // The rarity display is optional in the layout. With no choice made the list stays empty,
    // which switches its objects off.
    if (!ProvideRarity())
        return;
    std::vector<AvatarRarity> rarities;
    if (SelectPickupDetail())
        for (const Ref<PickUpModel>& model : SelectPickupDetail()->Models)
            if (const auto avatar =
                    model->AvatarModel() ? model->AvatarModel()->SubUnitAvatar() : Row<SubUnitAvatarData>{})
                rarities.push_back(avatar->Rarity);
    ProvideRarity()->Setup(rarities);
}

// Falls back to a default type, as ItemId falls back to 0, when the detail has no default pickup.
// The cell can then be set up without a null check.
ItemType GachaPickupSelectItemCellModel::GetItemType() const
{
    const auto pickup = pickupDetail->DefaultSelectModel();
    return pickup ? pickup->ItemType : ItemType{};
}

int GachaPickupSelectItemCellModel::ItemId() const
{
    const auto pickup = pickupDetail->DefaultSelectModel();
    return pickup ? pickup->ItemId : 0;
}

void GachaPickupSelectItemCell::Setup(const GachaPickupSelectItemCellModel& model)
{
    SetupSelection(model.LineupGroupId(), model.IsSelected);
    itemTypeThumbnail->Setup(model.GetItemType(), model.ItemId());
    itemTypeThumbnail->HideOuterBottom();
    itemTypeThumbnail->SetEnableTooltip(false);
    nameText->SetDirectText(ToName(model.GetItemType(), model.ItemId()).value_or(""));
}

void GachaPickupSelectItem::OnWake()
{
    GachaPickupSelectBase::OnWake();
    scroll->Initialize();
    // The index is checked before it is used, so a tap that matches no current model does nothing.
    scroll->OnCellTapped().Subscribe(this, [this](int index) {
        if (IsInRange(cellModels, index))
            HearCellTap(cellModels[static_cast<size_t>(index)].LineupGroupId());
    });
}

bool GachaPickupSelectItem::IsRankup() const
{
    return MenuGroup() && MenuGroup()->GachaType() == GachaType::rankup_gacha;
}

void GachaPickupSelectItem::OnSetup()
{
    // Drops a confirmed move still waiting from the last time the panel was open, which would
    // otherwise hand over a group chosen then.
    handOver.Dispose();
    const int selectedId = SelectPickupDetail() ? SelectPickupDetail()->LineupGroupId : 0;
    cellModels.clear();
    for (const Ref<PickUpDetail>& detail : PickupDetails())
        cellModels.push_back({detail, detail->LineupGroupId == selectedId});
    scroll->Bind<GachaPickupSelectItemCell>(cellModels);
    scroll->ScrollToTop();
    if (ProvideRarity())
        ProvideRarity()->SetActive(false);
    const bool isMemoria = MenuGroup() && MenuGroup()->GachaPickupType() == GachaPickupType::memoria;
    // Memoria takes precedence over rank-up in both texts. A memoria rank-up lottery gets the
    // general title and the memoria comment, another rank-up lottery both rank-up texts, and any
    // other lottery the general title with the item comment.
    titleText->SetLocalizationKey(isMemoria || !IsRankup() ? titleLocalizationKey : rankupTitleLocalizationKey);
    commentText->SetLocalizationKey(isMemoria    ? memoriaCommentLocalizationKey
                                    : IsRankup() ? rankupCommentLocalizationKey
                                                 : itemCommentLocalizationKey);
}

void GachaPickupSelectItem::OnClickPickupSelect(int lineupGroupId)
{
    // No question is asked outside a rank-up lottery, nor when the tapped group is the one already
    // selected, since nothing would move.
    if (!IsRankup() || (SelectPickupDetail() && SelectPickupDetail()->LineupGroupId == lineupGroupId))
        return GachaPickupSelectBase::OnClickPickupSelect(lineupGroupId);
    // The server keeps a rank-up lottery on its group, so the move is confirmed first.
    const auto box = New<CommonDialogProperties>();
    box->SetTitle(LocalizationText::Get(confirmDialogTitleLocalizationKey));
    box->SetMessage(LocalizationText::Get(confirmDialogMessageLocalizationKey));
    box->SetBackButton(LocalizationText::Get(confirmDialogBackButtonLocalizationKey));
    box->SetPrimaryButton(LocalizationText::Get(confirmDialogPrimaryButtonLocalizationKey));
    box->SetIsMountDialog(true);
    ViewDirector::Current()
        .Push(ViewNames::CommonDialog, box)
        .OnResult(this, [this, lineupGroupId](const PopCommonDialogProperties& answer) {
            // Any answer but the primary button leaves the selection as it was.
            if (answer.ClickButtonType() != ViewButtonType::Primary)
                return;
            handOver.Dispose();
            // The answer can come while this panel is still inactive in the hierarchy. The check
            // therefore repeats until the panel is active again, then disposes of itself before
            // handing over, so the group goes out once.
            handOver = RunEvery(this, 0, [this, lineupGroupId] {
                if (!IsActiveInHierarchy())
                    return;
                handOver.Dispose();
                HandOver(lineupGroupId);
            });
        });
}

// Finds the memoria behind a lineup's default pickup. The row is empty when there is no pickup, no
// model or no matching entry, and callers test it before use.
Row<MemoriaData> GachaPickupSelectMemoriaCellModel::Memoria() const
{
    const auto pickup = pickupDetail->DefaultSelectModel();
    if (!pickup)
        return {};
    // A lineup features either the card itself or its fragments.
    if (pickup->ItemType == ItemType::memoria)
        return Table<MemoriaData>().FirstWhere(&MemoriaData::Id, pickup->ItemId);
    const auto memoria = pickup->MemoriaModel();
    return memoria ? memoria->Memoria() : Row<MemoriaData>{};
}

void GachaPickupSelectMemoriaCell::OnWake()
{
    button->OnClickUp().Subscribe(this, [this] { ReportTap(); });
}

// Changes the mark alone, so UpdateSelected can move the selection without setting the whole cell
// up again.
void GachaPickupSelectMemoriaCell::ShowSelected(int selectLineupGroupId)
{
    selected->SetActive(selectLineupGroupId == lineupGroupId);
}

void GachaPickupSelectMemoriaCell::Setup(const GachaPickupSelectMemoriaCellModel& model)
{
    lineupGroupId = model.LineupGroupId();
    selected->SetActive(model.IsSelected);
    const auto memoria = model.Memoria();
    fragmentText->SetActive(bool(memoria));
    if (!memoria)
        return;
    itemTypeThumbnail->Setup(ItemType::memoria, memoria->Id);
    itemTypeThumbnail->HideOuterBottom();
    itemTypeThumbnail->SetEnableTooltip(false);
    const int required = memoria->RequiredFragment();
    const bool isOwned = bool(EntityRepository::Get<MemoriaEntity>()->GetMemoriaOrNull(memoria->Id));
    const auto fragment = memoria->FragmentData();
    const int64_t held = fragment ? ToPossession(ItemType::memoria_fragment, fragment->Id) : 0;
    // An owned memoria counts as complete: with 60 required and 7 held it reads 60 of 60 when
    // owned and 7 of 60 when not. A memoria without fragment data counts 0 held.
    fragmentText->Format(isOwned ? int64_t{required} : held, required);
}

void GachaPickupSelectMemoriaCarousel::Setup(const std::vector<Ref<PickUpDetail>>& details, int selectLineupGroupId)
{
    cellModels.clear();
    int startIndex = -1;
    for (const Ref<PickUpDetail>& detail : details) {
        const bool isSelected = detail->LineupGroupId == selectLineupGroupId;
        // Count() is read before the push, so it is the index this detail is about to get: the
        // third of five gives 2. Just the first match counts, and -1 remains when none is
        // selected.
        if (isSelected && startIndex < 0)
            startIndex = Count();
        cellModels.push_back({detail, isSelected});
    }
    const Handle<RectTransform> viewport = scrollRect->Viewport();
    // Zero offsets fit the viewport exactly to its anchors.
    viewport->SetOffsetMin({0, 0});
    viewport->SetOffsetMax({0, 0});
    const Handle<RectTransform> content = scrollRect->Content();
    content->SetAnchoredPosition({0, 0});
    content->SetPivot(Count() < scrollStartCount ? Vector2{0.5f, 1} : Vector2{0, 1});
    Set(Count(), startIndex, scrollStartCount);
}

// The models are updated as well as the cells in view, because a cell that scrolls in later is
// filled from its model and would otherwise show the old mark. The carousel is not set up again,
// which keeps its position.
void GachaPickupSelectMemoriaCarousel::UpdateSelected(int selectLineupGroupId)
{
    for (GachaPickupSelectMemoriaCellModel& model : cellModels)
        model.IsSelected = model.LineupGroupId() == selectLineupGroupId;
    for (const Handle<InfiniteGridCell>& cell : infiniteGridScroll->GetCellList())
        if (const auto memoria = cell.As<GachaPickupSelectMemoriaCell>(); memoria && cell->IsActiveInHierarchy())
            memoria->ShowSelected(selectLineupGroupId);
}

Stream<int> GachaPickupSelectMemoriaCarousel::OnGroupTapped() const
{
    return infiniteGridScroll->OnCellTapped()
        .Where([this](int index) { return IsInRange(cellModels, index); })
        .Select([this](int index) { return cellModels[static_cast<size_t>(index)].LineupGroupId(); });
}

void GachaPickupSelectMemoriaCarousel::OnUpdateCell(Handle<GachaPickupSelectMemoriaCell> cell)
{
    if (cell && IsInRange(cellModels, cell->Index()))
        cell->Setup(cellModels[cell->Index()]);
}

void GachaPickupSelectMemoria::OnWake()
{
    GachaPickupSelectBase::OnWake();
    detailButton->OnClickUp().Subscribe(this, [this] { OpenDetail(); });
    carousel->OnGroupTapped().Subscribe(this, [this](int lineupGroupId) {
        // The tap is handled first, so listeners to carouselChanged hear of it after the panel has
        // taken in the new group.
        HearCellTap(lineupGroupId);
        carouselChanged.Publish(lineupGroupId);
    });
    if (TownBroker* town = TownBroker::Current())
        town->Receive<ClosePickupSelectMessage>().Subscribe(this, [this](const auto&) {
            selectLineupGroupId = 0;
            // The handlers are cleared before the animation is completed, so that finishing it
            // does not swap the info and play it backwards on a closing panel. Resetting the flag
            // lets the next OnSetup subscribe again.
            changeSelectAnimation->OnComplete().Clear();
            changeSelectAnimation->Complete();
            initializeChangeAnimation = false;
        });
}

// Returns the first detail of that group, or null when the panel does not offer it.
Ref<PickUpDetail> GachaPickupSelectMemoria::FindDetail(int lineupGroupId) const
{
    for (const Ref<PickUpDetail>& detail : PickupDetails())
        if (detail->LineupGroupId == lineupGroupId)
            return detail;
    return nullptr;
}

void GachaPickupSelectMemoria::OnSetup()
{
    // Reopened after a detail view or a pause: the carousel stands where it was left, unless that group is gone.
    selectLineupGroupId = IsSelected() ? ResumeSelectLineupGroupId : 0;
    Ref<PickUpDetail> detail = SelectPickupDetail();
    // With a remembered group 7, the detail of 7 is shown if it is still offered; otherwise the
    // detail passed to Setup stays.
    if (IsSelected() && ResumeSelectLineupGroupId > 0)
        if (Ref<PickUpDetail> resumed = FindDetail(ResumeSelectLineupGroupId))
            detail = std::move(resumed);
    const int id = detail ? detail->LineupGroupId : 0;
    carousel->Setup(PickupDetails(), id);
    UpdateMemoriaInfo(detail ? GachaPickupSelectMemoriaCellModel{detail}.Memoria() : Row<MemoriaData>{});
    SetEventBonusInfo(id);
    // Makes a resumed detail the current choice, since closing hands over whatever is current.
    UpdateSelectPickupDetail(detail);
    SetupChangeSelectAnimation();
    // A fade cut short earlier may have left the info transparent.
    changeSelectAnimationCanvasGroup->SetAlpha(1);
}

void GachaPickupSelectMemoria::SetupChangeSelectAnimation()
{
    // OnSetup can run several times before a close, and a second handler would swap the info and
    // start the return twice for each tap.
    if (initializeChangeAnimation)
        return;
    initializeChangeAnimation = true;
    // The info changes while it is faded out, then fades in again.
    changeSelectAnimation->OnComplete().Subscribe(this, [this] {
        const auto& detail = SelectPickupDetail();
        UpdateMemoriaInfo(detail ? GachaPickupSelectMemoriaCellModel{detail}.Memoria() : Row<MemoriaData>{});
        SetEventBonusInfo(selectLineupGroupId);
        changeSelectAnimation->PlayBackwards();
    });
}

// Unlike the base, this hands nothing over: a tap moves the preview, and OnClickClose passes the
// choice on. The current detail and id are set before the animation restarts because its
// completion handler reads them; after several quick taps it shows the last one.
void GachaPickupSelectMemoria::OnClickPickupSelect(int lineupGroupId)
{
    selectLineupGroupId = lineupGroupId;
    if (Ref<PickUpDetail> detail = FindDetail(lineupGroupId))
        UpdateSelectPickupDetail(std::move(detail));
    carousel->UpdateSelected(lineupGroupId);
    changeSelectAnimation->Restart();
}

void GachaPickupSelectMemoria::UpdateMemoriaInfo(const Row<MemoriaData>& memoria)
{
    // Kept for OpenDetail, which shows the memoria on display. An empty row hides the detail
    // button and blanks the texts.
    selectMemoriaData = memoria;
    detailButton->SetActive(bool(memoria));
    if (!memoria) {
        memoriaName->SetDirectText("");
        appealTitleObject->SetActive(false);
        appealText->SetActive(false);
        bonusText->SetDirectText("");
        return;
    }
    memoriaRarityIcon->Setup(memoria->MemoriaRarity);
    memoriaName->SetDirectText(memoria->FullName);
    // An empty appeal text takes its heading away with it.
    const bool hasAppeal = !memoria->AppealText.empty();
    appealTitleObject->SetActive(hasAppeal);
    appealText->SetActive(hasAppeal);
    if (hasAppeal)
        appealText->SetDirectText(memoria->AppealText);
    // Either link of the chain may be missing, the awakening bonus or its passive skill; the text
    // is then blank.
    const auto bonus = memoria->AwakeningBonus();
    const auto skill = bonus ? bonus->PassiveSkill() : Row<PassiveSkillData>{};
    bonusText->SetDirectText(skill ? skill->Text : "");
    LoadPhotoIfNeeded(memoria->PhotoGroupId);
}

void GachaPickupSelectMemoria::SetEventBonusInfo(int lineupGroupId)
{
    const Ref<PickUpDetail> detail = FindDetail(lineupGroupId);
    // The pointer leads into the detail, which the local reference keeps alive while the texts are
    // read.
    const auto* text = detail && detail->PublicRelationsTextInfo ? &*detail->PublicRelationsTextInfo : nullptr;
    // Title and body are judged separately: with a valid title and an invalid body, the heading
    // and event name show and the body stays hidden.
    eventBonusTitleObject->SetActive(text && text->IsTitleTextValid());
    eventNameRootObject->SetActive(text && text->IsTitleTextValid());
    eventBonusText->SetActive(text && text->IsBodyTextValid());
    if (!text)
        return;
    eventName->SetDirectText(text->TitleText);
    eventBonusText->SetDirectText(text->BodyText);
}

void GachaPickupSelectMemoria::LoadPhotoIfNeeded(int photoGroupId)
{
    // Both frames are hidden first, so a missing group or photo row shows no picture instead of
    // the previous one.
    portraitRoot->SetActive(false);
    landscapeRoot->SetActive(false);
    const auto group = Table<MemoriaPhotoGroupData>().FirstWhere(&MemoriaPhotoGroupData::PhotoGroupId, photoGroupId);
    if (!group)
        return;
    const auto photo = Table<PhotoData>().FirstWhere(&PhotoData::Id, group->PhotoId);
    if (!photo)
        return;
    std::string path = ResourcePaths::Format(PathType::Still, photo->ResourceId);
    // The loader is already on this picture, so it is not requested again; SetPhotoSize brings
    // back the frame hidden above.
    if (textureLoader->CurrentCallPath() == path)
        return SetPhotoSize();
    // The size is set in the callback because the orientation is read from the loaded texture.
    textureLoader->LoadAssetBundle(std::move(path), true, true, this, [this](bool) { SetPhotoSize(); });
}

// Chooses the frame and size from the texture's orientation; one of the two frames is active
// afterwards.
void GachaPickupSelectMemoria::SetPhotoSize()
{
    const bool isPortrait = textureLoader->IsPortraitOrientation();
    photoRoot->SetSize(isPortrait ? portraitSize : landscapeSize);
    portraitRoot->SetActive(isPortrait);
    landscapeRoot->SetActive(!isPortrait);
}

void GachaPickupSelectMemoria::OpenDetail()
{
    if (!selectMemoriaData)
        return;
    const auto arguments = New<TownMemberMemoriaDetailProperties>();
    arguments->SetMemoriaId(selectMemoriaData->Id);
    arguments->SetIsUnlock(bool(EntityRepository::Get<MemoriaEntity>()->GetMemoriaOrNull(selectMemoriaData->Id)));
    // Passes the memoria's highest awakening, not the player's own progress, so the count does not
    // depend on whether the card is owned.
    arguments->SetAwakeningCount(selectMemoriaData->MaxAwakening());
    ViewDirector::Current().Push(ViewNames::TownMemberMemoriaDetail, arguments);
}

REGISTER_COMPONENT(GachaPickupProvideRarity);
REGISTER_COMPONENT(GachaPickupSelectItem);
REGISTER_COMPONENT(GachaPickupSelectItemCell);
REGISTER_COMPONENT(GachaPickupSelectMember);
REGISTER_COMPONENT(GachaPickupSelectMemberCell);
REGISTER_COMPONENT(GachaPickupSelectMemberCarousel);
REGISTER_COMPONENT(GachaPickupSelectMemoria);
REGISTER_COMPONENT(GachaPickupSelectMemoriaCarousel);
REGISTER_COMPONENT(GachaPickupSelectMemoriaCell);

} // namespace Orvel::Lottery
