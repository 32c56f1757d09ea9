#include "common/widgets/buttons/common_push_button.h"
#include "common/widgets/dialogs/dialog_frame.h"
#include "engine/scene/component_registry.h"
#include "network/apis/units/deck.h"
#include "town/memoria/recommendation/memoria_recommendation_dialog.h"
#include "view/view_layer.h"

namespace Orvel::Memoria::RecommendationDialog {
namespace {

/// "TownMemoriaRecommendationDialog": fills a deck's four centre memoria slots at once, and sends them when asked.
/// What it hands back says whether the server took a change.
class TownMemoriaRecommendationDialogLayer final : public ViewLayerOf<TownMemoriaRecommendationDialogProperties> {
    void InitializeOnce() override;
    void OnLayerAppearOnce() override;

    void Setup();
    void OnClickDialogButton(ButtonType type);
    void RefreshDialogButton();
    void OnResponseUpdate(const Ref<IDeckEditResponse>& response);
    void OnClosed();

    Handle<CommonUniqueDialog> dialog;
    Handle<MemoriaRecommendationDialog> memoriaRecommendationDialog;
    FIELDS(dialog, memoriaRecommendationDialog)

    Ref<MemoriaRecommendationModel> model;
};

void TownMemoriaRecommendationDialogLayer::InitializeOnce()
{
    model = New<MemoriaRecommendationModel>(GetProperties());
    memoriaRecommendationDialog->Setup(model, [this] { Setup(); });
    dialog->OnClosed().Subscribe(this, [this] { OnClosed(); });
    dialog->OnClickButton().Subscribe(this, [this](ButtonType type) { OnClickDialogButton(type); });
    dialog->Open();
}

void TownMemoriaRecommendationDialogLayer::OnLayerAppearOnce()
{
    // The pick made as the dialog opened is the game's, not the player's: sending it asks first.
    model->IsNeedShowChangeConfirm = true;
}

void TownMemoriaRecommendationDialogLayer::Setup()
{
    memoriaRecommendationDialog->Setup();
    if (!model->IsInvalid())
        RefreshDialogButton();
}

void TownMemoriaRecommendationDialogLayer::OnClickDialogButton(ButtonType type)
{
    if (type == ButtonType::Normal1)
        model->RequestUpdateIfApplicable(this, [this](const auto& response) { OnResponseUpdate(response); });
    else if (type == ButtonType::Back)
        dialog->Close();
}

void TownMemoriaRecommendationDialogLayer::RefreshDialogButton()
{
    // It stays clickable either way: with nothing to send, a tap says so.
    if (const auto ok = dialog->GetCommonDialogButton(ButtonType::Normal1))
        ok->GetButton()->SetColor(model->Applicable());
}

void TownMemoriaRecommendationDialogLayer::OnResponseUpdate(const Ref<IDeckEditResponse>& response)
{
    const auto& arguments = GetProperties();
    arguments->SetIsUpdated(arguments->IsUpdated() || response->IsUpdated);
    if (const auto& exit = model->ExitProperties())
        exit->SetIsUpdated(exit->IsUpdated() || arguments->IsUpdated());
    dialog->Close();
}

void TownMemoriaRecommendationDialogLayer::OnClosed()
{
    PopOwnView(model->ExitProperties());
}

} // namespace

REGISTER_COMPONENT(TownMemoriaRecommendationDialogLayer);

} // namespace Orvel::Memoria::RecommendationDialog
