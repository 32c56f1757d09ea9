#pragma once

#include "core/tasks/task.h"
#include "masterdata/table.h"

namespace Orvel {

struct ErrorData;
struct PlayerSigninResponse;

/// Signs the player in, after signing her up if the server asks for that, and fills the entities. What it finds is in
/// `network/apis/player/sign_in_state.h`, by which the title and the tutorial queue it.
class PlayerInitializeTask final : public WaterfallTask {
public:
    PlayerInitializeTask();

    void CustomOnSuccess() override;

private:
    void StartTask();
    void OnAfterSigned(const PlayerSigninResponse& response);
    void OnPlayerInitialize();
    void RequestSignup(std::string signupName, int mainUnitId);
    void OnSignupResponse();
    void OnErrorResponse(const Row<ErrorData>& error);
};

} // namespace Orvel
