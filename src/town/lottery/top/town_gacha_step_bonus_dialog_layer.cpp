/*
 * Shows a step-up lottery's bonus table, with a header for the featured step and a text on how the
 * steps repeat. InitializeOnce fills the header and the loop text and prepares the scroll;
 * OnLayerAppearOnce binds the cells, scrolls if the table is long and opens the dialog. Header and
 * cells share ShowPrice, so that free, short and absent prices look the same in both.
 */
#include "common/thumbnails/item_thumbnails.h"
#include "common/widgets/dialogs/dialog_frame.h"
#include "common/widgets/items/price_widget.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/engine_object.h"
#include "engine/ui/graphics/graphic.h"
#include "masterdata/item_rules.h"
#include "masterdata/localization_text.h"
#include "network/apis/lottery/gacha_detail_records.h"
#include "network/apis/lottery/gacha_records.h"
#include "network/entities/player/item_possession.h"
#include "town/lottery/models/display_models.h"
#include "town/lottery/top/step_bonus_properties.h"
#include "ui/effects/color_amount.h"
#include "ui/scroll/infinite_grid_scroll.h"
#include "ui/text/ui_localization_text.h"
#include "view/view_layer.h"

namespace Orvel::Lottery {
namespace {

/// A price of the bonus table: the amount, or free, coloured as short when the player holds too few.
void ShowPrice(Price& price, const GachaRedeemingItem* item)
{
    // A null item means that the step has no price, and hides the whole widget.
    price.SetActive(item != nullptr);
    if (!item)
        return;
    // A quantity below 1 shows the text for free in place of a number, while item type and id are
    // still passed on.
    if (item->ItemQuantity() < 1)
        price.Setup(LocalizationText::Get("TownGachaStepBonusDialogLayer-Free"), item->ItemType(), item->ItemId());
    else
        price.Setup(item->ItemQuantity(), item->ItemType(), item->ItemId());
    // Strictly less counts as short: holding 250 for a price of 300 does, holding exactly 300 does
    // not.
    price.SetPriceColor(ToPossession(item->ItemType(), item->ItemId()) < item->ItemQuantity());
}

// Takes the first price alone, even if a bonus lists several. The pointer is borrowed from the
// bonus and must not outlive it; null for an empty list is what ShowPrice expects for no price.
GachaRedeemingItem* FirstPrice(const GachaStepupGachaBonus& bonus)
{
    return bonus.redeeming_items.empty() ? nullptr : bonus.redeeming_items.front().Get();
}

} // namespace

/// One step of the table: its bonus, its price, and whether it is passed, current or featured.
class StepupGachaBonusCell final : public InfiniteGridCell {
public:
    void Setup(const GachaStepupGachaBonus& bonus, int currentStepNumber, int cellIndex);

private:
    Handle<CommonItemTypeThumbnail> thumbnail;
    Handle<EngineObject> getStamp;
    Handle<EngineObject> nowStep;
    Handle<Graphic> stepBase;
    Handle<Price> price;
    Handle<ColorAmount> colorAmount;
    Handle<UILocalizationText> stepValue;
    Color featureStepColor = Color::FromBytes(255, 220, 107);
    Color defaultStepColor = Color::FromBytes(245, 241, 252);
    FIELDS(thumbnail, getStamp, nowStep, stepBase, price, colorAmount, stepValue, featureStepColor, defaultStepColor)
};

// Works from step numbers and not from the place in the list. With current step 3, step 2 gets the
// stamp and the dimmed amount, step 3 the current mark, and step 4 neither.
void StepupGachaBonusCell::Setup(const GachaStepupGachaBonus& bonus, int currentStepNumber, int /*cellIndex*/)
{
    const StepupGachaBonusModel model(bonus);
    if (const auto& item = model.BonusItemEntity) {
        thumbnail->Setup(item->ItemType(), item->id, item->quantity, true);
        thumbnail->ExposeOuterBottom();
    }
    const bool isPassed = model.StepNumber < currentStepNumber;
    getStamp->SetActive(isPassed);
    nowStep->SetActive(model.StepNumber == currentStepNumber);
    stepValue->Format(model.StepNumber, 1);
    ShowPrice(*price, model.RedeemingItem.Get());
    // Passed steps fall back to the widget's default amount; the current and the coming ones get
    // the full 1.0.
    colorAmount->SetAmount(isPassed ? colorAmount->DefaultAmount() : 1.0f);
    stepBase->SetColor(model.IsFeatureStep ? featureStepColor : defaultStepColor);
}

namespace {

/// The steps of a step-up lottery, each with its bonus and price, the featured one large at the top, and how the steps
/// come round.
class TownGachaStepBonusDialogLayer final : public ViewLayerOf<TownGachaStepBonusDialogProperties> {
    // Where the steps start again if the table does not say.
    static constexpr int DefaultStepNumber = 1;

    void InitializeOnce() override;
    void OnLayerAppearOnce() override;

    Handle<CommonUniqueDialog> dialog;
    Handle<CommonItemTypeThumbnail> mainThumbnail;
    Handle<InfiniteGridScroll> bonusScroll;
    Handle<Price> price;
    Handle<UILocalizationText> stepValue;
    Handle<UILocalizationText> itemName;
    Handle<UILocalizationText> loopCommentText;
    /// Longer tables open at the current step.
    int needFocusNumber = 7;
    FIELDS(dialog, mainThumbnail, bonusScroll, price, stepValue, itemName, loopCommentText, needFocusNumber)
};

void TownGachaStepBonusDialogLayer::InitializeOnce()
{
    const TownGachaStepBonusDialogProperties& table = *GetProperties();
    dialog->OnClosed().Subscribe(this, [this] { PopOwnView(); });
    // If several entries are featured, the first in the list fills the header.
    const auto featured = std::find_if(table.BonusList.begin(), table.BonusList.end(),
                                       [](const auto& bonus) { return bonus->is_feature_step; });
    const bool hasFeature = featured != table.BonusList.end();
    // The header parts go on or off together. The handles are converted to their common
    // SceneMember type so that one list can hold them.
    for (const Handle<SceneMember>& header : {Handle<SceneMember>(stepValue), Handle<SceneMember>(mainThumbnail),
                                              Handle<SceneMember>(itemName), Handle<SceneMember>(price)})
        header->SetActive(hasFeature);
    if (hasFeature) {
        const GachaStepupGachaBonus& bonus = **featured;
        stepValue->Set(bonus.step_number);
        if (const auto& item = bonus.bonus_item_entity) {
            mainThumbnail->Setup(item->ItemType(), item->id, item->quantity, true);
            mainThumbnail->ExposeOuterBottom();
            itemName->SetDirectText(ToName(item->ItemType(), item->id).value_or(""));
        }
        // The price comes from the first entry with this step number, which may stand before the
        // featured one when a step has several bonuses. The search cannot fail, as the featured
        // entry matches itself.
        const auto sameStep = std::find_if(table.BonusList.begin(), table.BonusList.end(),
                                           [&](const auto& entry) { return entry->step_number == bonus.step_number; });
        ShowPrice(*price, FirstPrice(**sameStep));
    }
    // Looks up where the last step leads. With MaxStepNumber 5 and an entry going from 5 to 3, the
    // text names 3; without an entry for step 5 it names step 1.
    int restart = DefaultStepNumber;
    for (const auto& step : table.NextStepNumber)
        if (step->step_number == table.MaxStepNumber) {
            restart = step->next_step_number;
            break;
        }
    // Three texts: a limit of 2 or more, no limit (0), and the rest, in practice a single round.
    // The order of the Format values has to fit the placeholders of each text. A limit of 3 with 5
    // steps, restart 1 and current loop 2 passes 3, 5, 1, 2, 3.
    if (table.LoopLimit >= 2) {
        loopCommentText->SetLocalizationKey("TownGachaStepBonusDialogLayer-05");
        loopCommentText->Format(table.LoopLimit, table.MaxStepNumber, restart, table.CurrentLoop, table.LoopLimit);
    } else if (table.LoopLimit == 0) {
        loopCommentText->SetLocalizationKey("TownGachaStepBonusDialogLayer-08");
        loopCommentText->Format(table.MaxStepNumber, restart);
    } else {
        loopCommentText->SetLocalizationKey("TownGachaStepBonusDialogLayer-07");
        loopCommentText->Set(table.LoopLimit);
    }
    // The grid has to be initialized before OnLayerAppearOnce binds the cells to it.
    bonusScroll->Initialize();
}

void TownGachaStepBonusDialogLayer::OnLayerAppearOnce()
{
    const TownGachaStepBonusDialogProperties& table = *GetProperties();
    // Copied so that the cell binder can capture it by value and does not refer to this function's
    // locals when it runs later.
    const int current = table.CurrentStepNumber;
    bonusScroll->Bind<StepupGachaBonusCell>(
        table.BonusList, [current](StepupGachaBonusCell& cell, const Ref<GachaStepupGachaBonus>& bonus) {
            cell.Setup(*bonus, current, cell.Index());
        });
    // Compares against the highest step number, not the number of entries. With the default of 7,
    // a table up to step 7 keeps its position and one up to step 8 is scrolled.
    if (needFocusNumber < table.MaxStepNumber) {
        const auto at = std::find_if(table.BonusList.begin(), table.BonusList.end(),
                                     [current](const auto& bonus) { return bonus->step_number == current; });
        // The target is the entry's index, which differs from its step number: in a plain list
        // from step 1, step 6 is at index 5. A current step that is not listed goes to the top.
        if (at == table.BonusList.end())
            bonusScroll->ScrollToTop();
        else
            bonusScroll->ScrollToViewIndex(static_cast<int>(at - table.BonusList.begin()), true);
    }
    // Opened after binding and scrolling, so the list is already in place.
    dialog->Open();
}

} // namespace

REGISTER_COMPONENT(StepupGachaBonusCell);
REGISTER_COMPONENT(TownGachaStepBonusDialogLayer);

} // namespace Orvel::Lottery
