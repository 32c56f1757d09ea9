#pragma once

#include <fmt/core.h>

#include <functional>
#include <string_view>

namespace Orvel {

enum class LogSeverity { Debug, Info, Warning, Error };

/// Writes to the standard error stream and to every listener. Any thread may log.
void WriteLog(LogSeverity severity, std::string_view message);
void WriteLog(LogSeverity severity, fmt::string_view format, fmt::format_args args);

/// Messages below this are dropped. It starts at `Warning`.
void SetLogThreshold(LogSeverity severity);

template <class... Args>
void LogInfo(fmt::format_string<Args...> format, Args&&... args)
{
    WriteLog(LogSeverity::Info, format, fmt::make_format_args(args...));
}

template <class... Args>
void LogWarning(fmt::format_string<Args...> format, Args&&... args)
{
    WriteLog(LogSeverity::Warning, format, fmt::make_format_args(args...));
}

template <class... Args>
void LogError(fmt::format_string<Args...> format, Args&&... args)
{
    WriteLog(LogSeverity::Error, format, fmt::make_format_args(args...));
}

/// From inside a `catch`: logs the exception being handled as an error, after what was being done.
void LogCurrentException(std::string_view context);

/// Runs `action`, and logs what it throws instead of passing it on. Answers whether it ran to its end.
template <class Action>
bool RunGuarded(std::string_view context, Action&& action)
{
    try {
        action();
        return true;
    } catch (...) {
        LogCurrentException(context);
        return false;
    }
}

/// Hears the log for as long as it lives. It is called on the thread that logs, one message at a time.
class LogListener {
public:
    using Callback = std::function<void(LogSeverity, std::string_view)>;

    explicit LogListener(Callback callback);
    ~LogListener();
    LogListener(const LogListener&) = delete;
    LogListener& operator=(const LogListener&) = delete;

private:
    Callback callback;
};

} // namespace Orvel
