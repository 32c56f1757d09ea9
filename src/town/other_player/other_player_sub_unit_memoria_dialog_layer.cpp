/*
 * Opens a dialog on one card handed over in the layer's properties, fills it once when the layer
 * first appears, and pops the view when the dialog closes. The properties are checked before the
 * widgets are filled, so a missing card leads straight to the pop. From the filled dialog, a
 * button pushes a second view that receives just the card's id and awakening count.
 */
#include "base/log.h"
#include "common/arguments/other_player_sub_unit_memoria_properties.h"
#include "common/cards/sub_unit_memoria_detail_model.h"
#include "common/thumbnails/sub_unit_memoria_thumbnail.h"
#include "common/widgets/buttons/common_push_button.h"
#include "common/widgets/dialogs/dialog_frame.h"
#include "engine/scene/component_registry.h"
#include "engine/ui/graphics/text.h"
#include "network/apis/cards/sub_unit_memoria_records.h"
#include "town/memoria/sub_unit_memoria/sub_unit_memoria_detail_tabs.h"
#include "town/memoria/sub_unit_memoria/sub_unit_memoria_dialog_properties.h"
#include "ui/text/ui_localization_text.h"
#include "view/view_layer.h"
#include "view/view_names.h"

namespace Orvel::OtherPlayer {

/// Another player's member card, read only: its picture, name, level and skills, and its awakening information.
class TownOtherPlayerSubUnitMemoriaDialogLayer final : public ViewLayerOf<TownOtherPlayerSubUnitMemoriaProperties> {
    void OnLayerAppearOnce() override
    {
        dialog->OnClosed().Subscribe(this, [this] { OnClosed(); });
        const Ref<TownOtherPlayerSubUnitMemoriaProperties> given = GetProperties();
        // Without a card there is nothing to build the model from, so the view pops itself before
        // the dialog has been opened, and the button below stays unsubscribed.
        if (!given || !given->SubUnitMemoria) {
            LogError("null is not allowed");
            return OnClosed();
        }
        const TownOtherPlayerSubUnitMemoriaProperties& arguments = *given;
        const SubUnitMemoriaDetailModel model(*arguments.SubUnitMemoria, arguments.SubUnit);
        subUnitMemoriaThumbnail->SetActive(true);
        subUnitMemoriaThumbnail->Setup(model);
        subUnitMemoriaLevelText->Format(model.Level, model.MaxLevel());
        nameText->SetText(model.SubUnitMemoria->Name);
        detailScroll->Setup(model, arguments.IsShowAvailableSkillsOnly, arguments.SubUnit);

        awakeningInformationButton->OnClickUp().Subscribe(this, [this] { OnClickAwakeningInformation(); });
        dialog->Open();
    }

    void OnClosed() { PopOwnView(); }

    void OnClickAwakeningInformation()
    {
        // The card is dereferenced without a test because the button is subscribed only after
        // OnLayerAppearOnce has found both the properties and the card.
        const SubUnitMemoriaSubUnitMemoria& card = *GetProperties()->SubUnitMemoria;
        const auto information = New<SubUnitMemoriaAwakeningInformationDialogProperties>();
        information->SetSubUnitMemoriaId(card.sub_unit_memoria_id);
        information->SetAwakeningCount(card.awakening_count);
        // This view is not popped first, so the information view is pushed on top of it.
        Director().Push(ViewNames::TownSubUnitMemoriaAwakeningInformationDialog, information);
    }

    Handle<CommonUniqueDialog> dialog;
    Handle<SubUnitMemoriaThumbnail> subUnitMemoriaThumbnail;
    Handle<CommonPushButton> awakeningInformationButton;
    Handle<UILocalizationText> subUnitMemoriaLevelText;
    Handle<Text> nameText;
    Handle<SubUnitMemoria::SubUnitMemoriaDetailScroll> detailScroll;
    FIELDS(dialog, subUnitMemoriaThumbnail, awakeningInformationButton, subUnitMemoriaLevelText, nameText, detailScroll)
};

REGISTER_COMPONENT(TownOtherPlayerSubUnitMemoriaDialogLayer);

} // namespace Orvel::OtherPlayer
