/*
 * Hands pictures to PictureFiles and reads the folder back after Finish: of two writes to one path
 * the later must win with no extra file beside it, and a failed write must surface from Finish
 * without holding up the others.
 */
#include "base/io/files.h"
#include "tests/driver/picture_writer.h"
#include "tests/support/directories.h"

#include <gtest/gtest.h>

namespace Orvel {
namespace {

TEST(PictureFiles, AreWrittenInTheOrderTakenAndAFailureIsToldOnce)
{
    const TemporaryDirectory directory;
    PictureFiles::Write(directory / "screens/a.png", Picture(2, 2, {255, 0, 0, 255}));
    PictureFiles::Write(directory / "screens/a.png", Picture(3, 1, {0, 0, 255, 128}));
    PictureFiles::Finish();
    const std::optional<Picture> last = Picture::Decode(ReadFile(directory / "screens/a.png"));
    ASSERT_TRUE(last);
    EXPECT_EQ(last->Width(), 3);
    // Pixel (2, 0) lies outside the 2x2 picture, so width and alpha both tell the second write
    // from the first.
    EXPECT_EQ(last->At(2, 0).a, 128);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(directory / "screens"), {}), 1) << "a draft was left";

    // Under a file, where no folder can be made.
    ReplaceFile(directory / "taken", "");
    PictureFiles::Write(directory / "taken/b.png", Picture(1, 1));
    PictureFiles::Write(directory / "screens/c.png", Picture(1, 1));
    EXPECT_ANY_THROW(PictureFiles::Finish());
    EXPECT_TRUE(std::filesystem::exists(directory / "screens/c.png")) << "one failure stopped the others";
    // The Finish above already threw the failure, so this one must have nothing left to tell.
    EXPECT_NO_THROW(PictureFiles::Finish());
}

} // namespace
} // namespace Orvel
