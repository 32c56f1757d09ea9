#pragma once

#include "realtime/ranged_bytes.h"

#include <array>
#include <functional>

// The wire format. A message is a header and then typed sections, all big-endian and aligned to four bytes:
//
//     type:16  body length:16  sender timestamp:32  receiver timestamp:32  { section type:16  length:16  data }...

namespace Orvel::Zemps {

/// Bytes from the peer that are no message.
class ProtocolError : public std::runtime_error {
public:
    using runtime_error::runtime_error;
};

enum class MessageType : uint16_t {
    Connect = 0x0100,
    ConnectToken = 0x0101,
    ReconnectToken = 0x0103,
    ConnAckSuccess = 0x0200,
    ConnAckFailed = 0x0201,
    ConnAckFailedUnavailable = 0x0202,
    ConnAckFailedTokenError = 0x0203,
    ConnAckFailedSessionGone = 0x0204,
    Disconnect = 0x0300,
    Subscribe = 0x0400,
    Unsubscribe = 0x0500,
    Publish = 0x0600,
    PublishAsync = 0x0601,
    Published = 0x0700,
    PublishedAsync = 0x0701,
    InfoSubscriberRequest = 0x0800,
    RttNotifyStart = 0x0900,
    RttNotifyStop = 0x0901,
    MessageAck = 0x1000,
    ResendRequest = 0x1001,
    PingRequest = 0x1100,
    PingResponse = 0x1101,
    TimeRequest = 0x1200,
    TimeResponse = 0x1201,
    DgramSetupRequest = 0x2000,
    DgramSetupRequestReceived = 0x2001,
    DgramSetupComplete = 0x2002,
    DgramRefresh = 0x2003,
    DgramResetupRequest = 0x2100,
    DgramDisconnect = 0x2101,
    AddSubscriber = 0x8101,
    RemoveSubscriber = 0x8102,
    SubscribePermissionError = 0x8201,
    PublishPermissionError = 0x8202,
    InfoSubscriber = 0x8301,
    InfoClientRtt = 0x8302,
};

inline constexpr size_t HeaderSize = 12;
inline constexpr size_t SessionIdSize = 16;
/// A session id and a lifecycle in milliseconds stand before the header of a datagram.
inline constexpr size_t DatagramPrefixSize = SessionIdSize + 4;
inline constexpr int32_t MaxMessageId = 2'147'483'647;
/// The section types from here to 0xFFFF are the application's.
inline constexpr int32_t FirstUserSectionType = 0x8000;

/// Whether the client numbers messages of this type, and keeps them until they are acknowledged.
bool HasMessageId(MessageType type);

/// A message of any type. Only the fields that its type has sections for mean anything.
///
/// Its texts and bytes are views: in one to be written, of whatever the caller has; in one that was read, of its
/// `Body`.
struct ZempsMessage {
    MessageType Type{};
    uint32_t SenderTimestamp = 0;
    uint32_t ReceiverTimestamp = 0;

    int32_t MessageId = 0;
    int32_t ClientId = 0;
    int32_t RequestId = 0;
    int32_t KeepAlive = 0;
    int32_t QoS = 0;
    int32_t Rtt = 0;
    /// An interval or an elapsed time.
    int32_t Time = 0;
    /// The server's clock in a time response; the asker's in a time request, if it tells it (0 for none).
    int64_t EpochTime = 0;
    std::string_view Token;
    std::string_view SessionId;
    std::string_view Topic;
    std::vector<std::string_view> Topics;
    std::vector<int32_t> ClientIds;
    int32_t SectionType = 0;
    std::string_view UserDefined;

    RangedBytes Body;

    /// Header and body. Throws `std::invalid_argument` for what the format cannot carry.
    RangedBytes ToRangedBytes(RangedBytesPool& pool) const;
};

/// These change a message that has been written already.
void StampFrame(const RangedBytes& frame, uint32_t senderTimestamp, uint32_t receiverTimestamp);
void NumberFrame(const RangedBytes& frame, int32_t messageId);

RangedBytes ToDatagram(RangedBytesPool& pool, std::string_view sessionId, int32_t lifecycleTimeout,
                       const RangedBytes& frame);

/// Of up to eight bytes.
uint64_t ReadBigEndian(std::string_view bytes);

/// Cuts a stream of chunks into messages. A body is copied only when it is split between chunks.
class ZempsMessageParser {
public:
    using Callback = std::function<void(ZempsMessage)>;

    ZempsMessageParser(RangedBytesPool& pool, Callback messageCallback);

    /// Delivers each message that the chunk completes. Throws `ProtocolError`.
    void Push(const RangedBytes& chunk);
    /// Forgets a message that has only partly arrived.
    void Reset();

private:
    /// These two answer how many bytes of the chunk they took.
    size_t TakeHeader(std::string_view bytes);
    size_t TakeBody(const RangedBytes& chunk, size_t offset);
    size_t BodyLength() const;
    void Deliver();

    RangedBytesPool& pool;
    Callback messageCallback;
    std::array<char, HeaderSize> header{};
    size_t headerFilled = 0;
    RangedBytes body;
    size_t bodyFilled = 0;
};

} // namespace Orvel::Zemps
