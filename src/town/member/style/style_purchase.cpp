// Putting a style on through the server, and exchanging items for a costume or a hair style that she lacks.

#include "base/containers/collections.h"
#include "common/toast/toast.h"
#include "masterdata/item_rules.h"
#include "masterdata/units/style.h"
#include "network/api_request_task.h"
#include "network/apis/player/appearance.h"
#include "network/apis/player/appearance_records.h"
#include "network/apis/units/unit.h"
#include "network/apis/units/unit_records.h"
#include "town/member/style/style_lists.h"
#include "town/member/style/style_properties.h"
#include "town/member/style/style_select_layer.h"
#include "town/member/style/style_select_rules.h"
#include "view/view_names.h"

namespace Orvel::StyleSelect {

// Checks run from missing picks to unheld ones to no change, and the first that applies ends the
// call. The null check has to be first because the later ones read both models.
void TownMemberStyleSelectLayer::OnClickSet()
{
    // Nothing is picked yet when the worn style is not among those offered.
    if (!selectCostumeModel || !selectHairModel)
        return;
    if (!selectCostumeModel->IsPossession())
        return ShowLocalizedToast(this, "TownMemberStyleSelectLayer-Toast-CostumeNotPossessed");
    if (!selectHairModel->IsPossession())
        return ShowLocalizedToast(this, "TownMemberStyleSelectLayer-Toast-HairNotPossessed");
    // Both ids must match for the style to count as already worn. With costume 3 and hair 7 worn,
    // picking costume 3 and hair 8 still goes on to ChangeStyle.
    if (selectCostumeModel->Costume->Id == unitCharacter->costume_id &&
        selectHairModel->Hair->Id == unitCharacter->hair_id)
        return ShowLocalizedToast(this, "TownMemberStyleSelectLayer-Toast-AlreadySet");
    ChangeStyle();
}

// Needs both picks to be set, as it reads them without a check. Costume and hair are sent
// together, even if only one of them differs.
void TownMemberStyleSelectLayer::ChangeStyle()
{
    UnitStyleChangeRequest request;
    request.unit_id = GetProperties()->UnitId();
    request.is_main_unit = GetProperties()->IsMainUnit();
    request.costume_id = selectCostumeModel->Costume->Id;
    request.hair_id = selectHairModel->Hair->Id;
    QueueRequest(request, this, [this](const Ref<UnitStyleChangeResponse>&) {
        ShowLocalizedToast(this, "TownMemberStyleSelectLayer-Toast-StyleChange");
        // The marks are worked out from unitCharacter, not from the response or the picks, so it
        // must already carry the new ids when this runs. Each model is set either way, which also
        // clears the mark on the style worn before.
        for (const auto& theme : themeModels)
            for (const auto& costume : theme->CostumeModels)
                costume->IsEquipped = costume->Costume->Id == unitCharacter->costume_id;
        for (const auto& hair : hairModels)
            hair->IsEquipped = hair->Hair->Id == unitCharacter->hair_id;
        // The theme list is refreshed too, since a theme counts as equipped when one of its
        // costumes is. Refresh suffices because only flags on shared models have changed.
        costumeThemeList->Refresh();
        costumeList->Refresh();
        hairList->Refresh();
        UpdateSetButton();
    });
}

void TownMemberStyleSelectLayer::OnClickPurchase()
{
    const IStylePurchaseModel* model = PurchaseModel();
    if (!model)
        return;
    // Checked before the dialog opens, so a shortage ends in a toast naming the item, or an empty
    // name if none is found.
    if (!model->CanPurchase())
        return ShowLocalizationFormatToast(this, "TownMemberStyleSelectLayer-Toast-Shortage",
                                           ToName(model->ExchangeItemType(), model->ExchangeItemId()).value_or(""));
    const auto arguments = New<StylePurchaseConfirmProperties>();
    arguments->SetIsCostume(selectTabType == TabType::Costume);
    // Only the pick of the current tab is read, so the other one may still be null.
    arguments->SetMasterId(selectTabType == TabType::Costume ? selectCostumeModel->Costume->Id
                                                             : selectHairModel->Hair->Id);
    // The kind is captured when the dialog opens, so the answer is handled as the kind that was
    // asked about, whatever tab is selected by then.
    Director()
        .Push(ViewNames::TownMemberStylePurchaseConfirmDialog, arguments)
        .OnResult(this, [this, isCostume = arguments->IsCostume()](const PopStylePurchaseConfirmProperties& answer) {
            // Declining sends no request and leaves the models as they were.
            if (!answer.IsSelectPurchase())
                return;
            if (isCostume)
                ExchangeCostume();
            else
                ExchangeHair();
        });
}

void TownMemberStyleSelectLayer::ExchangeHair()
{
    HairExchangeRequest request;
    request.hair_id = selectHairModel->Hair->Id;
    QueueRequest(request, this, [this](const Ref<HairExchangeResponse>& response) {
        // The hair is found by the id in the response, not by the current pick, which may have
        // changed while the request was under way. If no model matches, none is marked as held.
        if (const auto hair = FirstOrDefault(
                hairModels, [&](const auto& model) { return model->Hair->Id == response->opaned_hair_id; }))
            hair->isPossession = true;
        // The exchange spends an item that costumes may also cost, so affordability is renewed for
        // the themes as well as for the hair styles.
        for (const auto& theme : themeModels)
            theme->Update();
        for (const auto& hair : hairModels)
            hair->Update();
        // Comes after possession and affordability are set, because both are sort keys.
        SortHairModels(hairModels);
        ShowExchanged();
    });
}

void TownMemberStyleSelectLayer::ExchangeCostume()
{
    CostumeExchangeRequest request;
    request.character_id = characterId;
    request.costume_id = selectCostumeModel->Costume->Id;
    QueueRequest(request, this, [this](const Ref<CostumeExchangeResponse>& response) {
        // Stays null if the response has no costume or its id is not among the themes. The steps
        // for the owning theme are then skipped, while the others still run.
        Ref<CostumeThemeModel> owner;
        for (const auto& theme : themeModels) {
            for (const auto& costume : theme->CostumeModels) {
                if (response->player_costume && costume->Costume->Id == response->player_costume->costume_id) {
                    costume->isPossession = true;
                    owner = theme;
                }
            }
        }
        if (owner)
            owner->Sort();
        // Themes can share an exchange item, so spending it for one costume may put those of other
        // themes out of reach.
        for (const auto& theme : themeModels)
            theme->Update();
        Refilter();
        // The lists keep their own copies of the filtered vectors, so they are set up again here;
        // the Refresh in ShowExchanged would not change which entries they hold.
        costumeThemeList->Setup(filteredThemeModels);
        if (owner) {
            costumeList->Setup(owner);
            // The filter can leave the theme with nothing to show: under CanExchange, a costume
            // that has just become held no longer matches.
            costumeAlert->SetActive(owner->FilteredCostumeModels.empty());
        }
        ShowExchanged();
    });
}

// The shared last step of both exchanges. It only displays state, so the models must be up to date
// before it is called.
void TownMemberStyleSelectLayer::ShowExchanged()
{
    costumeList->Refresh();
    costumeThemeList->Refresh();
    hairList->Refresh();
    UpdatePurchaseButton();
    UpdateSetButton();
    OpenPurchasedDialog();
    UpdateCountText();
}

void TownMemberStyleSelectLayer::OpenPurchasedDialog()
{
    const auto arguments = New<StylePurchasedProperties>();
    arguments->SetIsCostume(selectTabType == TabType::Costume);
    arguments->SetMasterId(selectTabType == TabType::Costume ? selectCostumeModel->Costume->Id
                                                             : selectHairModel->Hair->Id);
    // Both kinds are reported whatever was exchanged, and a missing pick counts as not held. After
    // a hair exchange, the dialog can thus tell whether the picked costume is held too.
    arguments->SetIsPossessionCostume(selectCostumeModel && selectCostumeModel->IsPossession());
    arguments->SetIsPossessionHair(selectHairModel && selectHairModel->IsPossession());
    Director()
        .Push(ViewNames::TownMemberStylePurchasedDialog, arguments)
        .OnResult(this, [this](const PopStylePurchasedProperties& answer) {
            // Any other answer leaves the new style held but not put on.
            if (answer.IsSelectSet())
                ChangeStyle();
        });
}

} // namespace Orvel::StyleSelect
