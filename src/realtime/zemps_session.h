#pragma once

#include "realtime/acknowledgements.h"
#include "realtime/zemps_link.h"

#include <chrono>

namespace Orvel::Zemps {

/// What a session has to tell its client.
struct SessionEvent {
    enum class Type { Connection, ZempsConnected, MessageReceived, SessionClosed, SessionError };

    Type type = Type::SessionClosed;
    ZempsMessage message;
    ConnectionEvent connectionEvent;
    std::string error;
};

/// One session with the server, across any number of connections. It shakes hands, answers pings, keeps messages in
/// order and queues events. After a loss it waits to be told to connect again.
///
/// Its own threads take its lock; the caller's only tries it, and never waits for it.
class ZempsSession {
public:
    /// Starts connecting.
    ZempsSession(const std::string& host, int port, std::string token, const Config& config);
    ~ZempsSession() { Cleanup(); }

    void Connect()
    {
        isConnectAwaited = true;
        tcpLink.Connect();
    }
    /// From the owner's thread. Writes and queues it, in any state. The first message after a look at the events
    /// goes at once when the link is free and the socket takes it; the others of a burst go out together from the
    /// sending thread. It throws, and nothing is sent, when the message or the backlog is too large.
    void SendMessage(const ZempsMessage& message);
    /// A look at the events begins: answers how many of them it may take, those that have come so far, or while
    /// `HearOnlyWhatWasAwaited` holds, those that had come by the last `WaitUntilAnswered`.
    size_t BeginEvents();
    /// The event must not outlive the session.
    std::optional<SessionEvent> NextEvent()
    {
        mayWriteAtOnce = true;
        std::optional<SessionEvent> event = queue.TryDequeue();
        taken += event ? 1 : 0;
        return event;
    }
    ZempsRtt& Rtt(Protocol protocol) { return protocol == Protocol::TCP ? tcpRtt : udpRtt; }

    /// Sends what the socket takes at once, then joins every thread.
    void Cleanup();

    /// For `WaitUntilAnswered`, from the owner's thread: waits until nothing is on its way, asking the server with a
    /// time request that tells the clock if the link is up. Answers false if the deadline came first.
    bool WaitUntilAnswered(int64_t clock, std::chrono::steady_clock::time_point deadline);

private:
    enum class ConnectionState { NotConnected, Connecting, Connected, Terminated };

    void OnTcpEvent(const ConnectionEvent& event);
    void OnTcpOpened();
    void OnTcpMessage(ZempsMessage message);
    void OnHandshake(ZempsMessage message);
    void OnConnectedMessage(ZempsMessage message);

    void OnUdpEvent(const ConnectionEvent& event);
    void OnDatagram(const RangedBytes& datagram);
    void OnUdpMessage(ZempsMessage message);
    void WriteDatagram(const RangedBytes& frame);
    void ResetUdpClient();

    /// From the session's own threads, which may hold its lock.
    void QueueMessage(const ZempsMessage& message);
    /// Answers whether all that was queued has gone, or gone as far as the socket took it. Holds `writing`.
    bool TryWriteQueued();
    /// Takes what is queued, up to a batch.
    void TakeBatch();
    void WriteUnfinished();
    void RunSendLoop();
    void ReportError(std::string error)
    {
        queue.Enqueue({.type = SessionEvent::Type::SessionError, .error = std::move(error)});
    }
    void Report(const ConnectionEvent& event)
    {
        queue.Enqueue({.type = SessionEvent::Type::Connection, .connectionEvent = event});
    }
    void Report(SessionEvent::Type type, ZempsMessage message) { queue.Enqueue({type, std::move(message)}); }
    /// Holding `mutex`: the link is over, and nothing more comes on it until it is asked to connect again.
    void Ended();

    const Config config;
    const std::string token;
    RangedBytesPool pool{config};
    ConcurrentQueue<SendPack> outgoingQueue;
    ConcurrentQueue<SessionEvent> queue;
    SenderAckHandler senderAcks{config, outgoingQueue};
    ZempsRtt tcpRtt{config, ZempsTime::GetUnixTimeMilliseconds()};
    ZempsRtt udpRtt{config, ZempsTime::GetUnixTimeMilliseconds()};

    std::mutex mutex;
    ConnectionState tcpState = ConnectionState::Connecting;
    ConnectionState udpState = ConnectionState::NotConnected;
    /// The link's count when the server last accepted us.
    int acceptedConnection = 0;
    /// Empty until it first has.
    std::string sessionId;
    int lifecycleTRef = 0;
    /// What `WaitUntilAnswered` waits for: a connection asked for and not yet accepted or refused, a close asked for
    /// and not yet done, and the time request whose answer is still to come (0 for none). They change under `mutex`.
    std::atomic<bool> isConnectAwaited = true;
    std::atomic<bool> isCloseAwaited = false;
    int32_t awaitedTimeAnswer = 0;
    int32_t lastTimeRequest = 0;
    std::condition_variable settled;
    ZempsMessageParser tcpParser;
    ZempsMessageParser udpParser;

    /// Of the owner's thread.
    bool mayWriteAtOnce = true;
    /// The events taken so far, and how many of them the owner's last wait had let come.
    size_t taken = 0;
    size_t awaited = 0;
    /// Held by whoever takes from `outgoingQueue` and writes, so that messages go out in their order.
    std::mutex writing;
    std::vector<SendPack> batch;
    std::vector<std::string_view> frames;
    /// What the socket did not take of a batch that the owner wrote, beyond `unfinishedOffset` bytes. It goes first.
    std::vector<SendPack> unfinished;
    size_t unfinishedOffset = 0;
    int unfinishedConnection = 0;
    std::atomic<bool> hasUnfinished = false;

    ZempsTimer timer;
    ReceiverAckHandler receiverAcks;
    ZempsLink tcpLink;
    std::optional<ZempsLink> udpLink;
    std::thread sendLoop;
};

/// For a loop on a clock of its own, as random play's is, between its frames on the owner's thread: blocks until no
/// live session has anything on its way, so that the next frame's events follow from what was sent and not from how
/// fast the answers came. A connection asked for is accepted or refused, a close asked for is done, and a connected
/// session has had the answer to a time request sent now, after all that its server sent before it. The request
/// tells the loop's clock, in milliseconds since the epoch: a server that sends its own notices only as that clock
/// moves, as the stand-in does, has then sent them too. Answers false if the time was up first.
bool WaitUntilAnswered(int64_t clock, int maxMilliseconds);
/// While it holds, a frame hears only the events that had come by the last `WaitUntilAnswered`, and a session made
/// since hears nothing until the next: what comes in the frame itself, however soon, waits for the next frame.
void HearOnlyWhatWasAwaited(bool holds);

} // namespace Orvel::Zemps
