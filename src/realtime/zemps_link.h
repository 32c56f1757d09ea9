#pragma once

#include "base/enum.h"
#include "realtime/ranged_bytes.h"

#include <functional>
#include <optional>
#include <span>
#include <thread>

struct addrinfo;

namespace Orvel::Zemps {

enum class Protocol { TCP, UDP };

struct ConnectionEvent {
    /// `Terminated` is a connect that the server refused.
    NESTED_ENUM(EventType, Terminated, Opened, Closed, Received, Error, Sent, SendError);

    Protocol protocol = Protocol::TCP;
    EventType type = EventType::Terminated;
    std::string error;
    RangedBytes buf;
};

/// One socket, and a thread that connects it, receives from it and reports both. It never reconnects unasked, and
/// reports the end of a connection once, whether a read or a write found it.
///
/// No call waits for the network, but for `Write` while the socket's buffer is full.
class ZempsLink {
public:
    struct Args {
        Protocol protocol;
        std::string host;
        int port;
        int32_t millisecondsTimeout;
    };

    /// It is called on the link's thread, with no lock of the link's held.
    using Callback = std::function<void(const ConnectionEvent&)>;

    ZempsLink(RangedBytesPool& pool, Args args, Callback eventCallback);
    ~ZempsLink();

    /// Connects, as soon as there is no connection.
    void Connect() { Request(suggestConnect); }
    /// Drops the connection, with no report, and connects again.
    void Reset() { Request(suggestReset); }

    /// Counts the connections so far.
    int Connection() const { return connection; }
    /// The bytes are dropped if that connection is over.
    void Write(std::string_view bytes, int onConnection) { Write(std::span(&bytes, 1), onConnection); }
    /// One after the other, in as few calls to the system as the socket allows.
    void Write(std::span<const std::string_view> pieces, int onConnection);
    /// As much as the socket takes at once, if no other writer is in the way. Answers how many bytes are done with:
    /// written, or dropped with their connection.
    size_t TryWrite(std::span<const std::string_view> pieces, int onConnection);

    /// From now on a connect or a write that would have to wait fails instead.
    void StopWaiting();
    /// Ends the thread.
    void Dispose();

private:
    void Request(std::atomic<bool>& flag);
    void Run();
    void Open();
    int ConnectTo(const addrinfo& address, int64_t deadline) const;
    /// Answers how the connection ended, unless it was by request.
    std::optional<ConnectionEvent> ReceiveAll();
    /// Answers the error of a write that failed, or nothing.
    std::string Close();
    /// Holding the lock. Answers what `TryWrite` does.
    size_t WriteLocked(std::span<const std::string_view> pieces, int onConnection, bool waits);
    /// Answers false when the time has run out or the link is being disposed.
    bool WaitUntilWritable(int descriptor, int64_t milliseconds) const;
    void WaitForWork();

    RangedBytesPool& pool;
    const Args args;
    const Callback eventCallback;
    /// Event descriptors that cut waits short: the first for any request, and the second, for good, on disposal.
    const int wakeSignal;
    const int exitSignal;

    std::atomic<bool> suggestConnect = false;
    std::atomic<bool> suggestReset = false;
    std::atomic<bool> requiredExitLoop = false;
    std::atomic<int> connection = 0;

    /// Held by writers, and by the link's thread when it changes the socket.
    std::mutex mutex;
    int socket = -1;
    std::string writeError;

    std::thread thread;
};

} // namespace Orvel::Zemps
