/*
 * Posts messages, snippets and files to the chat service and turns its answers into an outcome for
 * the tester. The posting methods fill one data structure, from which a form is built and sent by
 * a routine that waits for the answer or a timeout. An empty body stands for a failed request
 * throughout, so a timeout, a network failure and a missing token end in the same outcome. The
 * channel is a member of the client and must be set before posting.
 */
#include "devtools/report/slack_api.h"

#include "base/json/json_value.h"
#include "base/log.h"
#include "base/text/text.h"
#include "core/tasks/coroutine_runner.h"
#include "engine/reactive/timers.h"
#include "engine/routine/routine.h"
#include "engine/services/config_file.h"
#include "engine/services/platform.h"

namespace Orvel::Report {
namespace {

const ConfigKey<std::string> ChatHostKey("devtools.chat_host", "");
/// A secret: never logged.
const ConfigKey<std::string> ChatTokenKey("devtools.chat_token", "");
const ConfigKey<std::string> ChatChannelsKey("devtools.chat_channels", "");

// Shared by the waiting routine and the network callback. Not done means no answer yet; done with
// an empty body means the request failed.
struct Answer {
    bool isDone = false;
    std::optional<std::string> body;
};

// The service names its fields differently by kind: a plain message uses "channel" and "text", the
// uploads "channels" and "initial_comment". A snippet's content travels as a field, a file's bytes
// as an upload part.
ChatForm BuildForm(const std::string& token, const SlackApi::Data& data)
{
    ChatForm form;
    form.fields.Add("token", token);
    switch (data.PostType) {
    case SlackApi::PostType::MessageOnly:
        form.fields.Add("channel", data.Channel);
        form.fields.Add("text", data.Message);
        break;
    case SlackApi::PostType::Snippet:
        form.fields.Add("channels", data.Channel);
        form.fields.Add("initial_comment", data.Message);
        form.fields.Add("filename", data.FileName);
        form.fields.Add("content", data.Content);
        break;
    case SlackApi::PostType::File:
        form.fields.Add("channels", data.Channel);
        form.fields.Add("initial_comment", data.Message);
        form.fields.Add("filename", data.FileName);
        form.file = ChatUpload{data.FileName, data.Bytes, data.MimeType};
        break;
    }
    return form;
}

// Takes its arguments by value, because it goes on running after the caller's own have gone. Each
// of its three endings calls the response once.
Routine PostRoutine(std::string endpoint, ChatForm form, SlackApi::ResponseCallback onResponse)
{
    const auto answer = std::make_shared<Answer>();
    // The callback holds the shared answer and nothing of the routine, so one that arrives after
    // the timeout writes to memory that still exists.
    Platform::Current().chat->Post(endpoint, form, Forever,
                                   [answer](const std::optional<std::string>& body) { *answer = {true, body}; });
    WaitRealSeconds timeout(SlackApi::TimeoutSeconds);
    // An answer that is there when the time runs out still counts, since the test below looks at
    // the answer and not at the clock.
    co_await WaitUntil([&] { return answer->isDone || !timeout.KeepWaiting(); });
    if (!answer->isDone) {
        // What arrived before the time ran out may be cut short, so it is no answer.
        LogError("SlackApi Error : {0}, {1}", 0, "timed out");
        onResponse(std::nullopt);
    } else if (!answer->body) {
        LogError("SlackApi Error : {0}, {1}", 0, "the request failed");
        onResponse(std::nullopt);
    } else {
        onResponse(answer->body);
    }
}

} // namespace

SlackApi SlackApi::FromSettings()
{
    return SlackApi(ChatTokenKey.Get());
}

// Splits the setting at commas, trims each name and drops the empty ones: "qa, dev,," gives "qa"
// and "dev".
std::vector<std::string> SlackApi::PresetChannels()
{
    std::vector<std::string> channels;
    for (const auto& name : Split(ChatChannelsKey.Get(), ','))
        if (const std::string channel = Trim(name); !channel.empty())
            channels.push_back(channel);
    return channels;
}

std::string SlackApi::MessageOnlyEndpoint()
{
    return ChatHostKey.Get() + "/api/chat.postMessage";
}

std::string SlackApi::FileUploadEndpoint()
{
    return ChatHostKey.Get() + "/api/files.upload";
}

bool SlackApi::PostSimply(const std::string& message, ResponseCallback onResponse)
{
    return Post({.PostType = PostType::MessageOnly,
                 .Channel = TargetChannel,
                 .Message = message,
                 .OnResponse = std::move(onResponse)});
}

bool SlackApi::PostSnippet(const std::string& message, const std::string& fileName, const std::string& content,
                           ResponseCallback onResponse)
{
    return Post({.PostType = PostType::Snippet,
                 .Channel = TargetChannel,
                 .Message = message,
                 .FileName = fileName,
                 .Content = content,
                 .OnResponse = std::move(onResponse)});
}

bool SlackApi::PostFile(const std::string& message, const std::string& fileName, const std::string& bytes,
                        const std::string& mimeType, ResponseCallback onResponse)
{
    return Post({.PostType = PostType::File,
                 .Channel = TargetChannel,
                 .Message = message,
                 .FileName = fileName,
                 .Bytes = bytes,
                 .MimeType = mimeType,
                 .OnResponse = std::move(onResponse)});
}

// Returns false without a token, and the response is then not called, so the caller has to report
// the failure itself.
bool SlackApi::Post(Data data)
{
    if (Token.empty())
        return false;
    const std::string endpoint = data.PostType == PostType::MessageOnly ? MessageOnlyEndpoint() : FileUploadEndpoint();
    // The form is built from the data while the response is moved out of it. The order of the two
    // does not matter, because the form does not read the response.
    CoroutineRunner::Run(PostRoutine(endpoint, BuildForm(Token, data), std::move(data.OnResponse)));
    return true;
}

// Posts a report with or without a file, and passes the outcome to the callback under the owner's
// guard.
void SendReport(SlackApi& api, const std::string& channel, const std::string& message,
                const std::optional<UploadInfo>& upload, Owner owner, std::function<void(const ReportOutcome&)> done)
{
    // Set first, because the posting methods take the channel from the client and not as an
    // argument.
    api.TargetChannel = channel;
    auto answer =
        owner.Guard([done = std::move(done)](const std::optional<std::string>& body) { done(ReadReportAnswer(body)); });
    const bool isSent = upload ? api.PostFile(message, upload->FileName, upload->FileData, upload->MimeType, answer)
                               : api.PostSimply(message, answer);
    if (!isSent) {
        LogWarning("The report was not sent: no token for the chat service.");
        // A missing token is answered on the next frame, so the callback does not run inside this
        // call and the caller can finish setting up its waiting state.
        RunNextFrame(Forever, [answer]() mutable { answer(std::nullopt); });
    }
}

// Starts from failure and gives success only for a JSON object whose "ok" is the boolean true. An
// "ok" holding the text "true" is a failure.
ReportOutcome ReadReportAnswer(const std::optional<std::string>& body)
{
    const ReportOutcome failure{false, "Slack投稿失敗", "投稿に失敗しました。", {}};
    if (!body)
        return failure;
    LogInfo("{}", *body);
    JsonValue answer;
    try {
        answer = JsonValue::Parse(*body);
    } catch (const std::exception&) {
        LogError("SlackApi Error : {0}, {1}", 200, "the answer is not JSON");
        return failure;
    }
    if (!answer.IsObject() || !answer.Find("ok") || !answer.Find("ok")->IsBool() || !answer.Find("ok")->Bool()) {
        // The service's own reason is logged when it is a string; otherwise the log says "not ok".
        const JsonValue* error = answer.IsObject() ? answer.Find("error") : nullptr;
        LogError("SlackApi Error : {0}, {1}", 200, error && error->IsString() ? error->String() : "not ok");
        return failure;
    }
    ReportOutcome success{true, "Slack投稿完了", "正常に投稿出来ました。", {}};
    // The link is optional. An answer without a file object, or without a text link in it, is
    // still a success and leaves the link empty.
    if (const JsonValue* file = answer.Find("file"); file && file->IsObject())
        if (const JsonValue* link = file->Find("permalink"); link && link->IsString())
            success.link = link->String();
    return success;
}

} // namespace Orvel::Report
