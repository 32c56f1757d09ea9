/*
 * Pictures the bootstrap screen, the common dialog, the screen transition and the template view,
 * filling a properties object first where the dialog needs its texts and buttons.
 */
#include "common/dialogs/common_dialog_properties.h"
#include "tests/support/every_view.h"

namespace Orvel {
namespace {

TEST_F(EveryView, Bootstrap)
{
    // The picture waits until the screen is still, and the text is looked for on that same settled
    // screen.
    game.StartAtCaution().UntilStill();
    SavePicture("Bootstrap");
    EXPECT_TRUE(game.Shows("Before the show begins"));
}

TEST_F(EveryView, CommonDialog)
{
    const auto box = New<CommonDialogProperties>();
    box->SetTitle("Leave the lesson?");
    box->SetMessage("What you have practised so far will be kept.");
    box->SetBackButton("Cancel");
    box->SetPrimaryButton("Leave");
    Check(ViewNames::CommonDialog, box);
}

TEST_F(EveryView, CommonScreenTransition)
{
    const auto box = New<CommonDialogProperties>();
    box->SetTitle("Leave the lesson?");
    box->SetMessage("What you have practised so far will be kept.");
    box->SetBackButton("Cancel");
    box->SetPrimaryButton("Leave");
    // The blurred picture of the home behind the dialog is what the transition made.
    game.Open(ViewNames::CommonDialog, box);
    // The view opened is the dialog, but the look is filed under the transition's name.
    Look(ViewNames::CommonScreenTransition);
}

TEST_F(EveryView, TemplateView)
{
    Check(ViewNames::TemplateView, {}, "backButton");
}

} // namespace
} // namespace Orvel
