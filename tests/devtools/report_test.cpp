/*
 * Covers sending a report to the chat service, reading its answer, and the toast that shows
 * notices. SendReport goes through SlackApi, to the upload method with a file and to the message
 * method without one; the body comes to a callback in a later frame, so the tests step until it is
 * there. ReadReportAnswer turns that body, or its absence, into a ReportOutcome. What was sent is
 * read from the platform's record file. The toast is wired by hand and followed by moving the
 * clock.
 */
#include "base/io/files.h"
#include "devtools/report/slack_api.h"
#include "devtools/report/ui_toast.h"
#include "engine/services/application.h"
#include "engine/services/config_file.h"
#include "engine/services/platform.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/graphics/canvas.h"
#include "engine/ui/graphics/text.h"
#include "tests/support/canvas_test.h"
#include "tests/support/expected_errors.h"

namespace Orvel::Report {
namespace {

using testing::AllOf;
using testing::HasSubstr;
using testing::Not;
using ReportTest = EngineTest;
using Orvel::Report::UIToast;

/// A chat service that never answers.
class SilentChat final : public ChatService {
    // Drops the callback uncalled, so only the sender's own time limit can end the post.
    void Post(const std::string&, const ChatForm&, Owner,
              std::function<void(const std::optional<std::string>&)>) override
    {
    }
};

TEST_F(ReportTest, PostsAFileWithoutRecordingTheTokenAndReadsTheAnswer)
{
    // The recorded request address below is built on this host.
    ConfigFile::Set("devtools.chat_host", "https://chat.invalid");
    SlackApi api("xoxb-secret", "#qa");
    std::optional<std::string> body;
    EXPECT_TRUE(api.PostFile("broken layout", "screen.png", "PNG...", "image/png", [&](const auto& b) { body = b; }));
    ASSERT_TRUE(StepUntil([&] { return body.has_value(); }));

    const ReportOutcome outcome = ReadReportAnswer(body);
    EXPECT_TRUE(outcome.isSuccess);
    EXPECT_EQ(outcome.message, "正常に投稿出来ました。");
    EXPECT_EQ(outcome.link, "");
    EXPECT_EQ(ReadFile(Application::DataDirectory() / "chat" / "screen.png"), "PNG...");
    // The record names the file and its size, 6 bytes for "PNG...", instead of its content. The
    // last matcher looks for a part of the token, so the whole need not appear for the test to
    // fail.
    EXPECT_THAT(ReadFile(Platform::RecordFile()),
                AllOf(HasSubstr("chat.Post https://chat.invalid/api/files.upload channels=#qa "
                                "initial_comment=broken layout filename=screen.png file=screen.png (6 bytes)"),
                      Not(HasSubstr("secret"))));
}

TEST_F(ReportTest, WithoutATokenNothingIsSentAndTheReportFailsAtOnce)
{
    SlackApi api("", "#qa");
    // A refused post returns false and must never run its callback.
    EXPECT_FALSE(api.PostSimply("hello", [](const auto&) { ADD_FAILURE(); }));

    std::optional<ReportOutcome> outcome;
    // SendReport, unlike the post above, still calls back, so whoever waits for the outcome learns
    // of the failure.
    SendReport(api, "#qa", "hello", UploadInfo{"a.png", "PNG", "image/png"}, this, [&](const auto& o) { outcome = o; });
    Step(2);
    ASSERT_TRUE(outcome);
    EXPECT_FALSE(outcome->isSuccess);
    EXPECT_EQ(outcome->message, "投稿に失敗しました。");
    EXPECT_FALSE(exists(Platform::RecordFile()));
}

TEST_F(ReportTest, AReportWithoutAFileGoesToTheMessageMethod)
{
    SlackApi api("token");
    std::optional<ReportOutcome> outcome;
    // The channel comes from this argument, as the api was made without one.
    SendReport(api, "#ops", "it froze", std::nullopt, this, [&](const auto& o) { outcome = o; });
    ASSERT_TRUE(StepUntil([&] { return outcome.has_value(); }));
    EXPECT_TRUE(outcome->isSuccess);
    EXPECT_THAT(ReadFile(Platform::RecordFile()), HasSubstr("/api/chat.postMessage channel=#ops text=it froze"));
}

TEST_F(ReportTest, APostThatOutlastsItsTimeFails)
{
    const ExpectedErrors errors("SlackApi Error : 0, timed out");
    Platform::Current().chat = New<SilentChat>();
    // The outer optional tells whether the callback ran, the inner one whether there was a body. A
    // timeout must give a set outer and an empty inner value.
    std::optional<std::optional<std::string>> answer;
    // The api is a temporary, gone after this statement, so the pending post and its timeout must
    // outlive it.
    SlackApi("token", "#qa").PostSimply("hello", [&](const auto& body) { answer = body; });
    // One second short of the limit there is no answer; two seconds later, one past it, there is.
    Advance(SlackApi::TimeoutSeconds - 1);
    EXPECT_FALSE(answer);
    Advance(2);
    ASSERT_TRUE(answer);
    EXPECT_EQ(*answer, std::nullopt);
}

TEST_F(ReportTest, OnlyAnAnswerThatSaysOkIsASuccess)
{
    struct Case {
        std::optional<std::string> body;
        bool isSuccess;
        std::string link;
        // The error that reading the body must log, or null where none is expected.
        const char* logged;
    };
    const Case cases[] = {
        {R"({"ok":true,"file":{"permalink":"https://chat.invalid/f/1"}})", true, "https://chat.invalid/f/1", nullptr},
        {R"({"ok":true,"ts":"1"})", true, "", nullptr},
        {R"({"ok":false,"error":"channel_not_found"})", false, "", "SlackApi Error : 200, channel_not_found"},
        {"<html>", false, "", "the answer is not JSON"},
        {std::nullopt, false, "", nullptr},
    };
    for (const Case& c : cases) {
        // Made anew for each case, so one case's expected error does not cover the next.
        std::optional<ExpectedErrors> errors;
        if (c.logged)
            errors.emplace(c.logged);
        const ReportOutcome outcome = ReadReportAnswer(c.body);
        EXPECT_EQ(outcome.isSuccess, c.isSuccess) << c.body.value_or("none");
        EXPECT_EQ(outcome.title, c.isSuccess ? "Slack投稿完了" : "Slack投稿失敗");
        EXPECT_EQ(outcome.link, c.link);
    }
}

class ToastTest : public CanvasTest {
protected:
    // The toast is added asleep and made active last, so that it wakes with its fields in place.
    // The button and title are members, built before this body runs.
    ToastTest()
    {
        SetField(toast, "fader", toast->GetObject()->AddComponent<CanvasGroup>());
        SetField(toast, "bgButton", button);
        SetField(toast, "titleText", title);
        SetField(toast, "messageText", Add<Text>({0, 0, 100, 20}));
        toast->GetObject()->SetActive(true);
    }

    Handle<UIToast> toast = AddAsleep<UIToast>({0, 0, 320, 60});
    Handle<Button> button = Add<Button>({0, 0, 320, 60});
    Handle<Text> title = Add<Text>({0, 20, 100, 20});
};

TEST_F(ToastTest, TwoNoticesShowOneAfterTheOtherAndATapRunsTheShownOnesAction)
{
    int opened = 0;
    toast->Publish("Slack投稿完了", "正常に投稿出来ました。", [&] { ++opened; });
    toast->Publish("Slack投稿失敗", "投稿に失敗しました。");
    Advance(1);
    EXPECT_EQ(title->GetText(), "Slack投稿完了");
    button->OnClick().Invoke();
    EXPECT_EQ(opened, 1);
    // The tap does not cut the notice short: it still stands at 4 s, and by 6 s the second has
    // followed.
    Advance(3);
    EXPECT_EQ(title->GetText(), "Slack投稿完了");
    Advance(2);
    EXPECT_EQ(title->GetText(), "Slack投稿失敗");
    // The second notice has no action, and the tap must not run the first one's again, so the
    // count stays at 1.
    button->OnClick().Invoke();
    EXPECT_EQ(opened, 1);
}

} // namespace
} // namespace Orvel::Report
