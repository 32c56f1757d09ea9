#pragma once

#include "core/objects/component_locator.h"
#include "engine/ui/graphics/hit_test.h"
#include "tests/driver/game_driver.h"
#include "view/overlays/tap_blocker.h"
#include "view/view.h"

namespace Orvel {

/// A person's tap at the first frame that a view looks ready, with no settling before it: the view stands on top, is no
/// longer entering, and nothing asks for taps to be blocked. The press goes where the target is, covered or not, as a
/// finger does.
inline void TapTheMomentItIsReady(GameDriver& game, std::string_view view, std::string_view target)
{
    game.Until(
        [&] {
            const auto top = ViewDirector::Current().TopView();
            const auto blocker = ComponentLocator::GetOrNull<TapBlocker>();
            return top && top->Name() == view && top->State == ViewState::Active && !(blocker && blocker->IsBlocking());
        },
        "the view to be ready", 5);
    game.Press(ScreenRect(*game.Find(target)->GetRectTransform()).Center());
    game.Release();
    game.Settle();
}

/// Presses and lets go, with nothing after it: the next frames are the view's that the tap opens.
inline void TapAndGoOn(GameDriver& game, std::string_view target)
{
    game.Press(game.PointOn(target));
    game.Release();
}

} // namespace Orvel
