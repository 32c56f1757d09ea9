#include "base/containers/collections.h"
#include "common/tutorial/tutorial_manager.h"
#include "network/entities/player/player_collections.h"
#include "network/entities/player/player_entity.h"
#include "network/entities/units/deck_entity.h"
#include "network/entities/units/player_unit_entity.h"
#include "network/models/deck/deck.h"
#include "network/models/deck/team_unit.h"
#include "tests/flows/flow_samples.h"
#include "tests/flows/newcomer_sign_up.h"
#include "tests/support/game_flow.h"
#include "town/member/member_top_properties.h"
#include "view/view_director.h"
#include "view/view_names.h"

namespace Orvel {
namespace {

/// Hinata's starting unit.
constexpr int HinatasUnit = 202;

struct FirstUnitCase {
    const char* name;
    /// Her centre's main unit, and how far along the centres' carousel it stands.
    int centre;
    int place;
    /// The units of her first members, in their order in her deck.
    std::vector<int> members;
};

void PrintTo(const FirstUnitCase& unit, std::ostream* out)
{
    *out << unit.name;
}

/// A new account that skips the tutorial: her first unit is her centre and the two members whom the tutorial would
/// have opened, the first two of Hinata, Rin and Akane who are not her centre, and every screen shows that unit.
class FirstUnitFlow : public GameFlow, public testing::WithParamInterface<FirstUnitCase> {
public:
    /// Signs up in the new world with the case's centre, skipping the tutorial, as far as the home.
    void SignUp() { SignUpSkippingTheTutorial(game, "Mirai", GetParam().place); }

    /// The member that the member screen shows.
    static int ShownMember()
    {
        return ViewDirector::Current().TopView()->Properties.As<TownMemberProperties>()->UnitId();
    }
};

TEST_P(FirstUnitFlow, SkippingTheTutorialSheLeadsHerCentreAndTwoOthers)
{
    const FirstUnitCase& unit = GetParam();
    SignUp();
    ASSERT_EQ(server.LastBody(SignUpPath)["main_unit_id"], unit.centre);

    // The stand-in's unit, as the town has it.
    const JsonValue decks = server.Document("shared/units/decks");
    std::vector<int> places;
    for (const JsonValue& place : decks.At(0)["player_deck_units"].Items())
        places.push_back(place["unit_id"].Int());
    EXPECT_EQ(places, (std::vector{unit.members[0], unit.members[1], 0}));
    const auto units = EntityRepository::Get<PlayerUnitEntity>();
    EXPECT_THAT(Select(units->SubUnits(), [](const auto& member) { return member->UnitId(); }),
                testing::UnorderedElementsAreArray(unit.members));
    const Ref<Deck> deck = EntityRepository::Get<DeckEntity>()->ProduceDeck();
    EXPECT_EQ(deck->MainUnit()->UnitId(), unit.centre);
    std::vector<int> members;
    for (const Ref<TeamUnit>& slot : deck->SubUnitSlots())
        if (slot && slot->IsSubUnit())
            members.push_back(slot->UnitId());
    EXPECT_EQ(members, unit.members);
    // The home shows her centre.
    EXPECT_EQ(EntityRepository::Get<PlayerHomePhotoEntity>()->Setting()->unit_avatar_id,
              server.Document("shared/units/center")["avatar_id"].Int());
    EXPECT_EQ(EntityRepository::Get<PlayerEntity>()->Player->money, NewAccountGold) << "as if she had played it";

    // Past the welcome, to the members' screen, which shows her centre and her two members.
    PassTheWelcome(game);
    game.Tap("footerButtons.member").Tap("Members");
    game.UntilView(ViewNames::TownMember);
    SavePicture(std::string("FirstUnit-") + unit.name);
}

// A training mission's "Go" leads to a member whom she can train, whatever her centre: the one that it names where she
// has her, else her first member. The daily and the seven-day challenge name Hinata, whom a Hinata centre has not.
TEST_P(FirstUnitFlow, EveryTrainingMissionLeadsToAMemberOfHers)
{
    const FirstUnitCase& unit = GetParam();
    SignUp();
    PassTheWelcome(game);
    const int expected = Contains(unit.members, HinatasUnit) ? HinatasUnit : unit.members.front();
    const auto goFrom = [&](std::string_view tab, std::string_view title) {
        for (int row = 0; row < 8; ++row) {
            const std::string cell = fmt::format("{}.scroll[{}]", tab, row);
            if (game.FindOrNull(cell + ".titleText") && game.TextOf(cell + ".titleText") == title) {
                game.Tap(cell + ".progressButton");
                return;
            }
        }
        ADD_FAILURE() << title << " is not listed";
    };

    // The first, as the member screen keeps the member that it showed last.
    game.Tap("menu").Tap("campaignMissionsButton").UntilView(ViewNames::TutorialTipsDialog);
    game.Tap("pager.rightButton").Tap("dialog.backButton").UntilView(ViewNames::TownSevenDaysChallenge);
    game.Tap("Members");
    ASSERT_EQ(game.TextOf("missionScroll[0].titleText"), "Train members 5 times");
    game.Tap("missionScroll[0].progressButton");
    game.UntilView(ViewNames::TownMember);
    EXPECT_EQ(ShownMember(), expected);

    game.Tap("menu").Tap("mission").UntilView(ViewNames::TownMissionDialog);
    game.Tap("Daily");
    goFrom("dailyTab", "Train members 3 times");
    game.UntilView(ViewNames::TownMember);
    EXPECT_EQ(ShownMember(), expected);

    // Her chain of training missions is for her first member.
    game.Tap("menu").Tap("mission").UntilView(ViewNames::TownMissionDialog);
    game.Tap("Main");
    const std::string chain = unit.members.front() == HinatasUnit ? "Train Hinata 50 times" : "Train Rin 50 times";
    goFrom("mainTab", chain);
    game.UntilView(ViewNames::TownMember);
    EXPECT_EQ(ShownMember(), unit.members.front());
}

// Aoi stands first among the centres, Hinata second and Rin seventh (the second generation after the first's four,
// Akane and Noa before her).
INSTANTIATE_TEST_SUITE_P(EveryKindOfCentre, FirstUnitFlow,
                         testing::Values(FirstUnitCase{"Aoi", 101, 0, {202, 205}},
                                         FirstUnitCase{"Hinata", 102, 1, {205, 208}},
                                         FirstUnitCase{"Rin", 105, 6, {202, 208}}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace Orvel
