/*
 * Stores the records of each posted batch, passes them to a listener, and answers 400 with the
 * parser's message when the JSON cannot be read; one mutex guards both the records and the
 * listener.
 */
#include "tools/standin/log_collector.h"

#include "base/json/json.h"

namespace Orvel::StandIn {

LogCollector::LogCollector(Certificate certificate) : ScriptedServer(std::move(certificate))
{
    Start();
}

LogCollector::~LogCollector()
{
    // Left to the base destructor, stopping would come after the records and their mutex are gone.
    Stop();
}

std::vector<JsonValue> LogCollector::Records() const
{
    const std::lock_guard lock(recordsMutex);
    return records;
}

void LogCollector::OnEachRecord(std::function<void(const JsonValue&)> listener)
{
    const std::lock_guard lock(recordsMutex);
    onRecord = std::move(listener);
}

Reply LogCollector::Answer(const Request& request)
{
    try {
        const JsonValue batch = JsonValue::Parse(request.body);
        std::function<void(const JsonValue&)> listener;
        {
            const std::lock_guard lock(recordsMutex);
            records.insert(records.end(), batch.Items().begin(), batch.Items().end());
            // Copied so that it runs without the lock and may itself call Records.
            listener = onRecord;
        }
        if (listener)
            for (const JsonValue& record : batch.Items())
                listener(record);
        return {.body = "{}"};
    } catch (const JsonError& error) {
        return {400, error.what(), "text/plain"};
    }
}

} // namespace Orvel::StandIn
