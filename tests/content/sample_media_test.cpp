/*
 * Plays or loads the sample's media through the code that the game itself uses and checks what
 * comes out: sounds, stills, the stage movie and the tunes written as text. The flow tests load
 * the master data first, since its tables name the files to try, and then wait on asynchronous
 * work by running frames until it is done. The tune test needs no content and compares parsed
 * notes with values worked out by hand.
 */
#include "base/io/files.h"
#include "content/bundles/asset_bundle_spawner.h"
#include "content/files/raw_asset.h"
#include "engine/audio/mixer.h"
#include "masterdata/resource_paths.h"
#include "masterdata/tables/media/photos.h"
#include "masterdata/tables/media/sounds.h"
#include "sound/se_playback.h"
#include "sound/sound_manager_extensions.h"
#include "sound/voice_playback.h"
#include "stage/movie/movie_file_loader.h"
#include "tests/support/canvas_test.h"
#include "tests/support/content.h"
#include "tests/support/expected_errors.h"
#include "tests/support/master_data.h"
#include "tools/content/content_error.h"
#include "tools/content/media/tune.h"

namespace Orvel {
namespace {

using SampleMediaFlow = SampleContentFlow;

TEST_F(SampleMediaFlow, EverySoundThatTheTablesNameIsThere)
{
    LoadSampleMasterData();
    const auto manager = ComponentLocator::Create<SoundManager>();
    // The sound files are fetched and the manager is given their base path before it is asked to
    // load from there; nothing is played until it reports itself initialized.
    Await(Indexer::Download("Sounds/*", AssetType::RawAsset));
    SetDlcBasePath(manager);
    manager->LoadAcf(ResourcePaths::Get(PathType::SoundAcf));
    manager->LoadSE(ResourcePaths::Get(PathType::SoundSe));
    RunUntil([&] { return manager->Initialized(); });

    // Walks the enum by number from 0, so a type placed after the last one named here would not be
    // tried.
    for (int type = 0; type <= static_cast<int>(SeType::LRAvatarAppealMovieEnd); ++type) {
        EXPECT_TRUE(manager->IsSEPlaying(PlaySe(static_cast<SeType>(type), 0))) << GetName(static_cast<SeType>(type));
        Step();
    }
    for (const auto& voice : Table<VoiceData>()) {
        const std::string file = GetCharacterVoiceFileName(voice.TargetId);
        EXPECT_TRUE(manager->IsVoicePlaying(manager->PlayVoice(file, voice.CueName, 0))) << voice.CueName;
        Step();
    }
    // This cue gives no playback, which PlayVoice tells by 0, yet member 12 is among those below
    // whose voice must sound.
    EXPECT_EQ(manager->PlayVoice(ResourcePaths::Get(PathType::TitleVoice), "title_12", 0), 0);
    for (const int member : {0, 1, 12}) {
        // Stopped before each member, so that a voice left from the one before cannot pass for
        // this one's.
        StopBuiltinVoice(manager);
        PlayVoiceEarphones(manager, member);
        EXPECT_TRUE(IsPlayingBuiltinVoice(manager)) << member;
    }

    // Silences the effects and voices played above, which the captures below would otherwise pick
    // up.
    manager->StopAll(0);
    StopBuiltinVoice(manager);
    for (const auto& bgm : Table<SwitchBgmData>()) {
        // A new capture for every track, so its samples hold nothing recorded during an earlier
        // one.
        const AudioCapture output;
        EXPECT_EQ(PlayBGMFromResource(manager, bgm.FileName, 0, 0, 0, 0, 0), 0) << bgm.FileName;
        Step(10);
        // A playback that starts may still be silent, so the loudest of the last 2000 samples has
        // to pass 0.02. The ten steps must have produced at least that many, or the range would
        // begin before the buffer.
        EXPECT_GT(*std::max_element(output.samples.end() - 2000, output.samples.end()), 0.02) << bgm.FileName;
    }
}

// The lists' thumbnails and the previews beside them load a still's middle size, the full one only the screens that
// show it whole: each still has one, of its shape, smaller than the still and as large as the largest preview needs.
TEST_F(SampleMediaFlow, EachStillHasAMiddleSizeOfItsOwnForItsThumbnailsAndPreviews)
{
    LoadSampleMasterData();
    // The archive's preview, the largest that shows it: 470 high on the 1080 rows that the layouts are drawn for.
    constexpr int largestPreviewHeight = 470;
    for (const PhotoData& photo : Table<PhotoData>()) {
        const auto load = [&](PathType type) {
            return Await(AssetBundleSpawner::LoadTextureAsync(ResourcePaths::Format(type, photo.ResourceId), {}))
                ->Result;
        };
        const Ref<Texture> full = load(PathType::Still);
        const Ref<Texture> middle = load(PathType::StillMiddle);
        ASSERT_TRUE(full && middle) << photo.ResourceId;
        // Without this a plain copy of the full still would pass the two checks that follow.
        EXPECT_LT(middle->Width(), full->Width()) << photo.ResourceId;
        // The tolerance allows for rounding to whole pixels: 1920 by 1080 is 1.7778 and 836 by 470
        // is 1.7787, which passes, while 820 by 470 is 1.7447 and fails.
        EXPECT_NEAR(double(middle->Width()) / middle->Height(), double(full->Width()) / full->Height(), 0.01)
            << photo.ResourceId;
        EXPECT_GE(middle->Height(), largestPreviewHeight) << photo.ResourceId;
    }
}

TEST_F(SampleMediaFlow, TheLoaderReadiesAHiddenMaterialsMovieOrReportsWhyNot)
{
    LoadSampleMasterData();
    const auto controller = Spawn<MovieController>();
    // The controller is inactive before the loader is given it, so the movie has to become ready
    // without its material being shown.
    controller->SetActive(false);
    const auto loader = Spawn<MovieFileLoader>();
    CanvasTest::SetField(loader, "movieMaterial", controller);
    const auto load = [&](const std::string& path) {
        std::optional<MovieStatus> status;
        // The callback writes to a local by reference, so the lambda may not return before it has
        // run.
        loader->Download(path, [&](const Ref<MovieStream>& player) { status = player->Status(); });
        RunUntil([&] { return status.has_value(); });
        return status;
    };

    const std::string path = ResourcePaths::Get(PathType::StageBackgroundScreenMovie);
    EXPECT_EQ(load(path), MovieStatus::Ready);

    const ExpectedErrors errors("cannot be played");
    const std::string file = RawAsset::GetRealPath(path);
    // The file keeps its size and loses its content, so the failure comes from reading the movie
    // and not from a missing or shortened file.
    ReplaceFile(file, std::string(std::filesystem::file_size(file), 'x'));
    EXPECT_EQ(load(path), MovieStatus::Error);
}

TEST(TuneTest, TracksFollowTheChordsAndALoopLastsExactlyItsBars)
{
    // At tempo 120 a bar of four beats lasts 2 seconds, so Am fills 0 to 2, F 2 to 3 and G7 3 to
    // 4. The bass plays the chord's third once a second: C 48, C 48, A 45, B 47. The bell enters
    // with bar 2, at 2 seconds; its five steps of 0.25 seconds repeat at 3.25, the bar sign taking
    // no time, and a further repeat at 4.5 would lie past the end.
    const Tune tune =
        Tune::Parse("loop\ntempo 120\nchords: Am F,G7\nbass octave=2 steps=0.5: 3\n bell from=2: C#5 - - .\n | .");
    std::vector<std::pair<double, int>> notes;
    for (const Tune::Note& note : tune.notes)
        notes.emplace_back(note.start, note.pitch);
    EXPECT_EQ(notes, (decltype(notes){{0, 48}, {1, 48}, {2, 45}, {3, 47}, {2, 73}, {3.25, 73}}));
    EXPECT_EQ(tune.Render().Frames(), 4 * Recording::Rate);

    for (const char* faulty : {"kazoo: C4", "bell: H4", "bell: 1", "bell loud=1: C4", "chords: Cx", "tempo 90"})
        EXPECT_THROW(Tune::Parse(faulty), ContentError) << faulty;
}

} // namespace
} // namespace Orvel
