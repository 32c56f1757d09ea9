/*
 * Runs one messaging session over a TCP link and an optional UDP link. Outgoing messages pass
 * through `senderAcks` to `outgoingQueue`, from which either the owner's thread or the sending
 * thread takes a batch, stamps it and writes it. Incoming bytes go from the links' events through
 * a parser to a handler chosen by the connection state, and what concerns the client ends up in
 * `queue`. `writing` guards the batch and its order on the wire, `mutex` the states, and where
 * both are held, `writing` is taken first. UDP starts after the TCP handshake, because its
 * datagrams carry the session id.
 */
#include "realtime/zemps_session.h"

namespace Orvel::Zemps {
namespace {

using EventType = ConnectionEvent::EventType;

/// The most messages that go out in one write.
constexpr size_t MaxBatchedMessages = 64;

/// The sessions that are live, which only the owner's thread makes and ends.
std::vector<ZempsSession*>& LiveSessions()
{
    static std::vector<ZempsSession*> sessions;
    return sessions;
}

/// Of the owner's thread.
bool hearsOnlyWhatWasAwaited = false;

// The event handlers call this inside their own `try`, so it ends as a session error in the queue
// and does not leave the thread. On TCP it also terminates the session.
[[noreturn]] void ThrowInvalidEvent(const ConnectionEvent& event)
{
    throw std::logic_error(fmt::format("invalid connection event. type={}", event.type));
}

void Update(ZempsRtt& clock, const ZempsMessage& message)
{
    clock.Update(ZempsTime::GetUnixTimeMilliseconds(), {message.SenderTimestamp, message.ReceiverTimestamp});
}

// Called just before a write, not when the message is queued, so that time spent in the queue does
// not count as time on the network. It changes the written bytes in place.
void Stamp(const RangedBytes& frame, ZempsRtt& clock)
{
    const ZempsRtt::Timestamp timestamp = clock.MakeTimestamp(ZempsTime::GetUnixTimeMilliseconds());
    StampFrame(frame, timestamp.Sender, timestamp.Receiver);
}

} // namespace

ZempsSession::ZempsSession(const std::string& host, int port, std::string token, const Config& config)
    : config(config),
      token(std::move(token)),
      tcpParser(pool, std::bind_front(&ZempsSession::OnTcpMessage, this)),
      udpParser(pool, std::bind_front(&ZempsSession::OnUdpMessage, this)),
      receiverAcks(config, timer,
                   [this](MessageType type, int32_t id) { QueueMessage({.Type = type, .MessageId = id}); }),
      tcpLink(pool, {Protocol::TCP, host, port, config.keepAlive}, std::bind_front(&ZempsSession::OnTcpEvent, this))
{
    if (config.useUdp) {
        // Until the handshake starts the UDP side, `Terminated` makes an opening or a message on
        // it an error instead of a setup step.
        udpState = ConnectionState::Terminated;
        udpLink.emplace(pool, ZempsLink::Args{Protocol::UDP, host, port, config.keepAlive},
                        std::bind_front(&ZempsSession::OnUdpEvent, this));
    }
    batch.reserve(MaxBatchedMessages);
    frames.reserve(MaxBatchedMessages);
    // The sending thread uses both links and the reserved batches, so it starts after they exist.
    sendLoop = std::thread([this] { RunSendLoop(); });
    tcpLink.Connect();
    LiveSessions().push_back(this);
}

void ZempsSession::SendMessage(const ZempsMessage& message)
{
    if (message.Type == MessageType::Disconnect)
        isCloseAwaited = true;
    // Kept in a local because the flag is cleared before the try. It is cleared after the
    // registration, so a message that throws there does not use up the turn.
    const bool triesNow = mayWriteAtOnce;
    senderAcks.RegisterMessage(message.Type, message.ToRangedBytes(pool), !triesNow);
    mayWriteAtOnce = false;
    // A try that falls short leaves work behind, and the sending thread has to be woken for it.
    // Without the wake the message could lie there until something else stirred the queue.
    if (triesNow && !TryWriteQueued())
        outgoingQueue.Wake();
}

void ZempsSession::QueueMessage(const ZempsMessage& message)
{
    senderAcks.RegisterMessage(message.Type, message.ToRangedBytes(pool));
}

// On a quiet link, waking the sending thread would take longer than the write itself, while in a burst one write from
// that thread beats one for each message. Nothing here waits: whatever is busy, or whatever the socket does not take at
// once, is left to that thread.
bool ZempsSession::TryWriteQueued()
{
    const std::unique_lock order(writing, std::try_to_lock);
    // An unfinished batch must go first. Writing past it would put a new message into the middle
    // of one that is half sent.
    if (!order || hasUnfinished)
        return false;
    std::unique_lock lock(mutex, std::try_to_lock);
    // With UDP up, the sending thread has to choose a link for each message, so this shortcut
    // serves TCP alone.
    if (!lock || tcpState != ConnectionState::Connected || udpState == ConnectionState::Connected)
        return false;
    // Read under the same lock as the state, so that the write names the connection that was found
    // accepted. The lock is then released, and the links' threads need not wait for the write.
    const int connection = acceptedConnection;
    lock.unlock();

    TakeBatch();
    size_t total = 0;
    for (const SendPack& each : batch) {
        Stamp(each.Message, tcpRtt);
        frames.push_back(each.Message.View());
        total += frames.back().size();
    }
    const size_t done = tcpLink.TryWrite(frames, connection);
    frames.clear();
    // The rest is kept with its offset and its connection, since the tail of a message makes sense
    // only on the connection that got its head. The frames are views into the batch, so they are
    // cleared before it moves.
    if (done < total) {
        unfinished = std::move(batch);
        unfinishedOffset = done;
        unfinishedConnection = connection;
        hasUnfinished = true;
    }
    batch.clear();
    // More than one batch may have been queued: of 70 messages 64 leave here, and the 6 that
    // remain make this false, so the caller wakes the sending thread.
    return !hasUnfinished && outgoingQueue.IsEmpty();
}

void ZempsSession::TakeBatch()
{
    while (batch.size() < MaxBatchedMessages) {
        std::optional<SendPack> pack = outgoingQueue.TryDequeue();
        if (!pack)
            return;
        batch.push_back(std::move(*pack));
    }
}

// Skips the bytes that have gone, across message borders. With an offset of 25 and frames of 20
// and 30 bytes, the first becomes empty and leaves 5 to skip, and the second goes from its byte 5
// on. The caller holds `writing`.
void ZempsSession::WriteUnfinished()
{
    size_t skipped = unfinishedOffset;
    for (const SendPack& each : unfinished) {
        const std::string_view frame = each.Message.View();
        frames.push_back(frame.substr(std::min(skipped, frame.size())));
        skipped -= std::min(skipped, frame.size());
    }
    tcpLink.Write(frames, unfinishedConnection);
    frames.clear();
    unfinished.clear();
    hasUnfinished = false;
}

void ZempsSession::Cleanup()
{
    std::erase(LiveSessions(), this);
    // The thread can be joined once, so a second call, such as the destructor's after an explicit
    // one, stops here, and `SessionClosed` is queued a single time.
    if (!sendLoop.joinable())
        return;
    // The order matters. The timer goes first, as its callbacks use the queue and the UDP link.
    // The sending loop ends when its wait on the queue answers false, so the queue is disposed of
    // before the join, and the links after it, since the loop writes to them until then.
    timer.Dispose();
    tcpLink.StopWaiting();
    outgoingQueue.Dispose();
    sendLoop.join();
    tcpLink.Dispose();
    if (udpLink)
        udpLink->Dispose();
    queue.Enqueue({SessionEvent::Type::SessionClosed});
}

// With no connection a message is dropped. If it has a number it comes again when the server asks for a resend.
//
// What has queued up while the last write went out leaves in one write, so a burst costs one system call and one
// segment rather than one for each message.
void ZempsSession::RunSendLoop()
{
    while (outgoingQueue.WaitFor([this] { return hasUnfinished.load(); })) {
        // Woken by an owner that shares the processor, this thread would take each message of a burst as it came,
        // and send it alone: letting the owner run first leaves it to finish the burst, which then leaves at once.
        std::this_thread::yield();
        const std::lock_guard order(writing);
        if (hasUnfinished)
            WriteUnfinished();
        // Taken even without a connection: the batch is then cleared unsent, so messages do not
        // pile up while the link is down.
        TakeBatch();

        std::unique_lock lock(mutex);
        const bool isConnected = tcpState != ConnectionState::NotConnected && tcpState != ConnectionState::Connecting;
        for (const SendPack& each : isConnected ? std::span(batch) : std::span<SendPack>()) {
            // Only QoS 0 may go by datagram, which can be lost. While UDP is still being set up,
            // these messages take TCP like the others.
            if (each.QoS == QoS::QoS0 && udpState == ConnectionState::Connected) {
                Stamp(each.Message, udpRtt);
                WriteDatagram(each.Message);
            } else {
                Stamp(each.Message, tcpRtt);
                frames.push_back(each.Message.View());
            }
        }
        const int connection = acceptedConnection;
        lock.unlock();
        tcpLink.Write(frames, connection);
        frames.clear();
        batch.clear();
    }
}

// Holds `mutex` throughout, so the parser's callbacks and the handlers below run under it and must
// not lock it again. Any exception, malformed bytes included, terminates the session, because a
// TCP stream that has lost its message borders cannot be picked up again.
void ZempsSession::OnTcpEvent(const ConnectionEvent& event)
{
    const std::lock_guard lock(mutex);
    try {
        if (event.type == EventType::Received) {
            tcpParser.Push(event.buf);
        } else if (tcpState == ConnectionState::Terminated ||
                   (event.type == EventType::Opened && tcpState == ConnectionState::Connected)) {
            ThrowInvalidEvent(event);
        } else if (event.type == EventType::Opened) {
            OnTcpOpened();
        } else {
            // A session that has been accepted once can only be resumed: a new one would count its messages from 1
            // again.
            tcpState = sessionId.empty() ? ConnectionState::Connecting : ConnectionState::NotConnected;
            Report(event);
            Ended();
        }
    } catch (const std::exception& error) {
        ReportError(error.what());
        tcpState = ConnectionState::Terminated;
        Ended();
    }
}

// Clears everything that a waiter could be waiting for, so that a lost link cannot keep it until
// its deadline. The waiter needs the lock that the caller holds, and so it wakes to the final
// state with the event already queued.
void ZempsSession::Ended()
{
    isConnectAwaited = false;
    isCloseAwaited = false;
    awaitedTimeAnswer = 0;
    settled.notify_all();
}

bool ZempsSession::WaitUntilAnswered(int64_t clock, std::chrono::steady_clock::time_point deadline)
{
    std::unique_lock lock(mutex);
    if (!settled.wait_until(lock, deadline, [this] { return !isConnectAwaited; }))
        return false;
    // A close leaves nothing to ask: the server ends the connection, and the link tells of it.
    if (tcpState != ConnectionState::Connected || isCloseAwaited) {
        if (!settled.wait_until(lock, deadline, [this] { return tcpState != ConnectionState::Connected; }))
            return false;
        // Counts events from the start of the session: with 10 taken and 3 in the queue this is
        // 13, which lets the owner take those 3 and none that come later.
        awaited = taken + queue.Count();
        return true;
    }

    // Wraps from the largest id to 1 and skips 0, which stands for no awaited answer.
    lastTimeRequest = lastTimeRequest == MaxMessageId ? 1 : lastTimeRequest + 1;
    // Set before the request is queued, so that even an immediate answer is recognised.
    awaitedTimeAnswer = lastTimeRequest;
    lock.unlock();
    QueueMessage({.Type = MessageType::TimeRequest, .RequestId = lastTimeRequest, .EpochTime = clock});
    lock.lock();
    if (!settled.wait_until(lock, deadline, [this] { return awaitedTimeAnswer == 0; }))
        return false;
    awaited = taken + queue.Count();
    return true;
}

size_t ZempsSession::BeginEvents()
{
    mayWriteAtOnce = true;
    const size_t come = queue.Count();
    // If 13 were awaited, 10 are taken and 5 are queued, this answers 3. The inner minimum keeps
    // the unsigned difference from wrapping when more has been taken than was awaited.
    return hearsOnlyWhatWasAwaited ? std::min(come, awaited - std::min(awaited, taken)) : come;
}

void HearOnlyWhatWasAwaited(bool holds)
{
    hearsOnlyWhatWasAwaited = holds;
}

bool WaitUntilAnswered(int64_t clock, int maxMilliseconds)
{
    // One deadline for the whole list: if the first session takes 300 of 500 milliseconds, 200 are
    // left for the rest.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(maxMilliseconds);
    // A copy: nothing here makes or ends a session, but the list is the owner's.
    for (ZempsSession* session : std::vector(LiveSessions())) {
        if (!session->WaitUntilAnswered(clock, deadline))
            return false;
    }
    return true;
}

void ZempsSession::OnTcpOpened()
{
    // `NotConnected` is set only after the loss of a session that was once accepted, so an opening
    // in that state is a resumption, and it needs the token.
    const bool isResuming = tcpState == ConnectionState::NotConnected;
    if (isResuming && token.empty())
        throw std::runtime_error("tokenless connection cannot reconnect");

    const MessageType type = isResuming      ? MessageType::ReconnectToken
                             : token.empty() ? MessageType::Connect
                                             : MessageType::ConnectToken;
    const ZempsMessage request{.Type = type, .KeepAlive = config.keepAlive, .Token = token};
    // Half a message left from the old connection would otherwise be joined to the first bytes of
    // the new one.
    tcpParser.Reset();
    tcpState = ConnectionState::Connecting;
    // Written past the queue, since the sending thread drops what it takes while the state is
    // `Connecting`. It names the link's current connection, as `acceptedConnection` is still that
    // of an earlier acceptance, if any.
    tcpLink.Write(request.ToRangedBytes(pool).View(), tcpLink.Connection());
}

void ZempsSession::OnTcpMessage(ZempsMessage message)
{
    if (tcpState == ConnectionState::Connecting)
        return OnHandshake(std::move(message));
    if (tcpState == ConnectionState::Connected)
        return OnConnectedMessage(std::move(message));
    tcpLink.Reset();
    Report({Protocol::TCP, EventType::Error, "innner state error. should be closed."});
}

void ZempsSession::OnHandshake(ZempsMessage message)
{
    // A refusal settles the wait as well as an acceptance. The lock is still held, so a waiter
    // sees the state that this method leaves: `Connected`, or after a refusal `Connecting` as
    // before.
    isConnectAwaited = false;
    settled.notify_all();
    switch (message.Type) {
    case MessageType::ConnAckSuccess: break;
    case MessageType::ConnAckFailed:
    case MessageType::ConnAckFailedUnavailable: return Report({Protocol::TCP, EventType::Terminated});
    case MessageType::ConnAckFailedTokenError: return ReportError("1");
    case MessageType::ConnAckFailedSessionGone: return ReportError("2");
    default: return ReportError("3");
    }

    // The assignment copies the id out of the message's body, which is about to move into the
    // event queue. It is needed later to address datagrams and to recognise them.
    sessionId = message.SessionId;
    acceptedConnection = tcpLink.Connection();
    tcpState = ConnectionState::Connected;
    Report(SessionEvent::Type::ZempsConnected, std::move(message));
    if (udpLink)
        ResetUdpClient();
}

void ZempsSession::OnConnectedMessage(ZempsMessage message)
{
    Update(tcpRtt, message);
    // Pings are answered here and never reach the client.
    if (message.Type == MessageType::PingRequest)
        return QueueMessage({.Type = MessageType::PingResponse, .RequestId = message.RequestId});

    // A fault in the numbering is reported, and leaves the connection as it is.
    try {
        switch (message.Type) {
            using enum MessageType;
        case TimeResponse:
            // The answer that the owner waits for is its alone.
            if (awaitedTimeAnswer != 0 && message.RequestId == awaitedTimeAnswer) {
                awaitedTimeAnswer = 0;
                settled.notify_all();
                return;
            }
            return Report(SessionEvent::Type::MessageReceived, std::move(message));
        case Published:
        case AddSubscriber:
        case RemoveSubscriber:
        case SubscribePermissionError:
        case PublishPermissionError:
        case InfoSubscriber:
            // The number is checked before the client hears of the message, so a repeated one is
            // not delivered twice. The two types after the fallthrough skip the check.
            if (receiverAcks.AcceptMessage(message.MessageId) != ReceiverAckHandler::Result::NewMessage)
                return;
            [[fallthrough]];
        case PublishedAsync:
        case InfoClientRtt: return Report(SessionEvent::Type::MessageReceived, std::move(message));
        case MessageAck: return senderAcks.AcceptAckMessage(message.MessageId);
        case ResendRequest: return senderAcks.AcceptResendRequest(message.MessageId);
        default: return;
        }
    } catch (const std::exception& error) {
        ReportError(error.what());
    }
}

// Called with `mutex` held. From here until the server confirms a new setup, the sending thread
// puts QoS 0 messages on TCP, so they still have a way out.
void ZempsSession::ResetUdpClient()
{
    udpState = ConnectionState::Connecting;
    udpLink->Reset();
}

void ZempsSession::WriteDatagram(const RangedBytes& frame)
{
    udpLink->Write(ToDatagram(pool, sessionId, config.lifecycleTimeout, frame).View(), udpLink->Connection());
}

// Unlike on TCP, a fault here is reported and leaves both states alone: each datagram is parsed by
// itself, and the next does not suffer from a bad one.
void ZempsSession::OnUdpEvent(const ConnectionEvent& event)
{
    const std::lock_guard lock(mutex);
    try {
        if (event.type == EventType::Received)
            OnDatagram(event.buf);
        else if (event.type == EventType::Opened && udpState == ConnectionState::Connecting)
            WriteDatagram(ZempsMessage{MessageType::DgramSetupRequest}.ToRangedBytes(pool));
        else if (event.type == EventType::Error || event.type == EventType::SendError)
            Report(event);
        else
            ThrowInvalidEvent(event);
    } catch (const std::exception& error) {
        ReportError(error.what());
    }
}

void ZempsSession::OnDatagram(const RangedBytes& datagram)
{
    // A datagram that is too short, or that belongs to another session, is dropped silently,
    // before it can touch the lifecycle timer.
    if (datagram.size() < DatagramPrefixSize || !datagram.View().starts_with(sessionId))
        return;

    const auto lifecycle = static_cast<int32_t>(ReadBigEndian(datagram.View().substr(SessionIdSize, 4)));
    // Each accepted datagram starts the countdown afresh with the time it carries. When none comes
    // in that time, UDP is set up again. The callback takes the lock itself, as it runs later,
    // outside this call.
    timer.Cancel(lifecycleTRef);
    lifecycleTRef = timer.ApplyAfter(lifecycle, [this] {
        const std::lock_guard lock(mutex);
        ResetUdpClient();
    });

    if (datagram.size() == DatagramPrefixSize)
        throw ProtocolError("A datagram holds no message");
    udpParser.Reset();
    // The prefix is 20 bytes, so a datagram of 52 leaves 32 to parse: a header of 12 and a body of
    // 20.
    udpParser.Push(datagram.Derive(DatagramPrefixSize, datagram.size() - DatagramPrefixSize));
}

// The setup takes three steps: our request when the link opens, the server's receipt, and our
// completion, after which the state is `Connected`. While connecting, other types are ignored;
// once connected, setup and refresh messages are kept from the client.
void ZempsSession::OnUdpMessage(ZempsMessage message)
{
    using enum MessageType;
    if (udpState == ConnectionState::Connected) {
        Update(udpRtt, message);
        if (message.Type != DgramSetupRequestReceived && message.Type != DgramResetupRequest &&
            message.Type != DgramRefresh)
            Report(SessionEvent::Type::MessageReceived, std::move(message));
    } else if (udpState != ConnectionState::Connecting) {
        ReportError("5");
    } else if (message.Type == DgramSetupRequestReceived) {
        WriteDatagram(ZempsMessage{DgramSetupComplete}.ToRangedBytes(pool));
        udpState = ConnectionState::Connected;
    } else if (message.Type == DgramResetupRequest) {
        ResetUdpClient();
    }
}

} // namespace Orvel::Zemps
