/*
 * Takes screenshots on a test canvas and checks the picture, the files left on disk and the answer
 * to a failed write. The tests go through one helper that turns the callback of a shot into a
 * return value, stepping frames until it comes.
 */
#include "base/io/files.h"
#include "core/capture_screen.h"
#include "tests/support/canvas_test.h"
#include "tests/support/expected_errors.h"

namespace Orvel {
namespace {

using Category = CaptureScreen::WriteCategory;

class CaptureScreenTest : public CanvasTest {
public:
    CaptureScreen::Result Shoot(Category category)
    {
        std::optional<CaptureScreen::Result> result;
        // The callback fills a local by reference; should it not come in time, value() throws and
        // the test ends here.
        capture->Shot(category, 0.2f, [&](const CaptureScreen::Result& taken) { result = taken; });
        EXPECT_TRUE(StepUntil([&] { return result.has_value(); }));
        return result.value();
    }

    Handle<CaptureScreen> capture = Spawn<CaptureScreen>();
};

TEST_F(CaptureScreenTest, ShowsWhatItsCameraDrewAndNotTheOverlay)
{
    capture->AddComponent<Camera>()->backgroundColor = Color::Blue();
    // The box covers the point read below, so an overlay caught in the shot would make it red
    // instead of blue.
    AddBox({0, 0, 50, 50}, Color::Red());
    int shots = 0;
    capture->OnShotCallback = [&] { ++shots; };

    const CaptureScreen::Result result = Shoot(Category::None);
    picture = Picture::Decode(result.TextureData).value();
    EXPECT_EQ(picture.Width(), ScreenWidth);
    EXPECT_EQ(At(10, 10), Color::Blue());
    EXPECT_EQ(shots, 1);
    EXPECT_THAT(result.FilePath, testing::MatchesRegex("[0-9]{14}\\.png"));
}

TEST_F(CaptureScreenTest, KeepsOnlyTheLatestTemporaryPicture)
{
    const auto stale = CaptureScreen::SavePath() / "Temp" / "old.png";
    ReplaceFile(stale, "old");
    // The permanent shot comes between the stale file and the temporary one, and must outlive the
    // clearing that the latter brings.
    const auto kept = Shoot(Category::Permanent);
    const auto temporary = Shoot(Category::Temp);
    EXPECT_FALSE(exists(stale));
    EXPECT_EQ(ReadFile(kept.FilePath), kept.TextureData);

    CaptureScreen::Delete(Category::Permanent);
    EXPECT_FALSE(ReadFileIfExists(kept.FilePath));
    EXPECT_EQ(ReadFile(temporary.FilePath), temporary.TextureData);
}

TEST_F(CaptureScreenTest, ReportsAFileThatCannotBeWritten)
{
    // A plain file where the folder belongs keeps anything from being written beneath it.
    ReplaceFile(CaptureScreen::SavePath(), "in the way");
    const ExpectedErrors error("Could not save the screenshot.");
    const auto result = Shoot(Category::Temp);
    EXPECT_EQ(result.FilePath + result.TextureData, "");
}

} // namespace
} // namespace Orvel
