/*
 * Pins down the realtime protocol below the socket: the bytes of each message type, the parser,
 * the numbering and resending of messages, round-trip times and the buffer's allocator. EveryType
 * pairs messages with their expected bytes, and the tests of writing, splitting and damage all
 * draw on it. The fixture owns one buffer pool, and its TearDown checks after each test that every
 * block has come back. The last three tests need no pool and stand outside the fixture.
 */
#include "realtime/acknowledgements.h"

#include <gmock/gmock.h>

namespace Orvel::Zemps {
namespace {

using enum MessageType;
using testing::ElementsAre;

std::string Bytes(std::string hex)
{
    std::erase(hex, ' ');
    std::string bytes;
    for (size_t i = 0; i < hex.size(); i += 2)
        bytes += static_cast<char>(std::stoi(hex.substr(i, 2), nullptr, 16));
    return bytes;
}

struct Case {
    ZempsMessage message;
    /// The type and the length, and then the sections. The timestamps between them are zero.
    std::string head;
    std::string body;

    // Puts eight zero bytes for the two timestamps after the type and the length, which makes a
    // header of 12 bytes.
    std::string Frame() const { return Bytes(head + "00000000 00000000" + body); }
};

// Nearly all cases fill in every field, whatever their type. The expected bytes thus also show
// that a type writes only its own sections and ignores the other fields.
std::vector<Case> EveryType()
{
    const std::string id = "0001 0004 00000007";
    // A section is a 16-bit type, a 16-bit length and its data. A text is filled up to a multiple
    // of four with at least one byte, and the last byte counts the fill bytes before it: "abc"
    // ends in 00, "de" in 00 01, and "hihi" takes four more, 00 00 00 03.
    const std::string topic = "0002 0004 616263 00";
    const std::string client = "0003 0004 00000102";
    const std::string keepAlive = "0006 0004 00001388";
    const std::string request = "000A 0004 FFFFFFFE";
    const std::string payload = "8001 0008 68696869 00000003";
    const std::string time = "000C 0004 000003E8";
    const auto of = [](MessageType type) {
        return ZempsMessage{.Type = type,
                            .MessageId = 7,
                            .ClientId = 0x102,
                            .RequestId = -2,
                            .KeepAlive = 5000,
                            .QoS = 1,
                            .Rtt = 40,
                            .Time = 1000,
                            .EpochTime = 0x1'0000'0002,
                            .Token = "t",
                            .SessionId = "0123456789:;<=>?",
                            .Topic = "abc",
                            .Topics = {"abc", "de"},
                            .ClientIds = {0x102, 0x102},
                            .SectionType = 0x8001,
                            .UserDefined = "hihi"};
    };
    // Two sections of 8 bytes each. With the number's 8 they make the 0x18 of Subscribe, and with
    // the payload's 12 the 0x24 of Publish.
    const std::string topics = topic + "0002 0004 6465 0001";
    // TimeRequest stands here twice: without an epoch time it leaves that section out, and its
    // length falls from 0x14 to 8.
    return {
        {of(Connect), "0100 0008", keepAlive},
        {of(ConnectToken), "0101 0010", keepAlive + "0007 0004 74 000002"},
        {of(ReconnectToken), "0103 0010", keepAlive + "0007 0004 74 000002"},
        {of(ConnAckSuccess), "0200 001C", client + "0004 0010 303132333435363738393A3B3C3D3E3F"},
        {of(ConnAckFailed), "0201 0000"},
        {of(ConnAckFailedUnavailable), "0202 0000"},
        {of(ConnAckFailedTokenError), "0203 0000"},
        {of(ConnAckFailedSessionGone), "0204 0000"},
        {of(Disconnect), "0300 0000"},
        {of(Subscribe), "0400 0018", id + topics},
        {of(Unsubscribe), "0500 0018", id + topics},
        {of(Publish), "0600 0024", id + topics + payload},
        {of(PublishAsync), "0601 0024", "0009 0004 00000001" + topics + payload},
        {of(Published), "0700 0024", id + topic + client + payload},
        {of(PublishedAsync), "0701 001C", topic + client + payload},
        {of(InfoSubscriberRequest), "0800 0010", id + topic},
        {of(RttNotifyStart), "0900 0018", id + topic + time},
        {of(RttNotifyStop), "0901 0010", id + topic},
        {of(MessageAck), "1000 0008", id},
        {of(ResendRequest), "1001 0008", id},
        {of(PingRequest), "1100 0008", request},
        {of(PingResponse), "1101 0008", request},
        {of(TimeRequest), "1200 0014", request + "0008 0008 0000000100000002"},
        {{.Type = TimeRequest, .RequestId = -2}, "1200 0008", request},
        {of(TimeResponse), "1201 0014", request + "0008 0008 0000000100000002"},
        {of(DgramSetupRequest), "2000 0000"},
        {of(DgramSetupRequestReceived), "2001 0000"},
        {of(DgramSetupComplete), "2002 0000"},
        {of(DgramRefresh), "2003 0000"},
        {of(DgramResetupRequest), "2100 0000"},
        {of(DgramDisconnect), "2101 0000"},
        {of(AddSubscriber), "8101 0018", id + topic + client},
        {of(RemoveSubscriber), "8102 0018", id + topic + client},
        {of(SubscribePermissionError), "8201 0010", id + topic},
        {of(PublishPermissionError), "8202 0010", id + topic},
        {of(InfoSubscriber), "8301 0020", id + topic + client + client},
        {of(InfoClientRtt), "8302 0018", client + "000B 0004 00000028" + time},
    };
}

class RealtimeWire : public testing::Test {
protected:
    /// Parses the stream in pieces of that size, and writes out again what it read.
    std::string Echo(std::string_view stream, size_t pieceSize)
    {
        std::string echo;
        // Writing each parsed message out again makes a lost or misread field show up as a
        // difference in the bytes.
        ZempsMessageParser parser(pool,
                                  [&](const ZempsMessage& message) { echo += message.ToRangedBytes(pool).View(); });
        for (size_t at = 0; at < stream.size(); at += pieceSize)
            parser.Push(pool.Allocate(stream.substr(at, pieceSize)));
        return echo;
    }

    void TearDown() override
    {
        // An allocation of the whole buffer succeeds only when no block is still held, including
        // those of a parser that stopped with an exception.
        EXPECT_NO_THROW(pool.Allocate(config.bufferSize)) << "Some of the buffer was not given back";
    }

    // Stands before the pool, which is built from it; members are built in the order of their
    // declaration.
    Config config;
    RangedBytesPool pool{config};
};

TEST_F(RealtimeWire, WritesEveryTypeExactlyAndReadsItHoweverTheStreamIsSplit)
{
    std::string stream;
    for (const Case& each : EveryType()) {
        EXPECT_EQ(each.message.ToRangedBytes(pool).View(), each.Frame()) << each.head;
        stream += each.Frame();
    }
    // The longest frame has 48 bytes, a header of 12 and a body of 0x24. The sizes up to 60
    // therefore cover pieces within a header as well as pieces that span several frames.
    for (size_t pieceSize = 1; pieceSize <= 60; ++pieceSize)
        ASSERT_EQ(Echo(stream, pieceSize), stream) << pieceSize;
    EXPECT_EQ(Echo(stream, stream.size()), stream);
}

TEST_F(RealtimeWire, NoDamagedByteIsReadOutOfBounds)
{
    int refused = 0;
    for (const Case& each : EveryType()) {
        for (size_t at = 0; at < each.Frame().size(); ++at) {
            for (const char byte : {'\x00', '\x04', '\xFF'}) {
                try {
                    // Pieces of 64 bytes hold any of these frames whole. A damaged length can
                    // leave the parser waiting for more, which is no error, so the test counts
                    // refusals without expecting one each time. Any exception other than
                    // ProtocolError fails it.
                    Echo(each.Frame().replace(at, 1, 1, byte), 64);
                } catch (const ProtocolError&) {
                    ++refused;
                }
            }
        }
    }
    EXPECT_GT(refused, 0);
}

TEST_F(RealtimeWire, RefusesWhatTheFormatCannotCarry)
{
    const auto write = [this](std::vector<std::string_view> topics, int32_t sectionType, size_t size) {
        const std::string payload(size, 'x');
        return ZempsMessage{.Type = Publish, .Topics = topics, .SectionType = sectionType, .UserDefined = payload}
            .ToRangedBytes(pool);
    };
    // The largest payload that fits beside this topic: 8 bytes for the number, 8 for the topic,
    // and 4 + 65,511 + 1 fill byte for the payload make 65,532.
    EXPECT_EQ(write({"a"}, 0x8000, 65'511).size(), HeaderSize + 65'532);
    // One byte more needs four fill bytes, and the body comes to 65,536, one beyond what the
    // 16-bit length can hold.
    EXPECT_THROW(write({"a"}, 0x8000, 65'512), std::invalid_argument);
    EXPECT_THROW(write({"a"}, 0x8000, 65'535), std::invalid_argument);
    // 0x8000 is the lowest section type that a payload may carry.
    EXPECT_THROW(write({"a"}, 0x7FFF, 1), std::invalid_argument);
    EXPECT_THROW(write({""}, 0x8000, 1), std::invalid_argument);
    EXPECT_THROW(write({}, 0x8000, 1), std::invalid_argument);
}

TEST_F(RealtimeWire, KeepsMessagesUntilAcknowledgedAcrossTheEndOfTheRing)
{
    config.maxWaitingAckCount = config.threshold = 3;
    ConcurrentQueue<SendPack> queue;
    // Starts two numbers before the wrap, so that three messages cross it. Zero is not used as a
    // number: 1 follows MaxMessageId.
    SenderAckHandler acks(config, queue, CircularValue(MaxMessageId - 1));
    const auto send = [&] { acks.RegisterMessage(Subscribe, ZempsMessage{Subscribe}.ToRangedBytes(pool)); };
    const auto queued = [&] {
        std::vector<uint64_t> ids;
        // The number lies behind the header and the 4 bytes that open its section.
        while (const std::optional<SendPack> pack = queue.TryDequeue())
            ids.push_back(ReadBigEndian(pack->Message.View().substr(HeaderSize + 4, 4)));
        return ids;
    };

    for (int i = 0; i < 3; ++i)
        send();
    EXPECT_THROW(send(), std::length_error);
    // Confirms the number before the first one sent, which releases nothing and is no error.
    acks.AcceptAckMessage(MaxMessageId - 2);
    EXPECT_THAT(queued(), ElementsAre(MaxMessageId - 1, MaxMessageId, 1));

    // Frees one of the three places, so that the next send is accepted and gets number 2.
    acks.AcceptAckMessage(MaxMessageId - 1);
    send();
    // A resend request names the last message that arrived in order. That releases MaxMessageId,
    // and 1 and 2 go out again; 2 is queued once although it was registered just before.
    acks.AcceptResendRequest(MaxMessageId);
    EXPECT_THAT(queued(), ElementsAre(1, 2));
    EXPECT_THROW(acks.AcceptAckMessage(3), std::out_of_range);
}

TEST(RealtimeOrder, DropsRepeatsAndAsksAgainAfterAGap)
{
    using enum ReceiverAckHandler::Result;
    std::vector<int32_t> resendsAfter;
    ZempsTimer timer;
    ReceiverAckHandler acks(Config(), timer, [&](MessageType type, int32_t id) {
        if (type == ResendRequest)
            resendsAfter.push_back(id);
    });
    timer.Dispose();

    // 2 arrives before 1, so the handler asks for what follows MaxMessageId, the number before 1.
    // After 1 and its repeat, 3 leaves a gap again and the request names 1, the last one received
    // in order.
    for (const auto& [id, result] :
         {std::pair(2, ResendRequested), {1, NewMessage}, {1, AlreadyReceived}, {3, ResendRequested}, {2, NewMessage}})
        EXPECT_EQ(acks.AcceptMessage(id), result) << id;
    EXPECT_THAT(resendsAfter, ElementsAre(MaxMessageId, 1));
    EXPECT_THROW(acks.AcceptMessage(5000), std::out_of_range);
}

TEST(RealtimeClock, TakesThePeersWaitOutOfARoundTripEvenWhenTimestampsWrap)
{
    constexpr int64_t BeforeWrap = 0xFFFF'FFF0;
    ZempsRtt ours(Config(), 0);
    ZempsRtt theirs(Config(), 500);
    // The stamps wrap 16 after BeforeWrap, so only the first is taken before the wrap. The trip
    // takes 345 in all, of which the peer held the message from 20 to 320; taking out those 300
    // leaves 45.
    theirs.Update(BeforeWrap + 20, ours.MakeTimestamp(BeforeWrap));
    ours.Update(BeforeWrap + 345, theirs.MakeTimestamp(BeforeWrap + 320));

    std::vector<RttElement> history;
    ours.CopyRttHistory(history);
    EXPECT_THAT(history, ElementsAre(testing::Field(&RttElement::rtt, 45)));
}

TEST(RealtimeHeap, TakesTheTightestStretchAndMergesWhatComesBack)
{
    MemoryHeap heap(100, 4);
    // Fills the heap without a gap, with blocks at 0, 30, 40 and 60.
    for (const size_t length : {30, 10, 20, 40})
        heap.Alloc(length);
    heap.Free(0, 30);
    heap.Free(40, 20);
    // 50 are free, but in stretches of 30 and 20, and a block must lie in one piece. The 15 then
    // go into the stretch of 20 at 40, although the one at 0 comes first.
    EXPECT_THROW(heap.Alloc(31), std::length_error);
    EXPECT_EQ(heap.Alloc(15), 40u);

    heap.Free(30, 10);
    // Joins the free space on both sides, 0 to 40 and the 5 left over at 55, into one stretch of
    // 60.
    heap.Free(40, 15);
    EXPECT_EQ(heap.Alloc(60), 0u);
}

} // namespace
} // namespace Orvel::Zemps
