#pragma once

#include "base/json/json_value.h"
#include "tools/standin/scripted_server.h"

#include <functional>

namespace Orvel::StandIn {

/// Takes the client's log batches, each a JSON array of records, at any path.
class LogCollector final : public ScriptedServer {
public:
    explicit LogCollector(Certificate certificate);
    ~LogCollector() override;

    /// Of the batches that it accepted, in the order of arrival.
    std::vector<JsonValue> Records() const;
    /// Each record accepted from now on is told to `listener` too, as it comes, on the collector's thread.
    void OnEachRecord(std::function<void(const JsonValue&)> listener);

private:
    Reply Answer(const Request& request) override;

    mutable std::mutex recordsMutex;
    std::vector<JsonValue> records;
    std::function<void(const JsonValue&)> onRecord;
};

} // namespace Orvel::StandIn
