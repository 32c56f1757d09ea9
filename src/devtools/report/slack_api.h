#pragma once

#include "engine/scene/lifetime.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace Orvel::Report {

/// A small client of the chat service's web API: a message, a text snippet or a file, posted as a form, whose answer's
/// body goes to a callback. The service's host is the key "devtools.chat_host"; the token is the caller's.
class SlackApi {
public:
    enum class PostType { MessageOnly = 0, Snippet = 1, File = 2 };

    /// Nothing when the post failed on the way, ran out of time or was never sent.
    using ResponseCallback = std::function<void(const std::optional<std::string>& body)>;

    struct Data {
        SlackApi::PostType PostType = PostType::MessageOnly;
        std::string Channel;
        std::string Message;
        std::string FileName;
        std::string Content;
        std::string Bytes;
        std::string MimeType;
        ResponseCallback OnResponse;
    };

    /// Real time from sending to giving up.
    static constexpr double TimeoutSeconds = 20;

    static std::string MessageOnlyEndpoint();
    static std::string FileUploadEndpoint();

    /// With the token of the key "devtools.chat_token".
    static SlackApi FromSettings();
    /// The preset channels of the key "devtools.chat_channels", separated by commas.
    static std::vector<std::string> PresetChannels();

    explicit SlackApi(std::string token, std::string channel = {})
        : Token(std::move(token)), TargetChannel(std::move(channel))
    {
    }

    // Each answers whether it sent anything: without a token nothing is sent and nothing calls back.

    bool PostSimply(const std::string& message, ResponseCallback onResponse);
    bool PostSnippet(const std::string& message, const std::string& fileName, const std::string& content,
                     ResponseCallback onResponse);
    bool PostFile(const std::string& message, const std::string& fileName, const std::string& bytes,
                  const std::string& mimeType, ResponseCallback onResponse);

    /// A secret: never logged.
    std::string Token;
    std::string TargetChannel;

private:
    bool Post(Data data);
};

/// What the tester is told of a post.
struct ReportOutcome {
    bool isSuccess = false;
    std::string title;
    std::string message;
    /// The posted file's page; empty for a message.
    std::string link;
};

/// What a report may carry beside its message.
struct UploadInfo {
    std::string FileName;
    std::string FileData;
    std::string MimeType;
};

/// The report dialog's send: the message, with the file when there is one, to `channel`. `done` always comes while
/// `owner` lasts, in a later frame: with a failure at once when the client has no token, so that what waits for it is
/// released.
void SendReport(SlackApi& api, const std::string& channel, const std::string& message,
                const std::optional<UploadInfo>& upload, Owner owner, std::function<void(const ReportOutcome&)> done);

/// Reads the service's answer: a post succeeded when the answer says "ok", and its "error" is logged when it does not.
ReportOutcome ReadReportAnswer(const std::optional<std::string>& body);

} // namespace Orvel::Report
