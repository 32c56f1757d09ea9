#include "base/containers/collections.h"
#include "base/log.h"
#include "engine/reactive/broker.h"
#include "engine/scene/component_registry.h"
#include "masterdata/localization_text.h"
#include "masterdata/tables/media/sound_types.h"
#include "messages/back_button_messages.h"
#include "network/api_request_task.h"
#include "network/apis/lottery/gacha.h"
#include "sound/se_playback.h"
#include "town/lottery/gacha_detail_cache.h"
#include "town/lottery/gacha_messages.h"
#include "town/lottery/gacha_properties.h"
#include "town/lottery/models/detail_models.h"
#include "town/lottery/models/payment_model.h"
#include "town/lottery/models/pickup_models.h"
#include "town/lottery/top/gacha_top_side_menu.h"
#include "ui/scroll/infinite_grid_scroll.h"
#include "ui/text/ui_localization_text.h"
#include "view/view_layer.h"

namespace Orvel::Lottery {
namespace {

/// The lottery top: the menu groups at the side, the selected group's lottery and its prices.
// TODO(lottery): the draw itself, the pickup panels, coupons, the lucky buff and the information buttons.
template <class Request>
Request DetailRequest(int menuId)
{
    Request request;
    request.menu_group_id = menuId;
    return request;
}

class TownGachaTopLayer final : public ViewLayerOf<TownGachaTopProperties> {
    void InitializeOnce() override;
    void OnLayerEnter() override { ClearGachaEntity(); }

    void OnList(std::vector<Ref<GachaMenuMenuGroup>> groups);
    void Select(int menuId);
    void Restore();
    void RequestDetail(const GachaMenuMenuGroup& group);
    template <class Request>
    void Fetch(int menuId, Request request);
    void ShowDetail();
    void ShowSideMenu();

    Handle<InfiniteGridScroll> sideMenu;
    Handle<EngineObject> detailRoot;
    Handle<UILocalizationText> gachaNameText;
    Handle<EngineObject> endAtObjectRoot;
    Handle<UILocalizationText> endAtText;
    Handle<EngineObject> pickupRoot;
    Handle<UILocalizationText> pickupNameText;
    Handle<UILocalizationText> priceText;
    Handle<EngineObject> sideMenuRoot;
    Handle<EngineObject> emptyNotice;
    FIELDS(sideMenu, detailRoot, gachaNameText, endAtObjectRoot, endAtText, pickupRoot, pickupNameText, priceText,
           sideMenuRoot, emptyNotice)
};

void TownGachaTopLayer::InitializeOnce()
{
    Broker::Publish(CurrentGachaSceneNotificationMessage{GachaSceneType::Top});
    sideMenu->Initialize();
    sideMenu->OnCellTapped().Subscribe(this, [this](int index) {
        const auto groups = GetProperties()->MenuGroups();
        if (index >= 0 && index < Count(groups))
            Select(groups[index]->id);
    });
    Broker::Receive<BackButtonMessage>().Subscribe(this, [this] {
        if (!IsActiveInHierarchy() || GetProperties()->IsGachaExecuted())
            return;
        Play(SeType::Select);
        PopView();
    });
    detailRoot->SetActive(false);
    sideMenuRoot->SetActive(false);
    emptyNotice->SetActive(false);
    // A bag that holds the groups comes back from an unload: the top shows what it showed.
    if (!GetProperties()->MenuGroups().empty())
        return Restore();
    QueueRequest(GachaListRequest{}, this,
                 [this](const Ref<GachaListResponse>& response) { OnList(response->menu_groups); });
}

void TownGachaTopLayer::OnList(std::vector<Ref<GachaMenuMenuGroup>> groups)
{
    GetProperties()->SetMenuGroups(std::move(groups));
    const auto listed = GetProperties()->MenuGroups();
    emptyNotice->SetActive(listed.empty());
    sideMenuRoot->SetActive(!listed.empty());
    if (listed.empty())
        return ShowSideMenu();
    const int wanted = GetProperties()->MenuId();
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
}

void TownGachaTopLayer::Select(int menuId)
{
    GetProperties()->SetMenuId(menuId);
    ShowSideMenu();
    for (const Ref<GachaMenuMenuGroup>& group : GetProperties()->MenuGroups()) {
        if (group->id == menuId)
            return RequestDetail(*group);
    }
}

void TownGachaTopLayer::RequestDetail(const GachaMenuMenuGroup& group)
{
    GetProperties()->SetEndAt(group.EndAt);
    if (auto cached = CachedDetailModels(group.id); !cached.empty()) {
        GetProperties()->SetDetailModels(std::move(cached));
        return ShowDetail();
    }
    switch (group.GachaType()) {
    case GachaType::switching_gacha: return Fetch(group.id, DetailRequest<GachaSwitchingGachaDetailRequest>(group.id));
    case GachaType::stepup_gacha: return Fetch(group.id, DetailRequest<GachaStepupGachaDetailRequest>(group.id));
    case GachaType::rankup_gacha: return Fetch(group.id, DetailRequest<GachaRankupGachaDetailRequest>(group.id));
    case GachaType::duplication_gacha:
        return Fetch(group.id, DetailRequest<GachaDuplicationGachaDetailRequest>(group.id));
    default: LogError("A lottery of kind {} has no page", group.gacha_type);
    }
}

template <class Request>
void TownGachaTopLayer::Fetch(int menuId, Request request)
{
    QueueRequest(std::move(request), this, [this, menuId](const auto& response) {
        CacheDetailModels(menuId, ToDetailModels(*response), true);
        if (GetProperties()->MenuId() != menuId)
            return;
        GetProperties()->SetDetailModels(CachedDetailModels(menuId));
        ShowDetail();
    });
}

void TownGachaTopLayer::ShowSideMenu()
{
    const int selected = GetProperties()->MenuId();
    sideMenu->Bind<GachaTopSideMenuCell>(GetProperties()->MenuGroups(),
                                         [selected](GachaTopSideMenuCell& cell, const Ref<GachaMenuMenuGroup>& group) {
                                             cell.Setup(group, group->id == selected);
                                         });
}

void TownGachaTopLayer::ShowDetail()
{
    const auto models = GetProperties()->DetailModels();
    detailRoot->SetActive(!models.empty());
    if (models.empty())
        return;
    const DetailModelBase& model = *models.front();
    // Rank-up and duplication pages carry no name of their own: their kind stands for it.
    if (model.GachaName.empty())
        gachaNameText->SetLocalizationKey(fmt::format("TownGachaTopLayer-Kind-{}", ToString(model.GachaType)));
    else
        gachaNameText->SetDirectText(model.GachaName);
    const auto groups = GetProperties()->MenuGroups();
    const int menuId = GetProperties()->MenuId();
    const auto group = std::find_if(groups.begin(), groups.end(), [menuId](const auto& g) { return g->id == menuId; });
    endAtObjectRoot->SetActive(group != groups.end() && (*group)->HasEndAt);
    if (group != groups.end() && (*group)->HasEndAt)
        endAtText->Set((*group)->EndAt);
    const auto pickup = model.PickUpListModel ? model.PickUpListModel->SelectPickUpModel : nullptr;
    pickupRoot->SetActive(pickup && !pickup->Name.empty());
    if (pickup && !pickup->Name.empty()) {
        pickupNameText->SetLocalizationKey("TownGachaTopLayer-Pickup");
        pickupNameText->Set(pickup->Name);
    }
    std::string prices;
    for (const Ref<PaymentModel>& payment : model.PaymentModels()) {
        if (!prices.empty())
            prices += "\n";
        prices += payment->IsFreePlay()
                      ? LocalizationText::Format("TownGachaTopLayer-PriceFree", payment->Count)
                      : LocalizationText::Format("TownGachaTopLayer-Price", payment->Count, payment->Quantity());
    }
    priceText->SetDirectText(prices);
}

REGISTER_COMPONENT(TownGachaTopLayer);

} // namespace
} // namespace Orvel::Lottery
