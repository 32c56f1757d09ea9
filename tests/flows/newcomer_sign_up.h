#pragma once

#include "core/settings/world_settings.h"
#include "engine/ui/controls/input_field.h"
#include "tests/driver/game_driver.h"
#include "tests/flows/flow_samples.h"
#include "view/view_names.h"

#include <gtest/gtest.h>

#include <string_view>

namespace Orvel {

/// A new account in the new world, who skips the tutorial, names herself and takes the centre that stands `place`
/// steps along the centres' carousel, as far as the home.
inline void SignUpSkippingTheTutorial(GameDriver& game, std::string_view name, int place)
{
    game.StartAtTitle().Tap("skipButton");
    game.Tap("serverChangeButton").Tap("Corona");
    ASSERT_EQ(WorldSettings::CurrentWorldId(), NewWorldId);
    game.Tap("tapScreen");
    game.Until([&] { return game.Shows("skip the tutorial?"); }, "the offer to skip");
    game.Tap("Yes");
    // The first content comes down before her name is asked for.
    game.UntilView(ViewNames::TutorialDownload).Tap("Download");
    game.UntilView(ViewNames::TutorialInputNameDialog, 120);
    game.Type("textField", name);
    game.Find<InputField>("textField")->Unfocus();
    game.Tap("primaryButton");
    game.UntilView(ViewNames::TutorialTipsDialog).Tap("Close");
    for (int step = 0; step < place; ++step)
        game.Tap("rightButton").Settle();
    game.Tap("Choose her").Tap("Let's begin");
    game.UntilView(ViewNames::TownHome, 180);
}

/// Past the welcome's dialogs, tips and notices, to the home with its footer.
inline void PassTheWelcome(GameDriver& game)
{
    game.Until(
        [&] {
            game.Settle();
            if (game.TopView() == ViewNames::TownHome && game.FindOrNull("footerButtons.member"))
                return true;
            // Tips close once their last page has been seen.
            if (game.TopView() == ViewNames::TutorialTipsDialog && game.FindOrNull("rightButton"))
                game.Tap("rightButton");
            else
                game.Back();
            return false;
        },
        "the welcome closed", 120);
    // The toast of what the welcome gave passes.
    game.Advance(5);
}

} // namespace Orvel
