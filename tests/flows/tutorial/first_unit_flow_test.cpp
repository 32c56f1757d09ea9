#include "base/containers/collections.h"
#include "common/tutorial/tutorial_manager.h"
#include "core/settings/world_settings.h"
#include "engine/ui/controls/input_field.h"
#include "network/entities/player/player_collections.h"
#include "network/entities/units/deck_entity.h"
#include "network/entities/units/player_unit_entity.h"
#include "network/models/deck/deck.h"
#include "network/models/deck/team_unit.h"
#include "tests/flows/flow_samples.h"
#include "tests/support/game_flow.h"
#include "view/view_names.h"

namespace Orvel {
namespace {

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
class FirstUnitFlow : public GameFlow, public testing::WithParamInterface<FirstUnitCase> {};

TEST_P(FirstUnitFlow, SkippingTheTutorialSheLeadsHerCentreAndTwoOthers)
{
    const FirstUnitCase& unit = GetParam();
    game.StartAtTitle().Tap("skipButton");
    game.Tap("serverChangeButton").Tap("Corona");
    ASSERT_EQ(WorldSettings::CurrentWorldId(), NewWorldId);
    game.Tap("tapScreen");
    game.Until([&] { return game.Shows("skip the tutorial?"); }, "the offer to skip");
    game.Tap("Yes");
    // The first content comes down before her name is asked for.
    game.UntilView(ViewNames::TutorialDownload).Tap("Download");
    game.UntilView(ViewNames::TutorialInputNameDialog, 120);
    game.Type("textField", "Mirai");
    game.Find<InputField>("textField")->Unfocus();
    game.Tap("primaryButton");
    game.UntilView(ViewNames::TutorialTipsDialog).Tap("Close");
    for (int step = 0; step < unit.place; ++step)
        game.Tap("rightButton").Settle();
    game.Tap("Choose her").Tap("Let's begin");
    game.UntilView(ViewNames::TownHome, 180);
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

    // Past the welcome, to the members' screen, which shows her centre and her two members.
    game.Until(
        [&] {
            game.Settle();
            if (game.TopView() == ViewNames::TownHome && game.FindOrNull("footerButtons.member"))
                return true;
            // Tips close once their last page has been seen.
            if (game.TopView() == ViewNames::TutorialTipsDialog && game.FindOrNull("rightButton"))
                game.Tap("rightButton");
            else
                game.Back();
            return false;
        },
        "the welcome closed", 120);
    // The toast of what the welcome gave passes.
    game.Advance(5);
    game.Tap("footerButtons.member").Tap("Members");
    game.UntilView(ViewNames::TownMember);
    SavePicture(std::string("FirstUnit-") + unit.name);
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
