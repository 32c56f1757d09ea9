#include "base/log.h"
#include "common/arguments/memoria_edit_properties.h"
#include "common/widgets/dialogs/dialog_frame.h"
#include "engine/scene/component_registry.h"
#include "network/apis/cards/memoria_records.h"
#include "network/models/memoria_limited_bonus_utility.h"
#include "town/memoria/detail/memoria_component.h"
#include "town/memoria/detail/memoria_dialog_base.h"
#include "view/view_layer.h"

namespace Orvel::Memoria {
namespace {

/// A card of another player's deck, shown as they have it, with nothing to change.
class TownOtherPlayerMemoriaLayer final : public ViewLayerOf<TownOtherPlayerMemoriaProperties> {
    void InitializeOnce() override;

    Handle<CommonUniqueDialog> dialog;
    Handle<MemoriaDialogBase> dialogBase;
    Handle<MemoriaScroll> content;
    FIELDS(dialog, dialogBase, content)
};

void TownOtherPlayerMemoriaLayer::InitializeOnce()
{
    dialog->OnClosed().Subscribe(this, [this] { PopOwnView(); });
    const auto& memoria = GetProperties()->Memoria;
    if (!memoria) {
        LogError("null is not allowed");
        // The frame still opens, so that its back button leads out.
        dialog->Open();
        return;
    }
    dialogBase->Setup(memoria, false, true, MemoriaLimitedBonusUtility::GetLimitedType(memoria->id));
    content->IsShowAwakenMemoriaSkillsOnly = GetProperties()->IsShowAwakenMemoriaSkillsOnly;
    content->DisableFavoriteIcon = true;
    content->Setup(memoria, false, false, 0);
    content->UpdateUI();
    dialog->Open();
}

} // namespace

REGISTER_COMPONENT(TownOtherPlayerMemoriaLayer);

} // namespace Orvel::Memoria
