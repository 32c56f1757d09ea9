/*
 * Checks how asset paths are redirected into a _develop folder: by key and part for avatars, by
 * global flags for motions and stages, and through separate functions for idle motions, music and
 * accessories. The avatar entries and flags live behind Paths, outside the fixture, so a test sets
 * up its own state first and then compares returned strings. A path that is not redirected has to
 * come back exactly as it went in.
 */
#include "devtools/paths/development_path.h"

#include <gtest/gtest.h>

namespace Orvel::Development::DevelopmentPath {
namespace {

namespace Paths = DevelopmentPathUtility;

class DevelopmentPathTest : public ::testing::Test {
protected:
    // Without this, flags and avatars set by one test would carry over into the next, whose checks
    // for unchanged paths start from everything being off.
    void TearDown() override { Paths::Reset(); }
};

TEST_F(DevelopmentPathTest, RewritesOnlyTheFlaggedPartsOfAKnownAvatar)
{
    Paths::AddDevelopment3dInfo({"1001", true, false, false, false, true});
    const std::string costume = "DlcAssets/Units/1001/costume.prefab";
    EXPECT_EQ(Paths::Replace(Development3dPath::Costume, "1001", costume),
              "DlcAssets/Units/_develop/1001/costume.prefab");
    // The requested part picks the flag and the path's own wording does not: the same costume path
    // is rewritten when asked for as hair, and left alone as a face.
    EXPECT_EQ(Paths::Replace(Development3dPath::Hair, "1001", costume), "DlcAssets/Units/_develop/1001/costume.prefab");
    EXPECT_EQ(Paths::Replace(Development3dPath::Face, "1001", costume), costume);
    EXPECT_EQ(Paths::Replace(Development3dPath::Accessory, "1001", costume), costume);
    EXPECT_EQ(Paths::Replace(Development3dPath::Costume, "2002", costume), costume);
    // Already a development path: every occurrence is rewritten, so a second level appears.
    EXPECT_EQ(Paths::ReplaceUnitPath("DlcAssets/Units/_develop/a"), "DlcAssets/Units/_develop/_develop/a");
}

TEST_F(DevelopmentPathTest, KeepsTenAvatarsDroppingTheOldestFirst)
{
    for (int i = 1; i <= 11; ++i)
        Paths::AddDevelopment3dInfo({std::to_string(i), true, false, false, false, false});
    EXPECT_EQ(Paths::AvatarCount(), 10);
    EXPECT_EQ(Paths::Replace(Development3dPath::Costume, "1", "DlcAssets/Units/x"), "DlcAssets/Units/x");
    EXPECT_EQ(Paths::Replace(Development3dPath::Costume, "11", "DlcAssets/Units/x"), "DlcAssets/Units/_develop/x");

    // Full, a known key still drops the oldest before it is replaced.
    Paths::AddDevelopment3dInfo({"5", false, false, false, false, false});
    // The keys held were 2 to 11. Adding 5 first drops 2, which leaves nine, and then overwrites
    // the entry for 5, so the count stays at nine.
    EXPECT_EQ(Paths::AvatarCount(), 9);
    EXPECT_EQ(Paths::Replace(Development3dPath::Costume, "2", "DlcAssets/Units/x"), "DlcAssets/Units/x");
    // Unchanged for another reason than 2 above: 5 is still held, but its new flags are all off.
    EXPECT_EQ(Paths::Replace(Development3dPath::Costume, "5", "DlcAssets/Units/x"), "DlcAssets/Units/x");

    // An empty key is not stored, whatever its flags; otherwise the count would be back at ten.
    Paths::AddDevelopment3dInfo({"", true, true, true, true, true});
    EXPECT_EQ(Paths::AvatarCount(), 9);
}

TEST_F(DevelopmentPathTest, RewritesMotionsAndStagesByTheirGlobalFlags)
{
    struct Case {
        Development3dPath type;
        std::string path;
        std::string rewritten;
    };
    // The dance motion also moves under another root, while the others only gain the _develop
    // folder.
    const Case cases[] = {
        {Development3dPath::DanceMotion, "DlcAssets/Animations/d.anim",
         "Assets/App/DevelopmentResources/Resources/DlcAssets/Animations/_develop/d.anim"},
        {Development3dPath::MotionShow, "DlcAssets/AnimatorControllers/m", "DlcAssets/AnimatorControllers/_develop/m"},
        {Development3dPath::StageMain, "DlcScenes/Stages/s", "DlcScenes/Stages/_develop/s"},
        {Development3dPath::StageSub, "DlcAssets/Stages/s", "DlcAssets/Stages/_develop/s"},
        {Development3dPath::StageMainAnimation, "DlcAssets/StageMainAnimations/a",
         "DlcAssets/StageMainAnimations/_develop/a"},
        {Development3dPath::StageSubAnimation, "DlcAssets/StageSubAnimations/a",
         "DlcAssets/StageSubAnimations/_develop/a"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Paths::Replace(c.type, c.path), c.path) << c.path;

    Paths::SetDevelopmentAnimation3dInfo({true, true});
    Paths::SetDevelopmentStage3dInfo({true, true, true, true});
    for (const Case& c : cases)
        EXPECT_EQ(Paths::Replace(c.type, c.path), c.rewritten) << c.path;
    // The general call leaves an idle motion alone even with both animation flags on.
    EXPECT_EQ(Paths::Replace(Development3dPath::IdleMotion, "DlcAssets/IdleAnimations/i"),
              "DlcAssets/IdleAnimations/i");
}

TEST_F(DevelopmentPathTest, FlagsGateTheAccessoryAndMusicButNotTheIdleMotion)
{
    EXPECT_EQ(Paths::ReplaceIdleMotionPath("DlcAssets\\IdleAnimations\\i"), "DlcAssets/IdleAnimations/_develop/i");
    // Backslashes become slashes only in a path that is rewritten; with the flag off they are
    // kept.
    EXPECT_EQ(Paths::ReplaceBgmPath("Sounds\\BGM\\b.acb"), "Sounds\\BGM\\b.acb");
    EXPECT_EQ(Paths::ReplaceAccessoryPath("DlcAssets/Units/acc"), "DlcAssets/Units/acc");

    Paths::SetDevelopmentSoundFlag(true);
    Paths::SetDevelopmentAccessoryFlag(true);
    EXPECT_EQ(Paths::ReplaceBgmPath("Sounds\\BGM\\b.acb"), "Sounds/BGM/_develop/b.acb");
    EXPECT_EQ(Paths::ReplaceAccessoryPath("DlcAssets/Units/acc"), "DlcAssets/Units/_develop/acc");
    // Case matters.
    EXPECT_EQ(Paths::ReplaceBgmPath("sounds/bgm/b.acb"), "sounds/bgm/b.acb");
}

} // namespace
} // namespace Orvel::Development::DevelopmentPath
