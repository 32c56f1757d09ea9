#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Orvel::StandIn {

/// A realtime message as the server sees it: a type and a list of sections, whatever they are.
struct Frame {
    enum Type : uint16_t {
        Connect = 0x0100,
        ConnectToken = 0x0101,
        ReconnectToken = 0x0103,
        Accepted = 0x0200,
        BadToken = 0x0203,
        SessionGone = 0x0204,
        Disconnect = 0x0300,
        Subscribe = 0x0400,
        Unsubscribe = 0x0500,
        Publish = 0x0600,
        Published = 0x0700,
        PublishedAsync = 0x0701,
        MembersRequest = 0x0800,
        Ack = 0x1000,
        Resend = 0x1001,
        Ping = 0x1100,
        Pong = 0x1101,
        TimeRequest = 0x1200,
        TimeResponse = 0x1201,
        DatagramRequest = 0x2000,
        DatagramOffer = 0x2001,
        DatagramReady = 0x2002,
        Joined = 0x8101,
        Left = 0x8102,
        MayNotSubscribe = 0x8201,
        MayNotPublish = 0x8202,
        Members = 0x8301,
    };

    enum Tag : uint16_t {
        MessageId = 1,
        Topic = 2,
        ClientId = 3,
        SessionId = 4,
        KeepAlive = 6,
        Token = 7,
        EpochTime = 8,
        RequestId = 10
    };

    /// Its data is without padding.
    struct Section {
        uint16_t tag;
        std::string data;
    };

    static Section Number(Tag tag, uint32_t value);
    /// Of eight bytes.
    static Section WideNumber(Tag tag, uint64_t value);

    /// Takes the first message off the bytes, if all of it is there. Throws `std::out_of_range` if it is malformed.
    static std::optional<Frame> Take(std::string& bytes);
    std::string Bytes() const;

    std::vector<std::string> Texts(Tag tag) const;
    /// Throws `std::out_of_range` if there is none.
    uint32_t NumberOf(Tag tag) const;
    /// Of eight bytes. Throws `std::out_of_range` if there is none.
    uint64_t WideNumberOf(Tag tag) const;

    Type type;
    std::vector<Section> sections;
    uint32_t senderTime = 0;
    uint32_t receiverTime = 0;
};

} // namespace Orvel::StandIn
