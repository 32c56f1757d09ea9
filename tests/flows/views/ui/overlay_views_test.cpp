#include "common/dialogs/maintenance_properties.h"
#include "common/downloads/dlc_utility.h"
#include "common/downloads/download_properties.h"
#include "common/toast/item_toast.h"
#include "common/toast/toast.h"
#include "engine/reactive/broker.h"
#include "engine/ui/graphics/canvas.h"
#include "masterdata/resource_paths.h"
#include "messages/bg_movie_messages.h"
#include "tests/support/every_view.h"

namespace Orvel {
namespace {

void Hide(const View& view)
{
    for (const Handle<Layer>& layer : view.Layers())
        layer->GetComponent<Canvas>()->SetEnabled(false);
}

/// Lets the picture show what lies behind the screens.
void HideTopView()
{
    Hide(*ViewDirector::Current().TopView());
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
    game.UntilStill();
    Look(ViewNames::CommonFrontTop);
}

TEST_F(EveryView, CommonMinimumFrontTop)
{
    game.StartAtTitle();
    ShowToast({}, "The cache has been cleared.");
    ShowItemToast({{ItemType::consumable_item, 10, 3}});
    game.UntilStill();
    Look(ViewNames::CommonMinimumFrontTop);
}

// The background movie of a guild-war venue, as its battle status plays it, with the screens above it put away.
TEST_F(EveryView, CommonBgMovie)
{
    game.StartInTown();
    Broker::Publish(ManuallyPlayForBgMovie{.MoviePath = ResourcePaths::Format(PathType::GvgBattleStatusMovie, 1),
                                           .IsLoop = true,
                                           .IsRawAsset = true,
                                           .IsEnableLineEffect = true});
    // Pictured a second into the movie, which plays on a loop, with every other screen put away: the home's menus
    // as well as the home.
    game.Advance(1);
    for (const Ref<View>& view : ViewDirector::Current().AllViews()) {
        if (view->Name() != ViewNames::CommonBgMovie)
            Hide(*view);
    }
    Look(ViewNames::CommonBgMovie);
    Broker::Publish(ManuallyPlayForBgMovie{});
}

// The raid's stage, which the offscreen camera renders, with the raid's own panels put away.
TEST_F(EveryView, CommonOffscreenView)
{
    game.StartInTown();
    // The stage's camera moves on as the final places play: pictured at a set moment, five seconds in.
    game.Open(ViewNames::TownGuildRaid).Advance(2);
    game.Tap("bothNext").Advance(1.5).Tap("bothNext").Advance(1.5);
    HideTopView();
    Look(ViewNames::CommonOffscreenView);
}

} // namespace
} // namespace Orvel
