/*
 * Shows the draw history from the entity repository when it holds a filled list, and otherwise
 * asks the server for it. Both ways put the list in histories and end in Open, which fills the
 * grid and opens the dialog. Until then the dialog stays inactive, so nothing half filled is seen
 * while the request runs.
 */
#include "common/widgets/dialogs/dialog_frame.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/engine_object.h"
#include "network/api_request_task.h"
#include "network/apis/lottery/gacha.h"
#include "network/entities/lottery/gacha_caches.h"
#include "town/lottery/gacha_history_cell.h"
#include "ui/scroll/infinite_grid_scroll.h"
#include "ui/text/ui_localization_text.h"
#include "view/view_layer.h"

namespace Orvel::Lottery {
namespace {

/// What the player's recent draws gave, newest first. The list is kept until a draw empties it.
class TownGachaHistoryDialogLayer final : public ViewLayer {
    void InitializeOnce() override;
    void OnLayerAppearOnce() override;
    void Open();

    Handle<CommonUniqueDialog> dialog;
    Handle<InfiniteGridScroll> gridScroll;
    Handle<EngineObject> goEmptyMessage;
    Handle<UILocalizationText> storage;
    FIELDS(dialog, gridScroll, goEmptyMessage, storage)

    std::vector<Ref<GachaHistory>> histories;
};

void TownGachaHistoryDialogLayer::InitializeOnce()
{
    dialog->SetActive(false);
    gridScroll->Initialize();
    dialog->OnClosed().Subscribe(this, [this] { PopOwnView(); });
}

void TownGachaHistoryDialogLayer::OnLayerAppearOnce()
{
    // A cached but empty list counts as no cache and leads to a request. Only the server's answer
    // can therefore bring an empty list to Open.
    if (const auto cached = EntityRepository::GetOrNull<GachaHistoryEntity>(); cached && !cached->Get().empty()) {
        histories = cached->Get();
        return Open();
    }
    // A failed request leaves nothing to show: the pop-up goes with the supervisor's dialog.
    QueueRequest(
        GachaHistoryRequest{}, this,
        [this](const Ref<GachaHistoryResponse>& response) {
            histories = response->histories;
            Open();
        },
        [this](const auto&) { PopView(); });
}

// Needs histories to be set first, since the count, the grid and the choice between them are all
// taken from it.
void TownGachaHistoryDialogLayer::Open()
{
    // Exactly one of the message and the grid is active: with 0 draws the message, from 1 draw on
    // the grid.
    goEmptyMessage->SetActive(histories.empty());
    gridScroll->SetActive(!histories.empty());
    storage->Set(static_cast<int>(histories.size()));
    gridScroll->Bind<GachaHistoryCell>(
        histories, [](GachaHistoryCell& cell, const Ref<GachaHistory>& history) { cell.Setup(*history); });
    // Undoes the SetActive(false) of InitializeOnce before the dialog is opened.
    dialog->SetActive(true);
    dialog->Open();
}

} // namespace

REGISTER_COMPONENT(TownGachaHistoryDialogLayer);

} // namespace Orvel::Lottery
