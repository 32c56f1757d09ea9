/*
 * Runs a realtime message server on loopback, with TCP and UDP on the same port number. One thread
 * polls the sockets, handles what came in, tidies up and only then answers questions about the
 * time, while other threads publish or change its behaviour under `mutex`. A session outlives its
 * connection: numbered messages wait in it until they are acknowledged, and a client that returns
 * with its token gets them again. Ending a connection only marks it as over, and `Tidy` alone
 * closes and removes it. During a round of the thread, writes are gathered for each connection and
 * sent by `Flush`; outside it they go out at once.
 */
#include "tools/standin/realtime/realtime_server.h"

#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <random>

namespace Orvel::StandIn {
namespace {

/// What a side names as its last message before it has had any.
constexpr uint32_t NoMessageYet = 0x7FFF'FFFF;
// The length of what `RandomId` makes: two numbers of eight hexadecimal digits each.
constexpr size_t SessionIdSize = 16;
// 0x4E20 is 20000, twenty seconds in milliseconds. The length is given because the text begins
// with zero bytes, at which it would otherwise end.
constexpr std::string_view TwentySecondLifecycle("\0\0\x4E\x20", 4);
constexpr int TickMilliseconds = 10;
/// A session that is silent for this many keep-alive periods is over.
constexpr int PatienceInKeepAlives = 4;

// Taken from the steady clock, so that a change of the system's time neither ends sessions nor
// holds back pings.
int64_t Milliseconds()
{
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

std::string RandomId()
{
    std::random_device random;
    return fmt::format("{:08x}{:08x}", random(), random());
}

/// Answers -1 if the port is taken. Port 0 is any.
int BindLoopback(int type, int& port)
{
    // `port` goes in as the wish and comes out as the port really bound, which matters when it was
    // 0.
    const int descriptor = socket(AF_INET, type | SOCK_CLOEXEC, 0);
    sockaddr_in address{AF_INET, htons(static_cast<uint16_t>(port)), {htonl(INADDR_LOOPBACK)}};
    socklen_t size = sizeof address;
    if (bind(descriptor, reinterpret_cast<sockaddr*>(&address), size) != 0) {
        close(descriptor);
        return -1;
    }
    getsockname(descriptor, reinterpret_cast<sockaddr*>(&address), &size);
    port = ntohs(address.sin_port);
    return descriptor;
}

Frame::Section LastReceived(uint32_t id)
{
    // An id of 0 means that nothing has been received, which is told by a number of its own.
    return Frame::Number(Frame::MessageId, id == 0 ? NoMessageYet : id);
}

} // namespace

RealtimeServer::RealtimeServer()
{
    // Both sockets need the same port number. TCP takes any free port and UDP then tries that very
    // one; if it is taken, the listener is closed and the search starts again with a new port.
    while (datagrams < 0) {
        close(listener);
        port = 0;
        listener = BindLoopback(SOCK_STREAM, port);
        if (listener < 0 || listen(listener, SOMAXCONN) != 0)
            throw std::runtime_error("The realtime server cannot listen on loopback");
        datagrams = BindLoopback(SOCK_DGRAM, port);
    }
    thread = std::thread([this] { Run(); });
}

RealtimeServer::~RealtimeServer()
{
    // The thread must have ended before the sockets are closed, since it polls and uses them. It
    // looks at the flag once a round, so the join waits for the current one to finish.
    isStopping = true;
    thread.join();
    for (const Connection& connection : connections)
        close(connection.socket);
    close(listener);
    close(datagrams);
}

std::string RealtimeServer::IssueToken()
{
    const std::lock_guard lock(mutex);
    return *tokens.insert(RandomId()).first;
}

void RealtimeServer::Forbid(std::string topic)
{
    const std::lock_guard lock(mutex);
    forbiddenTopics.insert(std::move(topic));
}

void RealtimeServer::SetPublishHook(PublishHook hook)
{
    const std::lock_guard lock(mutex);
    publishHook = std::move(hook);
}

void RealtimeServer::SetClockHook(ClockHook hook)
{
    // A lock of its own, which is also held while the hook runs: once this returns, the former
    // hook is no longer running.
    const std::lock_guard lock(clockHookMutex);
    clockHook = std::move(hook);
}

void RealtimeServer::Publish(const std::string& topic, uint16_t sectionType, const std::string& payload)
{
    const std::lock_guard lock(mutex);
    // Client id 0 marks a message that comes from the server and not from a session.
    Broadcast(Frame::Published, topic, 0, {{sectionType, payload}});
}

int RealtimeServer::PublishByDatagram(const std::string& topic, uint16_t sectionType, const std::string& payload)
{
    const std::lock_guard lock(mutex);
    // Carries no message number and is not kept, so unlike `Publish` it is never sent again.
    const Frame frame{Frame::PublishedAsync,
                      {{Frame::Topic, topic}, Frame::Number(Frame::ClientId, 0), {sectionType, payload}}};
    int reached = 0;
    for (const Session* session : SubscribersOf(topic)) {
        // Subscribers that have not finished the datagram handshake are passed over and not
        // counted.
        if (session->datagramAddress) {
            SendDatagram(*session, *session->datagramAddress, frame);
            ++reached;
        }
    }
    return reached;
}

void RealtimeServer::SetMood(Mood newMood)
{
    const std::lock_guard lock(mutex);
    mood = newMood;
}

void RealtimeServer::CutAfter(size_t bytes)
{
    const std::lock_guard lock(mutex);
    // The count runs over the writes to all connections together, and the connection whose write
    // exceeds it is the one cut.
    bytesUntilCut = bytes;
}

void RealtimeServer::CutAll()
{
    const std::lock_guard lock(mutex);
    // Only the connections end; their sessions stay and can be resumed with their tokens.
    for (Connection& connection : connections)
        connection.isOver = true;
}

void RealtimeServer::SendRaw(std::string_view bytes)
{
    const std::lock_guard lock(mutex);
    // Goes to each connection as it is, without a frame or a number, even before a handshake.
    for (Connection& connection : connections)
        Write(connection, bytes);
}

RealtimeServer::Counts RealtimeServer::Count() const
{
    const std::lock_guard lock(mutex);
    Counts now = counts;
    now.sessions = static_cast<int>(sessions.size());
    for (const Session& session : sessions) {
        now.unacknowledged += static_cast<int>(session.unacknowledged.size());
        // Messages count as undelivered only where they could be on their way now: the server is
        // serving and the session has a live connection.
        if (mood == Mood::Serving && session.connection && !session.connection->isOver)
            now.undelivered += static_cast<int>(session.unacknowledged.size());
    }
    return now;
}

// Only this thread adds and removes connections, so their order holds across the wait.
void RealtimeServer::Run()
{
    std::vector<pollfd> watched;
    while (!isStopping) {
        // The listener and the datagram socket hold the first two places, and the connections
        // follow in their list's order, which the walk below relies on.
        watched = {{listener, POLLIN}, {datagrams, POLLIN}};
        for (const Connection& connection : connections)
            watched.push_back({connection.socket, POLLIN});
        poll(watched.data(), watched.size(), TickMilliseconds);

        {
            // A client's burst is answered in one write for each connection, as a real server's would be.
            const std::lock_guard lock(mutex);
            isGathering = true;
            auto result = watched.begin() + 2;
            for (Connection& connection : connections) {
                // An error or a hang-up counts as well as data, because `Receive` is what finds
                // out that the connection is over.
                if ((result++)->revents != 0)
                    Receive(connection);
            }
            if (watched[1].revents != 0)
                ReceiveDatagram();
            // Comes after the walk over the connections: a connection added earlier would have no
            // entry in `watched`.
            if (watched[0].revents != 0)
                Accept();
            // Last under this lock, so that the answers gathered in this round are sent in it.
            Tidy();
            isGathering = false;
        }
        // Outside the lock, because the clock hook may publish.
        AnswerTimeRequests();
    }
}

void RealtimeServer::AnswerTimeRequests()
{
    std::optional<int64_t> told;
    {
        const std::lock_guard lock(mutex);
        if (timeRequests.empty())
            return;
        for (const TimeRequest& request : timeRequests)
            told = std::max(told, request.told);
    }
    int64_t clock = 0;
    {
        // What the hook publishes takes the server's lock.
        const std::lock_guard running(clockHookMutex);
        using namespace std::chrono;
        clock =
            clockHook ? clockHook(told) : duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
    }

    const std::lock_guard lock(mutex);
    // All waiting requests get the same clock. Their clients are looked up by id because a session
    // may have been removed by `Tidy` since it asked.
    for (const TimeRequest& request : std::exchange(timeRequests, {})) {
        const auto asker = std::ranges::find(sessions, request.clientId, &Session::clientId);
        if (asker != sessions.end())
            Send(*asker, {Frame::TimeResponse,
                          {Frame::Number(Frame::RequestId, request.requestId),
                           Frame::WideNumber(Frame::EpochTime, static_cast<uint64_t>(clock))}});
    }
}

void RealtimeServer::Accept()
{
    const int accepted = accept4(listener, nullptr, nullptr, SOCK_CLOEXEC);
    if (accepted < 0)
        return;
    const int on = 1;
    // A client that does not read would otherwise block the thread, and the lock with it, for as
    // long as it liked. After two seconds the write falls short and the connection is over.
    const timeval sendLimit{.tv_sec = 2};
    setsockopt(accepted, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
    setsockopt(accepted, SOL_SOCKET, SO_SNDTIMEO, &sendLimit, sizeof sendLimit);
    // When hanging up, the connection is accepted and counted, then closed by `Tidy` in the same
    // round.
    connections.push_back({.socket = accepted, .isOver = mood == Mood::HangingUp});
    ++counts.connections;
}

void RealtimeServer::Receive(Connection& connection)
{
    char buffer[16384];
    const ssize_t count = recv(connection.socket, buffer, sizeof buffer, MSG_DONTWAIT);
    // Zero bytes mean that the client closed its side.
    connection.isOver |= count <= 0;
    if (connection.isOver || mood == Mood::Silent)
        return;

    connection.received.append(buffer, count);
    const uint32_t receivedBefore = connection.session ? connection.session->lastReceivedId : 0;
    try {
        // One read may hold several messages or only part of one; the rest stays in `received`.
        // The session is checked anew for each message, because the first one may be the handshake
        // that attaches it.
        while (const std::optional<Frame> frame = connection.isOver ? std::nullopt : Frame::Take(connection.received))
            connection.session ? Handle(*connection.session, *frame) : ShakeHands(connection, *frame);
    } catch (const std::out_of_range&) {
        // Bytes that cannot be read, or a message without a section it needs, end the connection
        // but not its session.
        connection.isOver = true;
    }
    // One acknowledgement covers all numbered messages of this read: going from 4 to 7 sends a
    // single Ack of 7.
    if (Session* session = connection.session; session && session->lastReceivedId != receivedBefore)
        Send(*session, {Frame::Ack, {LastReceived(session->lastReceivedId)}});
}

void RealtimeServer::ReceiveDatagram()
{
    // A datagram starts with the session's id and the four lifecycle bytes, 20 bytes in all, and
    // the frame follows.
    constexpr size_t PrefixSize = SessionIdSize + TwentySecondLifecycle.size();
    char buffer[1024];
    sockaddr_in from{};
    socklen_t size = sizeof from;
    const ssize_t count =
        recvfrom(datagrams, buffer, sizeof buffer, MSG_DONTWAIT, reinterpret_cast<sockaddr*>(&from), &size);
    const std::string_view datagram(buffer, std::max<ssize_t>(count, 0));

    for (Session& session : sessions) {
        if (datagram.starts_with(session.id) && datagram.size() > PrefixSize) {
            const auto isJust = [&](Frame::Type type) {
                // Compares the type and the body's length, which is 0 for a frame without
                // sections; the times after them do not matter.
                return datagram.substr(PrefixSize, 4) == Frame{type}.Bytes().substr(0, 4);
            };
            if (isJust(Frame::DatagramRequest))
                SendDatagram(session, from, {Frame::DatagramOffer});
            else if (isJust(Frame::DatagramReady))
                session.datagramAddress = from;
        }
    }
}

void RealtimeServer::Tidy()
{
    const int64_t now = Milliseconds();
    for (Session& session : sessions) {
        // Pinged twice in each keep-alive period: with one of 1000 ms, a ping goes out every 500
        // ms and the session is over after more than 4000 ms of silence.
        if (now - session.lastPingedAt >= session.keepAlive / 2) {
            session.lastPingedAt = now;
            Send(session, {Frame::Ping, {Frame::Number(Frame::RequestId, static_cast<uint32_t>(counts.pongs))}});
        }
        session.isOver |= now - session.lastHeardAt > session.keepAlive * PatienceInKeepAlives;
        // The other subscribers must hear that she left. The topic is copied because
        // `SetSubscribed` erases it from the set and still names it afterwards.
        while (session.isOver && !session.topics.empty())
            SetSubscribed(session, std::string(*session.topics.begin()), false);
    }

    // Before the removal, so that the last bytes for a connection that is over, such as the part
    // before a cut, still go out.
    for (Connection& connection : connections)
        Flush(connection);
    connections.remove_if([](const Connection& connection) {
        if (!connection.isOver && !(connection.session && connection.session->isOver))
            return false;
        if (connection.session)
            connection.session->connection = nullptr;
        close(connection.socket);
        return true;
    });
    // After the connections, since one whose session is over is removed above and none is left
    // pointing at a session that goes here.
    sessions.remove_if([](const Session& session) { return session.isOver && session.topics.empty(); });
}

void RealtimeServer::ShakeHands(Connection& connection, const Frame& frame)
{
    // A plain Connect is judged by an empty token. Any other first message must carry one, or the
    // lookup throws and `Receive` ends the connection.
    const std::string token = frame.type == Frame::Connect ? "" : frame.Texts(Frame::Token).at(0);
    const bool isResuming = frame.type == Frame::ReconnectToken;
    auto session =
        std::find_if(sessions.begin(), sessions.end(), [&](const Session& other) { return other.token == token; });
    if (!tokens.contains(token))
        return Write(connection, Frame{Frame::BadToken}.Bytes());
    if (session == sessions.end() && isResuming)
        return Write(connection, Frame{Frame::SessionGone}.Bytes());
    // A living session of the token is taken over even if the client did not ask to resume;
    // otherwise a new one starts with the keep-alive period that the client names.
    if (session == sessions.end())
        session = sessions.insert(session, {++lastClientId, token, RandomId(), frame.NumberOf(Frame::KeepAlive)});

    if (Connection* former = std::exchange(session->connection, &connection)) {
        // The former connection must let go of the session, or its removal in `Tidy` would detach
        // the new one.
        former->session = nullptr;
        former->isOver = true;
    }
    connection.session = &*session;
    // The silence while there was no connection must not count, or `Tidy` could end the session
    // just resumed.
    session->lastHeardAt = session->lastPingedAt = Milliseconds();
    Send(*session,
         {Frame::Accepted, {Frame::Number(Frame::ClientId, session->clientId), {Frame::SessionId, session->id}}});
    if (isResuming)
        Send(*session, {Frame::Resend, {LastReceived(session->lastReceivedId)}});
    // Sent again with the numbers they first had, after the acceptance.
    for (const Frame& waiting : session->unacknowledged)
        Send(*session, waiting);
}

void RealtimeServer::Handle(Session& session, const Frame& frame)
{
    session.lastHeardAt = Milliseconds();
    session.lastHeardTime = frame.senderTime;
    switch (frame.type) {
    case Frame::Disconnect: session.isOver = true; break;
    case Frame::Pong: ++counts.pongs; break;
    case Frame::TimeRequest: {
        const std::vector<std::string> told = frame.Texts(Frame::EpochTime);
        // Only queued here, because the clock hook must run without the server's lock, which is
        // held now.
        timeRequests.push_back({session.clientId, frame.NumberOf(Frame::RequestId),
                                told.empty() ? std::nullopt : std::optional(frame.WideNumberOf(Frame::EpochTime))});
        break;
    }
    case Frame::Ack: Acknowledged(session, frame.NumberOf(Frame::MessageId)); break;
    case Frame::Resend:
        // Naming the last message received acknowledges everything up to it, so only what comes
        // after it is sent again.
        Acknowledged(session, frame.NumberOf(Frame::MessageId));
        for (const Frame& waiting : session.unacknowledged)
            Send(session, waiting);
        break;
    default:
        // Messages are handled strictly in order. After 5, number 6 is handled, 8 makes the server
        // ask for what follows 5, and 5 or lower is a repeat and is dropped.
        if (const uint32_t id = frame.NumberOf(Frame::MessageId); id == session.lastReceivedId + 1) {
            session.lastReceivedId = id;
            HandleInOrder(session, frame);
        } else if (id > session.lastReceivedId) {
            Send(session, {Frame::Resend, {LastReceived(session.lastReceivedId)}});
        }
    }
}

void RealtimeServer::HandleInOrder(Session& session, const Frame& frame)
{
    // A message may name several topics, and each is handled or refused on its own.
    for (const std::string& topic : frame.Texts(Frame::Topic)) {
        if (forbiddenTopics.contains(topic)) {
            SendNumbered(session, {frame.type == Frame::Publish ? Frame::MayNotPublish : Frame::MayNotSubscribe,
                                   {{Frame::Topic, topic}}});
        } else if (frame.type == Frame::Publish) {
            // The payload is the last section of the message. The publisher gets its own message
            // back if it subscribes to the topic.
            Broadcast(Frame::Published, topic, session.clientId, frame.sections.back());
            if (publishHook) {
                const Frame::Section& payload = frame.sections.back();
                // The hook runs under the server's lock and so returns its messages instead of
                // publishing them. They follow the message that they answer.
                for (Outgoing& answer : publishHook(topic, session.clientId, session.token, payload.tag, payload.data))
                    Broadcast(Frame::Published, answer.topic, 0, Frame::Section{answer.sectionType, answer.payload});
            }
        } else if (frame.type == Frame::MembersRequest) {
            Frame members{Frame::Members, {{Frame::Topic, topic}}};
            for (const Session* member : SubscribersOf(topic))
                members.sections.push_back(Frame::Number(Frame::ClientId, member->clientId));
            SendNumbered(session, std::move(members));
        } else if (frame.type == Frame::Subscribe || frame.type == Frame::Unsubscribe) {
            SetSubscribed(session, topic, frame.type == Frame::Subscribe);
        }
    }
}

void RealtimeServer::Acknowledged(Session& session, uint32_t id)
{
    // Drops waiting messages from the front up to the one named: with 3 acknowledged and 4, 5 and
    // 6 waiting, an Ack of 5 leaves only 6. An old number drops nothing.
    for (; id != NoMessageYet && session.lastAcknowledgedId < id && !session.unacknowledged.empty();
         ++session.lastAcknowledgedId)
        session.unacknowledged.pop_front();
}

void RealtimeServer::SetSubscribed(Session& session, const std::string& topic, bool isSubscribed)
{
    // Told only when something changed, so a repeated subscription is silent. The set changes
    // before the broadcast: who joins hears of it, and who leaves does not.
    if (isSubscribed ? session.topics.insert(topic).second : session.topics.erase(topic) > 0)
        Broadcast(isSubscribed ? Frame::Joined : Frame::Left, topic, session.clientId);
}

std::vector<RealtimeServer::Session*> RealtimeServer::SubscribersOf(const std::string& topic)
{
    std::vector<Session*> subscribers;
    for (Session& session : sessions) {
        if (session.topics.contains(topic))
            subscribers.push_back(&session);
    }
    return subscribers;
}

void RealtimeServer::Broadcast(Frame::Type type, const std::string& topic, uint32_t clientId,
                               std::optional<Frame::Section> payload)
{
    Frame frame{type, {{Frame::Topic, topic}, Frame::Number(Frame::ClientId, clientId)}};
    if (payload)
        frame.sections.push_back(std::move(*payload));
    // Each subscriber gets a copy of its own, since the message number differs from session to
    // session.
    for (Session* subscriber : SubscribersOf(topic))
        SendNumbered(*subscriber, frame);
}

void RealtimeServer::SendNumbered(Session& session, Frame frame)
{
    // Numbers follow from what waits: with 5 acknowledged and one message waiting, which is 6, the
    // next is 7. The number must be taken before the message joins the queue.
    const auto id = static_cast<uint32_t>(session.lastAcknowledgedId + session.unacknowledged.size() + 1);
    frame.sections.insert(frame.sections.begin(), Frame::Number(Frame::MessageId, id));
    // Kept even if the session has no connection now; `ShakeHands` sends it when the client
    // returns.
    session.unacknowledged.push_back(frame);
    Send(session, std::move(frame));
}

void RealtimeServer::Send(Session& session, Frame frame)
{
    const int64_t now = Milliseconds();
    frame.senderTime = static_cast<uint32_t>(now);
    // The client's own clock, carried forward by the time since it was heard: a message stamped
    // 5000 that came 30 ms ago gives 5030. It is 0 until a time has been heard.
    frame.receiverTime =
        session.lastHeardTime == 0 ? 0 : static_cast<uint32_t>(session.lastHeardTime + now - session.lastHeardAt);
    if (session.connection)
        Write(*session.connection, frame.Bytes());
}

void RealtimeServer::SendDatagram(const Session& session, const sockaddr_in& address, const Frame& frame) const
{
    const std::string bytes = session.id + std::string(TwentySecondLifecycle) + frame.Bytes();
    sendto(datagrams, bytes.data(), bytes.size(), 0, reinterpret_cast<const sockaddr*>(&address), sizeof address);
}

void RealtimeServer::Write(Connection& connection, std::string_view bytes)
{
    if (connection.isOver || mood == Mood::Silent)
        return;
    // With 10 bytes left, a write of 8 leaves 2, and the next one sends only its first 2 and ends
    // its connection. The limit is cleared with that, so it cuts once.
    if (bytesUntilCut && *bytesUntilCut < bytes.size()) {
        bytes = bytes.substr(0, *std::exchange(bytesUntilCut, std::nullopt));
        connection.isOver = true;
    } else if (bytesUntilCut) {
        *bytesUntilCut -= bytes.size();
    }
    if (isGathering)
        connection.gathered.append(bytes);
    else
        connection.isOver |= send(connection.socket, bytes.data(), bytes.size(), MSG_NOSIGNAL) != std::ssize(bytes);
}

void RealtimeServer::Flush(Connection& connection)
{
    // A write that falls short would leave half a message in the stream, so the connection is
    // over; what was numbered still waits in the session.
    if (!connection.gathered.empty())
        connection.isOver |= send(connection.socket, connection.gathered.data(), connection.gathered.size(),
                                  MSG_NOSIGNAL) != std::ssize(connection.gathered);
    connection.gathered.clear();
}

} // namespace Orvel::StandIn
