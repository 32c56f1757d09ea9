#include "common/widgets/buttons/common_push_button.h"
#include "core/settings/stored_settings_keys.h"
#include "engine/storage/stored_settings.h"
#include "engine/ui/graphics/canvas.h"
#include "media/widgets/auto_hiding_buttons.h"
#include "tests/support/game_flow.h"
#include "view/view_names.h"

namespace Orvel {
namespace {

class PhotoGalleryFlow : public GameFlow {
public:
    int SelectedOption()
    {
        const auto& buttons = game.Find<CommonPushButtonGroup>("selectOptionButtonGroup")->Buttons();
        const auto selected = std::ranges::find_if(buttons, [](const auto& button) { return button->IsOn(); });
        return static_cast<int>(selected - buttons.begin());
    }
};

TEST_F(PhotoGalleryFlow, RemembersWhatItShowedAndForWhom)
{
    game.StartInTown().Open(ViewNames::CommonPhotoGallery).Tap("tapScreen");
    EXPECT_EQ(SelectedOption(), 0);

    game.Tap("All photos");
    EXPECT_EQ(SelectedOption(), 1);
    game.Tap("closeButton");
    game.UntilView(ViewNames::TownHome);
    EXPECT_EQ(StoredSettings::GetString(StoredSettingsKeys::PhotoGallerySetting()), "1,1");

    game.Open(ViewNames::CommonPhotoGallery).Tap("tapScreen");
    EXPECT_EQ(SelectedOption(), 1);
}

TEST_F(PhotoGalleryFlow, AStoredMemberPlaysAtOnceAndChoosingHerAgainAsks)
{
    game.StartInTown();
    StoredSettings::SetString(StoredSettingsKeys::PhotoGallerySetting(), "2,3");
    game.Open(ViewNames::CommonPhotoGallery).Tap("tapScreen");
    EXPECT_EQ(game.TopView(), ViewNames::CommonPhotoGallery);
    EXPECT_EQ(SelectedOption(), 2);

    game.Tap("One member");
    game.UntilView(ViewNames::CommonMemberSelectDialog);
    game.Back();
    game.UntilView(ViewNames::CommonPhotoGallery);
    EXPECT_EQ(SelectedOption(), 2);
}

// The close button goes a few seconds after the tap that showed it, while the choice of what is shown stays open: a
// tap where it stood brings it back and closes the choice, and the button then closes the gallery.
TEST_F(PhotoGalleryFlow, ItsCloseButtonComesBackOnATapAfterFadingAndClosesIt)
{
    constexpr double Faded = AutoHidingButtons::ShownSeconds + 1;
    game.StartInTown().Tap("buttonAvatarLarge").UntilView(ViewNames::CommonPhotoGallery);
    game.Tap("tapScreen").Advance(Faded);
    EXPECT_FALSE(game.FindOrNull("closeButton"));
    EXPECT_TRUE(game.Shows("All photos"));

    game.Tap("tapScreen").Advance(1);
    EXPECT_FALSE(game.Shows("All photos"));
    game.Tap("closeButton").UntilView(ViewNames::TownHome);
}

// The close button takes a tap at every moment that it is in sight: in the frame that it comes, as it fades in, while
// it stands and as it fades out; the gallery closes each time.
TEST_F(PhotoGalleryFlow, ItsCloseButtonClosesItAtEveryMomentThatItIsInSight)
{
    const auto alpha = [&](std::string_view target) { return game.Find(target)->GetComponent<CanvasGroup>()->Alpha(); };
    const std::vector<std::pair<std::string, std::function<void()>>> moments{
        {"as it comes", [] {}},
        {"fading in", [&] { game.Until([&] { return alpha("closeButtons") > 0.3f; }, "its fade in", 1); }},
        {"standing", [&] { game.Advance(AutoHidingButtons::ShownSeconds / 2); }},
        {"fading out", [&] { game.Until([&] { return alpha("closeButtons.faders") < 0.5f; }, "its fade out", 5); }},
    };
    game.StartInTown().Tap("buttonAvatarLarge").UntilView(ViewNames::CommonPhotoGallery);
    game.Tap("tapScreen").Advance(1);
    const Vector2 closeButton = game.PointOn("closeButton");
    game.Tap("closeButton").UntilView(ViewNames::TownHome);
    for (const auto& [moment, wait] : moments) {
        game.Tap("buttonAvatarLarge").UntilView(ViewNames::CommonPhotoGallery).Advance(0.5);
        game.Tap("tapScreen");
        wait();
        game.TapAt(closeButton).Advance(0.5);
        EXPECT_EQ(game.TopView(), ViewNames::TownHome) << moment;
        if (game.TopView() != ViewNames::TownHome)
            game.Back().UntilView(ViewNames::TownHome);
    }
}

// Whatever it shows, and whether or not its close button is in sight, the back key takes the player home.
TEST_F(PhotoGalleryFlow, TheBackKeyTakesItOff)
{
    game.StartInTown().Tap("buttonAvatarLarge").UntilView(ViewNames::CommonPhotoGallery);
    game.Back();
    EXPECT_EQ(game.Stack().back(), ViewNames::TownHome);

    game.Tap("buttonAvatarLarge").UntilView(ViewNames::CommonPhotoGallery);
    game.Tap("tapScreen").Tap("All photos");
    game.Back();
    EXPECT_EQ(game.Stack().back(), ViewNames::TownHome);
}

// A finger that rests on the photo, as one holding the device does, leaves the back key working: the whole-screen tap
// area does not block the screen's taps, and with them the key, while it is held.
TEST_F(PhotoGalleryFlow, AFingerOnThePhotoLeavesTheBackKeyWorking)
{
    game.StartInTown().Tap("buttonAvatarLarge").UntilView(ViewNames::CommonPhotoGallery);
    game.Tap("tapScreen").Press(game.PointOn("tapScreen")).Advance(1);
    game.Back();
    EXPECT_EQ(game.Stack().back(), ViewNames::TownHome);
    game.Release();
}

} // namespace
} // namespace Orvel
