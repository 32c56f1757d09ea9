/*
 * Checks that profile frames and icons resolve through the member they refer to, and what they
 * give when there is no such member. One load links a character, main unit and avatar to the icons
 * and frames under test.
 */
#include "base/containers/collections.h"
#include "masterdata/tables/player/profile.h"
#include "masterdata/units/character.h"
#include "tests/support/expected_errors.h"
#include "tests/support/master_data.h"

namespace Orvel {
namespace {

TEST(ProfileDecorations, FollowTheMemberShown)
{
    LoadMasterData(R"(
        [Character]
        Id
        4

        [MainUnit]
        Id  | CharacterId
        104 | 4

        [MainUnitAvatar]
        Id | Title | Name | WearableMainUnitId
        1  | [A]   | B    | 104

        [ProfileIcon]
        Id | IconType         | ReferenceId
        1  | main_unit_avatar | 1
        2  | other            | 1
        3  | sub_unit_avatar  | 1

        [ProfileFrame]
        Id | ResourceId | IsRelationCharacter
        1  | plain      | false
        2  | unused     | true

        [ProfileFrameResourceRelationCharacter]
        Id | ProfileFrameId | CharacterId | ResourceId
        1  | 1              | 4           | ignored
        2  | 2              | 4           | hers
    )");
    const auto frames = Table<ProfileFrameData>().All();
    // Frame 1 is not tied to characters, so its relation row is passed over.
    EXPECT_EQ(frames[0]->GetResourceId(4), "plain");
    EXPECT_EQ(frames[1]->GetResourceId(4), "hers");
    // Member 5 has no relation row for frame 2, and the frame does not fall back on its own
    // ResourceId.
    EXPECT_EQ(frames[1]->GetResourceId(5), std::nullopt);

    const auto icons = Table<ProfileIconData>().All();
    EXPECT_EQ(icons[0]->Name(), "[A]B");
    // The way leads from the icon to avatar 1, to main unit 104, to character 4.
    EXPECT_EQ(icons[0]->CharacterData()->Id, 4);
    // This icon type refers to no avatar, so ReferenceId 1 is not looked up and nothing is logged.
    EXPECT_EQ(icons[1]->Name(), "");
    EXPECT_FALSE(icons[1]->CharacterData());
    const ExpectedErrors missing("Id[1]");
    EXPECT_EQ(icons[2]->Name(), "");
    EXPECT_FALSE(icons[2]->CharacterData());
}

} // namespace
} // namespace Orvel
