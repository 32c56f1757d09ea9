/*
 * Fills a scrolling grid with the medals that are valid now and pushes the item dialog for the one
 * that is tapped. InitializeOnce has to run before OnLayerAppearOnce, because it builds the sorted
 * list that the grid is filled from. The grid receives a copy of that list, and a tap comes back
 * as an index into the one kept here, so both must hold the same rows in the same order.
 */
#include "base/containers/collections.h"
#include "common/dialogs/items/grant_list.h"
#include "common/dialogs/items/item_dialog_properties.h"
#include "common/dialogs/spend/wallet_bar.h"
#include "common/thumbnails/item_thumbnails.h"
#include "common/widgets/buttons/common_push_button.h"
#include "engine/scene/component_registry.h"
#include "engine/ui/tween_animation.h"
#include "masterdata/tables/shop/shop.h"
#include "network/entities/player/item_possession.h"
#include "ui/text/ui_localization_text.h"
#include "view/view_layer.h"

namespace Orvel {
namespace {

/// A medal, with the count held and its name.
class ExchangeItemThumbnailCell final : public InfiniteGridCell {
public:
    void OnWake() override
    {
        button->OnClickUp().Subscribe(this, [this] { ReportTap(); });
    }

    void Setup(const Row<MedalData>& medal)
    {
        // The count is read when the cell is set up, so a later change in the stock shows only
        // after another Setup.
        thumbnail->Setup(ItemType::medal, medal->Id, ToPossession(ItemType::medal, medal->Id));
        nameText->SetDirectText(medal->Name);
    }

private:
    Handle<CommonItemTypeThumbnail> thumbnail;
    Handle<CommonPushButton> button;
    Handle<UILocalizationText> nameText;
    FIELDS(thumbnail, button, nameText)
};

/// Lists the medals that are valid at present. A tap on one opens its dialog.
class CommonExchangeItemsLayer final : public ViewLayerOf<CommonExchangeItemsProperties> {
    void InitializeOnce() override;
    void OnLayerAppearOnce() override;
    void OnLayerAppear() override { DeactivateWalletBar(); }

    static void OpenMedal(const MedalData& medal);

    Handle<CommonPushButton> closeButton;
    Handle<InfiniteGridScroll> scroll;
    Handle<TweenAnimation> tweenAnimation;
    FIELDS(closeButton, scroll, tweenAnimation)

    Rows<MedalData> models;
};

void CommonExchangeItemsLayer::InitializeOnce()
{
    const MedalCategoryType category = GetProperties()->CategoryType;
    const auto medals = Table<MedalData>().Where([&](const MedalData& medal) {
        // Zero lets the medals of each category through, and another value keeps its own category
        // only. The period is tested once, so a medal that expires while the layer is open stays
        // in the list.
        return medal.IsWithinPeriod() && (category == MedalCategoryType{} || medal.CategoryType == category);
    });
    models = OrderBy(medals, &MedalData::Order);

    closeButton->OnClickUp().Subscribe(this, [this] { PopView(); });
    scroll->OnCellTapped().Subscribe(this, [this](int index) { OpenMedal(*At(models, index)); });
}

void CommonExchangeItemsLayer::OnLayerAppearOnce()
{
    FillGrid<ExchangeItemThumbnailCell>(*scroll, models);
    tweenAnimation->Restart();
}

void CommonExchangeItemsLayer::OpenMedal(const MedalData& medal)
{
    const auto arguments = New<CommonItemDialogProperties>();
    // The dialog picks its table by type, so the id alone would not find the medal.
    arguments->SetItemType(ItemType::medal);
    arguments->SetItemId(medal.Id);
    Director().Push(ViewNames::CommonItemDialog, arguments);
}

REGISTER_COMPONENT(ExchangeItemThumbnailCell);
REGISTER_COMPONENT(CommonExchangeItemsLayer);

} // namespace
} // namespace Orvel
