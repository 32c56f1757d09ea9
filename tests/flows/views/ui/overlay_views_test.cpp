#include "common/dialogs/maintenance_properties.h"
#include "common/downloads/dlc_utility.h"
#include "common/downloads/download_properties.h"
#include "common/toast/item_toast.h"
#include "common/toast/toast.h"
#include "engine/ui/graphics/canvas.h"
#include "stage/offscreen_rendering_camera.h"
#include "tests/support/every_view.h"

namespace Orvel {
namespace {

/// Lets the picture show what lies behind the screens.
void HideTopView()
{
    for (const Handle<Layer>& layer : ViewDirector::Current().TopView()->Layers())
        layer->GetComponent<Canvas>()->SetEnabled(false);
}

TEST_F(EveryView, CommonMaintenanceDialog)
{
    Check(ViewNames::CommonMaintenanceDialog, New<MaintenanceProperties>(), "Close");
}

TEST_F(EveryView, CommonDownload)
{
    game.StartInTown();
    DlcUtility::SetIsSkipConfirmed(false);
    const auto arguments = New<CommonDownloadProperties>();
    arguments->SetLoadMode(LoadMode::All);
    Check(ViewNames::CommonDownload, arguments);
}

TEST_F(EveryView, CommonFrontTop)
{
    game.StartInTown();
    ShowItemToast(
        {{ItemType::consumable_item, 1, 1200}, {ItemType::consumable_item, 10, 3}, {ItemType::consumable_item, 16, 1}});
    game.Advance(1);
    Look(ViewNames::CommonFrontTop);
}

TEST_F(EveryView, CommonMinimumFrontTop)
{
    game.StartAtTitle();
    ShowToast({}, "The cache has been cleared.");
    ShowItemToast({{ItemType::consumable_item, 10, 3}});
    game.Advance(1);
    Look(ViewNames::CommonMinimumFrontTop);
}

TEST_F(EveryView, CommonBgMovie)
{
    game.StartInTown().Advance(1);
    HideTopView();
    Look(ViewNames::CommonBgMovie);
}

TEST_F(EveryView, CommonOffscreenView)
{
    game.StartInTown();
    const Handle<Camera> camera = Spawn<Camera>();
    camera->backgroundColor = Color::FromBytes(124, 88, 232);
    camera->AddComponent<OffscreenRenderingCamera>();
    game.Advance(0.5);
    HideTopView();
    Look(ViewNames::CommonOffscreenView);
}

} // namespace
} // namespace Orvel
