#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Orvel::StandIn {

using Headers = std::vector<std::pair<std::string, std::string>>;

/// A request as it arrived.
struct Request {
    std::string method;
    /// Decoded, and without its query.
    std::string path;
    /// In the order and the spelling of the wire.
    Headers headers;
    std::string body;
    /// Whether it came on a connection that had carried others. A client that finds such a connection closed with no
    /// answer may send the request again on a new one, as if the old one had timed out unseen.
    bool reusesConnection = false;

    /// The name is matched whatever its case.
    std::optional<std::string> Header(std::string_view name) const;
};

struct Reply {
    int status = 200;
    std::string body;
    std::string contentType = "application/json; charset=utf-8";
    Headers headers;
};

/// How much of a reply reaches the client before the connection closes.
enum class Delivery { Whole, HalfTheBody, Nothing };

} // namespace Orvel::StandIn
