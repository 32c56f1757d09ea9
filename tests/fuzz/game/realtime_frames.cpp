/*
 * Pushes each input piecewise into a parser made for that run, over a buffer pool that is kept
 * from run to run. The seeds come from the opposite direction: sample messages are serialised
 * through a pool of their own, then added singly and joined into one stream. Each seed starts with
 * the byte that the run takes off as its chunk size.
 */
#include "realtime/config.h"
#include "realtime/ranged_bytes.h"
#include "realtime/zemps_message.h"
#include "tests/fuzz/fuzz_target.h"

// Bytes from the realtime server, cut into messages as the link's thread cuts them, in chunks of the size that the
// first byte says. The thread ends the connection on any `std::exception` (a `ProtocolError`, or a pool that is full).
FUZZ_TARGET({
    .name = "realtime_frames",
    .run =
        [](std::string_view bytes) {
            using namespace Orvel::Zemps;
            if (bytes.empty())
                return;
            static RangedBytesPool pool{Config()};
            // Sizes run from 1 to 256. Without the cast, 0xff in a signed char would be -1 and
            // give a chunk of 0, and the loop below would never advance.
            const size_t chunk = 1 + static_cast<unsigned char>(bytes.front());
            bytes.remove_prefix(1);
            size_t messages = 0;
            ZempsMessageParser parser(pool, [&](ZempsMessage message) { messages += message.Topics.size() + 1; });
            Orvel::Tolerating<std::exception>([&] {
                // `substr` shortens the last chunk: 10 bytes in chunks of 4 go in as 4, 4 and 2.
                for (size_t at = 0; at < bytes.size(); at += chunk)
                    parser.Push(pool.Allocate(bytes.substr(at, chunk)));
            });
        },
    .seeds =
        [](Orvel::Seeds& seeds) {
            using namespace Orvel::Zemps;
            RangedBytesPool pool{Config()};
            const ZempsMessage messages[] = {
                {.Type = MessageType::ConnAckSuccess,
                 .ClientId = 7,
                 .KeepAlive = 5000,
                 .SessionId = "0123456789abcdef"},
                {.Type = MessageType::Published,
                 .MessageId = 3,
                 .Topic = "guild/1",
                 .SectionType = 0x8001,
                 .UserDefined = "payload"},
                {.Type = MessageType::InfoSubscriber, .Topic = "guild/1", .ClientIds = {1, 2, 3}},
                {.Type = MessageType::TimeResponse, .EpochTime = 1'750'000'000'000},
                {.Type = MessageType::AddSubscriber, .Topic = "guild/1", .Topics = {"a", "b"}, .ClientIds = {4}},
            };
            std::string stream;
            for (const ZempsMessage& message : messages) {
                std::string frame;
                try {
                    // The assignment copies the bytes while the temporary that `View` looks into
                    // still exists.
                    frame = message.ToRangedBytes(pool).View();
                } catch (const std::invalid_argument& error) {
                    // Adds the message type, which tells which sample could not be written.
                    throw std::logic_error(fmt::format("Seed {}: {}", static_cast<int>(message.Type), error.what()));
                }
                // Chunks of 256, so a frame up to that size arrives in one push.
                seeds.Add('\xff' + frame);
                stream += frame;
            }
            // Chunks of 4, which cut across the borders between frames.
            seeds.Add('\x03' + stream);
            // One byte at a time, so the parser must carry a partial frame from push to push.
            seeds.Add('\x00' + stream);
        },
});
