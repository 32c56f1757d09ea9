#pragma once

#include "base/json/json_value.h"
#include "tools/standin/scripted_server.h"

namespace Orvel::StandIn {

/// Takes the client's log batches, each a JSON array of records, at any path.
class LogCollector final : public ScriptedServer {
public:
    explicit LogCollector(Certificate certificate);
    ~LogCollector() override;

    /// Of the batches that it accepted, in the order of arrival.
    std::vector<JsonValue> Records() const;

private:
    Reply Answer(const Request& request) override;

    mutable std::mutex recordsMutex;
    std::vector<JsonValue> records;
};

} // namespace Orvel::StandIn
