/*
 * Drives the game's download dialogs by taps and checks when a question is asked, when a lack of
 * room stops the download, and what is remembered afterwards. The fixture starts in town and
 * prepares a download of one movie, which the first two tests open as a view and see through to
 * the end. The next two tests work on the spot question and on the choice between minimum and
 * full. Free room is a config value, raised in two tests while the question is still open, so that
 * one opening meets both outcomes. The last test needs no running game and checks which music
 * files are withheld as expired.
 */
#include "base/containers/collections.h"
#include "common/downloads/dlc_utility.h"
#include "common/downloads/download_properties.h"
#include "common/downloads/download_spot_view.h"
#include "common/widgets/dialogs/download_confirm_dialogs.h"
#include "content/index/indexer.h"
#include "core/objects/component_locator.h"
#include "core/settings/stored_settings_keys.h"
#include "engine/layout/layouts.h"
#include "engine/reactive/broker.h"
#include "engine/services/config_file.h"
#include "engine/storage/stored_settings_json.h"
#include "network/entities/player/player_set_list_entity.h"
#include "tests/support/api_test.h"
#include "tests/support/game_flow.h"
#include "tests/support/master_data.h"
#include "view/effects/blurred_capture.h"

#include <gmock/gmock.h>

namespace Orvel {
namespace {

using StoredSettingsKeys::CurrentDownloadRawAssetPathList;
using testing::HasSubstr;

constexpr const char* Movie = "Movies/CommonBg/Guild.usm";

struct DownloadFlow : GameFlow {
    DownloadFlow()
    {
        // What the boot leaves and what it fetches is counted here.
        startsFromBootDownloads = false;
        game.StartInTown();
        Broker::Receive<DownloadFinishMessage>().Subscribe(this, [this] { ++finishes; });
        arguments->SetLoadMode(LoadMode::MultiRequired);
        arguments->SetRequiredTimingType(DlcRequiredTimingType::Boot);
        arguments->SetDownloadInfomation(MissingMovie());
    }

    // Asks the index anew at each call and lists the movie only while the device lacks it, so the
    // same call supplies the work to do and, once empty, proves that it was done.
    static DownloadList MissingMovie() { return Indexer::GetDownloadInfoList(Movie, AssetType::RawAsset); }

    const Ref<CommonDownloadProperties> arguments = New<CommonDownloadProperties>();
    int finishes = 0;
};

TEST_F(DownloadFlow, ASmallDownloadRunsUnaskedAndReportsWhatEarlierRunsLeftToo)
{
    // Taken before the download, since the list is empty afterwards and at(0) would throw.
    const std::string name(ContentPaths::FileNameOf(MissingMovie().at(0)->DownloadPath));
    // Two folders with one file name: the list grows to three entries with the movie, yet the
    // report carries bare names, and old.awb just once.
    StoredSettingsJson::SetPrefsList<std::string>(CurrentDownloadRawAssetPathList, {"a/old.awb", "b/old.awb"});
    // The members' pictures come first, so that the transfer which is held is the movie's.
    for (const auto& picture : Indexer::GetBundleDownloadInformation("Archive/*"))
        Indexer::Download(*picture);
    game.Settle();
    // With the movie's transfer held, the view stays at 0.00 % and the remembered list can be read
    // before the finish deletes its key.
    servers.content.HoldNext("*");
    game.Open(ViewNames::CommonDownload, arguments);
    EXPECT_TRUE(game.Shows("0.00 %"));
    EXPECT_EQ(StoredSettingsJson::GetPrefsList<std::string>(CurrentDownloadRawAssetPathList).size(), 3u);
    SavePicture("CommonDownloadRunning");

    servers.content.Release();
    game.UntilView(ViewNames::TownHome);
    EXPECT_TRUE(arguments->IsCompleted);
    EXPECT_EQ(finishes, 1);
    EXPECT_TRUE(MissingMovie().empty());
    EXPECT_THAT(server.LastRequest("/api/jasrac/count").body, HasSubstr(R"([")" + name + R"(","old.awb"])"));
    EXPECT_FALSE(StoredSettings::HasKey(CurrentDownloadRawAssetPathList));
}

TEST_F(DownloadFlow, NothingIsFetchedOrRememberedUntilThePlayerAgreesAndThereIsRoom)
{
    DlcUtility::SetIsSkipConfirmed(false);
    game.Open(ViewNames::CommonDownload, arguments).Tap("skip").Tap("Cancel");
    EXPECT_EQ(game.TopView(), ViewNames::TownHome);
    EXPECT_FALSE(arguments->IsCompleted || DlcUtility::IsSkipConfirmed());

    ConfigFile::Set("device.free_megabytes", "0");
    arguments->SetIsHideBackButton(true);
    // Back leaves the question standing while its back button is hidden, or the two taps after it
    // would find nothing to press.
    game.Open(ViewNames::CommonDownload, arguments).Back().Tap("skip").Tap("OK");
    EXPECT_TRUE(game.Shows("isn't enough room"));
    game.Tap("OK");
    EXPECT_EQ(game.TopView(), ViewNames::CommonDownload);
    EXPECT_FALSE(MissingMovie().empty() || DlcUtility::IsSkipConfirmed());

    ConfigFile::Set("device.free_megabytes", "100");
    // The same question is answered again without a second tap on skip: the tick made before the
    // shortage still counts, and is stored only now that the download goes through.
    game.Tap("OK");
    game.UntilView(ViewNames::TownHome);
    EXPECT_TRUE(arguments->IsCompleted && DlcUtility::IsSkipConfirmed());
    // The stored tick waives the question only below 20 MiB: 20 * 1024 * 1024 is 20,971,520 bytes,
    // the first size that is asked about again.
    EXPECT_TRUE(DlcUtility::IsSkipDownloadConfirm(20'971'519));
    EXPECT_FALSE(DlcUtility::IsSkipDownloadConfirm(20'971'520));
}

TEST_F(DownloadFlow, ASpotDownloadAsksEachTimeButFetchesEachFileOnce)
{
    const auto spot = ComponentLocator::GetOrNull<DownloadSpotView>();
    DlcUtility::SetIsSkipConfirmed(false);
    int calls = 0;
    const auto count = [&] { ++calls; };
    // Nothing is lacking for this view, so the callback runs before the call returns, with no
    // question.
    spot->DownloadIfNeeded(ViewNames::TownPvpExTop, this, count);
    EXPECT_EQ(calls, 1);

    // The still is listed twice and the item has no still to fetch, yet one file of each size may
    // be requested.
    const std::vector<ItemPair> stills = {{ItemType::still, 1}, {ItemType::still, 1}, {ItemType::consumable_item, 1}};
    servers.content.ClearRequests();
    spot->DownloadIfNeeded(stills, this, count);
    // Back neither closes this question nor runs the callback; the count stays at 1 and OK can
    // still be tapped below.
    game.Settle().Back();
    SavePicture("DownloadSpot");
    EXPECT_EQ(calls, 1);
    const auto still = spot->GetComponentInChildren<BlurredCapture>(Inactive::Include);
    EXPECT_TRUE(still->GetTexture());

    // The shortage must be readable over the question, which is itself in front of the ordinary dialogs.
    ConfigFile::Set("device.free_megabytes", "0");
    game.Tap("OK");
    EXPECT_EQ(game.TopView(), ViewNames::CommonDialog);
    game.Tap("OK");
    // The question is no view on the stack, so the town's home is on top although the question is
    // still open for the next OK.
    EXPECT_EQ(game.TopView(), ViewNames::TownHome);

    ConfigFile::Set("device.free_megabytes", "100");
    game.Tap("OK");
    EXPECT_EQ(calls, 2);
    EXPECT_THAT(servers.content.RequestedPaths(), testing::Contains(testing::HasSubstr("/stills_1-")).Times(1));
    // And its middle size, which the notice of a new still and the lists show.
    EXPECT_THAT(servers.content.RequestedPaths(), testing::Contains(testing::HasSubstr("/stills_middle")).Times(1));
    EXPECT_FALSE(game.Shows("oading") || game.FindOrNull("bgImage"));
    // Hidden, the still of the screen behind the question is let go.
    EXPECT_FALSE(still->GetTexture());

    // The files are on the device by now, so the callback runs at once and the count goes from 2
    // to 3 without a tap.
    spot->DownloadIfNeeded(stills, this, count);
    EXPECT_EQ(calls, 3);
}

TEST_F(DownloadFlow, OnlyTheMinimumChoiceIsCheckedForRoomAndRemembered)
{
    const auto layer = Layouts::Create("ResidentLayer");
    const auto dialog = Layouts::Create("MinimumOrFullDownloadDialog", layer->GetTransform())
                            ->GetComponent<CommonMinimumOrFullDownloadConfirmDialog>();
    std::vector<ButtonType> answers;
    dialog->OnClickButton.Subscribe(this, [&](ButtonType type) { answers.push_back(type); });
    ConfigFile::Set("device.free_megabytes", "100");

    // One byte more than the 100 megabytes free, counted as 100,000,000 bytes. The basics meet the
    // shortage notice, which OK closes, and give no answer; Everything is then accepted despite
    // the same shortage.
    dialog->Open(100'000'001, true);
    game.Settle();
    SavePicture("MinimumOrFullDownload");
    game.Tap("skip").Tap("Just the basics").Tap("OK").Tap("Everything");
    EXPECT_TRUE(DlcUtility::IsSkipConfirmed());

    dialog->Open(100'000'000, true);
    // Exactly the free room is enough. The tick from the first opening is still set, so this tap
    // takes it off and the stored flag turns false.
    game.Settle().Tap("skip").Tap("Just the basics");
    EXPECT_FALSE(DlcUtility::IsSkipConfirmed());
    // A third entry would mean that the choice stopped for lack of room had been reported too.
    EXPECT_EQ(answers, (std::vector{ButtonType::Normal1, ButtonType::Normal2}));
}

using ExpiredMusic = ApiTest;

TEST_F(ExpiredMusic, IsWithheldUnlessThePlayerOwnsIt)
{
    LoadMasterData(R"(
        [BattleMusic]
        Id | SoundName
        1  | over
        2  | owned
        3  | running
        [ExpireBgm]
        Id | ResourceId | EndAt
        1  | over       | 2001-01-01 00:00:00
        2  | owned      | 2001-01-01 00:00:00
        3  | running    | 2099-01-01 00:00:00
        4  | no_song    | 2001-01-01 00:00:00)");
    // The player owns song 2. This has to precede the lambda below, which gets the expired list
    // once, when it is created, and uses it for each path.
    New<PlayerSetListEntity>(PlayerSetListEntity::SetList(), std::vector{2})->UpdateEntity();

    const auto isWithheld = [expired = JasracUtility::GetExpireBgm()](const char* path) {
        return JasracUtility::IsExpire(expired, {.OriginalPath = path, .Type = AssetType::RawAsset});
    };
    // The two withheld paths must stay in front, as the check takes the first two. The expired
    // name counts under BGM and Movies but not under SE; owned is spared by the set list, running
    // ends in 2099, and no_song has no BattleMusic row.
    const std::vector paths = {"Sounds/BGM/over.awb",  "Movies/over.usm",        "Sounds/SE/over.awb",
                               "Sounds/BGM/owned.awb", "Sounds/BGM/running.awb", "Sounds/BGM/no_song.awb"};
    EXPECT_EQ(Where(paths, isWithheld), Take(paths, 2));
}

} // namespace
} // namespace Orvel
