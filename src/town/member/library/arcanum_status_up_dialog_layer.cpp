/*
 * Shows the battle point gain handed over in the properties, together with the name and
 * description looked up in master data by arcanum id. The view is popped only once the dialog
 * reports that it has closed.
 */
#include "common/widgets/dialogs/dialog_frame.h"
#include "engine/scene/component_registry.h"
#include "engine/ui/graphics/text.h"
#include "masterdata/cards/arcanum.h"
#include "town/member/library_properties.h"
#include "ui/text/ui_localization_text.h"
#include "view/view_layer.h"

namespace Orvel {
namespace {

/// What resonating an arcanum gave: the arcanum, what it grants, and how far the units' battle points rose.
class TownMemberArcanumStatusUpDialogLayer final : public ViewLayerOf<TownMemberArcanumStatusUpDialogProperties> {
    void InitializeOnce() override
    {
        dialog->OnClosed().Subscribe(this, [this] { PopOwnView(); });
        const auto arguments = GetProperties();
        battlePointText->Format(arguments->AddBattlePoint());
        // An id without a row is logged and yields null; both texts then go blank while the gain
        // is still shown.
        const auto arcanum = Table<ArcanumData>().FirstOrDefaultWithErrorLog(arguments->ArcanumId());
        nameText->SetText(arcanum ? arcanum->Name : "");
        // Even a known arcanum may have no description, which also shows as blank.
        descriptionText->SetText(arcanum ? arcanum->Description().value_or("") : "");
    }

    void OnLayerAppearOnce() override { dialog->Open(); }

    Handle<CommonUniqueDialog> dialog;
    Handle<UILocalizationText> battlePointText;
    Handle<Text> nameText;
    Handle<Text> descriptionText;
    FIELDS(dialog, battlePointText, nameText, descriptionText)
};

REGISTER_COMPONENT(TownMemberArcanumStatusUpDialogLayer);

} // namespace
} // namespace Orvel
