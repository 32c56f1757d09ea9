/*
 * Drives the report dialog of the developer panel through the game's own screens and checks both
 * what the player is shown and what the services were asked to do. The tests set up the chat
 * before the panel opens, then either tap the report button or call Open on the dialog directly.
 * Sent posts and opened pages are read back as text from Recorded(), so a report that must not go
 * out is proved by the absence of its "chat.Post" entry. The last test swaps in a chat that
 * answers from a fixed list, to reach the refused and the accepted outcome one after the other.
 */
#include "devtools/report/ui_toast.h"
#include "tests/devtools/dev_tools_flow.h"

#include "base/containers/collections.h"
#include "base/io/files.h"
#include "common/widgets/common_text_field.h"
#include "core/objects/component_locator.h"
#include "devtools/debug/custom_set_list.h"
#include "devtools/debug/debug_panel.h"
#include "devtools/replay/replay_drive_manager.h"
#include "devtools/replay/replay_manager.h"
#include "devtools/report/post_slack_dialog.h"
#include "engine/input/input.h"
#include "engine/reactive/broker.h"
#include "engine/render/picture.h"
#include "engine/services/application.h"
#include "engine/services/platform.h"
#include "engine/storage/stored_settings.h"
#include "engine/ui/graphics/image.h"
#include "network/entities/player/player_entity.h"
#include "tests/support/expected_errors.h"
#include "tests/support/game_flow.h"
#include "view/view.h"
#include "view/view_director.h"

#include <gmock/gmock.h>

namespace Orvel::Development {
namespace {

using Report::PostSlackDialog;

TEST_F(DevToolsFlow, AReportPostsTheScreenshotWithThePlayersDetailsAndTellsHowItWent)
{
    UseChat();
    OpenArmedPanel();
    game.Tap("reportButton");
    const auto dialog = PostSlackDialog::Instance();
    ASSERT_TRUE(dialog->IsOpen());
    EXPECT_TRUE(game.Shows("Send a report"));
    EXPECT_FALSE(game.Shows("Time scale")) << "the menu closes";
    // The dialog starts on a channel without any tap, so the text can be compared before anything
    // is typed.
    EXPECT_EQ(game.Find<CommonTextField>("inputChannelField")->InputText(), "#qa");
    EXPECT_TRUE(game.Shows("screenshot_"));
    SavePicture("PostSlackDialog");

    game.Type("inputMessageField", "the button overlaps").Tap("Send");
    EXPECT_FALSE(dialog->IsOpen());
    EXPECT_FALSE(dialog->IsSending());
    EXPECT_TRUE(game.Shows("Report sent"));
    SavePicture("PostSlackDialogToast");

    // The log is taken once, after the send, and searched piece by piece. Line breaks inside a
    // message appear in it as a backslash and an n, which is why the expected text doubles the
    // backslash.
    const std::string log = Recorded();
    EXPECT_THAT(log, testing::HasSubstr("chat.Post https://chat.invalid/api/files.upload channels=#qa "
                                        "initial_comment=the button overlaps\\n```Env: "));
    EXPECT_THAT(log, testing::HasSubstr("PlayerID: " + PlayerEntity::PlayerId()));
    EXPECT_THAT(log, testing::Not(testing::HasSubstr("kept-secret")));
    // The shot is the screen as it stood.
    std::optional<std::filesystem::path> shot;
    // The loop leaves the last entry visited in shot, and the order of a directory iterator is
    // unspecified, so the check is about one particular file only while the folder holds just one.
    // A missing folder throws here and does not leave shot empty.
    for (const auto& entry : std::filesystem::directory_iterator(Application::DataDirectory() / "chat"))
        shot = entry.path();
    ASSERT_TRUE(shot);
    EXPECT_TRUE(shot->filename().string().starts_with("screenshot_")) << *shot;
    const auto picture = Picture::Decode(ReadFile(*shot));
    // Stops the test before the picture is dereferenced when the bytes do not decode.
    ASSERT_TRUE(picture);
    EXPECT_GT(picture->Width(), 0);
}

TEST_F(DevToolsFlow, WithoutATokenOrAClientNothingIsSentAndTheFailureIsToldAtOnce)
{
    UseChat("");
    OpenArmedPanel();
    game.Tap("reportButton").Tap("Send");
    const auto dialog = PostSlackDialog::Instance();
    EXPECT_FALSE(dialog->IsOpen());
    EXPECT_FALSE(dialog->IsSending());
    EXPECT_TRUE(game.Shows("Report not sent"));
    EXPECT_THAT(Recorded(), testing::Not(testing::HasSubstr("chat.Post")));

    // The first notice has to be gone before the second attempt, or a later look at the screen
    // could still find it. The wait accepts a component that no longer exists as well as one that
    // is hidden, and tests for the missing one first.
    game.Until(
        [] {
            const auto notice = FindComponent<Report::UIToast>();
            return !notice || !notice->IsShow();
        },
        "the notice to go");
    // Opened by hand with neither a file nor a client, so this attempt fails for want of a client
    // and shows a different text from the one above.
    dialog->Open(std::nullopt, std::nullopt);
    game.Settle().Type("inputMessageField", "no client").Tap("Send");
    EXPECT_FALSE(dialog->IsSending());
    EXPECT_TRUE(game.Shows("The report could not be posted."));
    EXPECT_THAT(Recorded(), testing::Not(testing::HasSubstr("chat.Post")));
}

TEST_F(DevToolsFlow, AnEmptyReportStaysOpenAndATypedChannelComesBack)
{
    UseChat();
    OpenArmedPanel();
    game.Tap("reportButton");
    // Inactive objects are included in the search below, so finding the preview does not depend on
    // its being visible. The same handle is then asked before and after the check boxes are
    // tapped.
    const auto dialog = PostSlackDialog::Instance();
    // Nothing to send: no message, no details, no file.
    const auto preview = *TryFirst(dialog->GetComponentsInChildren<Image>(Inactive::Include),
                                   [](const auto& image) { return image->ObjectName() == "fileImage"; });
    EXPECT_TRUE(preview->IsActiveInHierarchy());
    game.Tap("userCheckBoxButton").Tap("fileCheckBoxButton");
    EXPECT_FALSE(preview->IsActiveInHierarchy());
    game.Tap("Send");
    EXPECT_TRUE(dialog->IsOpen());

    // The typed channel is confirmed with Enter before the stored setting is read.
    game.Tap("Type in").Type("inputChannelField", "#mine").Send({.kind = InputEvent::Kind::KeyDown, .key = Key::Enter});
    EXPECT_EQ(StoredSettings::GetString(PostSlackDialog::ManualChannelKey), "#mine");
    // Choosing a listed channel replaces the text in the field but not the typed one: going back
    // to "Type in" brings "#mine" again.
    game.Tap("#client");
    EXPECT_EQ(game.Find<CommonTextField>("inputChannelField")->InputText(), "#client");
    game.Tap("Type in");
    EXPECT_EQ(game.Find<CommonTextField>("inputChannelField")->InputText(), "#mine");

    game.Tap("Cancel");
    EXPECT_FALSE(dialog->IsOpen());
    // Cancelling is neither a success nor a failure, so no notice of either kind may appear.
    EXPECT_FALSE(game.Shows("Report sent") || game.Shows("Report not sent"));
    EXPECT_THAT(Recorded(), testing::Not(testing::HasSubstr("chat.Post")));
}

/// Answers each post with the next of its answers, and keeps the endpoints it was sent to.
class AnsweringChat final : public ChatService {
public:
    explicit AnsweringChat(std::vector<std::string> answers) : answers(std::move(answers)) {}

    // Calls done before returning, so the outcome is already known when the tap that sent the
    // report comes back.
    void Post(const std::string& endpoint, const ChatForm&, Owner,
              std::function<void(const std::optional<std::string>&)> done) override
    {
        endpoints.push_back(endpoint);
        // The endpoint is stored first, so the count less one is the index of the answer: the
        // first post makes the count 1 and takes answer 0. A post beyond the last answer throws
        // from at().
        done(answers.at(endpoints.size() - 1));
    }

    std::vector<std::string> answers;
    std::vector<std::string> endpoints;
};

TEST_F(DevToolsFlow, ARefusedPostFailsAndThePostedFilesNoticeOpensItsPage)
{
    UseChat();
    const auto chat = New<AnsweringChat>(std::vector<std::string>{
        R"({"ok":false,"error":"invalid_auth"})", R"({"ok":true,"file":{"permalink":"https://chat.invalid/f/7"}})"});
    OpenArmedPanel();
    // Put in place before the first open(), so both sends below reach this chat and use up its two
    // answers in order.
    Platform::Current().chat = chat;
    const auto dialog = PostSlackDialog::Instance();
    // A file that is no picture shows its name, and no preview.
    const auto open = [&] {
        dialog->Open(Report::UploadInfo{"client.log", "line 1", "text/plain"}, Report::SlackApi::FromSettings());
        game.Settle();
    };
    open();
    EXPECT_TRUE(game.Shows("client.log"));
    {
        // The braces end the expectation right after the refused send, so it does not cover the
        // successful one.
        const ExpectedErrors refused("SlackApi Error : 200, invalid_auth");
        game.Tap("Send");
    }
    EXPECT_TRUE(game.Shows("Report not sent"));
    game.Until(
        [] {
            const auto notice = FindComponent<Report::UIToast>();
            return !notice || !notice->IsShow();
        },
        "the notice to go");

    open();
    game.Tap("Send");
    EXPECT_TRUE(game.Shows("Report sent"));
    game.Tap("toastButton");
    EXPECT_THAT(Recorded(), testing::HasSubstr("browser.Open https://chat.invalid/f/7"));
    // Each also matches an empty list, but the page opened above comes from the second answer, so
    // two posts must have arrived by now.
    EXPECT_THAT(chat->endpoints, testing::Each(testing::EndsWith("/api/files.upload")));
}

} // namespace
} // namespace Orvel::Development
