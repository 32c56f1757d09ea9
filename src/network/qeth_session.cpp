#include "network/qeth_session.h"

#include "base/log.h"
#include "core/settings/app_service.h"
#include "engine/scene/engine_object.h"
#include "network/api_request_task.h"
#include "network/apis/authentication.h"
#include "network/web_routine.h"

#include <memory>
#include <utility>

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
    if (finishAction)
        sessionCompletedActions.push_back(std::move(finishAction));
    // Two requests that meet an expired token at once both ask for a new one. A second run would fail the first's
    // callers, or hand them a token that the second replaces; they wait for the run under way instead.
    if (!isRunning || !running.IsRunning())
        running = StartRoutine(Run());
}

Routine QethSession::SessionCoroutine(Callback finishAction)
{
    // Heard only while this routine is there to hear it.
    const auto heard = std::make_shared<std::optional<Result>>();
    Refresh([weak = std::weak_ptr(heard)](const Result& outcome) {
        if (const auto waiting = weak.lock())
            *waiting = outcome;
    });
    co_await WaitWhile([this, heard] { return !*heard && running.IsRunning(); });
    if (finishAction && *heard)
        finishAction(**heard);
}

Routine QethSession::Run()
{
    // Credentials that cannot be read are not replaced by new ones, which would lose the account for good.
    if (!RunGuarded("Reading the device's credentials", [] { AppService::GetSecretKey(); })) {
        Finish({false, std::string(UnreadableCredentials)});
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
    // Taken first: a callback may well refresh again, which starts a run of its own.
    for (const Callback& callback : std::exchange(sessionCompletedActions, {}))
        callback(outcome);
}

void QethSession::Verify()
{
    QueueRequest(AccessTokenVerifyRequest());
}

} // namespace Orvel
