#include "base/containers/collections.h"
#include "common/tutorial/tutorial_entity.h"
#include "common/tutorial/tutorial_manager.h"
#include "core/objects/component_locator.h"
#include "core/settings/world_settings.h"
#include "engine/ui/controls/input_field.h"
#include "masterdata/units/avatar.h"
#include "masterdata/units/character.h"
#include "masterdata/units/unit.h"
#include "network/entities/cards/equipment_entities.h"
#include "network/entities/player/player_entity.h"
#include "network/entities/units/deck_entity.h"
#include "network/entities/units/player_unit_entity.h"
#include "network/models/deck/deck.h"
#include "tests/flows/flow_samples.h"
#include "tests/support/game_flow.h"
#include "tests/support/shared_process.h"
#include "tests/support/tutorial_entry.h"
#include "tests/support/tutorial_walk.h"
#include "tutorial/battle/tutorial_battle_layer_base.h"
#include "tutorial/battle/tutorial_states.h"
#include "view/view_names.h"

namespace Orvel {
namespace {

using enum TutorialStepType;
/// The centre that a resumed client kept: Rin's main unit.
constexpr int KeptCentre = 105;
/// The units of the two members whose fragments the tutorial hands out to her, in the order they open: Hinata, and
/// Akane in the place of Rin, who is her centre.
constexpr int Hinata = 202;
constexpr int Akane = 208;

/// A new player's whole first run, from the title of a world where she has no character to the town.
class TutorialWalkFlow : public GameFlow {
public:
    static Handle<TutorialManager> Tutorial() { return TutorialManager::Instance(); }
    static TutorialStepType Step() { return Tutorial()->CurrentStep(); }

    /// From the title into the new world, declining to skip the tutorial. With a step, as a client that was killed
    /// there left the device.
    void EnterTheNewWorld(std::optional<TutorialStepType> keptStep = {}, int keptCentre = 0)
    {
        game.StartAtTitle().Tap("skipButton");
        game.Tap("serverChangeButton").Tap("Corona");
        ASSERT_EQ(WorldSettings::CurrentWorldId(), NewWorldId);
        if (keptStep) {
            Tutorial()->SetStep(*keptStep);
            Tutorial()->SetCurrentTutorialMainUnitId(keptCentre);
            Tutorial()->SetCurrentTutorialPlayerName("Mirai");
        }
        game.Tap("tapScreen");
        if (game.Shows("skip the tutorial?"))
            game.Tap("No");
    }

    void PlayOnUntil(const std::function<bool()>& done, std::string_view what, double limitSeconds = 120)
    {
        Orvel::PlayOnUntil(game, done, what, limitSeconds);
    }

    void ReadOn(std::string_view line) { Orvel::ReadOn(game, line); }

    static std::vector<int> DeckUnitIds()
    {
        const auto deck = EntityRepository::Get<DeckEntity>()->ProduceDeck();
        return Select(deck->PlayerDeck()->player_deck_units, &DeckPlayerDeckUnit::unit_id);
    }

    static std::vector<int> MemberUnitIds()
    {
        std::vector<int> ids;
        for (const auto& unit : EntityRepository::Get<PlayerUnitEntity>()->SubUnits())
            ids.push_back(unit->UnitId());
        return ids;
    }

    /// The live is played by the unit she has built, her centre and the two on the cards they joined with, and
    /// against rivals none of whom is one of her members: a rival is the stage's own, whose picture says who she is.
    void ExpectHerUnitOnStage(std::string_view live)
    {
        const auto battle = [] { return ComponentLocator::GetOrNull<TutorialBattles::TutorialBattleLayerBase>(); };
        game.Until([&] { return battle() && battle()->Context(); }, "the live's members");
        std::vector<std::pair<int, int>> hers;
        std::vector<int> rivals;
        for (const auto& avatar : battle()->Context()->Avatars())
            if (avatar->IsPlayer)
                hers.emplace_back(avatar->UserInfo->unit_id, avatar->UserInfo->avatar_id);
            else
                rivals.push_back(UnitAvatar::AvatarIdToCharacterId(avatar->AvatarId()));
        EXPECT_THAT(hers, testing::ElementsAre(testing::Pair(KeptCentre, testing::_), testing::Pair(Hinata, 2021),
                                               testing::Pair(Akane, 2081)))
            << live;
        EXPECT_EQ(rivals.size(), 3u) << live;
        for (const auto& [unit, avatar] : hers)
            EXPECT_THAT(rivals, testing::Not(testing::Contains(UnitAvatar::AvatarIdToCharacterId(avatar)))) << live;
    }

    /// From the member guide on the home, through both joins, to the produce tab's guide.
    void JoinTwoMembers()
    {
        PlayOnUntil([&] { return game.TopView() == ViewNames::TutorialHome && Step() == MemberGuide; },
                    "the member guide");
        game.Until([&] { return game.FindOrNull("Members") != nullptr; }, "Members")
            .Settle()
            .Tap("Members")
            .Tap("Members");
        ASSERT_EQ(game.Stack().front(), ViewNames::TutorialMember);

        // The story is told by the members whom she has: each asks to join as her turn comes.
        EXPECT_EQ(ReadScenarioThrough(game), (std::vector<std::string>{"Hinata"}));
        ASSERT_EQ(Step(), MemberJoin1);
        game.Until([&] { return game.FindOrNull("memberJoin1Guide.icon2") != nullptr; }, "memberJoin1Guide.icon2")
            .Settle()
            .Tap("memberJoin1Guide.icon2");
        game.UntilView(ViewNames::TutorialMemberUnitDialog).Tap("unitJoin1Guide.button");
        EXPECT_EQ(ReadScenarioThrough(game), (std::vector<std::string>{"Akane"}));
        ASSERT_EQ(Step(), MemberJoin2);
        game.Until([&] { return game.FindOrNull("memberJoin2Guide.icon3") != nullptr; }, "memberJoin2Guide.icon3")
            .Settle()
            .Tap("memberJoin2Guide.icon3");
        game.UntilView(ViewNames::TutorialMemberUnitDialog).Tap("unitJoin2Guide.button");
        EXPECT_EQ(ReadScenarioThrough(game), (std::vector<std::string>{"Akane", "Hinata"}));
        game.UntilView(ViewNames::TutorialTextDialog);
        EXPECT_EQ(Step(), ProduceGuide);
        EXPECT_EQ(DeckUnitIds(), (std::vector{Hinata, Akane, 0}));
        game.Tap("Close");
        EXPECT_EQ(Step(), ProduceMovie);
    }
};

// The walk is cut in three at two of the tutorial's return points, where a client killed on the way resumes from
// what the device kept: each stretch starts as that client would, and the stretches run side by side.
const SeparateProcesses tutorialWalkProcesses("TutorialWalkFlow", "its stretches are long, and run side by side");

TEST_F(TutorialWalkFlow, ANewPlayerGoesFromTheTitleThroughTheOpeningToTheTutorialsHome)
{
    EnterTheNewWorld();
    game.UntilView(ViewNames::TutorialStartFlow);
    PlayOnUntil([&] { return game.Scene() == "Tutorial"; }, "the tutorial scene");
    SavePicture("TutorialWalk-Opening");

    PlayOnUntil([&] { return game.TopView() == ViewNames::TutorialInputNameDialog; }, "the name", 300);
    game.Type("textField", "Mirai");
    game.Find<InputField>("textField")->Unfocus();
    game.Tap("primaryButton");
    game.UntilView(ViewNames::TutorialTextDialog);
    EXPECT_EQ(Step(), Option);
    game.Back().Back();
    game.UntilView(ViewNames::TutorialTipsDialog);
    EXPECT_EQ(Step(), SelectCenter);
    game.Tap("Close").Tap("Choose her").Tap("Let's begin");
    game.Until([&] { return game.Shows("So you're our new producer, Mirai!"); }, "her name in the story", 30);
    const int centre = Tutorial()->CurrentTutorialMainUnitId();
    ASSERT_NE(centre, TutorialManager::NotSelectMainUnitId);
    // Her centre greets her, whoever she chose.
    const std::string centreName = Table<MainUnitData>().FirstOrDefault(centre)->Character()->Name;
    EXPECT_EQ(game.TextOf("nameText"), centreName.substr(0, centreName.find(' ')));

    PlayOnUntil([&] { return game.Stands(ViewNames::TutorialProduce); }, "the demonstration");
    EXPECT_EQ(Step(), DemoProduce);
    game.UntilView(ViewNames::TutorialTextDialog, 60);
    EXPECT_TRUE(game.Shows("Your first live"));
    game.Tap("Close");
    for (const char* line : {"The live has begun! Your members appeal one after another.",
                             "Your center leads the unit. Her appeal is the strongest.",
                             "When the gauge leans your way, the audience is yours.",
                             "That's the live! Every stage you clear brings experience and gold."})
        ReadOn(line);
    game.UntilView(ViewNames::TutorialStepMoviePlayer, 60);

    // The movie after the demonstration, and the full download if the town's content is not on the device yet.
    PlayOnUntil(
        [&] {
            if (game.TopView() == ViewNames::TutorialFullDownloadConfirmDialog)
                game.Tap("Everything");
            if (game.FindOrNull("nextButton") && Step() == FullDownload)
                game.Tap("nextButton");
            return !game.Stack().empty() && game.Stack().front() == ViewNames::TutorialHome;
        },
        "the tutorial's home", 300);
    EXPECT_EQ(Step(), MemberFragment);
    SavePicture("TutorialWalk-Home");
    // What a client killed here resumes with, and what the sign-up at the end sends.
    EXPECT_EQ(Tutorial()->CurrentTutorialPlayerName(), "Mirai");
    EXPECT_EQ(Tutorial()->CurrentTutorialMainUnitId(), centre);
}

TEST_F(TutorialWalkFlow, TheHomeOpensBothMembersTheyJoinAndTheMenuLeadsToTheProduce)
{
    EnterTheNewWorld(MemberFragment, KeptCentre);
    PlayOnUntil([&] { return !game.Stack().empty() && game.Stack().front() == ViewNames::TutorialHome; },
                "the tutorial's home");
    ASSERT_EQ(Step(), MemberFragment);

    game.Settle().Back();
    ASSERT_EQ(game.TopView(), ViewNames::TutorialOpenUnitAvatar);
    for (const char* next : {"nextButton", "closeButton"}) {
        game.UntilView(ViewNames::CommonGetRewardDialog, 60).Tap("Close");
        game.Until([&] { return game.FindOrNull(next) != nullptr; }, next).Tap(next);
    }
    game.UntilView(ViewNames::TutorialTipsDialog);
    ASSERT_EQ(game.TopView(), ViewNames::TutorialTipsDialog);
    game.Tap("Close");
    EXPECT_THAT(MemberUnitIds(), testing::UnorderedElementsAre(Hinata, Akane));

    JoinTwoMembers();
    // The guide points at the menu, and then at the produce tab in it.
    game.Tap("menu");
    SavePicture("TutorialWalk-ProduceTab");
    game.Tap("Produce");
    PlayOnUntil([&] { return game.Stands(ViewNames::TutorialProduce); }, "the produce");
    EXPECT_EQ(Step(), Produce);

    ExpectHerUnitOnStage("the produce");
}

TEST_F(TutorialWalkFlow, TheProduceBossAndTheEquipmentEndTheTutorialInTheTown)
{
    EnterTheNewWorld(ProduceMovie, KeptCentre);
    PlayOnUntil([&] { return game.Stands(ViewNames::TutorialProduce); }, "the produce");
    ReadOn("The live has begun! Your members appeal one after another.");
    game.UntilView(ViewNames::TutorialTipsDialog, 90).Tap("pager.rightButton").Tap("Close");
    game.Until([&] { return Step() == ProduceBossChallengeGuide; }, "the schedule's guide").Settle();
    game.Tap("scheduleButton");
    game.Until([&] { return Step() == ProduceBossChallenge; }, "the challenge's guide").Settle();
    game.Tap("challengeButton");
    game.UntilView(ViewNames::TutorialBattle);
    ExpectHerUnitOnStage("the boss challenge");
    game.UntilView(ViewNames::TutorialTextDialog, 60).Tap("Close");
    game.Until([&] { return static_cast<bool>(game.FindOrNull("skipButton")); }, "the skip button").Tap("skipButton");
    game.UntilView(ViewNames::TutorialTextDialog, 60);
    EXPECT_EQ(Step(), EquipmentAdv);
    game.Tap("Close");

    game.UntilView(ViewNames::TutorialMember).Tap("weaponSlot");
    game.UntilView(ViewNames::TutorialMemberEquipmentChangeDialog).Tap("changeGuide.primaryButton");
    EXPECT_EQ(ReadScenarioThrough(game), (std::vector<std::string>{"Hinata"})) << "her first member admires her centre";
    ASSERT_EQ(Step(), EquipmentEnhance);
    EXPECT_EQ(EntityRepository::Get<PlayerEquipmentEntity>()->Find(true, KeptCentre).size(), 1u);
    game.Until([&] { return game.FindOrNull("weaponSlot") != nullptr; }, "weaponSlot").Settle().Tap("weaponSlot");
    game.UntilView(ViewNames::TutorialEquipmentDialog)
        .Tap("strengthenTabButton")
        .Tap("strengthenGuide.strengthenButton");
    game.UntilView(ViewNames::TutorialTipsDialog);
    SavePicture("TutorialWalk-EnhanceTips");
    game.Tap("Close");

    game.UntilView(ViewNames::TownHome, 120);
    EXPECT_EQ(game.Scene(), "Town");
    EXPECT_TRUE(Tutorial()->IsTutorialEnd());
    const JsonValue signup = server.LastBody(SignUpPath);
    EXPECT_EQ(signup["name"], "Mirai");
    EXPECT_EQ(signup["main_unit_id"], KeptCentre);
    SavePicture("TutorialWalk-TownHome");
    // She arrives as the beginner that her tutorial made, not as the sample's returning player.
    const auto player = EntityRepository::Get<PlayerEntity>()->Player;
    EXPECT_EQ(player->rank, 1);
    EXPECT_EQ(player->name, "Mirai");
    EXPECT_EQ(player->money, NewAccountGold) << "what a skipped tutorial gives too";
    EXPECT_EQ(EntityRepository::Get<PlayerUnitEntity>()->GetMainUnit(1)->UnitId(), KeptCentre);
    EXPECT_THAT(MemberUnitIds(), testing::UnorderedElementsAre(Hinata, Akane));
}

TEST_F(TutorialWalkFlow, AClientKilledAfterTheUnlocksResumesWithHerCentreAndMembers)
{
    constexpr int centre = KeptCentre;
    // Broken off on the way to the member story, whose return point is the home.
    EnterTheNewWorld(MemberAdv, centre);
    game.Until([&] { return game.Scene() == "Tutorial"; }, "the tutorial scene");
    game.Settle();

    EXPECT_EQ(game.Stack().front(), ViewNames::TutorialHome);
    EXPECT_EQ(EntityRepository::Get<TutorialEntity>()->PlayerUnit()->UnitId(), centre);
    EXPECT_THAT(MemberUnitIds(), testing::UnorderedElementsAre(Hinata, Akane));
    JoinTwoMembers();
}

} // namespace
} // namespace Orvel
