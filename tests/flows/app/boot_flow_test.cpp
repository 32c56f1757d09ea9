/*
 * Boots the game against a scripted app server and a content server, and follows it to the
 * caution, the title, the town or the dialog that stops it. Replies and stored values are set
 * before the launch, and the order of requested paths then tells how far the boot came. A second
 * launch within a case finds the credentials and downloads of the first, so request logs are
 * cleared wherever only the later run counts. The last cases cover scene switches and reboots
 * inside a running game, including what a reboot forgets and how much memory it leaves behind.
 */
#include "app/boot/bootstrap_director.h"
#include "app/boot/player_initialize_task.h"
#include "app/scenes/scene_loaders.h"
#include "base/containers/collections.h"
#include "base/io/files.h"
#include "base/json/json_value.h"
#include "base/numbers/random.h"
#include "common/title_character.h"
#include "common/tutorial/tutorial_manager.h"
#include "content/index/indexer.h"
#include "core/objects/component_locator.h"
#include "core/objects/reboot_hook.h"
#include "core/scenes/loader_messages.h"
#include "core/settings/account_manager.h"
#include "core/settings/app_service.h"
#include "core/settings/launch_information.h"
#include "core/settings/world_settings.h"
#include "core/tasks/task_queue.h"
#include "engine/services/config_file.h"
#include "masterdata/localization_text.h"
#include "masterdata/master_data_manager.h"
#include "network/apis/player/sign_in_state.h"
#include "network/entities/player/player_entity.h"
#include "network/network_supervisor.h"
#include "tests/flows/flow_samples.h"
#include "tests/support/expected_errors.h"
#include "tests/support/game_flow.h"
#include "tests/support/master_data.h"
#include "town/town_director.h"
#include "view/overlays/overlay_objects.h"

#include <gmock/gmock.h>
#include <sanitizer/allocator_interface.h>

namespace Orvel {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using testing::StartsWith;

constexpr const char* Lookup = "/pass/api/environment/server_url";
constexpr const char* Version = "/api/environment/dlc_version";
constexpr const char* Maintenance = "Orvel.Maintenance.MaintenanceError";

class BootFlow : public GameFlow {
public:
    /// The boot's own downloads are what these cases look at.
    BootFlow() { startsFromBootDownloads = false; }

    void SetAnswer(const char* path, const char* key, JsonValue value)
    {
        // Documents are named without the leading slash, which path + 1 skips:
        // "/api/environment/dlc_version" becomes "api/environment/dlc_version". The other keys of
        // the answer stay as they are.
        server.EditDocument(path + 1, [&](JsonValue& answer) { answer[key] = value; });
    }

    // For boots that are expected to stop at a dialog, where waiting for the caution would not
    // end.
    void BootInto(std::string_view view) { game.Launch().UntilView(view); }

    void Reboot()
    {
        BootstrapDirector::ResetApplication();
        // The boot scene has to be seen first: if the game is at the title already, waiting for
        // the title alone would be met by the run that is being left.
        game.Until([&] { return game.Scene() == "Bootstrap"; }, "the boot scene");
        game.UntilView(ViewNames::TitleTop);
    }
};

TEST_F(BootFlow, AColdBootRegistersAndDownloadsAndASecondDoesNeither)
{
    game.StartAtCaution().Settle();
    // The exact order matters: the token needs the registered credentials, and the second launch
    // below shows the same list without the registration.
    EXPECT_THAT(server.RequestedPaths(), ElementsAre(Lookup, RegisterPath, TokenPath, Version, WorldsPath));
    EXPECT_THAT(servers.content.Requests(), testing::Not(IsEmpty()));
    EXPECT_TRUE(game.Shows("Before the show begins"));

    const StandIn::Request last = server.LastRequest();
    EXPECT_EQ(last.Header("X-VEKK-DLC-VER"), Indexer::Version());
    EXPECT_THAT(last.Header("X-VEKK-USER-AGENT").value_or(""), StartsWith(R"({"os_info":)"));

    // Kept to show that going on to the title does not pick another character than the one chosen
    // by the time of the caution.
    const int speaker = TitleStart::StartCharacterId;
    game.Advance(2); // the caution stands a while before it gives way by itself
    EXPECT_TRUE(game.IsAtCaution());
    game.UntilView(ViewNames::TitleTop);
    EXPECT_EQ(game.Scene(), "Title");
    EXPECT_EQ(TitleStart::StartCharacterId, speaker);

    server.ClearRequests();
    servers.content.ClearRequests();
    game.Launch().StartAtCaution();
    EXPECT_THAT(server.RequestedPaths(), ElementsAre(Lookup, TokenPath, Version, WorldsPath));
    EXPECT_THAT(servers.content.RequestedPaths(), IsEmpty());
}

TEST_F(BootFlow, TheLookupMayChooseTheReviewEnvironmentButNoOtherAddress)
{
    // The app address is used to choose an environment, not as a place to connect to: the request
    // goes to that environment's own review-app host. The content address is no web address at
    // all, and the environment's own one stands in its place.
    server.ReplyNext(Lookup, 200,
                     R"({"app_server_url":"https://review-app.elsewhere.example","dlc_server_url":"file:///etc"})");
    const ExpectedErrors refused("Refused the content address");
    game.StartAtCaution();

    EXPECT_EQ(Environment::Current.Name, "review");
    EXPECT_THAT(server.LastRequest().Header("Host").value_or(""), StartsWith("review-app.localhost:"));
    EXPECT_THAT(NetworkSupervisor::DlcSrvUrl, StartsWith("https://review-dlc.localhost:"));
}

TEST_F(BootFlow, AContentAddressInPlainHttpIsRefused)
{
    // The host alone does not make an address acceptable; the scheme is what is refused here.
    server.ReplyNext(Lookup, 200, R"({"app_server_url":"","dlc_server_url":"http://dlc.localhost"})");
    const ExpectedErrors refused("only an https address is taken");
    game.StartAtCaution();
    EXPECT_THAT(NetworkSupervisor::DlcSrvUrl, StartsWith("https://"));
}

TEST_F(BootFlow, ACachedPackThatCannotBeReadIsFetchedAgainAndTheBootGoesOn)
{
    game.StartAtTitle();
    const std::string pack = MasterDataHelper::PackedAllDataPath();
    const std::string file =
        ContentPaths::ToDeviceDataPath(AssetType::ScrambledAsset, Indexer::GetScrambledAssetEntry(pack)->Name);
    // The yardstick for both rounds. The second round starts from the file that the first one had
    // fetched again.
    const std::string whole = ReadFile(file);
    // Cut short, and damaged where its size still holds.
    for (const bool isCut : {true, false}) {
        SCOPED_TRACE(isCut ? "cut" : "damaged");
        // Cutting changes the size, while the other damage writes as many bytes as before, so a
        // comparison of sizes would miss it.
        if (isCut)
            std::filesystem::resize_file(file, 100'000);
        else
            ReplaceFile(file, std::string(whole.size(), 'x'));
        servers.content.ClearRequests();
        game.Launch().StartAtTitle();
        EXPECT_THAT(servers.content.RequestedPaths(),
                    testing::Contains(testing::EndsWith(std::string(ContentPaths::FileNameOf(file)))).Times(1));
        // Compared inside EXPECT_TRUE so that a mismatch does not print two whole packs.
        EXPECT_TRUE(ReadFile(file) == whole);
    }
}

TEST_F(BootFlow, AContentVersionThatIsAPathIsNeverFetched)
{
    // The version becomes part of what is fetched, so one that climbs out of its directory has to
    // be refused before the first content request.
    SetAnswer(Version, "dlc_ver", "../../secrets");
    const ExpectedErrors refused("Refused the content version");
    BootInto(ViewNames::CommonDialog);

    EXPECT_THAT(servers.content.RequestedPaths(), IsEmpty());
    EXPECT_TRUE(game.Shows("ERROR MasterData"));
}

TEST_F(BootFlow, ALaunchValueThatCannotBeReadIsPassedOver)
{
    // The option is JSON inside a string. Its first value is no number, and the second must still
    // be taken: one bad entry does not cost the others.
    SetAnswer(Version, "option", R"({"limit-challenge-count":"many","chat":{"open":7}})");
    const ExpectedErrors unreadable("limit-challenge-count");
    game.StartAtCaution();
    EXPECT_EQ(LaunchInformation::ChatOpenedPollingSpanSeconds, 7);
}

TEST_F(BootFlow, WithTheServerDownThePlayerCanOnlyQuit)
{
    server.Stop();
    BootInto(ViewNames::CommonDialog);
    SavePicture("BootServerDown");
    EXPECT_TRUE(game.Shows("Connection error"));
    // The back key must not close this dialog, as there is no screen under it to go back to.
    game.Back();
    EXPECT_EQ(game.TopView(), ViewNames::CommonDialog);
    game.Tap("Quit");
    EXPECT_TRUE(game.HasQuit());
}

TEST_F(BootFlow, MaintenanceShowsItsNoticeWhicheverStepMeetsIt)
{
    for (const char* path : {"*", Version, WorldsPath}) {
        SCOPED_TRACE(path);
        // The failure is scripted without end, so the one from the round before would otherwise
        // still be met and hide which step is being tried.
        server.ClearScripts();
        server.FailNext(path, 503, Maintenance, StandIn::ScriptedServer::Always);
        BootInto(ViewNames::CommonMaintenanceDialog);
        EXPECT_TRUE(game.FindOrNull("darkBgImage"));
        EXPECT_FALSE(game.IsAtCaution());
    }
}

TEST_F(BootFlow, ABannedAccountIsToldSoAndAnUnknownOneCanStartAfresh)
{
    server.FailNext(TokenPath, 400, "RUZ.AUTHENTICATION.BANNED");
    BootInto(ViewNames::CommonDialog);
    SavePicture("BootBanned");
    EXPECT_TRUE(game.Shows("Account suspended"));
    // A ban leaves the device's credentials in place; it is the choice to start afresh that makes
    // the next launch register.
    EXPECT_TRUE(AppService::GetDeviceId());

    server.FailNext(TokenPath, 400, "RUZ.USER.USER_DOES_NOT_EXIST");
    BootInto(ViewNames::CommonDialog);
    game.Tap("Start afresh");
    EXPECT_TRUE(game.HasQuit());

    game.Launch().StartAtCaution();
    // One registration from the first launch and one after starting afresh. The second launch
    // still had credentials and added none.
    EXPECT_EQ(server.Requests(RegisterPath).size(), 2u);
}

// Credentials that cannot be read, their copies with them, ask the server nothing, as new ones would stand for another
// account: she is told so, not that the server could not be reached, and may start afresh with them kept aside, to move
// her account back from the title.
TEST_F(BootFlow, CredentialsThatCannotBeReadAreToldAndCanBeSetAsideToStartAfresh)
{
    // A first boot is needed to have credentials on the device that can be damaged.
    game.StartAtCaution();
    // Every file in the directory is overwritten, so no copy is left to read the credentials from.
    for (const auto& entry : std::filesystem::directory_iterator(AuthKeys::KEYS_DIR_PATH()))
        ReplaceFile(entry.path(), "not enciphered at all");
    server.ClearRequests();
    {
        const ExpectedErrors unreadable("Reading the device's credentials");
        BootInto(ViewNames::CommonDialog);
    }
    SavePicture("BootUnreadableCredentials");
    EXPECT_TRUE(game.Shows("Sign-in data damaged"));
    EXPECT_FALSE(game.Shows("Connection error"));
    EXPECT_THAT(server.Requests(RegisterPath), IsEmpty()) << "no new credentials in place of hers";

    game.Tap("Start afresh");
    EXPECT_TRUE(game.HasQuit());
    std::filesystem::path aside = AuthKeys::KEYS_DIR_PATH();
    // Appends to the directory's own name, which gives a sibling beside it; the / operator would
    // look inside it.
    aside += ".damaged";
    EXPECT_FALSE(std::filesystem::is_empty(aside)) << "what could not be read is kept";

    game.Launch().StartAtCaution();
    // The log was cleared after the first boot, so this one registration is that of the fresh
    // start.
    EXPECT_EQ(server.Requests(RegisterPath).size(), 1u);
}

TEST_F(BootFlow, AVersionThatIsNoLongerAllowedIsSentToTheStore)
{
    // The option lists the versions that may go on. The launch is stopped before the worlds are
    // asked for, and once the app's version is one of those listed it passes.
    SetAnswer(Version, "option", R"({"app_ver":"2.0.0, 2.1.0"})");
    BootInto(ViewNames::CommonDialog);
    SavePicture("BootForcedUpdate");
    EXPECT_TRUE(game.Shows("This game needs an update."));
    EXPECT_THAT(server.Requests(WorldsPath), IsEmpty());

    ConfigFile::Set("app_version", "2.1.0");
    game.Launch().StartAtCaution();
}

TEST_F(BootFlow, APackOfAnotherBuildIsRefused)
{
    ConfigFile::Set("master_data.stamp", std::string(32, '0'));
    BootInto(ViewNames::CommonDialog);
    EXPECT_TRUE(game.Shows("MasterData Hash Error"));
    EXPECT_THAT(server.Requests(WorldsPath), IsEmpty());
    game.Tap("Exit");
    EXPECT_TRUE(game.HasQuit());
}

TEST_F(BootFlow, AnAccountThatIsBeingDeletedGetsNoFurther)
{
    server.FailNext(WorldsPath, 400, "Orvel.Player.PlayerDeleteRequestedError");
    BootInto(ViewNames::CommonDialog);
    EXPECT_TRUE(game.Shows("This account is being deleted"));
    game.Advance(5); // long enough for a boot that began again to reach the caution
    EXPECT_FALSE(game.IsAtCaution());
}

TEST_F(BootFlow, AFailedStepIsRetriedWithNoScreenUnderItsDialog)
{
    // One failure is scripted, so the retry gets the ordinary answer and the boot goes on to the
    // caution.
    server.ReplyNext(WorldsPath, 500, "");
    BootInto(ViewNames::CommonDialog);
    game.Tap("Retry");
    EXPECT_TRUE(game.IsAtCaution());
}

// The stored world goes before the player's own, and the emptiest is the last resort. With nothing
// stored the player's own world 1 is taken, and after 2 is stored it wins although no player of
// hers is there, which leaves the name without a value.
TEST_F(BootFlow, TheWorldIsTheStoredOneOrThePlayersOwnOrTheEmptiest)
{
    const auto worldAfterBoot = [&] {
        game.Launch().StartAtCaution();
        return WorldSettings::CurrentWorldId();
    };
    EXPECT_EQ(worldAfterBoot(), 1);
    EXPECT_EQ(WorldSettings::CurrentWorldWithPlayerName, "Producer");

    WorldSettings::SetCurrentWorldId(2);
    EXPECT_EQ(worldAfterBoot(), 2);
    EXPECT_EQ(WorldSettings::CurrentWorldWithPlayerName, std::nullopt);
    EXPECT_EQ(NetworkSupervisor::AddHeaderKeyValues["X-VEKK-WORLDID"], "2");

    // World 2 is still the stored one but no longer exists, and with the player's list emptied
    // there is no world of her own either, so the choice falls to 3.
    server.EditDocument(WorldsPath + 1, [](JsonValue& answer) {
        answer["player_world_list"].Items().clear();
        std::erase_if(answer["all_world_list"].Items(), [](const JsonValue& world) { return world["world_id"] == 2; });
    });
    EXPECT_EQ(worldAfterBoot(), 3);
}

TEST_F(BootFlow, ANewPlayerIsSignedUpAndThenSignedIn)
{
    game.StartAtTitle();
    TutorialManager::Instance()->SetCurrentTutorialPlayerName("Hikari");
    TutorialManager::Instance()->SetCurrentTutorialMainUnitId(103);
    // Fails once: the first sign-in finds no player, the sign-up makes one, and the second sign-in
    // goes through.
    server.FailNext(SignInPath, 400, "Orvel.Player.PlayerNotExistsError");
    SetAnswer(SignInPath, "latest_privacy_policy_id", 99);
    server.ClearRequests();

    AddToTaskQueue(New<PlayerInitializeTask>());
    game.Until([] { return SignIn::IsInitialized; }, "the sign-in");

    EXPECT_THAT(server.RequestedPaths(), ElementsAre(SignInPath, "/api/player/signup", SignInPath,
                                                     "/api/player/initialize", "/api/global_menu/list"));
    EXPECT_EQ(server.LastBody("/api/player/signup")["name"], "Hikari");
    EXPECT_EQ(server.LastBody("/api/player/signup")["main_unit_id"], 103);
    EXPECT_TRUE(SignIn::IsNeedSignAgreement);
    EXPECT_FALSE(SignIn::HasProcess);
}

TEST_F(BootFlow, ASignUpThatIsRefusedAsksAgainForWhatWasWrong)
{
    const std::pair<const char*, std::string_view> refusals[] = {
        {"Orvel.NgWord.NgWordInSignupError", ViewNames::TutorialInputNameDialog},
        {"Orvel.Unit.SelectedGraduatedCharacterError", ViewNames::CommonCenterMemberSelect},
    };
    // Both refusals come from the same sign-up, and the code decides which of the two inputs is
    // asked for again. Launching anew keeps the rounds apart.
    for (const auto& [code, view] : refusals) {
        game.Launch().StartAtTitle();
        server.FailNext(SignInPath, 400, "Orvel.Player.PlayerNotExistsError");
        server.FailNext("/api/player/signup", 400, code);
        AddToTaskQueue(New<PlayerInitializeTask>());
        game.UntilView(view);
        EXPECT_FALSE(SignIn::IsInitialized);
        // The refused task must have left the queue, or it would stand before whatever the
        // player's new input queues.
        EXPECT_FALSE(TaskQueue::Instance()->HasTasks());
    }
}

TEST_F(BootFlow, TheTitleDoesWithoutAMemberInSeasonAndWithoutItsScheduledLayer)
{
    game.StartAtCaution();
    // Loaded after the caution, as the boot brings in master data of its own. The one character's
    // period ended in 2002, so none is picked. The layer is in season until 2099, but the view has
    // no layer of that name and must do without it.
    LoadSampleMasterData(R"(
        [TitleTopCharacter]
        CharacterId | StartAt             | EndAt
        5           | 2001-01-01 00:00:00 | 2002-01-01 00:00:00
        [TitleSwitchSchedule]
        Id | LayerName   | StartAt             | EndAt
        1  | WinterLayer | 2020-01-01 00:00:00 | 2099-01-01 00:00:00
    )");
    EXPECT_EQ(TitleStart::PickCharacter(), 0);
    EXPECT_THAT(View::Create(ViewNames::TitleTop)->LayerNames(), ElementsAre("TitleTopLayer"));
}

TEST_F(BootFlow, TheTutorialEndsByWayOfTheBootSceneWithNoSecondBoot)
{
    game.StartInTutorial();
    EXPECT_TRUE(game.Stands(ViewNames::TutorialGlobalMenu));
    server.ClearRequests();

    BootstrapDirector::AfterTutorialReboot();
    game.Until([&] { return game.Scene() == "Bootstrap"; }, "the boot scene");
    game.Settle();
    EXPECT_FALSE(game.Shows("Before the show begins"));
    // The lookup opens a cold boot, so its absence shows that passing through the boot scene did
    // not start another one.
    EXPECT_THAT(server.Requests(Lookup), IsEmpty());
    EXPECT_NE(ComponentLocator::Get<CommonOverlayObjects>()->CurrentState(), CommonOverlayObjects::FadeState::Falling);
}

TEST_F(BootFlow, TheTownOpensItsLegalNotices)
{
    game.StartInTown();
    ComponentLocator::Get<TownDirector>()->OpenActOnSettlement(false);
    game.UntilView(ViewNames::CommonTerms);
    EXPECT_TRUE(game.Shows(LocalizationText::Get("ActOnSettlement-Title")));
}

TEST_F(BootFlow, ASwitchAnnouncesItsPhasesAndKeepsAnotherAndARebootOut)
{
    using namespace SceneLoaders;

    game.StartAtTitle();
    // Recording begins before the switch is queued, or the first phases would be missed.
    const auto& phases =
        RecordOrder<LoaderStarted, LoadingSceneLoaded, PreloadStarted, LoadStarted, PostloadStarted, Finished>();
    const auto arrival = QueueSceneSwitch(New<TownLoader>());
    // The second switch and the reboot are tried while the first switch is under way, as that is
    // what has to keep them out. If either got through, phases would repeat or the town would not
    // be the scene at the end.
    game.Until(SceneTransition::IsCurrentLoading, "the switch to begin");
    ComponentLocator::Get<SceneTransition>()->LoadAsync(New<TutorialLoader>());
    BootstrapDirector::ResetApplication();
    game.Until([&] { return arrival->IsDone(); }, "the town").Settle();

    // Recorded names carry their namespaces, and what follows the last colon is kept. For a name
    // without a colon, rfind gives npos, and npos + 1 wraps to 0, which keeps the whole name.
    EXPECT_THAT(Select(phases, [](const std::string& name) { return name.substr(name.rfind(':') + 1); }),
                ElementsAre("LoaderStarted", "LoadingSceneLoaded", "PreloadStarted", "LoadStarted", "PostloadStarted",
                            "Finished"));
    EXPECT_EQ(game.Scene(), "Town");
    EXPECT_EQ(game.Stack().at(0), ViewNames::TownHome);
    EXPECT_TRUE(SignIn::IsInitialized) << "The town signs in a player whom nobody else has";
}

TEST_F(BootFlow, ADialogThatHoldsUpARebootCanBeAnswered)
{
    game.StartInTown();
    // The reboot asks for the version on its way and stops at the failure, so its dialog has to
    // take a tap while the reboot is still unfinished.
    server.ReplyNext(Version, 500, "");
    BootstrapDirector::ResetApplication();
    game.UntilView(ViewNames::CommonDialog).Tap("To title");
    game.UntilView(ViewNames::TitleTop);
}

TEST_F(BootFlow, ClearingTheCacheDownloadsThePackAgain)
{
    game.StartAtTitle();
    // Cleared once the title stands, so a pack in the list below is one that was fetched after the
    // cache was cleared.
    servers.content.ClearRequests();
    BootstrapDirector::PushCacheClearConfirmDialog(false);
    game.UntilView(ViewNames::CommonDialog).Tap("OK");
    game.UntilView(ViewNames::TitleTop);
    EXPECT_THAT(servers.content.RequestedPaths(),
                testing::Contains(testing::HasSubstr(ContentPaths::ScrambledAssetPrefix())));
}

TEST_F(BootFlow, ARebootForgetsThePlayerAndTwentyLeaveTheMemoryLevel)
{
    game.StartInTown();
    server.ClearRequests();
    int forgotten = 0;
    const RebootHook cache([&] { ++forgotten; });
    Reboot();
    // Checked straight after the first reboot, because the hook lives to the end of the case and
    // goes on counting.
    EXPECT_EQ(forgotten, 1) << "what is kept from the last run";
    // A reboot starts at the token, without the lookup or a registration. Requests after the first
    // three are left out of the comparison.
    EXPECT_THAT(Take(server.RequestedPaths(), 3), ElementsAre(TokenPath, Version, WorldsPath));
    EXPECT_FALSE(EntityRepository::GetOrNull<PlayerEntity>());
    EXPECT_FALSE(SignIn::IsInitialized);
    EXPECT_FALSE(TaskQueue::Instance()->HasTasks());

    // Which member greets the player decides what is loaded.
    Random::SetSource([] { return 0.0; });
    const auto bytesAfter = [&](int rounds) {
        for (int round = 0; round < rounds; ++round)
            Reboot();
        // The servers' logs grow with every reboot and would be counted as memory that the game
        // kept.
        server.ClearRequests();
        servers.content.ClearRequests();
        // Made signed because the level may also fall, and an unsigned difference would then wrap
        // to a huge number.
        return static_cast<int64_t>(__sanitizer_get_current_allocated_bytes());
    };
    // Two rounds first let whatever is filled once and kept settle, so that the difference holds
    // growth per reboot.
    const int64_t warm = bytesAfter(2);
    constexpr int64_t Noise = 512 * 1024;
    // The margin of 524,288 bytes over 18 reboots allows about 29 KB for each: 30,000 bytes left
    // behind every time make 540,000 and fail, while 20,000 make 360,000 and pass.
    EXPECT_LT(bytesAfter(18) - warm, Noise);
    // Takes the fixed source away again, as it was set for the whole process and not for this case
    // alone.
    Random::SetSource({});
}

} // namespace
} // namespace Orvel
