#pragma once

#include "realtime/clocks.h"
#include "realtime/zemps_message.h"

// Each side numbers what it sends, keeps it until the other has acknowledged that number or a later one, and sends it
// again only when asked.

namespace Orvel::Zemps {

/// A message id, on the ring from 1 to `MaxMessageId`.
class CircularValue {
public:
    static constexpr int32_t HalfRing = (MaxMessageId - 1) / 2;

    explicit CircularValue(int32_t value = 1) : value(value) {}

    int32_t Get() const { return value; }
    CircularValue AddNew(int32_t steps) const;

    /// 1 when this comes after `other`, -1 when before. Throws `std::out_of_range` when that is no id, or the two are
    /// more than `threshold` apart.
    int CompareTo(int32_t other, int32_t threshold = HalfRing) const;

private:
    int32_t value;
};

enum class QoS { QoS0, QoS1 };

/// A written message on its way out.
struct SendPack {
    Zemps::QoS QoS = QoS::QoS1;
    RangedBytes Message;
};

/// Numbers and queues what is to be sent, and keeps it for a resend. Any thread may call it.
class SenderAckHandler {
public:
    SenderAckHandler(const Config& config, ConcurrentQueue<SendPack>& outgoingQueue,
                     CircularValue firstId = CircularValue());

    /// Throws `std::length_error`, and queues nothing, when too many are waiting.
    void RegisterMessage(MessageType type, RangedBytes frame, bool wakesSender = true);
    /// These two throw `std::out_of_range` for an id that was not given lately.
    void AcceptAckMessage(int32_t id);
    /// Queues all that comes after that id, in place of whatever was queued.
    void AcceptResendRequest(int32_t id);

private:
    void ReleaseThrough(int32_t id);

    const Config config;
    ConcurrentQueue<SendPack>& outgoingQueue;

    std::mutex mutex;
    /// Oldest first, from `lowerMessageId` on.
    RingBuffer<RangedBytes> waitingAcks;
    CircularValue lowerMessageId;
    int64_t lastAckedAt = ZempsTime::GetUnixTimeMilliseconds();
};

/// Puts what is received in order, and acknowledges it: soon after a burst, and at intervals in any case.
class ReceiverAckHandler {
public:
    enum class Result { AlreadyReceived, NewMessage, ResendRequested };

    /// Sends a `MessageAck` or a `ResendRequest`.
    using Reply = std::function<void(MessageType type, int32_t id)>;

    /// The timer must be disposed before this goes.
    ReceiverAckHandler(const Config& config, ZempsTimer& timer, Reply reply);

    /// From one thread only. Throws `std::out_of_range` for an id far from the expected one.
    Result AcceptMessage(int32_t id);

private:
    void SendAck() const { reply(MessageType::MessageAck, lastInOrder); }

    const Config config;
    ZempsTimer& timer;
    const Reply reply;
    std::atomic<int32_t> lastInOrder = MaxMessageId;
    int immediateSendackTRef = 0;
};

} // namespace Orvel::Zemps
