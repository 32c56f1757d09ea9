/*
 * Prints messages at or above a severity threshold to stderr, then hands them to registered
 * callbacks. Formatted calls end in the plain `WriteLog`, which holds one shared mutex while it
 * prints and notifies. That mutex also guards the listener list.
 */
#include "base/log.h"

#include <atomic>
#include <cstdio>
#include <mutex>
#include <vector>

namespace Orvel {
namespace {

struct LogState {
    // Recursive because a listener may log, which re-enters `WriteLog` on the thread that already
    // holds the lock.
    std::recursive_mutex mutex;
    std::vector<const LogListener::Callback*> listeners;
    std::atomic<LogSeverity> threshold = LogSeverity::Warning;
    bool isNotifying = false;
};

// Never destroyed, so that static destructors can still log.
LogState& State()
{
    static auto* state = new LogState;
    return *state;
}

constexpr std::string_view SeverityLabels[] = {"debug", "info", "warning", "error"};

} // namespace

void WriteLog(LogSeverity severity, std::string_view message)
{
    LogState& state = State();
    if (severity < state.threshold)
        return;

    const std::lock_guard lock(state.mutex);
    std::fputs(fmt::format("[{}] {}\n", SeverityLabels[static_cast<int>(severity)], message).c_str(), stderr);

    // What a listener logs in its turn is printed but not passed round again.
    if (std::exchange(state.isNotifying, true))
        return;
    // By index, since a callback may create a `LogListener` and so move the vector's storage.
    // `RunGuarded` catches what a callback throws, so the flag is still cleared below.
    for (size_t i = 0; i < state.listeners.size(); ++i)
        RunGuarded("Log listener", [&] { (*state.listeners[i])(severity, message); });
    state.isNotifying = false;
}

void WriteLog(LogSeverity severity, fmt::string_view format, fmt::format_args args)
{
    if (severity >= State().threshold)
        WriteLog(severity, fmt::vformat(format, args));
}

void SetLogThreshold(LogSeverity severity)
{
    State().threshold = severity;
}

void LogCurrentException(std::string_view context)
{
    try {
        throw;
    } catch (const std::exception& error) {
        LogError("{}: {}", context, error.what());
    } catch (...) {
        LogError("{}: unknown exception", context);
    }
}

LogListener::LogListener(Callback callback) : callback(std::move(callback))
{
    const std::lock_guard lock(State().mutex);
    // The member's address, not that of the parameter, which ends with the constructor.
    State().listeners.push_back(&this->callback);
}

LogListener::~LogListener()
{
    // Waits out a notification on another thread, so the callback is not destroyed in mid-call.
    const std::lock_guard lock(State().mutex);
    std::erase(State().listeners, &callback);
}

} // namespace Orvel
