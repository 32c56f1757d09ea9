/*
 * Shows the player's own worlds and all worlds in one dialog, and makes the tapped one current.
 * InitializeOnce sends the request, and the dialog stays shut until the response arrives to fill
 * the lists. A pick closes the dialog, and its closing pops the view with popProperties, which
 * tells the view beneath whether the world has changed.
 */
#include "common/tutorial/tutorial_manager.h"
#include "common/widgets/dialogs/dialog_frame.h"
#include "engine/scene/component_registry.h"
#include "network/api_request_task.h"
#include "title/title_properties.h"
#include "title/world_list.h"
#include "ui/scroll/infinite_grid_scroll.h"
#include "view/view_layer.h"

namespace Orvel {
namespace {

/// Picks the world of the next sign-in. Any may be picked, even one that is full.
class TitleServerChangeDialogLayer final : public ViewLayer {
    void InitializeOnce() override;

    void ShowWorlds(const PlayerUnsignedWorldListResponse& response);
    void Pick(const ServerListModel& world);

    Handle<CommonUniqueDialog> dialog;
    Handle<InfiniteGridScroll> playerWorldScroll;
    Handle<InfiniteGridScroll> allWorldScroll;
    Handle<EngineObject> goPlayerWorldEmpty;
    FIELDS(dialog, playerWorldScroll, allWorldScroll, goPlayerWorldEmpty)

    Ref<PopServerChangeProperties> popProperties = New<PopServerChangeProperties>();
};

void TitleServerChangeDialogLayer::InitializeOnce()
{
    dialog->OnClosed().Subscribe(this, [this] { PopOwnView(popProperties); });
    QueueRequest(PlayerUnsignedWorldListRequest(), this, [this](const auto& response) { ShowWorlds(*response); });
}

void TitleServerChangeDialogLayer::ShowWorlds(const PlayerUnsignedWorldListResponse& response)
{
    const WorldLists lists(response, TutorialManager::Instance()->GetSelectedMainUnitProgressInformations());
    dialog->Open();
    // The empty notice depends on the player's own list alone, whatever the full list holds.
    goPlayerWorldEmpty->SetActive(lists.Own.empty());
    const auto pick = [this](const Ref<ServerListModel>& world) { Pick(*world); };
    ServerListCell::ShowAll(*playerWorldScroll, this, lists.Own, pick);
    ServerListCell::ShowAll(*allWorldScroll, this, lists.All, pick);
}

void TitleServerChangeDialogLayer::Pick(const ServerListModel& world)
{
    world.MakeCurrent();
    // Set before Close, because the OnClosed handler hands popProperties back. A dialog closed
    // without a pick never reaches this line, so the flag stays unset.
    popProperties->SetIsChange(true);
    dialog->Close();
}

REGISTER_COMPONENT(TitleServerChangeDialogLayer);

} // namespace
} // namespace Orvel
