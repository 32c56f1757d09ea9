/*
 * Checks tables that lead to other tables for their answers: photos to members and publishers,
 * profile icons and frames to the member shown, home music to exchange periods, and tutorials to
 * files. Each test loads a few linked rows as text and follows them through the row methods. A
 * recurring rule is that a reference of 0 quietly means none, while one to a row that does not
 * exist gives an empty result and logs an error.
 */
#include "base/containers/collections.h"
#include "masterdata/tables/guides/tutorials.h"
#include "masterdata/tables/media/photos.h"
#include "masterdata/tables/media/sounds.h"
#include "masterdata/tables/player/profile.h"
#include "masterdata/units/character.h"
#include "tests/support/expected_errors.h"
#include "tests/support/fixed_time.h"
#include "tests/support/master_data.h"

namespace Orvel {
namespace {

TEST(Photos, KnowTheirMembersAndTheirPublisher)
{
    LoadMasterData(R"(
        [Character]
        Id
        3
        5
        7

        [Copyright]
        Id | Publisher
        1  | Prism Monthly

        [Photo]
        Id | CopyrightId
        1  | 1
        2  | 0
        3  | 9

        [PhotoRelatedCharacter]
        Id | PhotoId | CharacterId
        1  | 1       | 7
        2  | 1       | 3
        3  | 1       | 7
        4  | 2       | 5

        [ArchivePhoto]
        Id | Color
        1  | #FF0000
        2  | sparkly
    )");
    const auto photos = Table<PhotoData>().All();
    // Photo 1 is linked to 7, 3 and 7 again; the repeat is dropped and the members come in order
    // of Id.
    EXPECT_EQ(Select(photos[0]->Characters(), &CharacterData::Id), (std::vector{3, 7}));
    // One shared member is enough: photo 2 has only 5, which is among all characters but not among
    // photo 1's 3 and 7.
    EXPECT_TRUE(photos[1]->IsIncludeCharcter(Table<CharacterData>().All()));
    EXPECT_FALSE(photos[1]->IsIncludeCharcter(photos[0]->Characters()));
    EXPECT_TRUE(IsOpenArchiveCharacter(3));
    EXPECT_FALSE(IsOpenArchiveCharacter(4));
    // A color that cannot be read, such as sparkly, falls back to white.
    EXPECT_EQ(Select(Table<ArchivePhotoData>(), &ArchivePhotoData::EffectColor),
              (std::vector{Color::Red(), Color::White()}));

    EXPECT_EQ(photos[0]->Publisher(), "Prism Monthly");
    EXPECT_EQ(photos[1]->Publisher(), "");
    const ExpectedErrors missing("Id[9]");
    EXPECT_EQ(photos[2]->Publisher(), "");
}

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
    // Frame 1 also has a row for member 4, but its IsRelationCharacter is false, so its own
    // ResourceId is used.
    EXPECT_EQ(frames[0]->GetResourceId(4), "plain");
    EXPECT_EQ(frames[1]->GetResourceId(4), "hers");
    // A frame that depends on the member has no picture for one without a row. Its own ResourceId,
    // unused, is not a fallback.
    EXPECT_EQ(frames[1]->GetResourceId(5), std::nullopt);

    const auto icons = Table<ProfileIconData>().All();
    // The name joins the avatar's title and name. The member is found from the icon through avatar
    // 1 and the unit 104 that can wear it to character 4.
    EXPECT_EQ(icons[0]->Name(), "[A]B");
    EXPECT_EQ(icons[0]->CharacterData()->Id, 4);
    // An icon of type other does not follow its ReferenceId, so nothing is reported. The third
    // icon does follow its own and finds no such sub-unit avatar.
    EXPECT_EQ(icons[1]->Name(), "");
    EXPECT_FALSE(icons[1]->CharacterData());
    const ExpectedErrors missing("Id[1]");
    EXPECT_EQ(icons[2]->Name(), "");
    EXPECT_FALSE(icons[2]->CharacterData());
}

TEST(HomeMusic, AnExchangePeriodTakesThePlaceOfTheRowsOwn)
{
    const FixedTime time("2024-04-01 12:00");
    LoadMasterData(R"(
        [ExchangeBgm]
        Id | EndAt
        1  | 2024-04-01 12:00:00
        2  | 2024-04-01 11:59:59

        [SwitchBgm]
        Id | CanHomePlay | ExchangeBgmId | EndAt
        1  | true        | 0             |
        2  | false       | 0             |
        3  | true        | 0             | 2020-01-01 00:00:00
        4  | true        | 1             | 2020-01-01 00:00:00
        5  | true        | 2             |
        6  | true        | 9             |
    )");
    const ExpectedErrors missing("Id[9]");
    // Row 1 has no limits and row 4's exchange ends at this very second, which still counts, its
    // own past end being set aside. Row 2 may not be played at home and row 3 is over. Row 5's
    // exchange ended a second ago, though the row itself has no end, and row 6's exchange 9 does
    // not exist.
    EXPECT_EQ(Select(Table<SwitchBgmData>().Where(std::mem_fn(&SwitchBgmData::IsHomePlayTarget)), &SwitchBgmData::Id),
              (std::vector{1, 4}));
}

TEST(TutorialTables, FindFilesByTypeAndReportWhatIsMissing)
{
    LoadMasterData(R"(
        [ResourcePaths]
        Key               | Path
        AdventureScenario | Scenarios/{0}

        [TutorialAdv]
        Id | AdvType | FileName
        1  | Deck    | deck

        [TutorialMovie]
        Id | TutorialId | MovieType | FilePath   | IsPreInstall
        1  | 0          | Opening   | first.mp4  | true
        2  | 9          | Opening   | second.mp4 | false

        [Equipment]
        Id
        1

        [InitialEquipments]
        Id | EquipmentId
        1  | 1
        2  | 2
    )");
    // The path pattern is the AdventureScenario entry, with {0} replaced by the FileName of the
    // row for this type.
    EXPECT_EQ(ResourcePath(TutorialAdvType::Deck), "Scenarios/deck");
    // Two rows have the type Opening, and the first is taken.
    EXPECT_EQ(ToPath(TutorialMovieType::Opening), "first.mp4");
    EXPECT_TRUE(ToPathInfo(TutorialMovieType::Opening).isPreInstall);
    // TutorialId 0 means that no tutorial follows, so nothing is logged. Movie 2 below names
    // tutorial 9, which does not exist.
    EXPECT_FALSE(Table<TutorialMovieData>().FirstOrDefault(1)->TutorialAfterSignup());

    const ExpectedErrors noFile("has no tutorial");
    EXPECT_EQ(ResourcePath(TutorialAdvType::Pvp), "");
    EXPECT_EQ(ToPath(TutorialMovieType::Pvp), "");
    const ExpectedErrors noTutorial("Id[9]");
    EXPECT_FALSE(Table<TutorialMovieData>().FirstOrDefault(2)->TutorialAfterSignup());
    // Equipment 1 exists but no level for it was loaded, while equipment 2 is missing altogether.
    // Both give nothing, and only the logged message tells the two apart.
    const ExpectedErrors noLevel("equipmentLevelのnull");
    EXPECT_FALSE(Table<InitialEquipmentsData>().FirstOrDefault(1)->ToEquipmentEquipment());
    const ExpectedErrors noEquipment("equipmentのnull");
    EXPECT_FALSE(Table<InitialEquipmentsData>().FirstOrDefault(2)->ToEquipmentEquipment());
}

} // namespace
} // namespace Orvel
