/*
 * Asks for the whole history once when the layer appears, and fills and opens the dialog only when
 * the answer is in. There is no paging, so the count shown is simply the size of the list. Closing
 * the dialog pops the layer.
 */
#include "common/widgets/dialogs/dialog_frame.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/engine_object.h"
#include "network/api_request_task.h"
#include "network/apis/rewards/present.h"
#include "town/present/present_cell.h"
#include "ui/scroll/infinite_grid_scroll.h"
#include "ui/text/ui_localization_text.h"
#include "view/view_layer.h"

namespace Orvel::Present {
namespace {

/// What the player has received from the box, all in one answer.
class TownPresentHistoryDialogLayer final : public ViewLayer {
public:
    const std::vector<Ref<PresentPresent>>& Presents() const { return presents; }

private:
    void InitializeOnce() override { dialog->SetActive(false); }
    void OnLayerAppearOnce() override;

    Handle<CommonUniqueDialog> dialog;
    Handle<InfiniteGridScroll> gridScroll;
    Handle<EngineObject> goEmptyMessage;
    Handle<UILocalizationText> storage;
    FIELDS(dialog, gridScroll, goEmptyMessage, storage)

    std::vector<Ref<PresentPresent>> presents;
};

void TownPresentHistoryDialogLayer::OnLayerAppearOnce()
{
    QueueRequest(
        PresentHistoryRequest{}, this,
        [this](const Ref<PresentHistoryResponse>& response) {
            // The layer keeps its own copy of the list, which Presents() hands out after the
            // answer is gone.
            presents = response->presents;
            goEmptyMessage->SetActive(presents.empty());
            gridScroll->GetObject()->SetActive(!presents.empty());
            storage->Format(static_cast<int>(presents.size()));
            // The grid is initialized before it is bound, and both happen before the dialog is
            // shown, so it opens already filled. An empty history still binds, with the grid
            // hidden behind the empty message.
            gridScroll->Initialize();
            gridScroll->Bind<PresentCell>(presents, [](PresentCell& cell, const Ref<PresentPresent>& present) {
                cell.Setup(present, PresentCellType::History);
            });
            dialog->SetActive(true);
            dialog->Open();
            dialog->OnClosed().Subscribe(this, [this] { PopOwnView(); });
        },
        // Without its answer the dialog never opens, and would stand unseen over the box.
        [this](const auto&) { PopView(); });
}

} // namespace

REGISTER_COMPONENT(TownPresentHistoryDialogLayer);

} // namespace Orvel::Present
