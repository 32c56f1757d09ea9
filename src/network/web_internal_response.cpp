/*
 * Turns a finished transfer into text for the log. `RedactedPayload` replaces secret values in the
 * body, and `BrokenPayloadReport` cuts its excerpts from that result rather than from the raw
 * body. Headers go through a filter of their own, which hides the values of two of them by name.
 */
#include "network/web_internal_response.h"

#include "base/text/text.h"
#include "network/network_supervisor.h"

#include <re2/re2.h>

namespace Orvel {
namespace {

constexpr const char* Redacted = "[redacted]";
constexpr int ExcerptLength = 128;

constexpr const char* ReportedHeaders[] = {
    "Content-Type",      "Accept-Encoding",  "Authorization",         "X-VEKK-USER-AGENT",
    "X-VEKK-REQUEST-ID", "X-VEKK-DEVICE-OS", "X-VEKK-STORE-PLATFORM", "X-VEKK-APP-VER",
};

std::string HeaderValueForLog(std::string_view name, const std::string& value)
{
    const bool isSecret = EqualsIgnoreCase(name, "Authorization") || EqualsIgnoreCase(name, "Set-Cookie");
    // An empty value stays empty, so the log still shows that a request carried no token.
    return isSecret && !value.empty() ? Redacted : value;
}

std::string HeaderText(const WebInternalResponse& response)
{
    std::vector<std::string> names(std::begin(ReportedHeaders), std::end(ReportedHeaders));
    // Custom headers are read from the supervisor at the time of the report, but their values come
    // from the request itself.
    for (const auto& [name, value] : NetworkSupervisor::AddHeaderKeyValues)
        names.push_back(name);

    std::string text = "【RequestHeaders】\n";
    for (const std::string& name : names)
        text += fmt::format("{}:{} \n", name, HeaderValueForLog(name, response.RequestHeaders.Get(name).value_or("")));
    text += "【ResponseHeaders】\n";
    for (const auto& [name, value] : response.ResponseHeaders)
        text += fmt::format(" {}: {}\n", name, HeaderValueForLog(name, value));
    return text;
}

std::string HexPairs(std::string_view bytes)
{
    std::string text;
    // Unsigned, so that bytes from 0x80 up print as two digits. The text "{}" becomes "7B-7D".
    for (const unsigned char byte : bytes)
        text += fmt::format("{}{:02X}", text.empty() ? "" : "-", byte);
    return text;
}

} // namespace

std::string WebInternalResponse::RedactedPayload() const
{
    // The value's closing quote is left out of the match, since a cut body may lack it.
    static const RE2 secretValue(R"re((?is)((?:token|secret|password)\w*"\s*:\s*")(?:[^"\\]|\\.)*)re", RE2::Latin1);
    std::string text = Payload;
    // The first group keeps the key and the opening quote: `"access_token":"abc"` becomes
    // `"access_token":"[redacted]"`. Latin1 matches byte by byte, so a body need not be valid
    // UTF-8.
    RE2::GlobalReplace(&text, secretValue, std::string("\\1") + Redacted);

    // An error page may quote the request.
    const std::string token = Split(RequestHeaders.Get("Authorization").value_or(""), ' ').back();
    // The token is whatever follows the last space of the header. An empty one is skipped, as
    // there is nothing to look for.
    return token.empty() ? text : Replace(text, token, Redacted);
}

std::string WebInternalResponse::BrokenPayloadReport(std::string_view responseName) const
{
    const std::string text = RedactedPayload();
    const std::string_view bytes = text;
    // The smaller of the two sizes keeps the unsigned subtraction from wrapping: 300 bytes start
    // the tail at 172, and 50 bytes start it at 0. A short body therefore appears whole at both
    // ends.
    const size_t tailByte = bytes.size() - std::min<size_t>(bytes.size(), ExcerptLength);
    const int tailCharacter = std::max(Utf16Length(text) - ExcerptLength, 0);
    // The length is that of the body as received, which can differ from that of the redacted text
    // in the excerpts.
    return fmt::format("【{0}】Payload Broken! length:{1} {2} headBytes:{3} headJson:{4} tailBytes:{5} tailJson:{6}",
                       responseName, Payload.size(), HeaderText(*this), HexPairs(bytes.substr(0, ExcerptLength)),
                       Utf16Substring(text, 0, ExcerptLength), HexPairs(bytes.substr(tailByte)),
                       Utf16Substring(text, tailCharacter));
}

} // namespace Orvel
