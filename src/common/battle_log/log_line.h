#pragma once

#include "base/ref.h"
#include "base/text/text.h"

namespace Orvel {

class GvgBattleLogInfo;

enum class LogLineType : int32_t { Turn, Message, Versus };

/// One entry of the message log.
struct LogLine {
    LogLine() = default;
    /// Its spaces become unbreakable, so that it wraps only at its own line breaks.
    explicit LogLine(std::string_view message, LogLineType type = LogLineType::Message)
        : Type(type), Message(ToNoBreakingSpace(message))
    {
    }
    explicit LogLine(Ref<GvgBattleLogInfo> info) : Type(LogLineType::Versus), BattleLogInfo(std::move(info)) {}

    LogLineType Type = LogLineType::Message;
    std::string Message;
    Ref<GvgBattleLogInfo> BattleLogInfo;
};

} // namespace Orvel
