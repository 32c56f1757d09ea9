#include "town/lottery/widgets/gacha_pickup_select.h"

#include "base/containers/collections.h"
#include "common/thumbnails/item_thumbnails.h"
#include "common/widgets/buttons/common_push_button.h"
#include "core/objects/component_locator.h"
#include "engine/reactive/broker.h"
#include "engine/reactive/timers.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/engine_object.h"
#include "engine/scene/transform.h"
#include "engine/ui/controls/scroll_rect.h"
#include "engine/ui/graphics/canvas.h"
#include "masterdata/item_rules.h"
#include "masterdata/units/avatar.h"
#include "messages/back_button_messages.h"
#include "messages/town_broker.h"
#include "network/apis/lottery/gacha_records.h"
#include "network/entities/units/player_avatar_entity.h"
#include "town/lottery/gacha_messages.h"
#include "town/lottery/widgets/pickup_select_animation.h"
#include "ui/scroll/infinite_grid_scroll.h"
#include "ui/text/ui_localization_text.h"
#include "view/overlays/tap_blocker.h"

namespace Orvel::Lottery {

void GachaPickupSelectBase::OnWake()
{
    closeButton->OnClickUp().Subscribe(this, [this] {
        if (IsActiveInHierarchy())
            OnClickClose();
    });
    if (TownBroker* town = TownBroker::Current()) {
        town->Receive<ClickPickupSelectMessage>().Subscribe(this, [this](const ClickPickupSelectMessage& click) {
            if (IsActiveInHierarchy())
                OnClickPickupSelect(click.LineupGroupId);
        });
        town->Receive<ClosePickupSelectMessage>().Subscribe(this, [this](const auto&) { DelayClose(); });
    }
}

void GachaPickupSelectBase::OnDestroy()
{
    delayClose.Dispose();
    if (const auto blocker = ComponentLocator::GetOrNull<TapBlocker>())
        blocker->Unblock(this);
}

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
    if (isTouchClose)
        Broker::Publish(
            BackButtonScreenOverlayMessage{this, true, canvas ? canvas.Get() : GetComponentInParent<Canvas>(), [this] {
                                               closeButton->PlaySe();
                                               OnClickClose();
                                           }});
    OnSetup();
}

void GachaPickupSelectBase::PlayAnimation()
{
    pickupSelectAnimation->PlayAnimation(nullptr);
}

bool GachaPickupSelectBase::IsEnableBackKey() const
{
    return IsActiveInHierarchy() && isTouchClose;
}

void GachaPickupSelectBase::OnClickPickupSelect(int lineupGroupId)
{
    TownBroker::PublishIfInTown(PickupSelectMessage{lineupGroupId});
}

void GachaPickupSelectBase::OnClickClose()
{
    if (selectPickupDetail)
        TownBroker::PublishIfInTown(PickupSelectMessage{selectPickupDetail->LineupGroupId});
    CloseAnimation();
}

void GachaPickupSelectBase::CloseAnimation()
{
    if (isTouchClose)
        Broker::Publish(BackButtonScreenOverlayMessage{this, false, {}, {}});
    if (!IsActiveInHierarchy())
        return;
    pickupSelectAnimation->PlayBackwards([this] {
        SetActive(false);
        if (const auto blocker = ComponentLocator::GetOrNull<TapBlocker>())
            blocker->Unblock(this);
    });
}

void GachaPickupSelectBase::DelayClose()
{
    delayClose.Dispose();
    if (const auto blocker = ComponentLocator::GetOrNull<TapBlocker>())
        blocker->Block(this);
    delayClose = RunAfter(this, delayCloseTime, [this] { CloseAnimation(); });
}

void GachaPickupSelectMemberCell::OnWake()
{
    button->OnClickUp().Subscribe(this,
                                  [this] { TownBroker::PublishIfInTown(ClickPickupSelectMessage{lineupGroupId}); });
}

void GachaPickupSelectMemberCell::Setup(const GachaPickupSelectMemberCellModel& model)
{
    lineupGroupId = model.LineupGroupId();
    const auto pickup = model.pickupDetail->DefaultSelectModel();
    thumbnail->Setup(pickup->ItemType, pickup->ItemId);
    thumbnail->HideOuterBottom();
    thumbnail->SetEnableTooltip(false);
    nameText->SetDirectText(ToName(pickup->ItemType, pickup->ItemId).value_or(pickup->Name));
    selected->SetActive(model.IsSelected);
    const auto avatar = pickup->AvatarModel() ? pickup->AvatarModel()->SubUnitAvatar() : Row<SubUnitAvatarData>{};
    needFragmentText->SetActive(bool(avatar));
    if (avatar)
        needFragmentText->Format(HeldFragment(*avatar), avatar->RequiredFragment);
    if (TownBroker* town = TownBroker::Current())
        subscriptions.push_back(town->Receive<ClosePickupSelectMessage>().Subscribe(
            this, [this](const ClosePickupSelectMessage& close) { Close(close.LineupGroupId); }));
}

void GachaPickupSelectMemberCell::Close(int id)
{
    selected->SetActive(id == lineupGroupId);
    DropSubscriptions();
}

void GachaPickupSelectMemberCell::DropSubscriptions()
{
    for (const Subscription& subscription : subscriptions)
        subscription.Dispose();
    subscriptions.clear();
}

void GachaPickupSelectMemberCarousel::Setup(const std::vector<Ref<PickUpDetail>>& details, int selectLineupGroupId)
{
    cellModels.clear();
    for (const Ref<PickUpDetail>& detail : details)
        cellModels.push_back({detail, detail->LineupGroupId == selectLineupGroupId});
    // A row too short to go round stands in the middle.
    const Handle<RectTransform> content = scrollRect->Content();
    content->SetAnchoredPosition({0, 0});
    content->SetPivot(Count() < scrollStartCount ? Vector2{0.5f, 1} : Vector2{0, 1});
    Set(Count(), 0, scrollStartCount);
}

void GachaPickupSelectMemberCarousel::OnUpdateCell(Handle<GachaPickupSelectMemberCell> cell)
{
    if (cell && IsInRange(cellModels, cell->Index()))
        cell->Setup(cellModels[cell->Index()]);
}

void GachaPickupSelectMember::OnSetup()
{
    carousel->Setup(PickupDetails(), SelectPickupDetail() ? SelectPickupDetail()->LineupGroupId : 0);
}

REGISTER_COMPONENT(GachaPickupSelectMember);
REGISTER_COMPONENT(GachaPickupSelectMemberCell);
REGISTER_COMPONENT(GachaPickupSelectMemberCarousel);

} // namespace Orvel::Lottery
