#pragma once

#include "network/gvg_protocol/forward.h"

#include <cstdint>
#include <string>

namespace Orvel {

/// A line of the guild war's chat.
class GvgChatMessage {
public:
    explicit GvgChatMessage(const Protobufs::GvgChatMessage& line);
    /// A line of the history, which names its senders apart.
    GvgChatMessage(const Protobufs::Message& line, const std::string& name);

    bool IsStamp() const { return StampId != 0; }

    uint64_t SerialNumber = 0;
    std::string PlayerName;
    std::string Message;
    int StampId = 0;
    bool IsSystemMessage = false;

private:
    void SetSender(int senderType, const std::string& name);
};

} // namespace Orvel
