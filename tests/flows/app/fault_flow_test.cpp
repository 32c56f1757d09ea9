#include "app/boot/app_tasks_supervisor.h"
#include "base/io/files.h"
#include "base/json/json_value.h"
#include "content/files/raw_asset.h"
#include "content/index/indexer.h"
#include "core/objects/component_locator.h"
#include "core/settings/account_manager.h"
#include "core/system/server_date_time.h"
#include "engine/render/picture.h"
#include "engine/scene/time.h"
#include "engine/services/application.h"
#include "engine/storage/stored_settings.h"
#include "masterdata/master_data_manager.h"
#include "masterdata/resource_paths.h"
#include "masterdata/tables/guides/tutorial_types.h"
#include "sound/cue_sheet_cache.h"
#include "sound/sound_manager.h"
#include "stage/graphics/graphics_settings.h"
#include "tests/flows/flow_samples.h"
#include "tests/flows/title_opening.h"
#include "tests/support/expected_errors.h"
#include "tests/support/faults.h"
#include "tests/support/game_flow.h"
#include "tests/support/tutorial_walk.h"
#include "town/battle/widgets/speed_button.h"
#include "tutorial/sequence/tutorial_sequence_manager.h"

#include <algorithm>
#include <gmock/gmock.h>
#include <map>
#include <utility>

namespace Orvel {
namespace {

constexpr const char* InitializePath = "/api/player/initialize";
constexpr const char* Home = "/api/home/";
constexpr const char* Arena = "/api/pvp/";
constexpr const char* Challenge = "/api/pvp/battle";
constexpr const char* Progress = "/api/player/tutorial/progress";
constexpr const char* GlobalMenu = "/api/global_menu/list";

/// The main road, a stretch at a time. Each ends where the next begins. The lesson is the live tab's, which a player
/// who has yet to take it meets on her way to the arena.
enum class Stretch { Launch, Enter, Lesson, LiveTab, Arena, Battle, Return };

/// What goes wrong on a stretch, at one of its requests, so many times in a row.
struct Mishap {
    Stretch stretch;
    const char* path;
    Fault fault;
    int times = 1;
};

/// In the order in which the road meets them, one after another at each request. A request that fails a third time in
/// a row leaves only the title; those after it on its stretch are met when the road comes by again. The two that act,
/// the sign-in and the challenge, meet an expired token and then an answer cut off after the server has acted: sent
/// again, they are acted on once. Not rows: the content version, whose failure leaves only the way out, the chat's
/// poll, and the idle produce's first stage, which is asked again unseen.
const Mishap Mishaps[] = {
    {Stretch::Launch, WorldsPath, Fault::ServerError},       // the retry dialog, with no screen under it
    {Stretch::Launch, WorldsPath, Fault::ExpiredToken},      // a new token, unseen
    {Stretch::Launch, WorldsPath, Fault::Malformed},         // the retry dialog once more
    {Stretch::Enter, SignInPath, Fault::ServerError, 3},     // twice the retry dialog over the title, then the title
    {Stretch::Enter, SignInPath, Fault::Malformed, 3},       // so again
    {Stretch::Enter, InitializePath, Fault::ServerError, 3}, // so again, the sign-in heard
    {Stretch::Enter, GlobalMenu, Fault::Cut, 3},             // so again, the player's state heard
    {Stretch::Enter, SignInPath, Fault::Cut},                // the retry dialog over the title
    {Stretch::Enter, SignInPath, Fault::ExpiredToken},       // a new token, unseen, for the request retried
    {Stretch::Enter, SignInPath, Fault::AnswerCut},          // the retry dialog, and the answer kept
    {Stretch::Enter, InitializePath, Fault::Malformed},      // the retry dialog
    {Stretch::Enter, InitializePath, Fault::ExpiredToken},   // a new token, unseen
    {Stretch::Enter, InitializePath, Fault::Cut},            // the retry dialog once more
    {Stretch::Enter, GlobalMenu, Fault::ServerError},        // the retry dialog
    {Stretch::Enter, GlobalMenu, Fault::ExpiredToken},       // a new token, unseen
    {Stretch::Enter, GlobalMenu, Fault::Malformed},          // the retry dialog once more
    {Stretch::Enter, Home, Fault::ServerError},              // the retry dialog over the home's start-up
    {Stretch::Enter, Home, Fault::ExpiredToken},             // a new token, unseen
    {Stretch::Enter, Home, Fault::Malformed},                // the retry dialog once more
    {Stretch::Lesson, Progress, Fault::Malformed, 3},        // twice the retry dialog, then the title: the lesson again
    {Stretch::Lesson, Progress, Fault::ServerError},         // the retry dialog over the arena, the lesson's last step
    {Stretch::Lesson, Progress, Fault::ExpiredToken},        // a new token, unseen
    {Stretch::Lesson, Progress, Fault::Cut},                 // the retry dialog, and the lesson over
    {Stretch::LiveTab, BattleListPath, Fault::Cut, 3},       // twice the retry dialog, then the title
    {Stretch::LiveTab, BattleListPath, Fault::ServerError},  // the retry dialog over the home
    {Stretch::LiveTab, BattleListPath, Fault::ExpiredToken}, // a new token, unseen
    {Stretch::LiveTab, BattleListPath, Fault::Malformed},    // the retry dialog once more
    {Stretch::Arena, Arena, Fault::ServerError, 3},          // twice the retry dialog, then the way to the title
    {Stretch::Arena, Arena, Fault::Cut},                     // the retry dialog, the arena entered again
    {Stretch::Arena, Arena, Fault::ExpiredToken},            // a new token, unseen
    {Stretch::Arena, Arena, Fault::Malformed},               // the retry dialog once more
    {Stretch::Battle, Challenge, Fault::ServerError, 3},     // twice the retry dialog over the arena, then the title
    {Stretch::Battle, Challenge, Fault::Malformed},          // the retry dialog over the arena
    {Stretch::Battle, Challenge, Fault::ExpiredToken},       // a new token, unseen
    {Stretch::Battle, Challenge, Fault::AnswerCut},          // the retry dialog, and the battle fought once
    {Stretch::Return, Home, Fault::Cut, 2},                  // the retry dialog twice, back at the home
};

/// A player who meets every kind of failure on the way from the launch into a battle and home again, and whose game is
/// killed on the way.
class FaultFlow : public GameFlow {
public:
    FaultFlow() { server.SetGameTime({2030, 6, 10, 12, 0, 0, ServerDateTime::ServerTimeZone}); }

    void Start(Stretch stretch)
    {
        switch (stretch) {
        case Stretch::Launch: game.Launch().Settle(); break;
        case Stretch::Enter: game.Until(IsTitleOpeningOver, "the title's opening to end").Tap("tapScreen"); break;
        case Stretch::Lesson:
            // It comes to a player who has yet to take it; later walks go by.
            isInLesson = std::ranges::count(Lessons(), ToInt(TutorialAfterSignupType::Pvp)) == 0;
            if (!isInLesson)
                break;
            game.Tap("live");
            ReadOn(game, "Lives are where your unit takes the stage");
            ReadOn(game, "Start with Versus Live");
            game.Tap("pvpButton");
            game.UntilView(ViewNames::TutorialTipsDialog).Tap("dialog.backButton");
            break;
        case Stretch::LiveTab: game.Tap("live"); break;
        case Stretch::Arena: game.Tap("Versus Live"); break;
        case Stretch::Battle: game.Tap("battleButton"); break;
        case Stretch::Return: game.Back(); break;
        }
    }

    void Finish(Stretch stretch)
    {
        switch (stretch) {
        case Stretch::Launch: game.StartAtTitle(); break;
        case Stretch::Enter:
            game.Until([&] { return game.IsStartingUp() || game.Stands(ViewNames::TownHome); }, "the home", 60);
            game.PassStartUp();
            // The battle that a kill left in the middle of its replay is taken up again by the next start, once, on
            // the arena whose challenge it was: she watches it to its end and its reward, and goes home.
            if (std::exchange(isBattleLeftByTheKill, false)) {
                game.UntilView(ViewNames::Battle);
                EXPECT_EQ(game.Stack().at(1), ViewNames::TownPvpTop) << "the replay that the kill left, on its arena";
                game.Until([&] { return bool(game.FindOrNull("closeButton")); }, "its close", 60);
                game.Tap("closeButton");
                game.Until([&] { return game.Shows("Tap to continue"); }, "the reward");
                game.Advance(1); // its effect plays on to the cue where it waits for a tap
                game.TapEmptySpace().Settle();
                EXPECT_EQ(game.TopView(), ViewNames::TownPvpTop);
                game.Back().Settle();
                isBattleTakenUp = true;
            }
            break;
        case Stretch::Lesson:
            if (!isInLesson)
                break;
            game.UntilView(ViewNames::TownPvpTop).Settle();
            EXPECT_FALSE(ComponentLocator::Get<TutorialSequenceManager>()->IsPlaying()) << "the lesson is over";
            game.Back().Settle();
            // Home again, the player is told what is new, which the start-up passed by: she reads each to its end.
            for (int shown = 0; shown < 5 && game.TopView() == ViewNames::TutorialTipsDialog; ++shown) {
                while (game.FindOrNull("pager.rightButton") && game.Find("pager.rightButton")->IsActiveInHierarchy())
                    game.Tap("pager.rightButton");
                game.Tap("Close").Settle();
            }
            ASSERT_EQ(game.TopView(), ViewNames::TownHome);
            break;
        case Stretch::LiveTab: game.Settle(); break;
        case Stretch::Arena: game.UntilView(ViewNames::TownPvpTop); break;
        case Stretch::Battle:
            game.UntilView(ViewNames::Battle);
            game.Until([&] { return bool(game.FindOrNull("closeButton")); }, "the result", 120);
            game.Tap("closeButton");
            game.Until([&] { return game.Shows("Tap to continue"); }, "the reward");
            game.Advance(1); // its effect plays on to the cue where it waits for a tap
            game.TapEmptySpace();
            EXPECT_EQ(game.TopView(), ViewNames::TownPvpTop);
            break;
        case Stretch::Return:
            game.Settle();
            EXPECT_EQ(game.Stack().at(0), ViewNames::TownHome);
            break;
        }
    }

    /// The stand-in's record of the arena's battles.
    size_t Battles() { return server.Document("/api/pvp/history")["pvp_histories"].Items().size(); }

    /// The lessons that the stand-in has on record as taken.
    std::vector<int> Lessons()
    {
        std::vector<int> taken;
        const JsonValue player = server.Document("shared/initialize/player");
        for (const JsonValue& id : player["player_tutorial_ids"].Items())
            taken.push_back(id.Int());
        return taken;
    }

    /// From here on the player has yet to take the live tab's lesson.
    void ForgetTheLesson()
    {
        server.EditDocument("shared/initialize/player", [](JsonValue& player) {
            std::erase(player["player_tutorial_ids"].Items(), JsonValue(ToInt(TutorialAfterSignupType::Pvp)));
        });
    }

    /// Plays into the lesson in a process of its own, and kills it there, with the lesson's last request cut off and
    /// the retry dialog up: the lesson is to be met again.
    void KillInTheLesson()
    {
        server.CutNext(Progress);
        const auto told = PlayAndKill([&](const Tell& tell) {
            for (const Stretch stretch : {Stretch::Launch, Stretch::Enter}) {
                Start(stretch);
                Finish(stretch);
            }
            Start(Stretch::Lesson);
            game.Until([&] { return game.Shows(RetryText); }, RetryText);
            tell(isBattleTakenUp ? "the battle taken up" : "");
            for (;;)
                game.Step();
        });
        ASSERT_TRUE(told) << "The killed game never reached the lesson's end";
        EXPECT_EQ(*told, isBattleLeftByTheKill ? "the battle taken up" : "");
        isBattleLeftByTheKill = false;
    }

    /// Plays from a new device into a battle in a process of its own, chooses the fastest speed, and kills it there.
    void KillInBattle()
    {
        const auto told = PlayAndKill([&](const Tell& tell) {
            for (const Stretch stretch : {Stretch::Launch, Stretch::Enter, Stretch::LiveTab, Stretch::Arena}) {
                Start(stretch);
                Finish(stretch);
            }
            ChooseSortAndFilter();
            game.Tap("battleButton");
            game.UntilView(ViewNames::Battle).Tap("speedButton").Tap("speedButton");
            tell("");
            for (;;)
                game.Step();
        });
        ASSERT_TRUE(told) << "The killed game never reached its battle";
        isBattleLeftByTheKill = true;
    }

    bool isInLesson = false;
    bool isBattleLeftByTheKill = false;
    bool isBattleTakenUp = false;
};

TEST_F(FaultFlow, EveryFailureOnTheMainRoadHasAWayOnAndAKilledGameForgetsNothing)
{
    KillInBattle();
    ForgetTheLesson();
    KillInTheLesson();
    server.ClearRequests();
    const size_t battles = Battles();

    std::vector<bool> met(std::size(Mishaps));
    const Stretch road[] = {Stretch::Launch, Stretch::Enter,  Stretch::Lesson, Stretch::LiveTab,
                            Stretch::Arena,  Stretch::Battle, Stretch::Return};
    for (size_t at = 0; at < std::size(road); ++at) {
        const Stretch stretch = road[at];
        SCOPED_TRACE(testing::Message() << "stretch " << static_cast<int>(stretch));
        std::vector<const Mishap*> ahead;
        std::vector<std::unique_ptr<ExpectedErrors>> reported;
        // The sendings that an expired token takes at a path, which a failure armed after it there lets pass.
        std::map<std::string_view, int> refused;
        for (size_t i = 0; i < std::size(Mishaps); ++i) {
            if (Mishaps[i].stretch != stretch || met[i])
                continue;
            met[i] = true;
            const bool isExpiry = Mishaps[i].fault == Fault::ExpiredToken;
            Arm(server, Mishaps[i].path, Mishaps[i].fault, Mishaps[i].times,
                isExpiry ? 0 : std::exchange(refused[Mishaps[i].path], 0));
            if (isExpiry)
                ++refused[Mishaps[i].path];
            ahead.push_back(&Mishaps[i]);
            // One expectation holds all the reports of a stretch's answers that are not JSON.
            if (Mishaps[i].fault == Fault::Malformed && reported.empty()) {
                reported.push_back(std::make_unique<ExpectedErrors>("Payload Broken!"));
                reported.push_back(std::make_unique<ExpectedErrors>("failed to parse"));
            }
            if (Mishaps[i].times > AppTasksSupervisor::RetryMaxCount)
                break;
        }
        Start(stretch);
        bool isAtTitle = false;
        for (const Mishap* mishap : ahead) {
            SCOPED_TRACE(mishap->path);
            isAtTitle = Overcome(game, mishap->fault, mishap->times);
            if (isAtTitle)
                break;
        }
        // From the title the road goes on at its entrance, which the loop's next step is.
        if (isAtTitle) {
            at = 0;
            continue;
        }
        Finish(stretch);
        EXPECT_FALSE(IsTapBlocked());
        EXPECT_FALSE(game.Shows(RetryText));
        if (stretch == Stretch::Battle)
            EXPECT_EQ(Battle::BattlePreferences::BattleSpeed(), Battle::BattleSpeed::Four)
                << "The speed chosen before the kill";
    }
    EXPECT_THAT(server.Requests(RegisterPath), testing::IsEmpty()) << "The device kept its credentials";
    // Refused thrice with a server error; refused as malformed, refused for its token, and then cut off once it had
    // been fought, and sent again.
    EXPECT_THAT(server.Requests(Challenge), testing::SizeIs(7));
    EXPECT_EQ(Battles(), battles + 1) << "fought once";
    // The road began at the home, and not in the tutorial: its place was kept too.
    EXPECT_TRUE(HasChosenSortAndFilter()) << "the lists' choices made before the kill";
    // The lesson was met again after the kill and after the title, and taken once: three answers that were not JSON, a
    // server error, the sending refused for its token, a cut, and the one that was heard.
    EXPECT_THAT(server.Requests(Progress), testing::SizeIs(7));
    EXPECT_THAT(Lessons(), testing::Contains(ToInt(TutorialAfterSignupType::Pvp)).Times(1));
}

/// Whether the device's file is of the size that the index lists.
bool IsWhole(const std::string& file, int64_t listedSize)
{
    std::error_code absent;
    return std::filesystem::file_size(file, absent) == static_cast<uintmax_t>(listedSize) && !absent;
}

void CutToHalf(const std::filesystem::path& file)
{
    std::filesystem::resize_file(file, std::filesystem::file_size(file) / 2);
}

/// Bytes that are no file of any kind, as many as the file has: its size is what the index lists.
void Scramble(const std::filesystem::path& file)
{
    std::string bytes(std::filesystem::file_size(file), '\0');
    for (size_t at = 0; at < bytes.size(); ++at)
        bytes[at] = static_cast<char>(at * 7919 % 251);
    ReplaceFile(file, bytes);
}

TEST_F(FaultFlow, EveryDamageThatADeviceCanSufferLeavesTheWayHomeAndAllThatThePlayerKept)
{
    namespace fs = std::filesystem;
    for (const Stretch stretch : {Stretch::Launch, Stretch::Enter}) {
        Start(stretch);
        Finish(stretch);
    }
    ChooseSortAndFilter();
    // Her music and her render scale, as the options set them.
    ComponentLocator::Get<SoundManager>()->SetMainVolume(SoundType::Bgm, 48);
    ComponentLocator::Get<GraphicsSettings>()->ChangeRenderScaleLevel(GraphicsRenderScaleLevel::Low);
    server.ClearRequests();
    const fs::path data = Application::DataDirectory();
    const std::string packPath = MasterDataHelper::PackedAllDataPath();
    const FileEntry packEntry = *Indexer::GetScrambledAssetEntry(packPath);
    const std::string pack = ContentPaths::ToDeviceDataPath(AssetType::ScrambledAsset, packEntry.Name);
    const RawAsset::FileInfo bank = RawAsset::GetFileInfo("Sounds/Voices/title.awb");
    ASSERT_TRUE(bank.Exists) << "the boot fetches the title's voices";
    // A picture of the home's that it has shown.
    const std::vector<FileEntry> buttons = RawAsset::GetFileEntries("Home/Buttons/");
    const auto shown =
        std::ranges::find_if(buttons, [](const FileEntry& entry) { return RawAsset::GetFileInfo(entry.Path).Exists; });
    ASSERT_NE(shown, buttons.end()) << "the home shows a button of its own";
    const RawAsset::FileInfo picture = RawAsset::GetFileInfo(shown->Path);
    const std::string effects =
        LocalSoundFile(fmt::format("{}/{}", SoundManager::DlcBasePath, ResourcePaths::Get(PathType::SoundSe)), ".acb");
    ASSERT_TRUE(std::filesystem::exists(effects)) << "the boot fetches the sound effects";
    // One beside the settings, and one in a folder of the data's own, such as a log's.
    const auto folder =
        std::ranges::find_if(fs::directory_iterator(data), fs::directory_iterator(), [](const auto& entry) {
            return entry.is_directory() && entry.path().filename() != "DlcAssets";
        });
    ASSERT_NE(folder, fs::directory_iterator());
    const std::vector<fs::path> drafts = {data / ".draft-00000000000000000000000000000000",
                                          folder->path() / ".draft-11111111111111111111111111111111"};

    /// Each does its damage, and launches: the boot, the title, the home.
    struct Road {
        const char* what;
        std::function<void()> damage;
        std::function<void()> duringTheBoot;
        std::function<void()> check;
    };
    const fs::path settings = StoredSettings::FilePath();
    const fs::path held = fs::path(settings) += ".held";
    const Road roads[] = {
        {"a cut pack",
         [&] { fs::resize_file(pack, 100'000); },
         {},
         [&] { EXPECT_TRUE(IsWhole(pack, packEntry.OriginalSize)); }},
        {"cut bundles",
         [&] {
             for (const auto& entry : fs::recursive_directory_iterator(Indexer::AssetBundleDataPath())) {
                 if (entry.is_regular_file())
                     CutToHalf(entry.path());
             }
         },
         {},
         [&] {
             const std::string prefix = ContentPaths::BundlePrefix();
             int fetched = 0;
             for (const std::string& path : servers.content.RequestedPaths()) {
                 const size_t at = path.find(prefix);
                 if (at == path.npos)
                     continue;
                 const std::string name = path.substr(at + prefix.size());
                 ++fetched;
                 EXPECT_TRUE(
                     IsWhole(ContentPaths::ToDeviceDataPath(AssetType::Bundle, name), Indexer::GetBundleSize(name)))
                     << name;
             }
             EXPECT_GT(fetched, 0) << "the home's bundles fetched again";
         }},
        {"a cut sound bank",
         [&] { CutToHalf(bank.DevicePath); },
         {},
         [&] { EXPECT_TRUE(IsWhole(bank.DevicePath, bank.Size)); }},
        {"an empty picture",
         [&] { fs::resize_file(picture.DevicePath, 0); },
         {},
         [&] { EXPECT_TRUE(IsWhole(picture.DevicePath, picture.Size)); }},
        // Of the size that the index lists, and no picture or sound data: fetched again as they are loaded.
        {"a damaged picture",
         [&] { Scramble(picture.DevicePath); },
         {},
         [&] {
             EXPECT_TRUE(IsWhole(picture.DevicePath, picture.Size));
             EXPECT_TRUE(Picture::Decode(ReadFile(picture.DevicePath))) << "fetched again";
         }},
        {"a damaged sound bank",
         [&] { Scramble(effects); },
         {},
         [&] {
             EXPECT_TRUE(ComponentLocator::Get<SoundManager>()->GetSENames()) << "the sound effects fetched again";
         }},
        {"stale drafts",
         [&] {
             for (const fs::path& draft : drafts)
                 fs::copy_file(settings, draft);
         },
         {},
         [&] {
             for (const fs::path& draft : drafts)
                 EXPECT_FALSE(fs::exists(draft)) << draft;
         }},
        // What the player chose, and the account itself, are read from their copies.
        {"a cut settings file", [&] { CutToHalf(settings); }},
        {"a deleted settings file", [&] { fs::remove(settings); }},
        {"cut credentials",
         [&] {
             for (const auto& entry : fs::directory_iterator(AuthKeys::KEYS_DIR_PATH())) {
                 if (entry.path().extension() != ".copy")
                     CutToHalf(entry.path());
             }
         }},
        // Read while it cannot be, at the start of the boot; it is readable again before the title.
        {"an unreadable settings file",
         [&] {
             fs::rename(settings, held);
             fs::create_directory(settings);
         },
         [&] {
             game.Advance(1);
             fs::remove_all(settings);
             fs::rename(held, settings);
         }},
        // Unreadable all the way to the home: her choices are its copy's, and neither is written over.
        {"a settings file unreadable until the home",
         [&] {
             fs::rename(settings, held);
             fs::create_directory(settings);
         },
         {},
         [&] {
             EXPECT_TRUE(fs::is_directory(settings)) << "kept";
             fs::remove_all(settings);
             fs::rename(held, settings);
         }},
    };
    for (const Road& road : roads) {
        SCOPED_TRACE(road.what);
        road.damage();
        servers.content.ClearRequests();
        game.Launch();
        if (road.duringTheBoot)
            road.duringTheBoot();
        Finish(Stretch::Launch);
        Start(Stretch::Enter);
        Finish(Stretch::Enter);
        EXPECT_EQ(game.TopView(), ViewNames::TownHome);
        if (road.check)
            road.check();
        // Applied at the start, and again once the settings could be read.
        EXPECT_EQ(ComponentLocator::Get<SoundManager>()->GetMainVolume(SoundType::Bgm), 48) << "her music's volume";
        EXPECT_EQ(ComponentLocator::Get<GraphicsSettings>()->RenderScaleLevel(), GraphicsRenderScaleLevel::Low);
        // The lists took their choices while the settings could not be read; the file keeps them for the next.
        EXPECT_TRUE(HasChosenSortAndFilter() || road.duringTheBoot) << "the lists' choices";
    }
    for (const Stretch stretch : {Stretch::Launch, Stretch::Enter}) {
        Start(stretch);
        Finish(stretch);
    }
    EXPECT_TRUE(HasChosenSortAndFilter()) << "the lists' choices, once the settings could be read";
    EXPECT_THAT(server.Requests(RegisterPath), testing::IsEmpty()) << "The device kept its credentials";
}

} // namespace
} // namespace Orvel
