/*
 * Polls the state of one room on a timer and passes each answer or error to the owner's callbacks.
 * A tick leads to CheckStatus, which runs Request as a routine; its outcome goes through Deliver
 * and reaches the callback on a later frame. The isRequesting flag keeps ticks from overlapping,
 * and the shared alive flag cuts off deliveries still waiting when the object is stopped.
 */
#include "town/event/rooms/raid_room_check_status_polling.h"

#include "engine/reactive/broker.h"
#include "engine/reactive/timers.h"
#include "messages/application_messages.h"
#include "network/api_error_supervisor.h"
#include "network/web_routine.h"

namespace Orvel {

RaidRoomCheckStatusPolling::RaidRoomCheckStatusPolling(int id, std::string lastUpdatedAt, ResponseCallback response,
                                                       ErrorCallback error)
    : LastUpdatedAt(std::move(lastUpdatedAt)), roomId(id), onResponse(std::move(response)), onError(std::move(error))
{
    Broker::Receive<ToggleRegularlyApiRequest>().Subscribe(
        *this, [this](const ToggleRegularlyApiRequest& message) { isPauseRegularlyApiRequest = message.IsPause; });
}

RaidRoomCheckStatusPolling::~RaidRoomCheckStatusPolling()
{
    Stop();
}

RaidRoomCheckStatusPolling& RaidRoomCheckStatusPolling::Every(double seconds)
{
    // Only stored here; Start reads it when it sets up the timer, so Every has to come first.
    interval = seconds;
    return *this;
}

RaidRoomCheckStatusPolling& RaidRoomCheckStatusPolling::Start(bool immediate)
{
    RunEvery(*this, interval, [this] {
        if (!isRequesting && !isPauseRegularlyApiRequest)
            CheckStatus();
    });
    if (immediate)
        CheckStatus();
    return *this;
}

void RaidRoomCheckStatusPolling::CheckStatus()
{
    // A direct call does not look at isRequesting or the pause: it cancels the request that is out
    // and starts anew.
    request.Stop();
    request = RunRoutine(*this, Request());
}

// A handler may stop or drop this object; it runs outside the request, and not at all once this is stopped.
void RaidRoomCheckStatusPolling::Deliver(std::function<void()> callback)
{
    // The wait is tied to Forever and may outlast this object, so the lambda holds its own copies
    // of the flag and the callback and never touches this.
    RunNextFrame(Forever, [alive = alive, callback = std::move(callback)] {
        if (*alive)
            callback();
    });
}

void RaidRoomCheckStatusPolling::Stop()
{
    *alive = false;
    request.Stop();
    isRequesting = false;
    DropAll();
}

Routine RaidRoomCheckStatusPolling::Request()
{
    isRequesting = true;
    GameEventRoomCheckStatusRequest body;
    body.room_id = roomId;
    body.last_updated_at = LastUpdatedAt;
    const auto order = WebRoutine::Create(std::move(body));
    co_await order->Send();
    // A success without a response body is treated like a failure and goes on to the error path.
    if (order->IsSuccess() && order->Response()) {
        isRequesting = false;
        Deliver([callback = onResponse, response = order->Response()] {
            if (callback)
                callback(*response);
        });
        co_return;
    }
    const std::string errorCode = order->ErrorCode().value_or("");
    const auto handling = IApiErrorSupervisor::Instance()->AsyncApiErrorHandle(errorCode);
    // The flag stays set while the supervisor works on the error, so ticks are dropped until it
    // has finished.
    co_await handling;
    isRequesting = false;
    // Without an error code or an error row nothing is delivered and HasError stays as it was; the
    // next tick simply asks again.
    if (!errorCode.empty() && handling->Result) {
        HasError = true;
        Deliver([callback = onError, error = handling->Result] {
            if (callback)
                callback(error);
        });
    }
}

} // namespace Orvel
