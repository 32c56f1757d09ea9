#pragma once

#include "tools/standin/certificate.h"
#include "tools/standin/exchange.h"

#include <functional>
#include <memory>

namespace Orvel::StandIn {

/// Speaks HTTPS on a loopback port for as long as it lives. Each connection has a thread, and carries requests one
/// after another until the client closes it or a reply is cut short; a client that keeps its connections spares a
/// handshake for each request.
class HttpsListener {
public:
    /// Fills in the reply. It is called on the connection's thread.
    using Handler = std::function<Delivery(const Request&, Reply&)>;

    /// Port 0 picks a free one.
    HttpsListener(const Certificate& certificate, int port, Handler handler);
    /// Cuts the open connections and waits for their handlers.
    ~HttpsListener();

    int Port() const;
    /// How many connections it has taken so far.
    int AcceptedCount() const;

private:
    class Implementation;
    std::unique_ptr<Implementation> implementation;
};

} // namespace Orvel::StandIn
