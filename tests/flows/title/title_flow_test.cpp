/*
 * Drives the title screen from its opening to the town, the tutorial or a restart, with a scripted
 * server answering. The first fixture skips the opening, passes the download and follows links; a
 * second one builds on it with an old account to be replaced. Much of what the tests check
 * outlives one launch: stored settings hold the player's id, her world and a present code that
 * waits to be redeemed. Tests therefore relaunch the game, or unload the settings, to tell what
 * was saved from what was only in memory. Waiting for the opening, the toasts or a view comes
 * before the taps that depend on it.
 */
#include "base/containers/collections.h"
#include "base/io/files.h"
#include "base/io/url.h"
#include "base/text/format.h"
#include "base/text/text.h"
#include "common/dialogs/terms_dialog.h"
#include "common/links/dynamic_link_manager.h"
#include "common/toast/item_toast.h"
#include "common/toast/toast.h"
#include "common/tutorial/tutorial_manager.h"
#include "content/files/raw_asset.h"
#include "core/objects/component_locator.h"
#include "core/settings/app_service.h"
#include "core/settings/launch_information.h"
#include "core/settings/stored_settings_keys.h"
#include "core/settings/world_settings.h"
#include "engine/input/input.h"
#include "engine/input/screen.h"
#include "engine/reactive/broker.h"
#include "engine/render/gpu.h"
#include "engine/render/renderer.h"
#include "engine/scene/engine.h"
#include "engine/services/platform.h"
#include "engine/storage/stored_settings.h"
#include "engine/ui/controls/input_field.h"
#include "engine/ui/graphics/canvas.h"
#include "engine/ui/graphics/hit_test.h"
#include "engine/ui/graphics/text.h"
#include "messages/application_messages.h"
#include "network/api_request_task.h"
#include "network/apis/player/sign_in.h"
#include "network/entities/player/player_entity.h"
#include "tests/flows/flow_samples.h"
#include "tests/flows/newcomer_sign_up.h"
#include "tests/flows/title_opening.h"
#include "tests/support/expected_errors.h"
#include "tests/support/game_flow.h"
#include "tests/support/master_data.h"
#include "title/title_content.h"
#include "view/overlays/overlay_objects.h"

namespace Orvel {
namespace {

// Carries both things that a present link needs, the campaign's id and the serial code.
const std::string PresentLink = "https://prism-encore.example/present?id=1&serial=WELCOME";
constexpr const char* SerialList = "/api/player/unsigned/serial/list";
constexpr const char* SerialReceive = "/api/player/unsigned/serial/receive";
constexpr const char* AddDevice = "/vara/idpw/v1/add_device";
constexpr const char* RevokePush = "/api/player/unsigned/revoke_push_notification";
// Shown only where the device has an account to lose: one test expects it to be absent, and the
// move of an account expects it to be there.
constexpr const char* TakesThePlace = "It will take the place of the account that is on this device now.";

class TitleFlow : public GameFlow {
public:
    // Ends the opening at once, after which the title's own buttons take taps.
    void SkipToTitle() { game.StartAtTitle().Tap("skipButton"); }

    /// Agrees to the download, if the way in has one.
    void ArriveInTown()
    {
        // The download view counts only together with its button, so a view without one is simply
        // waited out below.
        if (game.Settle().TopView() == ViewNames::CommonDownload && game.FindOrNull("primaryButton"))
            game.Tap("primaryButton");
        game.UntilView(ViewNames::TownHome, 60);
        EXPECT_EQ(game.Scene(), "Town");
    }

    void Follow(const std::string& link)
    {
        // Hands over the link the way the platform would while the game is already running.
        Platform::Current().links->Open(link);
        game.Settle();
    }

    void LetToastsPass()
    {
        // Both kinds of toast have to be gone, or a later check for a toast could find the one
        // before it.
        game.Until([] { return !IsShowingToast() && !IsShowingItemToast(); }, "the toasts to go");
    }

    // Reads 0 once no present code is waiting to be redeemed.
    static int PendingCampaign() { return StoredSettings::GetInt(StoredSettingsKeys::UrlSchemeCampaignId); }
};

TEST_F(TitleFlow, ButtonsWakeAfterTheOpeningAndATapLeadsToTown)
{
    game.StartAtTitle();
    // A tap on something that cannot take it throws, which is how the test tells that the button
    // is still asleep.
    EXPECT_THROW(game.Tap("menuButton"), DriverError);
    game.Until(IsTitleOpeningOver, "the title's opening to end");
    EXPECT_FALSE(game.FindOrNull("skipButton"));
    EXPECT_EQ(game.TextOf("serverNameText"), "Aurora");
    // No account has signed in on this device yet, so there is no id to copy.
    EXPECT_FALSE(game.FindOrNull("copyIdButton"));

    game.Tap("tapScreen");
    ArriveInTown();
    EXPECT_EQ(server.Requests(SignInPath).size(), 1u);

    // The second launch finds the id that the first sign-in stored, so the button is there before
    // any new sign-in.
    game.Launch();
    SkipToTitle();
    game.Tap("copyIdButton");
    EXPECT_EQ(TextInput::Clipboard(), "1002003004005");
}

// Until its opening ends, a tap only skips it. A newcomer taps as soon as she is asked to, and that tap must start.
TEST_F(TitleFlow, OnceTheCallToStartIsWholeTheFirstTapStarts)
{
    game.StartAtTitle();
    // A node that is not there yet counts as not whole, and the null check has to come before the
    // alpha is read. The limit of 0.999 leaves room for rounding at the end of a fade.
    const auto isWhole = [&](std::string_view node) {
        const Handle<EngineObject> shown = game.FindOrNull(node);
        return shown && shown->GetComponent<CanvasGroup>()->Alpha() >= 0.999f;
    };
    game.Until([&] { return isWhole("tapToStart") && isWhole("controls"); }, "the call to start");

    // Taps a point and not a named node, so that whatever lies on top in the middle of the screen
    // gets the tap, as it would under a finger.
    game.TapAt(Screen::Size() / 2.0f);
    // Counted before the town is waited for, so that the one sign-in can only come from this tap.
    EXPECT_EQ(server.Requests(SignInPath).size(), 1u) << "the tap went to the opening's skip";
    ArriveInTown();
}

// A player sent back to the title again and again, after faults or from the menu, must not grow.
TEST_F(TitleFlow, OpeningTheTitleAgainLeavesNoMoreGraphicsObjectsBehind)
{
    // The capture makes the renderer really draw the title. The count is taken after the shutdown,
    // when what belongs to the title should be gone, so anything left over shows up as growth.
    const auto openDrawAndShutDown = [&] {
        game.Launch().StartAtTitle();
        Renderer::CaptureScreen();
        Engine::Shutdown();
        return GpuObject::LiveCount();
    };
    // The first round is the baseline, which need not be zero: objects that stay after a shutdown
    // are allowed as long as later rounds add none.
    const int afterFirst = openDrawAndShutDown();
    for (int again = 0; again < 2; ++again)
        EXPECT_EQ(openDrawAndShutDown(), afterFirst);
}

TEST_F(TitleFlow, NewerTermsMustBeOpenedAndTickedOnTheWayIn)
{
    // Both the status answer and the sign-in answer tell which agreement was signed, so both are
    // set to 0, behind the agreement 1 that is signed at the end.
    server.EditDocument("/api/agreement/status", [](JsonValue& status) { status["player_agreement_id"] = 0; });
    server.EditDocument(SignInPath, [](JsonValue& answer) { answer["player_agreement_id"] = 0; });
    SkipToTitle();

    game.Tap("tapScreen");
    ASSERT_EQ(game.TopView(), ViewNames::TitleTermsConfirm);
    EXPECT_TRUE(game.Shows("Our terms have changed"));
    // Going back declines for now, and the next tap on the title asks again.
    game.Back();
    EXPECT_EQ(game.TopView(), ViewNames::TitleTop);

    // Ticking before the text has been opened is refused with a toast, and the button stays off.
    game.Tap("tapScreen").Tap("agreeTermsRadioButton");
    EXPECT_TRUE(game.Toasted("Please open the Terms of Service first."));
    EXPECT_FALSE(game.Find<CommonPushButton>("agreeTermsRadioButton")->IsOn());
    LetToastsPass();

    game.Tap("termsButton");
    EXPECT_TRUE(game.Shows("Prism Encore Terms of Service"));
    // One tick of the two is not enough to go on. The policy then has to be opened and ticked in
    // the same order.
    game.Back().Tap("agreeTermsRadioButton");
    EXPECT_FALSE(game.Find<CommonPushButton>("primaryButton")->IsInteractable());
    game.Tap("policyButton").Back().Tap("agreePolicyRadioButton").Tap("primaryButton");

    EXPECT_EQ(server.LastBody("/api/agreement/sign")["agreement_id"], 1);
    ArriveInTown();
}

TEST_F(TitleFlow, AQuestionDuringTheOpeningLeavesTheTitleUsable)
{
    game.StartAtTitle().Back();
    ASSERT_TRUE(game.Shows("Leave Prism Encore?"));
    // The menu button would refuse this tap during the opening, so taking it shows that the title
    // is usable once the question is closed.
    game.Tap("backButton").Tap("menuButton");
    EXPECT_FALSE(game.HasQuit());

    game.Back().Tap("primaryButton");
    EXPECT_TRUE(game.HasQuit());
}

TEST_F(TitleFlow, ATitleThatWasUnloadedComesBackPastItsOpening)
{
    SkipToTitle();
    // Three views on top are enough for the title at the bottom of the stack to lose its layers.
    // The assertion makes sure of it, since otherwise nothing would have to be loaded again.
    for (int depth = 0; depth < 3; ++depth)
        game.Open(ViewNames::TemplateView);
    ASSERT_FALSE(ViewDirector::Current().Views().front()->AreLayersLoaded());
    // Leaves only the title, which must load its layers again and take a tap without any skip.
    ViewDirector::Current().PopToDepth(1);
    game.UntilView(ViewNames::TitleTop).Tap("tapScreen");
    ArriveInTown();
}

TEST_F(TitleFlow, ANewWorldLeadsToTheTutorialInsteadOfASignIn)
{
    SkipToTitle();
    game.Tap("serverChangeButton").Tap("Corona");
    EXPECT_EQ(game.TextOf("serverNameText"), "Corona");

    game.Tap("tapScreen");
    // The header carries the id of the world just chosen, so the choice takes effect before there
    // is any account there.
    EXPECT_EQ(server.LastRequest("/api/agreement/status").Header("X-VEKK-WORLDID"), "3");
    EXPECT_TRUE(game.Shows("skip the tutorial?"));
    game.Tap("No");
    EXPECT_TRUE(game.TopView().starts_with("Tutorial")) << game.TopView();
    EXPECT_TRUE(server.Requests(SignInPath).empty());

    // Her tutorial plays from canned answers, which are no account of hers: back at the title, Corona tells no id.
    game.Until([&] { return game.Scene() == "Tutorial"; }, "the tutorial scene");
    // Lets the tutorial's first answers arrive before the relaunch; they are what must not be kept
    // as her account.
    game.Settle();
    game.Launch();
    SkipToTitle();
    EXPECT_EQ(game.TextOf("serverNameText"), "Corona");
    EXPECT_FALSE(game.FindOrNull("copyIdButton")) << game.TextOf("playerId");
    // Checks the id itself as well, since a hidden button alone would not show that none was kept.
    EXPECT_EQ(PlayerEntity::PlayerShortId(), "");
}

// The id on the title is that of the account of the world chosen: none where the device has no account yet, and a new
// account's own, which is not the sample player's.
TEST_F(TitleFlow, TheIdIsThatOfTheChosenWorldsAccount)
{
    SkipToTitle();
    game.Tap("tapScreen");
    ArriveInTown();
    game.Launch();
    SkipToTitle();
    EXPECT_EQ(game.TextOf("playerId"), "1002003004005");

    game.Tap("serverChangeButton").Tap("Corona");
    EXPECT_FALSE(game.FindOrNull("copyIdButton")) << "no account in Corona";
    // Signs up by the request alone, without the tutorial. The world chosen just before decides
    // where the account is made, and the relaunch lets the title read the new id.
    PlayerSignupRequest signUp;
    signUp.main_unit_id = 105;
    signUp.name = "Mirai";
    QueueRequest(std::move(signUp));
    game.Settle();
    game.Launch();
    SkipToTitle();
    const std::string own = game.TextOf("playerId");
    // An empty id would also differ from the sample player's, so both checks are needed.
    EXPECT_FALSE(own.empty());
    EXPECT_NE(own, "1002003004005") << "her account of Corona has an id of its own";

    // Changes the world without a relaunch: the id has to follow the choice on the title that is
    // already open.
    game.Tap("serverChangeButton").Tap("Aurora");
    EXPECT_EQ(game.TextOf("serverNameText"), "Aurora");
    EXPECT_EQ(game.TextOf("playerId"), "1002003004005");
    game.Tap("copyIdButton");
    EXPECT_EQ(TextInput::Clipboard(), "1002003004005");
}

// A newcomer who has just signed up in the new world goes back to the title from the town and picks her first world.
TEST_F(TitleFlow, BackAtTheTitleFromANewAccountsTownTheFirstWorldCanBePicked)
{
    SignUpSkippingTheTutorial(game, "Mika", 0);
    PassTheWelcome(game);
    game.Tap("More").Tap("Back to title").Tap("OK");
    game.Until([&] { return game.Scene() == "Title"; }, "the restart");
    // The opening is waited out here and not skipped, as the restart brings up the title by
    // itself.
    game.Until(IsTitleOpeningOver, "the title's opening", 30);
    // Asserted, because picking Aurora proves something only if another world was chosen before.
    ASSERT_EQ(game.TextOf("serverNameText"), "Corona");
    EXPECT_TRUE(game.FindOrNull("copyIdButton")) << "the id of her new account";

    game.Tap("serverChangeButton").Tap("Aurora");
    EXPECT_EQ(game.Settle().TopView(), ViewNames::TitleTop);
    EXPECT_EQ(game.TextOf("serverNameText"), "Aurora");
    game.Tap("tapScreen");
    ArriveInTown();
    // The name tells whose account signed in: that of Aurora, and not the Mika who was created
    // above.
    EXPECT_EQ(EntityRepository::Get<PlayerEntity>()->Player->name, "Producer") << "the sample player of Aurora";
}

// On a busy device, with the produce running under the menu, "Back to title" and its OK each take the tap that comes
// as soon as they stand: the way back begins in the frame of the OK, and the title stands soon after.
TEST_F(TitleFlow, OnSlowFramesBackToTitleTakesItsOkAtOnce)
{
    game.playsProduce = true;
    game.StartInTown();
    // The object has a name so that it lives, and the frames stay slow, until the end of the test.
    const GameDriver::SlowFrames slow(0.5);
    // Turns the exception for a target that cannot be tapped into a false, so that the wait can
    // ask again until it can.
    const auto tappable = [&](std::string_view target) {
        try {
            game.PointOn(target);
            return true;
        } catch (const DriverError&) {
            return false;
        }
    };
    // Presses and releases with no waiting of its own in between, so that the tap falls as soon as
    // the target can take it.
    const auto tapAtOnce = [&](std::string_view target) { game.Press(game.PointOn(target)).Release(); };
    tapAtOnce("More");
    game.Until([&] { return tappable("Back to title"); }, "the menu", 5);
    tapAtOnce("Back to title");
    game.Until([&] { return tappable("OK"); }, "the question", 5);
    // Declared before the lifetime that bounds the subscription, so that the flag is destroyed
    // after it. The subscription itself has to stand before the tap on OK, because a message sent
    // in that same frame would otherwise be missed.
    bool isLeaving = false;
    const Lifetime watching;
    Broker::Receive<ResetApplicationMessage>().Subscribe(watching, [&] { isLeaving = true; });
    tapAtOnce("OK");
    // The two limits differ on purpose: the way back has to begin within 1, while the title may
    // take up to 30 to stand.
    game.Until([&] { return isLeaving; }, "the way back to the title", 1);
    game.Until([&] { return game.Scene() == "Title"; }, "the title", 30);
}

// The question stays, locked, on the way back to the title, and input is off from her OK until the title: while the
// sign-in that the way back begins with is answered, the busy mark shows over it, however slow the server is.
TEST_F(TitleFlow, BackToTitleShowsTheBusyMarkWhileItsSignInIsAnswered)
{
    game.StartInTown();
    game.Tap("More").Tap("Back to title");
    // Has to be set before the OK, as the sign-in that it holds back is sent on that tap.
    server.HoldNext("/ruz/access_token");
    game.Press(game.PointOn("OK")).Release();
    const auto overlays = ComponentLocator::Get<CommonOverlayObjects>();
    // The steps add up, so the checks fall 0.1, 1.1 and 6.1 seconds after the tap.
    for (const double seconds : {0.1, 1.0, 5.0}) {
        game.Advance(seconds);
        // Makes sure that the sign-in is still unanswered, since the busy mark is only required
        // for that time.
        ASSERT_EQ(server.HeldCount(), 1);
        EXPECT_TRUE(overlays->IsIndicatorShowing()) << "after " << seconds << " s";
    }
    server.Release();
    game.Until([&] { return game.Scene() == "Title"; }, "the title", 30);
}

// Settings that could not be read as the title opened show her id once they can be. While the file alone cannot be
// read, its copy tells her world at once.
TEST_F(TitleFlow, TheIdShowsOnceTheSettingsCanBeRead)
{
    namespace fs = std::filesystem;
    SkipToTitle();
    game.Tap("tapScreen");
    ArriveInTown();
    const fs::path settings = StoredSettings::FilePath();
    // Appends to the file's name without a separator, so the held file stays in the same folder
    // and a rename is enough to move it there and back.
    const fs::path held = fs::path(settings) += ".held";
    const fs::path copy = KeptCopyOf(settings);
    const fs::path heldCopy = fs::path(copy) += ".held";
    // A directory takes the file's name: the path still exists, but it cannot be read as a file.
    // That is a different case from settings that were never written.
    fs::rename(settings, held);
    fs::create_directory(settings);
    game.Launch();
    SkipToTitle();
    EXPECT_EQ(game.TextOf("playerId"), "1002003004005") << "from the copy";

    // Now the copy is blocked in the same way, which leaves no place to read the id from.
    fs::rename(copy, heldCopy);
    fs::create_directory(copy);
    game.Launch();
    SkipToTitle();
    EXPECT_FALSE(game.FindOrNull("copyIdButton")) << "no id read yet";

    // The empty directory has to go first, as a file cannot be renamed onto it. The copy stays
    // blocked, so the id that appears can only come from the settings file.
    fs::remove(settings);
    fs::rename(held, settings);
    // There is no relaunch here: the title that is already open has to notice by itself that the
    // settings can be read.
    game.Advance(1);
    EXPECT_EQ(game.TextOf("playerId"), "1002003004005");
    EXPECT_TRUE(game.FindOrNull("copyIdButton"));
    // Puts the copy back, so that the settings folder ends as it began.
    fs::remove(copy);
    fs::rename(heldCopy, copy);
}

TEST_F(TitleFlow, AddDeviceChecksWhatIsTyped)
{
    struct Case {
        const char* id;
        const char* password;
        bool isAccepted;
    };
    SkipToTitle();
    ASSERT_EQ(PlayerEntity::PlayerId(), "");
    game.Tap("menuButton").Tap("addDeviceButton");
    EXPECT_FALSE(game.Shows(TakesThePlace)) << "a device without an account has none to give up";
    // An id has to be a number. A password needs eight characters: "abcdefg1" passes with eight
    // and "abcdef1" fails with seven. Letters alone or digits alone are refused, while "abcdefg_"
    // shows that a sign does as well as a digit. The last case has to be an accepted one, because
    // the tap after the loop sends it.
    for (const Case& test :
         {Case{"1001", "abcdefg1", true}, Case{"letters", "abcdefg1", false}, Case{"1001", "abcdef1", false},
          Case{"1001", "abcdefgh", false}, Case{"1001", "12345678", false}, Case{"1001", "abcdefg_", true}}) {
        game.Type("idField", test.id);
        LetToastsPass();
        game.Type("passwordField", test.password);
        LetToastsPass();
        // Ends the editing, which is when the form complains. Those toasts have to pass before the
        // next round types again.
        game.Find<InputField>("passwordField")->Unfocus();
        LetToastsPass();
        EXPECT_EQ(game.Find<CommonPushButton>("primaryButton")->IsInteractable(), test.isAccepted)
            << test.id << " " << test.password;
    }

    game.Tap("primaryButton");
    // The form was in order, so this refusal comes from the answer and not from the check of what
    // was typed.
    EXPECT_TRUE(game.Shows("The ID or the password is wrong."));
    EXPECT_TRUE(TutorialManager::Instance()->IsTutorialEnd());
}

TEST_F(TitleFlow, AddDeviceSendButtonLooksAsATapActsWhileThePasswordIsTyped)
{
    SkipToTitle();
    game.Tap("menuButton").Tap("addDeviceButton");
    const auto send = game.Find<CommonPushButton>("primaryButton");
    game.Type("idField", "1001").Type("passwordField", "abcdefg1");
    // Asserted, because the button's look matters here while the field is still being edited; the
    // test above covers it after the editing.
    ASSERT_TRUE(game.Find<InputField>("passwordField")->IsFocused());
    EXPECT_TRUE(send->IsInteractable()) << "a tap would end the editing and send";
    EXPECT_FALSE(IsShowingToast());
    game.Type("passwordField", "abcdefgh");
    EXPECT_FALSE(send->IsInteractable()) << "a tap would end the editing and refuse";
    EXPECT_FALSE(IsShowingToast()) << "complaints wait for the editing to end";
}

// Starts every test with an account on the device and with traces of it in the stored settings, so
// that a move has something to clear away. A test calls MoveAccount and then looks for what is
// left with ExpectOldAccountGone.
class TitleFlowAddDevice : public TitleFlow {
public:
    void SetUp() override
    {
        SkipToTitle();
        // With an id in place the device counts as having an account, which brings up the warning
        // that MoveAccount expects.
        PlayerEntity::SetPlayerId("old-player");
        StoredSettings::SetString(StoredSettingsKeys::GachaSave, "of the old player");
        // The account coming in once played here, at rank 12, and has risen elsewhere since: told there, not again.
        toldHere = {StoredSettingsKeys::UnshownPlayerRankUp(), StoredSettingsKeys::UnshownBulkProduceResult()};
        StoredSettings::SetString(toldHere[0], R"({"playerId":"moved-player","beforeRank":12,"afterRank":12})");
        StoredSettings::SetString(toldHere[1], R"({"playerId":"moved-player","result":{}})");
    }

    void MoveAccount()
    {
        // The answer names this very device together with the new player. It has to be queued
        // before the form is sent.
        const JsonValue account =
            JsonValue::Object{{"device_id", *AppService::GetDeviceId()}, {"player_id", "moved-player"}};
        server.ReplyNext(AddDevice, 200, account.ToJson());
        game.Tap("menuButton").Tap("addDeviceButton");
        EXPECT_TRUE(game.Shows(TakesThePlace));
        game.Type("idField", "1001").Type("passwordField", "encore-2025");
        // Ends the editing before the tap, so that the form has settled when the button is
        // pressed.
        game.Find<InputField>("passwordField")->Unfocus();
        game.Settle().Tap("primaryButton");
    }

    void ExpectOldAccountGone() const
    {
        // Drops what is held in memory, so that the checks below read what was really saved.
        StoredSettings::Unload();
        EXPECT_EQ(PlayerEntity::PlayerId(), "moved-player");
        EXPECT_FALSE(StoredSettings::HasKey(StoredSettingsKeys::GachaSave));
        EXPECT_FALSE(StoredSettings::HasKey(StoredSettingsKeys::TutorialProgressInformation()));
        // The saved world belonged to the old account too, so it must not decide where the new one
        // goes.
        EXPECT_FALSE(WorldSettings::IsSavedWorldId());
        for (const std::string& key : toldHere)
            EXPECT_FALSE(StoredSettings::HasKey(key)) << key;
    }

    std::vector<std::string> toldHere;
};

TEST_F(TitleFlowAddDevice, AdoptsTheAccountAndRestarts)
{
    MoveAccount();
    // The password typed into the form travels as the user secret.
    EXPECT_EQ(server.LastBody(AddDevice)["connect_info"]["user_secret"], "encore-2025");
    // Push notifications are revoked for the player who leaves, although the id on the device is
    // already changing to the new one.
    EXPECT_EQ(server.LastBody(RevokePush)["target_player_id"], "old-player");
    ExpectOldAccountGone();

    // Forgets the requests so far, so that the count below covers the restart alone.
    server.ClearRequests();
    game.Tap("backButton");
    game.UntilView(ViewNames::TitleTop);
    EXPECT_EQ(server.Requests("/ruz/access_token").size(), 1u);
    // A single view on the stack shows that the menu and the form did not survive the restart.
    EXPECT_EQ(game.Stack().size(), 1u);
}

TEST_F(TitleFlowAddDevice, AFailedRevokeLeavesNothingOfTheOldAccount)
{
    // Every attempt is cut, so trying again cannot turn the failure into a success. The old
    // account must be gone even though the revoke never gets its answer.
    server.CutNext(RevokePush, StandIn::ScriptedServer::Always);
    MoveAccount();
    EXPECT_FALSE(game.Shows("Account moved"));
    ExpectOldAccountGone();
}

TEST_F(TitleFlow, ALaunchLinkBecomesAPresentInTheChosenWorld)
{
    // The text is declared before the listener that appends to it, so it is still there as long as
    // lines can arrive.
    std::string log;
    const LogListener listener([&](LogSeverity, std::string_view line) { log += line; });
    game.Launch();
    // The present link sits escaped inside the outer link's own query and has to be unpacked
    // first. It is set between the launch and the title, so that the title finds it when it looks.
    Platform::Current().links->SetLaunchUrl("https://short.example/x?link=" + UrlEscape(PresentLink));
    game.StartAtTitle();
    // Lets the line about the link through to the listener. The threshold goes back to Warning
    // below, so that later tests do not inherit it.
    SetLogThreshold(LogSeverity::Info);
    game.Tap("skipButton");
    ASSERT_EQ(game.TopView(), ViewNames::TitleSerialPresentDialog);
    EXPECT_EQ(server.LastBody(SerialList)["serial_code"], "WELCOME");

    // The same link comes a second time while its present is still on offer, and is answered with
    // a reminder.
    Follow(PresentLink);
    SetLogThreshold(LogSeverity::Warning);
    EXPECT_TRUE(game.Shows("is still waiting for you"));
    // The log may name the address of the link but must leave out the code in its query.
    EXPECT_TRUE(ContainsText(log, "prism-encore.example/present"));
    EXPECT_FALSE(ContainsText(log, "WELCOME"));

    // Confirming without a chosen world is refused, since the code is redeemed for one world only.
    game.Back().Tap("primaryButton");
    EXPECT_TRUE(game.Toasted("Please choose a world first."));
    LetToastsPass();
    game.Tap("Aurora").Tap("primaryButton");
    EXPECT_TRUE(game.Shows("Receive this present in Aurora?"));
    game.Tap("primaryButton");
    ArriveInTown();

    bool isFinished = false;
    // Redeeming happens in town and not on the title. The flag shows that the callback came, and
    // the request below must carry the campaign, the code and the world picked in the dialog,
    // which is 1 for Aurora.
    DynamicLinkManager::Instance()->CheckSerialCode(this, [&] { isFinished = true; });
    game.Settle();
    EXPECT_TRUE(isFinished);
    EXPECT_EQ(server.LastBody(SerialReceive),
              JsonValue::Parse(R"({"campaign_id": 1, "serial_code": "WELCOME", "world_id": 1})"));
    // The stored campaign is cleared once the code is redeemed, so a later visit to the home does
    // not send it again.
    EXPECT_EQ(PendingCampaign(), 0);
    // The campaign's rewards wait in the present box, and the code gives them once.
    const JsonValue::Array presents = server.Document("shared/presents/no_deadline")["presents"].Items();
    // Asserted before the first two presents are read by index.
    ASSERT_GE(presents.size(), 2u);
    EXPECT_EQ(presents[0]["message"].String(), "First Light launch present");
    EXPECT_EQ(presents[1]["item_quantity"].Int(), 300) << "the campaign's 300 free coins";
    const size_t held = presents.size();

    // Stores by hand what the dialog would have left behind, so that the same code is sent a
    // second time. The server has to refuse it, and the box must hold as many presents as before.
    StoredSettings::SetInt(StoredSettingsKeys::UrlSchemeCampaignId, 1);
    StoredSettings::SetString(StoredSettingsKeys::UrlSchemeSerialCode, "WELCOME");
    StoredSettings::SetInt(StoredSettingsKeys::UrlSchemeUseWorld, 1);
    DynamicLinkManager::Instance()->CheckSerialCode(this, [] {});
    game.Settle();
    EXPECT_TRUE(game.Shows("You have already received First Light launch present."));
    EXPECT_EQ(server.Document("shared/presents/no_deadline")["presents"].Items().size(), held);
}

// A code is redeemed late in the home's start-up, after its last answer: the header's badge tells her that its
// rewards wait in the present box.
TEST_F(TitleFlow, APresentCodeRedeemedAtHomeLightsThePresentsBadge)
{
    // Both boxes are emptied, with and without a deadline, so that no present of the sample player
    // lights the badge beforehand.
    for (const char* box : {"shared/presents/no_deadline", "shared/presents/has_deadline"})
        server.EditDocument(box, [](JsonValue& presents) { presents["presents"] = JsonValue::Array{}; });
    game.StartInTown();
    ASSERT_FALSE(game.FindOrNull("present.badge")) << "her box is empty";

    // The campaign, the code and the world are set together, as the check needs all three to
    // redeem anything.
    StoredSettings::SetInt(StoredSettingsKeys::UrlSchemeCampaignId, 1);
    StoredSettings::SetString(StoredSettingsKeys::UrlSchemeSerialCode, "WELCOME");
    StoredSettings::SetInt(StoredSettingsKeys::UrlSchemeUseWorld, 1);
    DynamicLinkManager::Instance()->CheckSerialCode(this, [] {});
    game.Settle();
    // Asserted, so that a missing badge cannot be explained by missing presents.
    ASSERT_EQ(server.Document("shared/presents/no_deadline")["presents"].Items().size(), 2u);
    EXPECT_TRUE(game.FindOrNull("present.badge"));
}

TEST_F(TitleFlow, ACodeOfNoCampaignOrOfOneThatHasEndedIsRefusedByTheServer)
{
    // Both codes get the same words, so the player is not told whether a code once existed.
    const std::pair<std::string, std::string> cases[] = {
        {"https://a.example/?id=1&serial=NOSUCHCODE", "That code does not exist."},
        {"https://a.example/?id=1&serial=SUMMERFAIR", "That code does not exist."},
    };
    SkipToTitle();
    for (const auto& [link, message] : cases) {
        SCOPED_TRACE(link);
        Follow(link);
        EXPECT_TRUE(game.Shows(message));
        game.Back();
        // Compares the whole stack, so that a dialog left behind would be noticed.
        EXPECT_EQ(game.Stack(), std::vector<std::string>{"TitleTop"});
    }
}

TEST_F(TitleFlow, LinksThatLeadNowhere)
{
    // An empty message means that the link is ignored in silence: plain http, outside or inside
    // another link, a text that is no link, or no serial. A link with both parts gets an
    // explanation instead: "one" is no number, 99 is no known campaign, and 2 is known but not on
    // offer.
    const std::pair<std::string, std::string> cases[] = {
        {"http://a.example/?id=1&serial=A", ""},
        {"https://a.example/?link=" + UrlEscape("http://a.example/?id=1&serial=A"), ""},
        {"not a link", ""},
        {"https://a.example/?id=1", ""},
        {"https://a.example/?id=one&serial=A", "doesn't lead to any present"},
        {"https://a.example/?id=99&serial=A&orvellog=1", "doesn't lead to any present"},
        {"https://a.example/?id=2&serial=A", "isn't on offer"},
    };
    SkipToTitle();
    for (const auto& [link, message] : cases) {
        SCOPED_TRACE(link);
        Follow(link);
        if (!message.empty()) {
            EXPECT_TRUE(game.Shows(message));
            game.Back();
        }
        EXPECT_EQ(game.TopView(), ViewNames::TitleTop);
        // Nothing may be kept from a link that leads nowhere, or the next one would meet a present
        // still waiting.
        EXPECT_FALSE(DynamicLinkManager::Instance()->IsExist());
    }
    // All of these are turned away on the device, before the server is asked for any code.
    EXPECT_TRUE(server.Requests(SerialList).empty());

    // The console opens for a link's parameter only while this flag is set. The flag is static and
    // goes back at once, so that other tests do not see it; the warning logged afterwards still
    // shows, as the console is open by then.
    LaunchInformation::IsEnabledLogConsole = true;
    Follow(PresentLink + "&orvellog=1");
    LaunchInformation::IsEnabledLogConsole = false;
    LogWarning("The mirror ball is stuck");
    EXPECT_TRUE(game.Step(2).Shows("The mirror ball is stuck"));
}

TEST_F(TitleFlow, ARefusedCodeIsExplainedAndForgotten)
{
    SkipToTitle();
    // Only the next request fails, and it has to be set up before the link is followed.
    server.FailNext(SerialList, 400, "Orvel.Serial.AlreadyReceivedError");
    Follow(PresentLink);
    EXPECT_TRUE(game.Shows("You have already received First Light launch present."));
    game.Back();
    EXPECT_EQ(game.Stack(), std::vector<std::string>{"TitleTop"});
    // The refused code is not kept, so it will not be offered again on the next visit to the
    // title.
    EXPECT_FALSE(DynamicLinkManager::Instance()->IsExist());
}

TEST_F(TitleFlow, ALinkFollowedInTownIsTakenBackToTheTitle)
{
    SkipToTitle();
    game.Tap("tapScreen");
    ArriveInTown();

    Follow(PresentLink);
    game.Tap("To the title");
    // The two waits follow the order of events: first the restart to the title, then the present
    // that the link brought along.
    game.UntilView(ViewNames::TitleTop).UntilView(ViewNames::TitleSerialPresentDialog);
    // Turning the present down takes two taps here, and must leave no campaign for the home to
    // redeem.
    game.Tap("backButton").Tap("primaryButton");
    EXPECT_EQ(game.TopView(), ViewNames::TitleTop);
    EXPECT_EQ(PendingCampaign(), 0);
}

TEST_F(TitleFlow, StaleContentIsClearedOnceAndOnlyAmongTheRawFiles)
{
    SkipToTitle();
    // With the stored date of 2024-01-01, row 1 is not newer and is passed over, while row 2 is
    // newer and is cleared. Rows 3 and 4 are newer as well, but one path leads out of the raw
    // files and the other is their base directory itself, so both are refused.
    LoadSampleMasterData(R"(
        [ClearDlcTrigger]
        Id | Path      | ClearTriggerAt
        1  | cleared   | 2024-01-01 00:00:00
        2  | stale     | 2024-03-01 00:00:00
        3  | ../beside | 2024-02-01 00:00:00
        4  | ./        | 2024-02-01 00:00:00)");
    StoredSettings::SetString(StoredSettingsKeys::ClearDlcTriggerDate, "2024-01-01T00:00:00");
    const std::filesystem::path raws = RawAsset::RawAssetsDlcBasePath();
    const auto clear = [&] {
        // Puts the files back before each run, so that the second run has something it could
        // wrongly clear.
        for (const char* file : {"cleared/a", "stale/a", "../beside/a"})
            ReplaceFile(raws / file, "");
        RunRoutine(this, TitleContent::ClearDlcIfNeeded(&ViewDirector::Current()));
        game.Settle();
    };

    // Has to stand before the first run, as it counts the refusals of both.
    const ExpectedErrors refused("is not a directory of raw files");
    clear();
    EXPECT_FALSE(exists(raws / "stale"));
    EXPECT_TRUE(exists(raws / "cleared/a") && exists(raws / "../beside/a"));
    // The stored date has moved on by now, so the same triggers are no longer newer and the stale
    // directory stays.
    clear();
    EXPECT_TRUE(exists(raws / "stale/a"));
    // Rows 3 and 4 are refused once each in the first run and not at all in the second, which
    // makes two.
    EXPECT_EQ(refused.Count(), 2u);
}

TEST_F(TitleFlow, MoviesOfComingAndRunningEventsAreFetchedOnce)
{
    SkipToTitle();
    // Events 1 and 2 share movie 1, which may be listed only once. Event 3 starts in 2098 and
    // counts as coming, so movie 2 is fetched ahead. Event 4 ended in 2020, so movie 3 is left
    // out.
    LoadSampleMasterData(R"(
        [EventAdv]
        Id | HomeMovieId | StartAt             | EndAt
        1  | 1           | 2020-01-01 00:00:00 | 2099-01-01 00:00:00
        2  | 1           | 2020-01-01 00:00:00 | 2099-01-01 00:00:00
        3  | 2           | 2098-01-01 00:00:00 | 2099-01-01 00:00:00
        4  | 3           | 2020-01-01 00:00:00 | 2020-02-01 00:00:00

        [HomeMovie]
        Id | Path
        1  | Movies/Home/1.usm
        2  | Movies/Lottery/1.usm
        3  | Movies/GuildWar/1.usm)");
    EXPECT_EQ(Select(TitleContent::GetOtherDownloadInformation(), &DownloadInformation::OriginalPath),
              (std::vector<std::string>{"Movies/Home/1.usm", "Movies/Lottery/1.usm"}));
}

TEST_F(TitleFlow, ATextThatCannotBeReadDoesNotLeaveTapsBlocked)
{
    SkipToTitle();
    // Expects the error for the missing text of agreement 9, and has to be in place before the
    // text is opened.
    const ExpectedErrors missing("Agreement_v9.txt");
    TermsUtility::OpenAgreement(&ViewDirector::Current(), 9);
    // Taps may be held off while the text loads, and this one gets through only if the failure
    // lets them go again.
    game.Settle().Tap("serverChangeButton");
    EXPECT_EQ(game.TopView(), ViewNames::TitleServerChangeDialog);
}

// A new world's pills sit over its name, clear of the letters of her producer's name beside it, accents and all.
TEST_F(TitleFlow, AWorldsPillsTouchNoNameOfItsCell)
{
    server.EditDocument("/api/player/unsigned/world_list", [](JsonValue& list) {
        // The third world is the cell that the scroll shows at index 2. It gets a player and also
        // goes into the list of her own worlds, so that its cell shows a name next to the pills.
        JsonValue& corona = list["all_world_list"].Items()[2];
        corona["player_name"] = "Zoé Ménard";
        corona["player_rank"] = 10;
        corona["main_unit_id"] = 101;
        list["player_world_list"].Items().push_back(corona);
    });
    SkipToTitle();
    game.Tap("serverChangeButton");
    ASSERT_EQ(game.TopView(), ViewNames::TitleServerChangeDialog);
    // Measures the letters and not their box, which can be wider, taking them to end at its right
    // edge. With a box at x 100 that is 200 wide on screen and 400 in its own units, a text of 300
    // measures 300 * 200 / 400 = 150 and starts at 100 + 200 - 150 = 150. The minimum keeps a text
    // that is too long within its box.
    const auto letters = [](const Text& text) {
        const Rect box = ScreenRect(*text.GetRectTransform());
        const float width = std::min(box.width, text.PreferredWidth() * box.width / text.GetRectTransform()->Size().x);
        return Rect{box.x + box.width - width, box.y, width, box.height};
    };
    const Rect name = letters(*game.Find<Text>("allWorldScroll[2].playerNameText"));
    for (const char* tag : {"allWorldScroll[2].goRecommendTag", "allWorldScroll[2].goNewTag"}) {
        const auto pill = game.Find(tag);
        // A hidden pill would pass the overlap check without showing anything, so it has to be
        // active first.
        ASSERT_TRUE(pill->IsActiveInHierarchy()) << tag;
        EXPECT_FALSE(ScreenRect(*pill->GetRectTransform()).Overlaps(name)) << tag;
    }
}

TEST_F(TitleFlow, ATextWithACheckBoxMustBeReadToItsEnd)
{
    int confirmations = 0;
    const auto terms = New<TermsProperties>();
    terms->SetDialogTitleLocalization("dialog_title_confirm");
    // One number to a line makes the text far longer than the view, so its end is out of sight at
    // first.
    terms->SetBody(Join(IntRange(1, 120), "\n"));
    terms->SetIsEnabledCheckBoxButton(true);
    terms->SetCheckBoxText("I understand");
    terms->Buttons = {{ButtonType::Back, "Cancel"}, {ButtonType::Normal1, "Go on"}};
    terms->OnConfirmed().Subscribe(this, [&] { ++confirmations; });
    SkipToTitle();

    // The box is ticked but the text has not been scrolled, so going on is refused with a toast
    // and confirms nothing.
    game.Open(ViewNames::CommonTerms, terms).Tap("I understand").Tap("Go on");
    EXPECT_EQ(confirmations, 0);
    EXPECT_TRUE(game.Toasted("Please read to the end"));
    LetToastsPass();

    // Scrolls down to the end. The tick from before still holds, so the one button is enough this
    // time.
    game.Wheel("scrollRect", -100).Tap("Go on");
    EXPECT_EQ(confirmations, 1);
    // The view has confirmed but stays on top; confirming does not close it.
    EXPECT_EQ(game.TopView(), ViewNames::CommonTerms);
}

} // namespace
} // namespace Orvel
