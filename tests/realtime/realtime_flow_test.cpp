#include "engine/reactive/broker.h"
#include "realtime/zemps_client.h"
#include "realtime/zemps_client_controller.h"
#include "realtime/zemps_session.h"
#include "tests/support/engine_test.h"
#include "tests/support/expected_errors.h"
#include "tools/standin/realtime/realtime_server.h"

#include <chrono>
#include <filesystem>
#include <gmock/gmock.h>

namespace Orvel {
namespace {

using namespace std::chrono_literals;
using StandIn::Frame;
using testing::ElementsAre;
using Clock = std::chrono::steady_clock;
using Mood = StandIn::RealtimeServer::Mood;

/// A controller, and what it has said.
struct Peer : Lifetime {
    Peer()
    {
        // Both controllers speak through the same broker, so a peer keeps only the messages that
        // name its own controller. Without that test ann's list would also fill with bob's
        // payloads.
        Broker::Receive<ZempsReceivedPayload>().Subscribe(this, [this](const ZempsReceivedPayload& message) {
            if (message.Client == controller.Get())
                payloads.emplace_back(message.Payload);
        });
        Broker::Receive<ZempsDisconnected>().Subscribe(this, [this](const ZempsDisconnected& message) {
            if (message.Client == controller.Get())
                endings.push_back(message.DisconnectedType);
        });
    }

    ZempsClientController* operator->() const { return controller.Get(); }

    Ref<ZempsClientController> controller = New<ZempsClientController>("test");
    std::vector<std::string> payloads;
    std::vector<DisconnectedType> endings;
};

class RealtimeFlow : public EngineTest {
protected:
    // Asks the server for a token on each call, so every Join that uses the defaults connects with
    // one issued for it.
    ConnectSettings Settings(int keepAlive = 20'000)
    {
        return {"127.0.0.1", server.Port(), server.IssueToken(), keepAlive, {"room"}};
    }

    /// The engine's clock stands meanwhile. Throws if the condition never comes true.
    void Await(const std::function<bool()>& condition)
    {
        // The condition is tested before the first Update, so one that already holds pumps
        // nothing. The limit runs on the real clock, since the engine's does not move here.
        for (const auto limit = Clock::now() + 30s; !condition(); std::this_thread::sleep_for(200us)) {
            if (Clock::now() > limit)
                throw std::runtime_error("Waited in vain");
            // Both peers are pumped whichever of them is awaited, because many conditions depend
            // on the other one hearing or answering something.
            ann->Update();
            bob->Update();
        }
    }

    // Waits for the member count and not just for the connection: the count comes with the answer
    // to the subscription, one step after the handshake. Old endings are dropped first, so that a
    // later AwaitEnd sees only how this connection ended.
    void Join(Peer& peer, const ConnectSettings& settings)
    {
        peer.endings.clear();
        peer->Connect(settings);
        Await([&] { return peer->MemberCount() > 0; });
    }
    void Join(Peer& peer) { Join(peer, Settings()); }

    // Expects exactly one ending for a connection, and takes it out of the list so that the next
    // call waits for a new one.
    DisconnectedType AwaitEnd(Peer& peer)
    {
        Await([&] { return !peer.endings.empty(); });
        EXPECT_EQ(peer->CurrentConnectState(), ConnectState::Disconnected);
        EXPECT_EQ(peer.endings.size(), 1u);
        return std::exchange(peer.endings, {}).front();
    }

    // Declared before the peers, so it is built before them and destroyed after them: the server
    // still stands while the controllers are torn down.
    StandIn::RealtimeServer server;
    Peer ann;
    Peer bob;
};

TEST_F(RealtimeFlow, TwoClientsMeetTalkAndPart)
{
    Join(ann);
    Join(bob);
    Await([&] { return ann->MemberCount() == 2 && bob->MemberCount() == 2; });

    // After these two calls each client is alone in a topic, ann in "room" and bob in "aside".
    // Each payload below can therefore reach one list only, and ann hears her own publish as an
    // echo.
    bob->AddTopic("aside");
    bob->RemoveTopic("room");
    Await([&] { return ann->MemberCount() == 1; });
    ann->Publish("to the room");
    ann->PublishProtocolBuffers("aside", 0x8005, nullptr);
    // Waiting for the unacknowledged count to reach zero also checks that the clients confirm what
    // they receive. The null message arrives as an empty payload, not as no payload.
    Await([&] { return !ann.payloads.empty() && !bob.payloads.empty() && server.Count().unacknowledged == 0; });
    EXPECT_THAT(ann.payloads, ElementsAre("to the room"));
    EXPECT_THAT(bob.payloads, ElementsAre(""));

    bob->Disconnect();
    EXPECT_EQ(AwaitEnd(bob), DisconnectedType::Success);
    EXPECT_EQ(bob->ClientId(), ZempsClientController::DisconnectedClientId);
    Await([&] { return server.Count().sessions == 1; });
}

TEST_F(RealtimeFlow, EachPayloadArrivesOnceAndInOrderWhereverTheSocketIsCut)
{
    Join(ann);
    Join(bob);
    std::vector<std::string> sent;
    for (const size_t cutAt : {0, 5, 12, 30, 47, 130, 300}) {
        Await([&] { return ann->CurrentConnectState() == ConnectState::Connected; });
        // Read before the cut is set up, so that a higher count later proves a reconnect within
        // this round.
        const int connections = server.Count().connections;
        server.CutAfter(cutAt);
        for (int i = 0; i < 20; ++i)
            ann->Publish(sent.emplace_back(fmt::format("payload {} of round {}", i, cutAt)));
        // The sizes are compared with "at least", so a payload delivered twice does not hold up
        // the wait. It shows up in the comparison of the whole lists at the end, which hold 7
        // rounds of 20 payloads, 140 in order.
        Await([&] {
            return server.Count().connections > connections &&
                   std::min(ann.payloads.size(), bob.payloads.size()) >= sent.size();
        });
    }
    EXPECT_EQ(ann.payloads, sent);
    EXPECT_EQ(bob.payloads, sent);
}

// A loop on a clock of its own, as random play's is, waits between its frames for what is on its way; each frame then
// hears all of it, and nothing that its own listeners set off, whose answers belong to the next frame.
TEST_F(RealtimeFlow, BetweenFramesTheWaitForAnswersBringsAllThatIsOnItsWayToTheNextFrame)
{
    // The switch is global to the client code, so a destructor turns it back however the test
    // ends, by a failed ASSERT or an exception too.
    const struct OnlyWhatWasAwaited {
        OnlyWhatWasAwaited() { Zemps::HearOnlyWhatWasAwaited(true); }
        ~OnlyWhatWasAwaited() { Zemps::HearOnlyWhatWasAwaited(false); }
    } onlyWhatWasAwaited;
    // A failed ASSERT leaves only this lambda: the Update is skipped, but the test goes on to its
    // next check.
    const auto frame = [&] {
        ASSERT_TRUE(Zemps::WaitUntilAnswered(0, 10'000));
        ann->Update();
    };
    ann->Connect(Settings());
    frame();
    EXPECT_EQ(ann->CurrentConnectState(), ConnectState::Connected) << "the handshake";
    frame();
    EXPECT_EQ(ann->MemberCount(), 1) << "the answer to the subscription that the handshake sent";

    // She answers the first payload she hears, and waits for the echo before her look at the events ends.
    bool hasAnswered = false;
    Broker::Receive<ZempsReceivedPayload>().Subscribe(&ann, [&](const ZempsReceivedPayload& message) {
        // The exchange lets only the first payload be answered. Without it the echo of the answer
        // would be answered as well, and so on without end.
        if (message.Client == ann.controller.Get() && !std::exchange(hasAnswered, true)) {
            ann->Publish("the answer");
            ASSERT_TRUE(Zemps::WaitUntilAnswered(0, 10'000));
        }
    });
    ann->Publish("the first");
    frame();
    EXPECT_THAT(ann.payloads, ElementsAre("the first")) << "the echo came while the frame heard: it waits";
    frame();
    EXPECT_THAT(ann.payloads, ElementsAre("the first", "the answer"));

    // An echo that comes within a frame, before its look at the events, waits all the same.
    ann->Publish("within a frame");
    // The pause gives the echo time to reach the client, but no WaitUntilAnswered follows it, so
    // the Update must leave the payload for the next frame.
    std::this_thread::sleep_for(50ms);
    ann->Update();
    EXPECT_EQ(ann.payloads.size(), 2u);
    frame();
    EXPECT_EQ(ann.payloads.back(), "within a frame");

    ann->Disconnect();
    frame();
    EXPECT_THAT(ann.endings, ElementsAre(DisconnectedType::Success)) << "the server's close";
    EXPECT_TRUE(Zemps::WaitUntilAnswered(0, 10'000)) << "nothing is left to wait for";
}

TEST_F(RealtimeFlow, ARefusedMessageDoesNotUseUpANumber)
{
    Join(ann);
    // Had the refused message taken a number, the receiver would find a gap before the next one
    // and keep asking for a message that does not exist. The arrival of the second payload shows
    // that the numbering stayed whole.
    EXPECT_THROW(ann->Publish(std::string(65'535, 'x')), std::invalid_argument);
    ann->Publish(std::string(30'000, 'x'));
    Await([&] { return !ann.payloads.empty(); });
    EXPECT_EQ(ann.payloads[0].size(), 30'000u);
}

TEST_F(RealtimeFlow, GivesUpAfterTheLastRetryAndCanConnectAfresh)
{
    Join(ann);
    // The mood changes before the cut; in the other order the first retry could still find a
    // serving server.
    server.SetMood(Mood::HangingUp);
    server.CutAll();
    EXPECT_EQ(AwaitEnd(ann), DisconnectedType::RetryLimit);
    // One connection from Join and one for each retry.
    EXPECT_EQ(server.Count().connections, 1 + ZempsClientController::ConnectRetryLimit);

    server.SetMood(Mood::Serving);
    Join(ann);
    EXPECT_EQ(ann->CurrentConnectState(), ConnectState::Connected);
}

TEST_F(RealtimeFlow, AnswersPings)
{
    // The keep-alive is a twentieth of the default, so that a ping falls due well within the 30
    // seconds that Await allows.
    Join(ann, Settings(1000));
    Await([&] { return server.Count().pongs > 0; });
}

TEST_F(RealtimeFlow, HostileBytesAndBadTokensEndTheSession)
{
    const ExpectedErrors errors("SessionError(test)");
    const Frame::Section farId = Frame::Number(Frame::MessageId, 100'000);
    // The first entry is a complete frame, since its header of 0xFF bytes announces the 65,535
    // bytes that follow; it must fail by its content, not wait for more. The next three name a
    // message number far outside what was exchanged. The last holds a topic section of length
    // zero, and needs its size spelled out because the literal contains zero bytes.
    for (const std::string& bytes : {
             std::string(12, '\xFF') + std::string(65'535, '\xFF'),
             Frame{Frame::Published, {farId}}.Bytes(),
             Frame{Frame::Ack, {farId}}.Bytes(),
             Frame{Frame::MayNotPublish, {farId, {Frame::Topic, "room"}}}.Bytes(),
             std::string("\x07\x01\0\x04\0\0\0\0\0\0\0\0\0\x02\0\0", 16),
         }) {
        // Joining again in each round also shows that a session error leaves the controller able
        // to connect.
        Join(ann);
        server.SendRaw(bytes);
        EXPECT_EQ(AwaitEnd(ann), DisconnectedType::SessionError);
    }

    ann->Connect({"localhost", server.Port(), "a-stolen-token", 20'000});
    EXPECT_EQ(AwaitEnd(ann), DisconnectedType::SessionError);
    // A token is a credential, so the logged errors may not repeat it.
    EXPECT_THAT(errors.Messages(), testing::Each(testing::Not(testing::HasSubstr("stolen"))));
}

TEST_F(RealtimeFlow, ADisconnectThatIsNeverAnsweredEndsAllTheSame)
{
    Join(ann);
    server.SetMood(Mood::Silent);
    ann->Disconnect();
    ann->Update();
    EXPECT_EQ(ann->CurrentConnectState(), ConnectState::TryDisconnect);
    // Await would never reach this timeout, as it does not move the engine's clock. The extra 0.1
    // carries the time past the limit and not just onto it.
    Advance(ZempsClientController::DisconnectTimeoutSeconds + 0.1);
    EXPECT_EQ(AwaitEnd(ann), DisconnectedType::Success);
}

TEST_F(RealtimeFlow, ClosingDuringAConnectIsPromptAndLeavesNoThread)
{
    // With its backlog full, a listener lets further connects hang.
    const int listener = socket(AF_INET, SOCK_STREAM, 0);
    // Takes up the listener's only room. It must stay open until the checks are done, or the
    // client's connect could go through.
    const int filler = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{AF_INET, 0, {htonl(INADDR_LOOPBACK)}};
    auto* generic = reinterpret_cast<sockaddr*>(&address);
    socklen_t size = sizeof address;
    ASSERT_EQ(bind(listener, generic, size) | listen(listener, 0), 0);
    // The address asked for port 0, which lets the kernel choose one; this reads the choice back,
    // in network byte order.
    getsockname(listener, generic, &size);
    ASSERT_EQ(connect(filler, generic, size), 0);

    // Linux lists one entry in this directory for each thread of the process.
    const auto threadCount = [] { return std::distance(std::filesystem::directory_iterator("/proc/self/task"), {}); };
    const auto threadsBefore = threadCount();
    ann->Connect({"127.0.0.1", ntohs(address.sin_port), "token", 60'000});
    std::this_thread::sleep_for(20ms);
    const auto start = Clock::now();
    ann->ForceDisconnect();
    EXPECT_LT(Clock::now() - start, 1s);
    EXPECT_EQ(AwaitEnd(ann), DisconnectedType::Forced);
    // The thread may outlive ForceDisconnect for a moment, so its end is awaited and not checked
    // at once.
    Await([&] { return threadCount() == threadsBefore; });
    close(filler);
    close(listener);
}

// The owner writes a message itself when the link is free. What the socket does not take then must still go out whole,
// and before whatever is published after it.
TEST_F(RealtimeFlow, AMessageThatTheSocketTakesOnlyInPartArrivesWholeAndFirst)
{
    const int listener = socket(AF_INET, SOCK_STREAM, 0);
    const int small = 4096;
    // Set on the listener, because an accepted socket inherits its receive buffer from there.
    setsockopt(listener, SOL_SOCKET, SO_RCVBUF, &small, sizeof small);
    sockaddr_in address{AF_INET, 0, {htonl(INADDR_LOOPBACK)}};
    auto* generic = reinterpret_cast<sockaddr*>(&address);
    socklen_t size = sizeof address;
    ASSERT_EQ(bind(listener, generic, size) | listen(listener, 1), 0);
    getsockname(listener, generic, &size);

    bool isConnected = false;
    Zemps::ZempsClient client("127.0.0.1", ntohs(address.sin_port), "token",
                              {.ZemConnected = [&](int32_t) { isConnected = true; }});
    const int far = accept(listener, nullptr, nullptr);
    // The client's own end, in this process: a small send buffer there makes a large write go only in part.
    sockaddr_in peer{};
    socklen_t peerSize = sizeof peer;
    getpeername(far, reinterpret_cast<sockaddr*>(&peer), &peerSize);
    // The client does not hand out its socket, so the descriptors after the three standard ones
    // are searched for the one whose local port is the port that the far end sees as its peer.
    // Descriptors that are no sockets fail getsockname and are passed over.
    for (int descriptor = 3; descriptor < 1024; ++descriptor) {
        sockaddr_in own{};
        socklen_t ownSize = sizeof own;
        if (descriptor != far && getsockname(descriptor, reinterpret_cast<sockaddr*>(&own), &ownSize) == 0 &&
            own.sin_family == AF_INET && own.sin_port == peer.sin_port)
            setsockopt(descriptor, SOL_SOCKET, SO_SNDBUF, &small, sizeof small);
    }
    std::string received;
    // Takes one frame from the front of what has arrived and leaves the rest in the buffer for the
    // next call. The read does not block, so the limit of 10 seconds holds even when nothing
    // comes.
    const auto take = [&] {
        for (const auto limit = Clock::now() + 10s; Clock::now() < limit;) {
            if (std::optional<Frame> frame = Frame::Take(received))
                return *frame;
            char bytes[65'536];
            const ssize_t count = recv(far, bytes, sizeof bytes, MSG_DONTWAIT);
            if (count > 0)
                received.append(bytes, count);
            else
                std::this_thread::sleep_for(1ms);
        }
        throw std::runtime_error("Nothing came");
    };
    EXPECT_EQ(take().type, Frame::ConnectToken);
    // The test plays the server here: the client counts as connected only once this reply has been
    // read.
    const std::string accepted =
        Frame{Frame::Accepted, {Frame::Number(Frame::ClientId, 1), {Frame::SessionId, std::string(16, 's')}}}.Bytes();
    send(far, accepted.data(), accepted.size(), 0);
    Await([&] { return client.EnsureEvents(), isConnected; });

    // The first payload is far larger than the 4096 bytes asked for each buffer, and nobody reads
    // yet, so the two short ones are published while part of it is still unsent.
    const std::vector<std::string> payloads = {std::string(50'000, 'a'), "b", "c"};
    for (const std::string& payload : payloads) {
        client.Publish("room", Zemps::FirstUserSectionType, payload);
        client.EnsureEvents();
    }
    std::this_thread::sleep_for(100ms);
    for (const std::string& payload : payloads) {
        const Frame frame = take();
        EXPECT_EQ(frame.type, Frame::Publish);
        // The payload is the last section of a publish frame, after the number and the topic.
        EXPECT_EQ(frame.sections.back().data, payload);
    }
    client.Cleanup();
    close(far);
    close(listener);
}

TEST_F(RealtimeFlow, TheDatagramPathAndRefusalsReachAClient)
{
    server.Forbid("staff");
    std::vector<std::string> heard;
    const std::vector<std::string> topics = {"room", "staff"};
    bool isConnected = false;
    // All three kinds of callback write into one list, so the final check covers their order too.
    Zemps::ZempsClient client(
        "127.0.0.1", server.Port(), server.IssueToken(),
        {
            .PublishedAsync = [&](auto, auto, auto, std::string_view payload) { heard.emplace_back(payload); },
            .SubscribePermissionError =
                [&](std::string_view topic) { heard.push_back(fmt::format("not in {}", topic)); },
            .PublishPermissionError = [&](std::string_view topic) { heard.push_back(fmt::format("not to {}", topic)); },
            .ZemConnected = [&](int32_t) { isConnected = true; },
        },
        {{"use_udp", true}});
    const auto pumpUntil = [&](auto condition) { Await([&] { return client.EnsureEvents(), condition(); }); };

    pumpUntil([&] { return isConnected; });
    client.Subscribe(topics);
    client.Publish("staff", 0x8000, "hello");
    pumpUntil([&] { return heard.size() == 2; });
    // The condition sends on purpose: each turn tries again until the datagram path is up and one
    // client is reached. It stops at the first success, so "quick" is heard once.
    pumpUntil([&] { return server.PublishByDatagram("room", 0x8000, "quick") == 1; });
    pumpUntil([&] { return heard.size() == 3; });
    EXPECT_THAT(heard, ElementsAre("not in staff", "not to staff", "quick"));
}

} // namespace
} // namespace Orvel
