#pragma once

#include "tests/driver/game_driver.h"
#include "view/view_names.h"

#include <functional>
#include <string_view>

namespace Orvel {

/// Taps on through stories and skips movies until the condition holds: the tutorial's road between the steps that a
/// walk checks.
inline void PlayOnUntil(GameDriver& game, const std::function<bool()>& done, std::string_view what,
                        double limitSeconds = 120)
{
    game.Until(
        [&] {
            if (done())
                return true;
            if (game.TopView() == ViewNames::ScenarioPop && game.FindOrNull("fullScreenTap"))
                game.Tap("fullScreenTap");
            else if (const auto skip = game.FindOrNull("skipButton"); skip && skip->IsActiveInHierarchy()) {
                game.Tap("skipButton");
                if (game.TopView() == ViewNames::CommonDialog)
                    game.Tap("primaryButton");
            }
            return done();
        },
        what, limitSeconds);
}

/// Waits for a line of the battle's guide to be typed out, and taps on.
inline void ReadOn(GameDriver& game, std::string_view line)
{
    game.Until([&] { return game.Shows(line) && static_cast<bool>(game.FindOrNull("goNextArrow")); }, line, 60);
    game.Tap("TutorialMessageWindow.button");
}

} // namespace Orvel
