#pragma once

#include "common/widgets/buttons/common_push_button.h"
#include "tests/driver/game_driver.h"
#include "tools/standin/api_server.h"

namespace Orvel {

/// Taps `target`, which claims through `path`, and while that claim is out ends a press on `again` that began before
/// it went out, past the tap blocker, as random play ends them; then lets the claim's answer come. Answers how many
/// claims went out, by the time the screen has settled on the answers.
inline size_t ClaimsOfAPressDuringAClaim(GameDriver& game, StandIn::ApiServer& server, std::string_view path,
                                         std::string_view target, std::string_view again)
{
    server.HoldNext(std::string(path));
    game.Tap(target).Until([&] { return server.HeldCount() == 1; }, "the claim to go out");
    if (const auto button = game.FindOrNull(again)) {
        auto push = button->GetComponentInChildren<CommonPushButton>();
        push = push ? push : button->GetComponentInParent<CommonPushButton>();
        if (push && push->IsActiveInHierarchy() && push->IsInteractable()) {
            push->OnClickDown().Invoke();
            push->OnClickUp().Invoke();
        }
    }
    game.Step(2);
    server.Release();
    game.Settle();
    return server.Requests(path).size();
}

} // namespace Orvel
