#pragma once

#include "engine/routine/routine.h"
#include "engine/scene/lifetime.h"
#include "masterdata/table.h"
#include "network/apis/events/rooms.h"

#include <functional>
#include <memory>

namespace Orvel {

struct ErrorData;

/// Asks the server now and then what has become of a room. The requests bypass the task queue, so they neither wait
/// for queued tasks nor block taps; a tick is dropped while one is out or while regular requests are paused. A stopped
/// object is not started again: a new one takes its place.
class RaidRoomCheckStatusPolling final : public Lifetime {
public:
    using ResponseCallback = std::function<void(const GameEventRoomCheckStatusResponse&)>;
    using ErrorCallback = std::function<void(const Row<ErrorData>&)>;

    RaidRoomCheckStatusPolling(int roomId, std::string lastUpdatedAt, ResponseCallback onResponse,
                               ErrorCallback onError);
    ~RaidRoomCheckStatusPolling();

    /// The stamp that the next request sends.
    std::string LastUpdatedAt;
    bool HasError = false;

    RaidRoomCheckStatusPolling& Every(double seconds);
    /// With `immediate`, a request goes out at once as well.
    RaidRoomCheckStatusPolling& Start(bool immediate);
    void CheckStatus();
    void Stop();

private:
    Routine Request();
    void Deliver(std::function<void()> callback);

    int roomId = 0;
    ResponseCallback onResponse;
    ErrorCallback onError;
    double interval = 0;
    bool isRequesting = false;
    bool isPauseRegularlyApiRequest = false;
    RoutineHandle request;
    std::shared_ptr<bool> alive = std::make_shared<bool>(true);
};

} // namespace Orvel
