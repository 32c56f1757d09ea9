#pragma once

#include "tools/standin/certificate.h"
#include "tools/standin/exchange.h"

#include <functional>
#include <memory>

namespace Orvel::StandIn {

/// Speaks HTTPS on a loopback port for as long as it lives. Each connection has a thread and carries one request, so
/// that a client has no stale connection to blame for a cut one.
class HttpsListener {
public:
    /// Fills in the reply. It is called on the connection's thread.
    using Handler = std::function<Delivery(const Request&, Reply&)>;

    /// Port 0 picks a free one.
    HttpsListener(const Certificate& certificate, int port, Handler handler);
    /// Cuts the open connections and waits for their handlers.
    ~HttpsListener();

    int Port() const;

private:
    class Implementation;
    std::unique_ptr<Implementation> implementation;
};

} // namespace Orvel::StandIn
