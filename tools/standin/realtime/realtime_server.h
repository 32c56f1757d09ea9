#pragma once

#include "tools/standin/realtime/frame.h"

#include <atomic>
#include <deque>
#include <functional>
#include <list>
#include <mutex>
#include <netinet/in.h>
#include <set>
#include <thread>

namespace Orvel::StandIn {

/// The publish/subscribe server, on one loopback port for both TCP and UDP. It has a thread of its own, and any other
/// may call it.
class RealtimeServer {
public:
    /// What becomes of a connection.
    enum class Mood { Serving, HangingUp, Silent };

    /// A payload that the server itself publishes, as client 0.
    struct Outgoing {
        std::string topic;
        uint16_t sectionType;
        std::string payload;
    };
    /// Hears what a client publishes, with the token that its session began with, under the server's lock, and
    /// answers what to publish in return.
    using PublishHook =
        std::function<std::vector<Outgoing>(const std::string& topic, uint32_t clientId, const std::string& token,
                                            uint16_t sectionType, const std::string& payload)>;

    RealtimeServer();
    ~RealtimeServer();

    int Port() const { return port; }
    /// Good for one session.
    std::string IssueToken();
    /// Nobody may subscribe or publish to it.
    void Forbid(std::string topic);
    /// Before any client connects.
    void SetPublishHook(PublishHook hook);
    /// Runs when a client's time request is heard, outside the server's lock and before the answer, with the latest
    /// clock that the requests of the pass told, if any did; it answers the server's clock for the answer. Both are in
    /// milliseconds since the epoch. What it publishes reaches the client before the answer, so that a client that
    /// waits for the answer has all that its clock set off.
    using ClockHook = std::function<int64_t(std::optional<int64_t> told)>;
    /// Once it is cleared, it is not running and does not run again.
    void SetClockHook(ClockHook hook);

    /// As client 0.
    void Publish(const std::string& topic, uint16_t sectionType, const std::string& payload);
    /// To the subscribers whose datagram path is open. Answers how many those were.
    int PublishByDatagram(const std::string& topic, uint16_t sectionType, const std::string& payload);

    void SetMood(Mood newMood);
    /// The connection that is being written to when that many more bytes have gone out is cut there.
    void CutAfter(size_t bytes);
    void CutAll();
    /// To every connection.
    void SendRaw(std::string_view bytes);

    struct Counts {
        int connections = 0;
        int pongs = 0;
        int sessions = 0;
        /// Of the server's messages, over all sessions.
        int unacknowledged = 0;
        /// Those on their way: sent to a connected client while serving, and not acknowledged yet. A session that has
        /// lost its connection keeps its own until the client comes back, and a silent server sends none.
        int undelivered = 0;
    };
    Counts Count() const;

private:
    struct Session;

    struct Connection {
        int socket;
        std::string received;
        /// What the server's thread has written since it woke, which goes out in one piece.
        std::string gathered;
        Session* session = nullptr;
        bool isOver = false;
    };

    struct Session {
        uint32_t clientId;
        std::string token;
        std::string id;
        int64_t keepAlive;
        Connection* connection = nullptr;
        std::set<std::string> topics;

        uint32_t lastReceivedId = 0;
        uint32_t lastAcknowledgedId = 0;
        /// Those after `lastAcknowledgedId`.
        std::deque<Frame> unacknowledged;

        int64_t lastPingedAt = 0;
        int64_t lastHeardAt = 0;
        uint32_t lastHeardTime = 0;
        std::optional<sockaddr_in> datagramAddress;
        bool isOver = false;
    };

    void Run();
    /// The time requests heard in the last pass, outside the lock.
    void AnswerTimeRequests();
    void Accept();
    void Receive(Connection& connection);
    void ReceiveDatagram();
    void Tidy();

    void ShakeHands(Connection& connection, const Frame& frame);
    void Handle(Session& session, const Frame& frame);
    void HandleInOrder(Session& session, const Frame& frame);
    void Acknowledged(Session& session, uint32_t id);
    void SetSubscribed(Session& session, const std::string& topic, bool isSubscribed);
    std::vector<Session*> SubscribersOf(const std::string& topic);

    void Broadcast(Frame::Type type, const std::string& topic, uint32_t clientId,
                   std::optional<Frame::Section> payload = {});
    void SendNumbered(Session& session, Frame frame);
    void Send(Session& session, Frame frame);
    void SendDatagram(const Session& session, const sockaddr_in& address, const Frame& frame) const;
    void Write(Connection& connection, std::string_view bytes);
    void Flush(Connection& connection);

    int listener = -1;
    int datagrams = -1;
    int port = 0;

    mutable std::mutex mutex;
    std::list<Connection> connections;
    std::list<Session> sessions;
    std::set<std::string> tokens;
    std::set<std::string> forbiddenTopics;
    uint32_t lastClientId = 0;
    Counts counts;
    Mood mood = Mood::Serving;
    PublishHook publishHook;
    /// Under `clockHookMutex`, which is held while it runs.
    ClockHook clockHook;
    std::mutex clockHookMutex;
    struct TimeRequest {
        uint32_t clientId;
        uint32_t requestId;
        std::optional<int64_t> told;
    };
    /// Those heard and not yet answered.
    std::vector<TimeRequest> timeRequests;
    std::optional<size_t> bytesUntilCut;
    /// While the server's thread answers what it has read.
    bool isGathering = false;

    std::atomic<bool> isStopping = false;
    std::thread thread;
};

} // namespace Orvel::StandIn
