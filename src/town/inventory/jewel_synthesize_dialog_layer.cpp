#include "common/widgets/dialogs/dialog_frame.h"
#include "engine/scene/component_registry.h"
#include "view/view_layer.h"

namespace Orvel::Inventory {
namespace {

/// A registered dialog that no screen opens: it shows the recipe of a synthesised jewel, and closes.
class TownInventoryJewelSynthesizeDialogLayer final : public ViewLayer {
    void OnLayerAppearOnce() override
    {
        dialog->OnClosed().Subscribe(this, [this] { PopOwnView(); });
        dialog->Open();
    }

    Handle<CommonUniqueDialog> dialog;
    FIELDS(dialog)
};

} // namespace

REGISTER_COMPONENT(TownInventoryJewelSynthesizeDialogLayer);

} // namespace Orvel::Inventory
