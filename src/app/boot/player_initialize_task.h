#pragma once

#include "core/tasks/task.h"
#include "masterdata/table.h"

namespace Orvel {

struct ErrorData;
struct PlayerSigninResponse;

/// Signs the player in, after signing her up if the server asks for that, and fills the entities.
class PlayerInitializeTask final : public WaterfallTask {
public:
    static inline bool IsInitialized = false;
    /// A run has been started and has not succeeded.
    static inline bool HasProcess = false;

    /// The terms or the privacy policy that the player accepted are not the latest.
    static inline bool IsNeedSignAgreement = false;
    /// She has accepted neither yet.
    static inline bool IsFirstAgree = false;
    static inline int LatestAgreementId = 0;
    static inline int LatestPrivacyPolicyId = 0;

    PlayerInitializeTask();

    /// Forgets that there has been a run.
    static void Clear();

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
