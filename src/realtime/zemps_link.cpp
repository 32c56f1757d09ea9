/*
 * Drives one TCP or UDP socket from a thread of its own. The thread sleeps until a flag is raised
 * or bytes arrive; a request to connect takes it through lookup, connect, receiving and closing,
 * and it hands events to the callback on the way. Writers run on their callers' threads and share
 * the socket, the connection number and the write error with it under the mutex. A write that
 * fails only records its error and shuts the socket down, which ends the receiving and leaves the
 * report to the thread.
 */
#include "realtime/zemps_link.h"

#include "realtime/clocks.h"

#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <sys/uio.h>
#include <unistd.h>

#include <array>
#include <future>

namespace Orvel::Zemps {
namespace {

using EventType = ConnectionEvent::EventType;
using Addresses = std::shared_ptr<addrinfo>;

constexpr size_t TcpBufferSize = 2048;
constexpr size_t DatagramBufferSize = 1024;
// Limits one wait for room, not the whole write: it starts anew after any progress.
constexpr int SendTimeoutMilliseconds = 1000;
/// Well under the system's limit on the pieces of one write.
constexpr size_t MaxPiecesAtOnce = 64;

std::string ErrorText(int code)
{
    return std::generic_category().message(code);
}

bool IsTransient(int code)
{
    return code == EAGAIN || code == EINTR;
}

/// Moves a gathered write on past what the socket has taken.
void Consume(msghdr& message, size_t sent)
{
    // With pieces of 10 and 20 bytes and 15 sent, the first piece is dropped and the second goes
    // on from its byte 5 with 15 left. The `>=` also passes over empty pieces, even when nothing
    // was sent.
    while (message.msg_iovlen > 0 && sent >= message.msg_iov->iov_len) {
        sent -= message.msg_iov->iov_len;
        ++message.msg_iov;
        --message.msg_iovlen;
    }
    if (message.msg_iovlen > 0) {
        message.msg_iov->iov_base = static_cast<char*>(message.msg_iov->iov_base) + sent;
        message.msg_iov->iov_len -= sent;
    }
}

Addresses LookUp(const ZempsLink::Args& args, int flags)
{
    const addrinfo hints{.ai_flags = flags, .ai_socktype = args.protocol == Protocol::TCP ? SOCK_STREAM : SOCK_DGRAM};
    addrinfo* found = nullptr;
    const bool isKnown = getaddrinfo(args.host.c_str(), std::to_string(args.port).c_str(), &hints, &found) == 0;
    return isKnown ? Addresses(found, &freeaddrinfo) : nullptr;
}

/// Nothing can interrupt the lookup of a name, so that runs on a thread which can be left to finish by itself.
Addresses Resolve(const ZempsLink::Args& args, const std::function<bool()>& isStillWanted)
{
    if (Addresses numeric = LookUp(args, AI_NUMERICHOST))
        return numeric;

    // The thread may outlive the link, so the task holds a copy of the arguments and refers to
    // nothing of the link's.
    std::packaged_task lookUp([args] { return LookUp(args, 0); });
    std::future<Addresses> answer = lookUp.get_future();
    std::thread(std::move(lookUp)).detach();
    while (answer.wait_for(std::chrono::milliseconds(2)) != std::future_status::ready) {
        if (!isStillWanted())
            return nullptr;
    }
    return answer.get();
}

} // namespace

ZempsLink::ZempsLink(RangedBytesPool& pool, Args args, Callback eventCallback)
    : pool(pool),
      args(std::move(args)),
      eventCallback(std::move(eventCallback)),
      wakeSignal(eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK)),
      exitSignal(eventfd(0, EFD_CLOEXEC))
{
    if (wakeSignal < 0 || exitSignal < 0)
        throw std::system_error(errno, std::generic_category(), "eventfd");
    // Started last, because `Run` uses the other members at once.
    thread = std::thread([this] { Run(); });
}

ZempsLink::~ZempsLink()
{
    // The thread polls both descriptors, so they are closed only after it has been joined. For the
    // same reason the link must not be destroyed from its own callback.
    Dispose();
    close(wakeSignal);
    close(exitSignal);
}

void ZempsLink::Request(std::atomic<bool>& flag)
{
    // The flag goes up before the signal. The other way round, the thread could use up the signal,
    // see no flag and sleep with the request pending.
    flag = true;
    eventfd_write(wakeSignal, 1);
}

void ZempsLink::StopWaiting()
{
    // Nothing reads this signal back, so it stays raised and cuts short later waits too.
    eventfd_write(exitSignal, 1);
}

void ZempsLink::Dispose()
{
    Request(requiredExitLoop);
    StopWaiting();
    if (thread.joinable())
        thread.join();
}

void ZempsLink::Run()
{
    while (!requiredExitLoop) {
        // A reset is used up here, while a connect stays pending until its attempt has ended.
        // Requests made during the attempt therefore merge into it.
        if (!suggestReset.exchange(false) && !suggestConnect) {
            WaitForWork();
            continue;
        }

        std::optional<ConnectionEvent> ending;
        try {
            Open();
            suggestConnect = false;
            eventCallback({args.protocol, EventType::Opened});
            ending = ReceiveAll();
        } catch (const std::exception& error) {
            // Lowered before the error is reported, so that a `Connect` called from that callback
            // is kept for the next round.
            suggestConnect = false;
            ending = ConnectionEvent{args.protocol, EventType::Error, error.what()};
        }

        // A failed write shows up in `ReceiveAll` as a mere close, so its own error replaces that
        // ending. After a reset there is no ending, and nothing is reported.
        if (std::string failedWrite = Close(); ending && !failedWrite.empty())
            ending = ConnectionEvent{args.protocol, EventType::SendError, std::move(failedWrite)};
        if (ending && !requiredExitLoop)
            eventCallback(*ending);
    }
}

void ZempsLink::WaitForWork()
{
    // `poll` skips a negative descriptor, so without a socket only the wake signal counts. Reading
    // the signal sets it back to zero, which merges several requests into one wake; callers look
    // at the flags again.
    pollfd watched[] = {{wakeSignal, POLLIN}, {socket, POLLIN}};
    eventfd_t requests = 0;
    if (poll(watched, std::size(watched), -1) > 0 && watched[0].revents != 0)
        eventfd_read(wakeSignal, &requests);
}

bool ZempsLink::WaitUntilWritable(int descriptor, int64_t milliseconds) const
{
    pollfd watched[] = {{descriptor, POLLOUT}, {exitSignal, POLLIN}};
    int ready = 0;
    // A negative time would make `poll` wait without end, hence the floor of 0 for a deadline
    // already past.
    do
        ready = poll(watched, std::size(watched), static_cast<int>(std::max<int64_t>(milliseconds, 0)));
    while (ready < 0 && errno == EINTR);
    // Errors and hang-ups count as ready too; the caller learns of them from the socket's error or
    // its next send.
    return watched[0].revents != 0;
}

void ZempsLink::Open()
{
    const int64_t deadline = ZempsTime::GetUnixTimeMilliseconds() + args.millisecondsTimeout;
    const Addresses addresses =
        Resolve(args, [&] { return !requiredExitLoop && ZempsTime::GetUnixTimeMilliseconds() < deadline; });
    if (!addresses)
        throw std::runtime_error(fmt::format("{} was not found", args.host));

    int connected = -1;
    // The addresses share one deadline, and if none connects, the error of the last one tried is
    // reported.
    for (const addrinfo* address = addresses.get(); address && connected < 0; address = address->ai_next)
        connected = ConnectTo(*address, deadline);
    if (connected < 0)
        throw std::runtime_error(ErrorText(-connected));

    const std::lock_guard lock(mutex);
    socket = connected;
    // From here on, writes meant for an earlier connection no longer match and are dropped.
    ++connection;
}

// Answers the socket, or an error number negated.
int ZempsLink::ConnectTo(const addrinfo& address, int64_t deadline) const
{
    const int descriptor = ::socket(address.ai_family, address.ai_socktype | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (descriptor < 0)
        return -errno;
    const int on = 1;
    if (args.protocol == Protocol::TCP)
        setsockopt(descriptor, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);

    int error = connect(descriptor, address.ai_addr, address.ai_addrlen) == 0 ? 0 : errno;
    if (error == EINPROGRESS) {
        socklen_t size = sizeof error;
        // Stands if the wait is cut short or runs out; otherwise the socket's own result replaces
        // it, 0 meaning connected.
        error = ETIMEDOUT;
        if (WaitUntilWritable(descriptor, deadline - ZempsTime::GetUnixTimeMilliseconds()))
            getsockopt(descriptor, SOL_SOCKET, SO_ERROR, &error, &size);
    }
    if (error != 0)
        close(descriptor);
    return error == 0 ? descriptor : -error;
}

std::optional<ConnectionEvent> ZempsLink::ReceiveAll()
{
    const bool isStream = args.protocol == Protocol::TCP;
    RangedBytes room;
    while (!requiredExitLoop && !suggestReset) {
        WaitForWork();
        if (room.empty())
            room = pool.Allocate(isStream ? TcpBufferSize : DatagramBufferSize);

        const ssize_t count = recv(socket, room.data(), room.size(), 0);
        if (count < 0 && IsTransient(errno))
            continue;
        if (count < 0)
            return ConnectionEvent{args.protocol, EventType::Error, ErrorText(errno)};
        if (count == 0 && isStream)
            return ConnectionEvent{args.protocol, EventType::Closed};
        if (count == 0)
            return ConnectionEvent{args.protocol, EventType::Error, "unexpected udp path(0)"};

        eventCallback({args.protocol, EventType::Received, "", room.Derive(0, count)});
        // After 500 bytes in a fresh 2048-byte buffer, a stream reads on into the remaining 1548,
        // past the bytes already handed out. A datagram gets a new buffer, since `recv` cuts off
        // what does not fit.
        room = isStream ? room.Derive(count, room.size() - count) : RangedBytes();
    }
    return std::nullopt;
}

std::string ZempsLink::Close()
{
    // A writer that is waiting holds the lock, and the shutdown lets it go.
    if (socket >= 0)
        shutdown(socket, SHUT_RDWR);
    const std::lock_guard lock(mutex);
    if (socket >= 0)
        close(std::exchange(socket, -1));
    return std::exchange(writeError, "");
}

void ZempsLink::Write(std::span<const std::string_view> pieces, int onConnection)
{
    const std::lock_guard lock(mutex);
    WriteLocked(pieces, onConnection, true);
}

size_t ZempsLink::TryWrite(std::span<const std::string_view> pieces, int onConnection)
{
    const std::unique_lock lock(mutex, std::try_to_lock);
    return lock ? WriteLocked(pieces, onConnection, false) : 0;
}

size_t ZempsLink::WriteLocked(std::span<const std::string_view> pieces, int onConnection, bool waits)
{
    size_t total = 0;
    for (const std::string_view piece : pieces)
        total += piece.size();

    size_t done = 0;
    std::array<iovec, MaxPiecesAtOnce> vectors;
    while (!pieces.empty()) {
        // Checked again for each batch. Dropped bytes count as done, so that the caller does not
        // offer them again.
        if (socket < 0 || onConnection != connection || !writeError.empty())
            return total;
        const size_t count = std::min(pieces.size(), vectors.size());
        for (size_t i = 0; i < count; ++i)
            vectors[i] = {const_cast<char*>(pieces[i].data()), pieces[i].size()};
        pieces = pieces.subspan(count);

        msghdr message{.msg_iov = vectors.data(), .msg_iovlen = count};
        while (message.msg_iovlen > 0) {
            // Without `MSG_NOSIGNAL`, writing to a connection the peer has closed could kill the
            // process with SIGPIPE.
            const ssize_t sent = sendmsg(socket, &message, MSG_NOSIGNAL);
            const int error = errno;
            if (sent >= 0) {
                done += static_cast<size_t>(sent);
                Consume(message, static_cast<size_t>(sent));
            } else if (IsTransient(error) && !waits) {
                return done;
            } else if (!IsTransient(error) || !WaitUntilWritable(socket, SendTimeoutMilliseconds)) {
                writeError = ErrorText(IsTransient(error) ? ETIMEDOUT : error);
                // Wakes the link's thread out of its wait, so that it closes the socket and
                // reports `writeError`.
                shutdown(socket, SHUT_RDWR);
                return total;
            }
        }
    }
    return done;
}

} // namespace Orvel::Zemps
