/*
 * Asks for a yes or no before a draw goes on, with wording that depends on the kind of item. The
 * answer can take one of two shapes, chosen by IsSkipConsumptionConfirm in the arguments.
 * OnClickButton fills the matching object and closes the dialog; the close handler then pops with
 * the object that Answer picks by the same flag.
 */
#include "common/dialogs/common_dialog_properties.h"
#include "common/dialogs/spend/spend_properties.h"
#include "common/widgets/buttons/common_push_button.h"
#include "common/widgets/dialogs/dialog_frame.h"
#include "engine/scene/component_registry.h"
#include "town/lottery/gacha_fragment_complete_properties.h"
#include "town/lottery/gacha_skip_keys.h"
#include "ui/text/ui_localization_text.h"
#include "view/view_layer.h"

namespace Orvel::Lottery {
namespace {

/// Warns that the featured pickup is complete already, so that its fragments would be of no more use. OK goes on
/// with the draw; on the result screen a box skips the warning for the lineup until the day changes.
class TownGachaFragmentCompleteDialogLayer final : public ViewLayerOf<TownGachaFragmentCompleteDialogProperties> {
    void InitializeOnce() override;
    void OnLayerAppearOnce() override { dialog->Open(); }
    // Takes any button other than Normal1 as a refusal, since the subscription passes only that
    // comparison.
    void OnClickButton(bool isOk);
    Ref<Properties> Answer() const;

    Handle<CommonUniqueDialog> dialog;
    Handle<CommonPushButton> checkBox;
    Handle<UILocalizationText> fragmentCompleteText;
    std::string fragmentCompleteLocalizationKey = "TownGachaConfirmDialogLayer-FragmentComplete";
    std::string memoriaFragmentCompleteLocalizationKey = "TownGachaConfirmDialogLayer-MemoriaFragmentComplete";
    std::string subUnitMemoriaFragmentCompleteLocalizationKey =
        "TownGachaConfirmDialogLayer-subUnitMemoriaFragmentComplete";
    FIELDS(dialog, checkBox, fragmentCompleteText, fragmentCompleteLocalizationKey,
           memoriaFragmentCompleteLocalizationKey, subUnitMemoriaFragmentCompleteLocalizationKey)

    bool enableCheck = false;
    // Both answers exist from the start, but a click fills just one of them, so Answer has to test
    // the same flag as OnClickButton.
    Ref<PopCommonDialogProperties> popCommonDialogProperties = New<PopCommonDialogProperties>();
    Ref<PopConsumptionConfirmProperties> popConsumptionConfirmProperties = New<PopConsumptionConfirmProperties>();
};

void TownGachaFragmentCompleteDialogLayer::InitializeOnce()
{
    const TownGachaFragmentCompleteDialogProperties& arguments = *GetProperties();
    dialog->OnClickButton().Subscribe(this, [this](ButtonType type) { OnClickButton(type == ButtonType::Normal1); });
    dialog->OnClosed().Subscribe(this, [this] { PopOwnView(Answer()); });
    // The tick is tracked here by flipping a flag that starts false: one tap gives true, a second
    // gives false again. It is not read back from the button.
    checkBox->OnClickUp().Subscribe(this, [this] { enableCheck = !enableCheck; });
    checkBox->SetActive(arguments.EnableCheckBox());
    switch (arguments.TargetItemType()) {
    case ItemType::sub_unit_memoria_fragment:
        fragmentCompleteText->SetLocalizationKey(subUnitMemoriaFragmentCompleteLocalizationKey);
        break;
    case ItemType::memoria_fragment:
        fragmentCompleteText->SetLocalizationKey(memoriaFragmentCompleteLocalizationKey);
        break;
    // Item types without a text of their own get the general one.
    default: fragmentCompleteText->SetLocalizationKey(fragmentCompleteLocalizationKey); break;
    }
}

void TownGachaFragmentCompleteDialogLayer::OnClickButton(bool isOk)
{
    const TownGachaFragmentCompleteDialogProperties& arguments = *GetProperties();
    // Written on OK alone, and only where the box was offered. An unticked box is written too, as
    // false, so the call states the choice either way; backing out leaves the record untouched.
    if (arguments.EnableCheckBox() && isOk)
        RecordFragmentCompleteSkip(arguments.LineupId(), enableCheck);
    if (arguments.IsSkipConsumptionConfirm()) {
        popConsumptionConfirmProperties->SetIsSelectedExecution(isOk);
        // True whatever the player ticked; the tick itself goes through RecordFragmentCompleteSkip
        // above.
        popConsumptionConfirmProperties->SetEnableCheckBox(true);
    } else {
        popCommonDialogProperties->SetViewName(arguments.ViewName());
        popCommonDialogProperties->SetClickButtonType(isOk ? ViewButtonType::Primary : ViewButtonType::Back);
    }
    // Comes last, because closing leads to the pop that sends the object filled above.
    dialog->Close();
}

// Runs when the dialog has closed. Without a click beforehand it would hand over the object as it
// was constructed.
Ref<Properties> TownGachaFragmentCompleteDialogLayer::Answer() const
{
    if (GetProperties()->IsSkipConsumptionConfirm())
        return popConsumptionConfirmProperties;
    return popCommonDialogProperties;
}

} // namespace

REGISTER_COMPONENT(TownGachaFragmentCompleteDialogLayer);

} // namespace Orvel::Lottery
