/*
 * Keeps the newest log messages in a short list, which the listener fills and each update joins
 * into one text. The mutex guards the list between the two.
 */
#include "base/log.h"
#include "base/text/format.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/engine_object.h"
#include "engine/ui/graphics/text.h"

#include <mutex>

namespace Orvel {
namespace {

/// Shows the log over the game, from when a link opens it until it is closed.
class LogConsole final : public Component {
public:
    void Close() { Destroy(GetObject()); }

private:
    void OnWake() override;
    void OnUpdate() override;
    void OnDestroy() override { listener.reset(); }

    Handle<Text> logText;
    uint32_t maxLines = 14;
    FIELDS(logText, maxLines)

    std::mutex linesMutex;
    std::deque<std::string> lines;
    std::optional<LogListener> listener;
};

void LogConsole::OnWake()
{
    GetObject()->KeepAcrossScenes();
    listener.emplace([this](LogSeverity, std::string_view message) {
        const std::lock_guard lock(linesMutex);
        lines.emplace_back(message);
        // With a limit of 14, the fifteenth message pushes out the first.
        if (lines.size() > maxLines)
            lines.pop_front();
    });
}

void LogConsole::OnUpdate()
{
    std::unique_lock lock(linesMutex);
    const std::string text = Join(lines, "\n");
    // Released before the text is set: a message logged during that call would have the listener
    // lock the same mutex again.
    lock.unlock();
    logText->SetText(text);
}

REGISTER_COMPONENT(LogConsole);
REGISTER_METHOD(LogConsole, Close);

} // namespace
} // namespace Orvel
