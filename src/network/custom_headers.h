#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace Orvel {

/// The headers of one request object, among them its request id.
class CustomHeaders {
public:
    using HeaderList = std::vector<std::pair<std::string, std::string>>;
    using Setter = std::function<void(const std::string& name, const std::string& value)>;

    CustomHeaders();

    /// 32 hexadecimal digits, by which the server knows a resend from a new request.
    const std::string& RequestId() const { return requestId; }
    void ResetRequestId();

    /// The token that the last `Dispatch` wrote.
    const std::string& AccessToken() const { return accessToken; }

    /// Throws `std::invalid_argument` for a key that has been set already.
    void SetCustomHeader(std::string key, std::string value);
    void AddCustomHeaders(const HeaderList& map);

    /// Writes every header, with the values of this moment. A later one replaces an earlier one of the same name.
    void Dispatch(const Setter& setter);

private:
    std::string requestId;
    std::string accessToken;
    HeaderList headers;
    HeaderList headersList;
};

} // namespace Orvel
