/*
 * Lists the lotteries in a scrolling side menu and announces the one that is tapped. A cell
 * reports its tap, and the menu turns the index into a lottery id, redraws the cells and publishes
 * the id through the town broker. The menu's selectId decides which cell is marked: a cell gets
 * the mark as a flag in its Setup and doesn't change it itself.
 */
#include "town/lottery/box/limited_gacha_top_side_menu.h"

#include "base/containers/collections.h"
#include "common/widgets/buttons/common_push_button.h"
#include "common/widgets/common_banner.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/engine_object.h"
#include "engine/ui/tween_animation.h"
#include "masterdata/path_type.h"
#include "masterdata/resource_paths.h"
#include "messages/town_broker.h"
#include "town/lottery/box/limited_gacha_messages.h"
#include "town/lottery/box/models/limited_gacha_detail_model.h"
#include "ui/scroll/infinite_grid_scroll.h"

namespace Orvel::LimitedGacha {

REGISTER_COMPONENT(LimitedGachaTopSideMenu);
REGISTER_COMPONENT(LimitedGachaTopSideMenuCell);

void LimitedGachaTopSideMenu::OnWake()
{
    scroll->Initialize();
    scroll->OnCellTapped().Subscribe(this, [this](int index) {
        if (IsInRange(gachaDetailModels, index))
            UpdateSelectSideMenu(gachaDetailModels[static_cast<size_t>(index)]->GachaId);
    });
    animations = GetComponents<TweenAnimation>();
}

void LimitedGachaTopSideMenu::Setup(std::vector<Ref<LimitedGachaDetailModel>> models,
                                    const Ref<LimitedGachaDetailModel>& selectedModel)
{
    gachaDetailModels = std::move(models);
    // Without a selected model the id is 0, so a cell is marked only if its GachaId is 0.
    selectId = selectedModel ? selectedModel->GachaId : 0;
    // The binder reads selectId when it fills a cell, not when it is bound, so a later Refresh
    // shows a new selection without another Bind.
    scroll->Bind<LimitedGachaTopSideMenuCell>(
        gachaDetailModels, [this](LimitedGachaTopSideMenuCell& cell, const Ref<LimitedGachaDetailModel>& model) {
            cell.Setup(model, model->GachaId == selectId);
        });
    for (const Handle<TweenAnimation>& animation : animations)
        animation->Rewind();
}

void LimitedGachaTopSideMenu::UpdateSelectSideMenu(int id)
{
    // Set before Refresh, because the binder compares each GachaId with it.
    selectId = id;
    scroll->Refresh();
    TownBroker::PublishIfInTown(UpdateSelectSideMenuMessage{id});
}

void LimitedGachaTopSideMenuCell::OnWake()
{
    banner->Button()->OnClickUp().Subscribe(this, [this] { OnClick(); });
}

void LimitedGachaTopSideMenuCell::Setup(const Ref<LimitedGachaDetailModel>& model, bool isSelectedNow)
{
    isSelected = isSelectedNow;
    selected->SetActive(isSelected);
    // For the same model object the banner and countdown are kept, and only the badge is worked
    // out again, since possessions may have changed.
    if (model == gachaDetailModel)
        return UpdateBadge();
    gachaDetailModel = model;
    banner->SetupTextureLoader(ResourcePaths::Format(PathType::LimitedGachaBanner, model->GachaId));
    if (model->HasEndAt)
        banner->SetupRemainingTime(model->EndAt);
    else
        banner->RemainingTimeGo()->SetActive(false);
    UpdateBadge();
}

void LimitedGachaTopSideMenuCell::UpdateBadge()
{
    // The badge needs a copy left in the box and at least one payment unit whose chosen item
    // covers a single draw.
    badge->SetActive(gachaDetailModel && gachaDetailModel->LeftCount > 0 &&
                     Any(gachaDetailModel->PaymentModels,
                         [](const Ref<PaymentModel>& payment) { return payment->RedeemingItem->CanExecute(); }));
}

void LimitedGachaTopSideMenuCell::OnClick()
{
    // A tap on the selected lottery is dropped, so its choice isn't published again.
    if (gachaDetailModel && !isSelected)
        ReportTap();
}

} // namespace Orvel::LimitedGacha
