#include "network/qeth_session.h"

#include "base/log.h"
#include "core/settings/app_service.h"
#include "engine/scene/engine_object.h"
#include "network/api_request_task.h"
#include "network/apis/authentication.h"
#include "network/web_routine.h"

namespace Orvel {
namespace {

constexpr double NoAnswerPauseSeconds = 0.3;

} // namespace

void QethSession::OnWake()
{
    GetObject()->KeepAcrossScenes();
}

void QethSession::Refresh(Callback finishAction)
{
    StartRoutine(SessionCoroutine(std::move(finishAction)));
}

Routine QethSession::SessionCoroutine(Callback finishAction)
{
    sessionCompletedAction = std::move(finishAction);
    if (isRunning) {
        Finish({false, ""});
        co_return;
    }
    // Credentials that cannot be read are not replaced by new ones, which would lose the account for good.
    if (!RunGuarded("Reading the device's credentials", [] { AppService::GetSecretKey(); })) {
        Finish({false, std::nullopt});
        co_return;
    }
    isRunning = true;

    if (!AppService::GetDeviceId()) {
        const auto registration = WebRoutine::Create(RegisterRequest(AppService::GetSecretKey().value_or("")));
        co_await registration->Send();
        const auto storeDeviceId = [&] { AppService::SetRegisterDeviceId(registration->Response()->device_id); };
        if (!registration->IsSuccess() || !RunGuarded("Storing the device id", storeDeviceId)) {
            Finish({false, registration->ErrorCode()});
            co_return;
        }
    }

    const auto token = WebRoutine::Create(
        AccessTokenRequest(AppService::GetSecretKey().value_or(""), AppService::GetDeviceId().value_or("")));
    co_await token->Send();
    if (token->IsSuccess()) {
        accessToken = token->Response()->access_token;
        Finish({true, ""});
        co_return;
    }
    if (token->StatusCode() == 0)
        co_await WaitSeconds(NoAnswerPauseSeconds);
    Finish({false, token->ErrorCode()});
}

void QethSession::Finish(Result outcome)
{
    result = outcome;
    isRunning = false;
    // A copy, since the callback may well refresh again and so replace itself.
    if (const Callback callback = sessionCompletedAction)
        callback(outcome);
}

void QethSession::Verify()
{
    QueueRequest(AccessTokenVerifyRequest());
}

} // namespace Orvel
