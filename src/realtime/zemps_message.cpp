/*
 * Turns messages into frames and a stream of bytes back into messages. A frame is a header of
 * type, body length and two timestamps, followed by a body of sections, each with its own type and
 * length. `CodeBody` alone holds the layout of the bodies: given a writer it measures or writes
 * them, and given a reader it fills the message in. Going out, a message is measured, allocated
 * and written in two passes. Coming in, the parser gathers chunks until a frame is whole, then
 * decodes it and passes it to the callback.
 */
#include "realtime/zemps_message.h"

#include <algorithm>

namespace Orvel::Zemps {
namespace {

constexpr size_t SectionHeadSize = 4;
// The most that the two-byte length fields can express.
constexpr size_t MaxLength = 0xFFFF;

// These numbers go into the frames, so changing one changes the format for both ends.
enum class Section : uint16_t {
    MessageId = 1,
    Topic = 2,
    ClientId = 3,
    SessionId = 4,
    KeepAlive = 6,
    Token = 7,
    EpochTime = 8,
    QoS = 9,
    RequestId = 10,
    Rtt = 11,
    Time = 12,
};

/// Names the sections of a message's body, in order, to a reader or a writer. Answers false for an unknown type.
template <class Message, class Coder>
bool CodeBody(Message& message, Coder& coder)
{
    // The writer takes the fields by value and the reader by reference, so the same line stores a
    // field or fills it in. The order of the calls is the order in the frame.
    const auto messageId = [&] { coder.Number(Section::MessageId, message.MessageId); };
    const auto topic = [&] { coder.Text(Section::Topic, message.Topic); };
    const auto clientId = [&] { coder.Number(Section::ClientId, message.ClientId); };
    const auto payload = [&] { coder.UserDefined(message.SectionType, message.UserDefined); };

    switch (message.Type) {
        using enum MessageType;
    case Connect: coder.Number(Section::KeepAlive, message.KeepAlive); return true;
    case ConnectToken:
    case ReconnectToken:
        coder.Number(Section::KeepAlive, message.KeepAlive);
        coder.Text(Section::Token, message.Token);
        return true;
    case ConnAckSuccess:
        clientId();
        coder.SessionId(message.SessionId);
        return true;
    case Subscribe:
    case Unsubscribe:
        messageId();
        // Has to be the last section, because the reader takes everything up to the end of the
        // body as topics.
        coder.TopicsToEnd(message.Topics);
        return true;
    case Publish:
    case PublishAsync:
        // The two differ only in their first section. `NumberFrame` relies on the message id
        // coming first.
        message.Type == Publish ? messageId() : coder.Number(Section::QoS, message.QoS);
        coder.SomeTopics(message.Topics);
        payload();
        return true;
    case Published: messageId(); [[fallthrough]];
    case PublishedAsync:
        topic();
        clientId();
        payload();
        return true;
    case InfoSubscriberRequest:
    case RttNotifyStop:
    case SubscribePermissionError:
    case PublishPermissionError:
        messageId();
        topic();
        return true;
    case RttNotifyStart:
        messageId();
        topic();
        coder.Number(Section::Time, message.Time);
        return true;
    case AddSubscriber:
    case RemoveSubscriber:
        messageId();
        topic();
        clientId();
        return true;
    case InfoSubscriber:
        messageId();
        topic();
        coder.ClientIdsToEnd(message.ClientIds);
        return true;
    case InfoClientRtt:
        clientId();
        coder.Number(Section::Rtt, message.Rtt);
        coder.Number(Section::Time, message.Time);
        return true;
    case MessageAck:
    case ResendRequest: messageId(); return true;
    case PingRequest:
    case PingResponse: coder.Number(Section::RequestId, message.RequestId); return true;
    case TimeRequest:
        coder.Number(Section::RequestId, message.RequestId);
        // The asker's own clock, when it tells it: a client on a clock of its own has its server follow it.
        coder.OptionalNumber(Section::EpochTime, message.EpochTime);
        return true;
    case TimeResponse:
        coder.Number(Section::RequestId, message.RequestId);
        coder.Number(Section::EpochTime, message.EpochTime);
        return true;
    case ConnAckFailed:
    case ConnAckFailedUnavailable:
    case ConnAckFailedTokenError:
    case ConnAckFailedSessionGone:
    case Disconnect:
    case DgramSetupRequest:
    case DgramSetupRequestReceived:
    case DgramSetupComplete:
    case DgramRefresh:
    case DgramResetupRequest:
    case DgramDisconnect: return true;
    }
    // Reached by a type that was cast from a received number and matches no case above.
    return false;
}

/// With nowhere to write, it only measures and checks.
class RangedBytesWriter {
public:
    explicit RangedBytesWriter(char* start = nullptr) : start(start) {}

    size_t Size() const { return size; }

    void Integer(uint64_t value, size_t width)
    {
        // The highest byte goes first: 0x1234 in a width of 2 becomes 0x12, 0x34. When measuring,
        // `start` is null and only the size grows.
        for (size_t i = 0; start && i < width; ++i)
            start[size + i] = static_cast<char>(value >> (8 * (width - 1 - i)));
        size += width;
    }

    void Bytes(std::string_view bytes)
    {
        if (start)
            std::copy(bytes.begin(), bytes.end(), start + size);
        size += bytes.size();
    }

    template <class T>
    void Number(Section type, T value)
    {
        // The width of the field's type is the length of the section, and the reader accepts no
        // other. Changing a field from 32 to 64 bits therefore changes the format.
        Head(static_cast<uint16_t>(type), sizeof value);
        Integer(static_cast<uint64_t>(value), sizeof value);
    }

    /// Nothing for 0.
    template <class T>
    void OptionalNumber(Section type, T value)
    {
        if (value != 0)
            Number(type, value);
    }

    void SessionId(std::string_view id)
    {
        // Written at its own length without padding, whereas the reader insists on
        // `SessionIdSize`.
        Head(static_cast<uint16_t>(Section::SessionId), id.size());
        Bytes(id);
    }

    void Text(Section type, std::string_view text)
    {
        if (type == Section::Topic && text.empty())
            throw std::invalid_argument("A topic cannot be empty");
        Padded(static_cast<uint16_t>(type), text);
    }

    void UserDefined(int32_t type, std::string_view payload)
    {
        // The type takes the place of a section number in the head, so it must fit in two bytes
        // and lie in the range by which the reader recognises a payload.
        if (type < FirstUserSectionType || type > 0xFFFF)
            throw std::invalid_argument(fmt::format("invalid sectiontype: {}", type));
        Padded(static_cast<uint16_t>(type), payload);
    }

    void TopicsToEnd(const std::vector<std::string_view>& topics)
    {
        for (const std::string_view topic : topics)
            Text(Section::Topic, topic);
    }

    void SomeTopics(const std::vector<std::string_view>& topics)
    {
        if (topics.empty())
            throw std::invalid_argument("A message cannot be published to no topic");
        TopicsToEnd(topics);
    }

    void ClientIdsToEnd(const std::vector<int32_t>& ids)
    {
        for (const int32_t id : ids)
            Number(Section::ClientId, id);
    }

private:
    void Head(uint16_t type, size_t length)
    {
        Integer(type, 2);
        Integer(length, 2);
    }

    /// One to four bytes follow the data, the last of which counts the others.
    void Padded(uint16_t type, std::string_view data)
    {
        // Five bytes get three of padding, 0 0 2, and make 8. Eight bytes get four, 0 0 0 3, and
        // make 12. There is always at least one, so the reader can rely on the last byte being the
        // count.
        const size_t padding = 4 - data.size() % 4;
        // The padding counts towards the limit: 65531 bytes need one more and pass, but 65532 need
        // four and would reach 65536.
        if (data.size() + padding > MaxLength)
            throw std::invalid_argument(fmt::format("invalid length: {}", data.size()));
        Head(type, data.size() + padding);
        Bytes(data);
        Integer(padding - 1, padding);
    }

    char* start;
    size_t size = 0;
};

/// Reads the sections of one body, trusting none of their lengths.
class Sections {
public:
    explicit Sections(std::string_view body) : rest(body) {}

    template <class T>
    void Number(Section type, T& value)
    {
        value = static_cast<T>(ReadBigEndian(Fixed(type, sizeof value)));
    }

    /// Left as it is when the next section is of another type.
    template <class T>
    void OptionalNumber(Section type, T& value)
    {
        // At the end of the body the peeked type is -1, which matches no section, so a missing
        // last section is accepted.
        if (PeekNextType() == static_cast<int>(type))
            Number(type, value);
    }

    void SessionId(std::string_view& id) { id = Fixed(Section::SessionId, SessionIdSize); }

    void Text(Section type, std::string_view& text)
    {
        Check(PeekNextType() == static_cast<int>(type), "a section of another type was due");
        // The text is a view into the body, not a copy, and is good only as long as the body's
        // bytes are.
        text = Padded();
        Check(type != Section::Topic || !text.empty(), "a topic is empty");
    }

    void UserDefined(int32_t& type, std::string_view& payload)
    {
        type = PeekNextType();
        Check(type >= FirstUserSectionType, "a payload was due");
        payload = Padded();
    }

    void TopicsToEnd(std::vector<std::string_view>& topics)
    {
        while (!rest.empty())
            Text(Section::Topic, topics.emplace_back());
    }

    void SomeTopics(std::vector<std::string_view>& topics)
    {
        // Reads at least one topic, so a message without any fails in `Text`, and stops before the
        // payload, whose section has another type.
        do
            Text(Section::Topic, topics.emplace_back());
        while (PeekNextType() == static_cast<int>(Section::Topic));
    }

    void ClientIdsToEnd(std::vector<int32_t>& ids)
    {
        while (!rest.empty())
            Number(Section::ClientId, ids.emplace_back());
    }

private:
    static void Check(bool condition, const char* fault)
    {
        if (!condition)
            throw ProtocolError(fmt::format("Malformed realtime message: {}", fault));
    }

    /// -1 at the end.
    int PeekNextType() const { return rest.size() < 2 ? -1 : static_cast<int>(ReadBigEndian(rest.substr(0, 2))); }

    std::string_view Take(size_t length)
    {
        // Everything read from the body passes this check, so a false length throws instead of
        // reaching beyond the view.
        Check(length <= rest.size(), "a section runs past the end");
        return std::exchange(rest, rest.substr(length)).substr(0, length);
    }

    // The inner `Take` removes the head and its last two bytes give the length for the outer one.
    // A head of 0 2 0 8 is thus followed by 8 bytes of data.
    std::string_view Data() { return Take(ReadBigEndian(Take(SectionHeadSize).substr(2))); }

    std::string_view Fixed(Section type, size_t length)
    {
        Check(PeekNextType() == static_cast<int>(type), "a section of another type was due");
        const std::string_view data = Data();
        Check(data.size() == length, "a section has the wrong length");
        return data;
    }

    std::string_view Padded()
    {
        const std::string_view data = Data();
        // The count must be smaller than the data that holds it, or the subtraction below would
        // wrap around. With 8 bytes ending in 2, the text is the first 8 - 2 - 1 = 5.
        Check(!data.empty() && static_cast<uint8_t>(data.back()) < data.size(), "a section is wrongly padded");
        return data.substr(0, data.size() - static_cast<uint8_t>(data.back()) - 1);
    }

    std::string_view rest;
};

} // namespace

uint64_t ReadBigEndian(std::string_view bytes)
{
    uint64_t value = 0;
    // The cast matters where `char` is signed: a byte such as 0x80 would otherwise be widened with
    // ones and spoil the higher bytes. No bytes give 0.
    for (const char byte : bytes)
        value = value << 8 | static_cast<uint8_t>(byte);
    return value;
}

bool HasMessageId(MessageType type)
{
    using enum MessageType;
    // Narrower than its name: `Published`, `MessageAck` and others carry an id as well but answer
    // false. The types listed here all begin their body with the id, as `NumberFrame` needs.
    return type == Subscribe || type == Unsubscribe || type == Publish || type == InfoSubscriberRequest ||
           type == RttNotifyStart || type == RttNotifyStop;
}

RangedBytes ZempsMessage::ToRangedBytes(RangedBytesPool& pool) const
{
    // The first pass makes all the checks and finds the exact size, so a message that cannot be
    // sent throws before anything is allocated. The second must see the same fields, or it would
    // not fit the frame.
    RangedBytesWriter measure;
    if (!CodeBody(*this, measure))
        throw std::invalid_argument("There is no such type of message");
    if (measure.Size() > MaxLength)
        throw std::invalid_argument(fmt::format("invalid length: {}", measure.Size()));

    RangedBytes frame = pool.Allocate(HeaderSize + measure.Size());
    RangedBytesWriter writer(frame.data());
    writer.Integer(static_cast<uint16_t>(Type), 2);
    writer.Integer(measure.Size(), 2);
    writer.Integer(SenderTimestamp, 4);
    writer.Integer(ReceiverTimestamp, 4);
    CodeBody(*this, writer);
    return frame;
}

void StampFrame(const RangedBytes& frame, uint32_t senderTimestamp, uint32_t receiverTimestamp)
{
    // Skips the type and the body length, two bytes each. The bytes are overwritten in place, so a
    // finished frame can be stamped again without coding it anew.
    RangedBytesWriter writer(frame.data() + 4);
    writer.Integer(senderTimestamp, 4);
    writer.Integer(receiverTimestamp, 4);
}

void NumberFrame(const RangedBytes& frame, int32_t messageId)
{
    // Overwrites the first section, head and value, 8 bytes in all. Use it only on a frame whose
    // body begins with a message id.
    RangedBytesWriter(frame.data() + HeaderSize).Number(Section::MessageId, messageId);
}

RangedBytes ToDatagram(RangedBytesPool& pool, std::string_view sessionId, int32_t lifecycleTimeout,
                       const RangedBytes& frame)
{
    // The session id and the timeout come before the frame, which is copied, so later stamps on
    // the frame do not reach this datagram.
    RangedBytes datagram = pool.Allocate(sessionId.size() + sizeof lifecycleTimeout + frame.size());
    RangedBytesWriter writer(datagram.data());
    writer.Bytes(sessionId);
    writer.Integer(static_cast<uint32_t>(lifecycleTimeout), sizeof lifecycleTimeout);
    writer.Bytes(frame.View());
    return datagram;
}

ZempsMessageParser::ZempsMessageParser(RangedBytesPool& pool, Callback messageCallback)
    : pool(pool), messageCallback(std::move(messageCallback))
{
}

void ZempsMessageParser::Push(const RangedBytes& chunk)
{
    for (size_t offset = 0; offset < chunk.size();) {
        offset += headerFilled < HeaderSize ? TakeHeader(chunk.View().substr(offset)) : TakeBody(chunk, offset);
        // One chunk may hold several messages or a part of one. The check also follows the header,
        // so a message with an empty body is delivered at once instead of waiting for more bytes.
        if (headerFilled == HeaderSize && bodyFilled == BodyLength())
            Deliver();
    }
}

void ZempsMessageParser::Reset()
{
    // Drops a half-gathered message. Bytes of a new stream must not be added to the remains of an
    // old one.
    headerFilled = bodyFilled = 0;
    body = {};
}

size_t ZempsMessageParser::BodyLength() const
{
    // Means something only once the header is complete; `Push` tests that first.
    return ReadBigEndian({&header[2], 2});
}

size_t ZempsMessageParser::TakeHeader(std::string_view bytes)
{
    const size_t taken = bytes.copy(&header[headerFilled], HeaderSize - headerFilled);
    headerFilled += taken;
    return taken;
}

size_t ZempsMessageParser::TakeBody(const RangedBytes& chunk, size_t offset)
{
    const size_t taken = std::min(chunk.size() - offset, BodyLength() - bodyFilled);
    // A body that lies wholly in one chunk is taken from it without copying. A split one is
    // gathered: for 100 bytes of which 60 are here, 100 are allocated, 60 copied now and 40 from
    // later chunks.
    if (taken == BodyLength()) {
        body = chunk.Derive(offset, taken);
    } else {
        if (bodyFilled == 0)
            body = pool.Allocate(BodyLength());
        chunk.View().copy(body.data() + bodyFilled, taken, offset);
    }
    bodyFilled += taken;
    return taken;
}

void ZempsMessageParser::Deliver()
{
    ZempsMessage message{static_cast<MessageType>(ReadBigEndian({&header[0], 2})),
                         static_cast<uint32_t>(ReadBigEndian({&header[4], 4})),
                         static_cast<uint32_t>(ReadBigEndian({&header[8], 4}))};
    message.Body = std::move(body);
    // Comes before decoding and the callback, so that if either throws, the parser already stands
    // at the start of a message. The rest of that chunk is then not read.
    Reset();

    // The texts and the payload are views into `Body`, so the message takes the body over first
    // and the two travel on together.
    Sections sections(message.Body.View());
    if (!CodeBody(message, sections))
        throw ProtocolError(fmt::format("Unknown realtime message type {:#06x}", static_cast<uint16_t>(message.Type)));
    messageCallback(std::move(message));
}

} // namespace Orvel::Zemps
