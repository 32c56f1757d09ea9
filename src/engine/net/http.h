#pragma once

#include "engine/routine/routine.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Orvel {

class HttpTransfer;

/// Header fields in order. Names are compared without regard to case.
class HttpHeaders {
public:
    /// Replaces any field of that name. Throws `std::invalid_argument` for a malformed name, or for a value with a line
    /// break or other control character in it.
    void Set(std::string_view name, std::string_view value);
    std::optional<std::string> Get(std::string_view name) const;

    auto begin() const { return fields.begin(); }
    auto end() const { return fields.end(); }

private:
    friend class HttpTransfer;

    std::vector<std::pair<std::string, std::string>> fields;
};

/// Takes a body piece by piece as it arrives, whatever the status, on the main thread.
class HttpBodyHandler {
public:
    virtual ~HttpBodyHandler() = default;

    /// Before any data, when the server announces a length.
    virtual void ReceiveContentLengthHeader(uint64_t) {}
    /// Answering false, or throwing, fails the exchange.
    virtual bool ReceiveData(std::string_view data) = 0;
    /// Only once the whole body has come.
    virtual void CompleteContent() {}
};

struct HttpRequest {
    std::string url;
    std::string method = "GET";
    HttpHeaders headers;
    std::string body;
    /// For the whole exchange, by the real clock. 0 is no limit.
    double timeoutSeconds = 0;
    /// With none, the body is gathered in the exchange.
    Ref<HttpBodyHandler> bodyHandler;
};

/// One request on its way, and then its answer. It changes only in a frame's loading phase. Poll it, await it, or ask
/// for `OnCompleted`.
class HttpExchange : public AsyncOperation {
public:
    explicit HttpExchange(HttpRequest request) : request(std::move(request)) {}

    const HttpRequest& Request() const { return request; }

    /// Known once it is done. It is 0 when no answer came, or the answer was cut short.
    int StatusCode() const { return statusCode; }
    const HttpHeaders& ResponseHeaders() const { return responseHeaders; }
    /// As sent: nothing is inflated. Empty after a connection error.
    const std::string& Body() const { return body; }

    /// No connection, a certificate that is not trusted, a time-out, a cut, or an abort.
    bool IsConnectionError() const { return IsDone() && statusCode == 0; }
    /// A status of 400 or above.
    bool IsHttpError() const { return statusCode >= 400; }
    bool IsError() const { return !error.empty(); }
    /// Describes either kind of error.
    const std::string& Error() const { return error; }

    /// The body handler hears no more, and the exchange ends in the next frame as a connection error.
    void Abort() const { subscription.Dispose(); }

private:
    friend class HttpTransfer;

    HttpRequest request;
    Subscription subscription;
    int statusCode = 0;
    HttpHeaders responseHeaders;
    std::string body;
    std::string error;
};

/// The HTTP client. It speaks only http and https, and follows redirects but never from https to http. Certificates are
/// always checked: against the configuration key "ca_file", or else the system's authorities.
namespace Http {

/// The exchange is aborted if `owner` goes first.
Ref<HttpExchange> Send(Owner owner, HttpRequest request);

/// Calls back in a later frame, whatever the outcome, unless `owner` has gone.
Ref<HttpExchange> Send(Owner owner, HttpRequest request, std::function<void(const HttpExchange&)> onDone);

/// How many exchanges are not yet done.
int InFlightCount();

/// Hears each request as it leaves, for a trace of what a run asked: on the main thread, once the frame's loading
/// phase lets it go and its turn has come. An empty one hears nothing.
void SetSendListener(std::function<void(const HttpRequest&)> listener);

/// Blocks until the next frame has something to do for a transfer, or the time is up. It lets a loop that is not paced
/// by a display wait for the network without spinning.
void WaitForActivity(int maxMilliseconds);

/// Blocks until every exchange that has left is over, whatever became of it, and answers false if the time was up
/// first. What arrived is handed on in the next frame, all at once, as a loop on a clock of its own needs: its frames
/// then follow from what it sent, not from how fast the answers came. A request that waits for its turn
/// (`SendInTurn`) leaves meanwhile, once the one before it is over.
bool WaitUntilOver(int maxMilliseconds);

/// While on, the requests to one server leave one at a time, in the order they were sent, each once the one before it
/// is over; requests to other servers still go beside them. A server applies what comes at once in whichever order it
/// arrives, so a loop on a clock of its own needs this to meet the same server on every run. Off by default, as the
/// game's requests may be in flight together.
void SendInTurn(bool inTurn);

} // namespace Http

} // namespace Orvel
