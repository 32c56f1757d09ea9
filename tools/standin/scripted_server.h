#pragma once

#include "tools/standin/certificate.h"
#include "tools/standin/exchange.h"

#include <condition_variable>
#include <memory>
#include <mutex>

namespace Orvel::StandIn {

class HttpsListener;

/// What is to happen to a request instead of the usual.
struct Script {
    /// Sent in place of the server's own answer, which is then never made.
    std::optional<Reply> reply;
    Delivery delivery = Delivery::Whole;
    /// In real time.
    double delaySeconds = 0;
    /// Nothing is sent until `Release`.
    bool hold = false;
};

/// An HTTPS server that logs its requests and can be told to misbehave. Any thread may call it.
///
/// Wherever it takes a path, one that ends in "*" stands for all that begin so.
class ScriptedServer {
public:
    static constexpr int Always = -1;

    /// Starts listening: on a free port at first, and on the same one after a `Stop`.
    void Start();
    /// Cuts open connections and refuses new ones.
    void Stop();
    int Port() const { return port; }

    /// Scripts are used up in the order given.
    void ScriptNext(std::string path, Script script, int times = 1);
    void ReplyNext(std::string path, int status, std::string body, int times = 1);
    void DelayNext(std::string path, double seconds, int times = 1);
    /// Keeps silent until `Release`, and then answers as usual.
    void HoldNext(std::string path, int times = 1);
    /// Takes the request, and closes the connection without acting on it.
    void CutNext(std::string path, int times = 1);
    /// Acts on the request, and closes the connection halfway through the body of the answer.
    void TruncateNext(std::string path, int times = 1);
    void Release();
    /// How many requests wait for `Release`.
    int HeldCount() const;
    void ClearScripts();

    /// In the order of arrival.
    std::vector<Request> Requests(std::string_view path = "*") const;
    std::vector<std::string> RequestedPaths() const;
    /// Throws when there has been none.
    Request LastRequest(std::string_view path = "*") const;
    void ClearRequests();

protected:
    explicit ScriptedServer(Certificate certificate);
    /// A subclass calls `Stop` in its own destructor, while it can still answer.
    virtual ~ScriptedServer();

    virtual Reply Answer(const Request& request) = 0;
    /// For headers that go on scripted replies too.
    virtual void AddCommonHeaders(Reply&) {}

private:
    struct PendingScript {
        std::string path;
        Script script;
        int times;
    };

    Delivery Handle(const Request& request, Reply& reply);
    /// These three are called with the mutex held.
    std::vector<PendingScript>::iterator FindScript(std::string_view path);
    Delivery PeekDelivery(std::string_view path);
    Script TakeScript(std::string_view path);

    Certificate certificate;
    int port = 0;
    std::unique_ptr<HttpsListener> listener;

    mutable std::mutex mutex;
    std::condition_variable woken;
    std::vector<PendingScript> scripts;
    std::vector<Request> requests;
    int releases = 0;
    int heldCount = 0;
    bool stopping = false;
};

} // namespace Orvel::StandIn
