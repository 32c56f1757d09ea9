/*
 * Opens a confirming dialog with the slot type's current favourite and hands the answer back to
 * whoever pushed the view. One result object is made with the layer; the confirming button marks
 * it, and closing the dialog pops the view with it, so a close without consent also gives an
 * answer.
 */
#include "common/thumbnails/memoria_thumbnails.h"
#include "common/widgets/dialogs/dialog_frame.h"
#include "engine/scene/component_registry.h"
#include "masterdata/cards/memoria.h"
#include "network/apis/cards/memoria_records.h"
#include "network/entities/cards/memoria_entities.h"
#include "town/memoria/memoria_favorite_properties.h"
#include "ui/text/ui_localization_text.h"
#include "view/view_layer.h"

namespace Orvel::Memoria {
namespace {

/// Shows the card that is the favourite of its slot type now, and asks whether the mark is to move.
class TownMemoriaChangeFavoriteDialogLayer final : public ViewLayerOf<TownMemoriaChangeFavoriteDialogProperties> {
    void InitializeOnce() override;
    void OnLayerAppearOnce() override;

    Handle<CommonUniqueDialog> dialog;
    Handle<MemoriaThumbnail> currentFavoriteMemoriaThumbnail;
    Handle<UILocalizationText> currentFavoriteMemoriaName;
    FIELDS(dialog, currentFavoriteMemoriaThumbnail, currentFavoriteMemoriaName)

    Ref<PopTownMemoriaChangeFavoriteDialogProperties> popProperties =
        New<PopTownMemoriaChangeFavoriteDialogProperties>();
};

void TownMemoriaChangeFavoriteDialogLayer::InitializeOnce()
{
    dialog->OnClickButton().Subscribe(this, [this](ButtonType type) {
        if (type != ButtonType::Normal1)
            return;
        // The mark must be set before Close, since OnClosed hands over the result.
        popProperties->SetIsChangeFavorite(true);
        dialog->Close();
    });
    dialog->OnClosed().Subscribe(this, [this] { PopOwnView(popProperties); });
}

void TownMemoriaChangeFavoriteDialogLayer::OnLayerAppearOnce()
{
    // If the card is not found, the picture and name stay unset but the dialog still opens, so the
    // player can answer or leave.
    if (const auto favorite =
            EntityRepository::Get<MemoriaEntity>()->GetMemoriaOrNull(GetProperties()->CurrentFavoriteMemoriaId())) {
        currentFavoriteMemoriaThumbnail->Setup(*favorite, true, false, true);
        currentFavoriteMemoriaName->SetDirectText(favorite->Memoria()->FullName);
    }
    dialog->Open();
}

} // namespace

REGISTER_COMPONENT(TownMemoriaChangeFavoriteDialogLayer);

} // namespace Orvel::Memoria
