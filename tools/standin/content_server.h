#pragma once

#include "tools/standin/scripted_server.h"

#include <atomic>
#include <filesystem>

namespace Orvel::StandIn {

/// Serves the files under a directory.
class ContentServer final : public ScriptedServer {
public:
    ContentServer(Certificate certificate, std::filesystem::path directory);
    ~ContentServer() override;

    /// Whether to compress for a client that accepts gzip. It starts off.
    void SetGzip(bool enabled) { gzip = enabled; }

private:
    Reply Answer(const Request& request) override;

    const std::filesystem::path directory;
    std::atomic<bool> gzip = false;
};

} // namespace Orvel::StandIn
