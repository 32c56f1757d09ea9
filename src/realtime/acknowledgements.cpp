/*
 * Implements both ends of the acknowledgement scheme on a ring of message ids. `SenderAckHandler`
 * numbers frames, keeps them in `waitingAcks` and releases them when an id is acknowledged; a
 * resend request releases first, then queues what is left. `ReceiverAckHandler` accepts only the
 * id that follows the last one in order and answers through `reply`. The ids waiting at the sender
 * are consecutive from `lowerMessageId` on, so the count of frames is enough to find the next id.
 * The sender's state is guarded by its mutex.
 */
#include "realtime/acknowledgements.h"

namespace Orvel::Zemps {

constexpr int64_t RingSize = MaxMessageId;

CircularValue CircularValue::AddNew(int32_t steps) const
{
    // Works from zero and shifts back to one: a step forward from `MaxMessageId` gives 1, and a
    // step back from 1 gives `MaxMessageId`. Adding `RingSize` keeps the remainder from going
    // negative for steps back of up to one full turn.
    return CircularValue(static_cast<int32_t>(1 + (int64_t(value) - 1 + steps + RingSize) % RingSize));
}

int CircularValue::CompareTo(int32_t other, int32_t threshold) const
{
    if (other < 1)
        throw std::out_of_range(fmt::format("(min, other, max)=({0}, {1}, {2})", 1, other, MaxMessageId));
    // Beyond half the ring, one distance could count as both before and after.
    if (threshold > HalfRing)
        throw std::out_of_range(fmt::format("(threshold, max, min)=({0}, {1}, {2})", threshold, MaxMessageId, 1));

    // The distance forward from `other` to this id. From `MaxMessageId` to 2 it is 2, so 2 comes
    // after; from 8 to 5 it is `RingSize` - 3, so 5 comes before.
    const int64_t lead = (int64_t(value) - other + RingSize) % RingSize;
    if (lead <= threshold)
        return lead == 0 ? 0 : 1;
    if (lead >= RingSize - threshold)
        return -1;
    throw std::out_of_range(fmt::format("(min, max, value, other, range, threshold)=({0}, {1}, {2}, {3}, {4}, {5})", 1,
                                        MaxMessageId, value, other, RingSize, threshold));
}

SenderAckHandler::SenderAckHandler(const Config& config, ConcurrentQueue<SendPack>& outgoingQueue,
                                   CircularValue firstId)
    : config(config), outgoingQueue(outgoingQueue), waitingAcks(config.maxWaitingAckCount / 5), lowerMessageId(firstId)
{
}

void SenderAckHandler::RegisterMessage(MessageType type, RangedBytes frame, bool wakesSender)
{
    {
        // Numbering, keeping and queueing share one lock, so that frames from several threads
        // enter the queue in the order of their ids.
        const std::lock_guard lock(mutex);
        if (HasMessageId(type)) {
            const auto waiting = static_cast<int32_t>(waitingAcks.Count());
            if (waiting >= config.maxWaitingAckCount)
                throw std::length_error("Too many realtime messages are waiting to be acknowledged");
            // The number is written before the frame is kept and queued, so a resend carries the
            // same id. With `lowerMessageId` at 5 and three frames waiting, the new one gets 8.
            NumberFrame(frame, lowerMessageId.AddNew(waiting).Get());
            waitingAcks.Push(frame);
        }
        outgoingQueue.Enqueue({QoS::QoS1, std::move(frame)}, false);
    }
    // Woken under the lock, the sender could take the processor from this thread while it held it, and the link's
    // thread, come to take an acknowledgement, would wait for both.
    if (wakesSender)
        outgoingQueue.Wake();
}

void SenderAckHandler::AcceptAckMessage(int32_t id)
{
    const std::lock_guard lock(mutex);
    ReleaseThrough(id);
}

void SenderAckHandler::ReleaseThrough(int32_t id)
{
    // The id that the next message will get, so an acknowledged id has to come before it. With 5,
    // 6 and 7 waiting this is 8: 7 is accepted and 8 throws.
    const CircularValue upperMessageId = lowerMessageId.AddNew(static_cast<int32_t>(waitingAcks.Count()));
    // With the window full, the last id acknowledged lies one step beyond it.
    if (id != lowerMessageId.AddNew(-1).Get() && upperMessageId.CompareTo(id, config.threshold) != 1)
        throw std::out_of_range(fmt::format("The server acknowledged the message {}, which was never sent", id));

    // Releases every frame up to and including `id`: with 5, 6 and 7 waiting, 6 drops two and
    // leaves `lowerMessageId` at 7. An id already released drops nothing, as the loop ends at
    // once.
    while (lowerMessageId.CompareTo(id) != 1) {
        waitingAcks.Shift();
        lowerMessageId = lowerMessageId.AddNew(1);
    }
    lastAckedAt = ZempsTime::GetUnixTimeMilliseconds();
}

void SenderAckHandler::AcceptResendRequest(int32_t id)
{
    const std::lock_guard lock(mutex);
    ReleaseThrough(id);
    // Numbered frames still in the queue are also in `waitingAcks`, and would otherwise be sent
    // twice.
    while (outgoingQueue.TryDequeue()) {
    }

    const int64_t silence = ZempsTime::GetUnixTimeMilliseconds() - lastAckedAt;
    if (waitingAcks.Count() > 0 && silence >= config.resendTimeout) {
        throw std::runtime_error(fmt::format("waitingAcks={0}, resendtimeout={1}, diff={2}", waitingAcks.Count(),
                                             config.resendTimeout, silence));
    }
    // Peeked at rather than taken out, since they still have to be acknowledged.
    for (size_t i = 0; i < waitingAcks.Count(); ++i)
        outgoingQueue.Enqueue({QoS::QoS1, waitingAcks.Peek(i)});
}

ReceiverAckHandler::ReceiverAckHandler(const Config& config, ZempsTimer& timer, Reply reply)
    : config(config), timer(timer), reply(std::move(reply))
{
    // Until a first message arrives this acknowledges `MaxMessageId`, the id before 1, which a
    // sender that starts at 1 accepts without releasing anything.
    timer.ApplyInterval(config.sendackInterval, [this] { SendAck(); });
}

ReceiverAckHandler::Result ReceiverAckHandler::AcceptMessage(int32_t id)
{
    // Compares the expected id with the one received. After 4, the expected id is 5: a 3 was
    // already received, and a 7 leaves a gap.
    const int order = CircularValue(lastInOrder).AddNew(1).CompareTo(id, config.threshold);
    if (order > 0)
        return Result::AlreadyReceived;
    if (order < 0) {
        // Names the last id in order, so that the other side resends all after it. The early
        // message is not recorded, and is accepted only when it comes again in its turn.
        reply(MessageType::ResendRequest, lastInOrder);
        return Result::ResendRequested;
    }

    lastInOrder = id;
    // Each new message postpones the quick acknowledgement, so a burst ends in a single one, which
    // carries the latest id.
    timer.Cancel(immediateSendackTRef);
    immediateSendackTRef = timer.ApplyAfter(config.immediateSendackInterval, [this] { SendAck(); });
    return Result::NewMessage;
}

} // namespace Orvel::Zemps
