#include "base/containers/collections.h"
#include "base/text/format.h"
#include "common/enhance/equipment_strengthen.h"
#include "common/tutorial/tutorial_manager.h"
#include "engine/input/screen.h"
#include "engine/reactive/broker.h"
#include "engine/scene/engine.h"
#include "engine/ui/graphics/hit_test.h"
#include "engine/ui/graphics/shape.h"
#include "engine/ui/graphics/text.h"
#include "network/entities/cards/equipment_entities.h"
#include "network/entities/units/deck_entity.h"
#include "network/models/deck/deck.h"
#include "tests/support/expected_errors.h"
#include "tests/support/game_flow.h"
#include "tests/support/tutorial_entry.h"
#include "tutorial/guide/guide_messages.h"
#include "tutorial/member/tutorial_member_properties.h"

namespace Orvel {
namespace {

using enum TutorialStepType;

class TutorialMemberFlow : public GameFlow {
public:
    static constexpr int MainUnitId = 105;
    /// Her first members: Hinata, and Akane in the place of Rin, who is her centre.
    static constexpr int Hinata = 202;
    static constexpr int Akane = 208;

    static TutorialStepType Step() { return TutorialManager::Instance()->CurrentStep(); }

    static std::vector<int> DeckUnitIds()
    {
        const auto deck = EntityRepository::Get<DeckEntity>()->ProduceDeck();
        return Select(deck->PlayerDeck()->player_deck_units, &DeckPlayerDeckUnit::unit_id);
    }

    static EquipmentList Worn() { return EntityRepository::Get<PlayerEquipmentEntity>()->Find(true, MainUnitId); }

    /// The screens show the guide of a step a moment after they stand, a moment shorter than a settle's quiet.
    void AwaitGuide() { game.Settle(); }
    /// Until the screen's wait has passed and the guide of the step is up, at what it points to.
    void AwaitGuide(std::string_view target)
    {
        game.Until([&] { return game.FindOrNull(target) != nullptr; }, target).Settle();
    }
};

TEST_F(TutorialMemberFlow, TwoMembersJoinTheDeckAndTheProduceIsIntroduced)
{
    ResumeTutorialAt(game, MemberGuide, MainUnitId);
    EXPECT_EQ(Step(), BeforeMemberJoin1Adv) << "the story of the first join has begun";
    ReadScenarioThrough(game);
    ASSERT_EQ(Step(), MemberJoin1);

    // The front's grid holds the centre and her three open slots; the two on the bench wait a page below.
    const auto expectFrontOnly = [&](std::string_view when) {
        EXPECT_TRUE(game.FindOrNull("icon4")) << when;
        EXPECT_FALSE(game.FindOrNull("icon5")) << when << ": someone of the bench shown in the front";
        EXPECT_FALSE(game.FindOrNull("icon6")) << when << ": someone of the bench shown in the front";
        EXPECT_TRUE(game.FindOrNull("bottomArrow")) << when << ": no way down to the bench";
    };
    AwaitGuide("memberJoin1Guide.icon2");
    expectFrontOnly("before the first join");
    game.Tap("memberJoin1Guide.icon2");
    game.UntilView(ViewNames::TutorialMemberUnitDialog);
    AwaitGuide("unitJoin1Guide.button");
    game.Tap("unitJoin1Guide.button");
    game.UntilView(ViewNames::ScenarioPop);
    EXPECT_EQ(DeckUnitIds(), (std::vector{Hinata, 0, 0}));
    EXPECT_EQ(Step(), BeforeMemberJoin2Adv);
    ReadScenarioThrough(game);
    ASSERT_EQ(Step(), MemberJoin2);

    AwaitGuide("memberJoin2Guide.icon3");
    expectFrontOnly("before the second join");
    game.Tap("memberJoin2Guide.icon3");
    game.UntilView(ViewNames::TutorialMemberUnitDialog);
    AwaitGuide("unitJoin2Guide.button");
    SavePicture("TutorialMemberFlow-SecondJoin");
    game.Tap("unitJoin2Guide.button");
    game.UntilView(ViewNames::ScenarioPop);
    EXPECT_EQ(DeckUnitIds(), (std::vector{Hinata, Akane, 0}));
    EXPECT_EQ(Step(), BeforeProduceAdv);
    ReadScenarioThrough(game);

    game.UntilView(ViewNames::TutorialTextDialog);
    EXPECT_EQ(Step(), ProduceGuide);

    // When the text has been read, the guide leads through the tutorial's menu to its produce tab.
    const auto& focused = Record<FocusTutorialGuideMessage>();
    game.Tap("Close");
    game.Until([&] { return !focused.empty(); }, "the guide to the menu").Settle();
    EXPECT_EQ(Step(), ProduceMovie);
    ASSERT_EQ(focused.size(), 1u);
    EXPECT_EQ(focused[0].Id, "ProduceMenu");
    // The menu's button stands at the top of the screen, and its arrow points at it from below, on the screen.
    const Handle<EngineObject> arrow = game.FindOrNull("goGuideArrow");
    ASSERT_TRUE(arrow) << "no arrow on the screen";
    const Rect mark = ScreenRect(*arrow->GetComponentInChildren<Shape>()->GetRectTransform());
    EXPECT_TRUE(Rect::FromCorners({0, 0}, Screen::Size()).Contains(mark.Center()))
        << "the arrow's middle is at " << mark.Center().x << ", " << mark.Center().y;
    SavePicture("TutorialMemberFlow-ProduceMenu");
    game.Tap("menu");
    game.Until([&] { return focused.size() > 1; }, "the guide to the produce tab").Settle();
    ASSERT_EQ(focused.size(), 2u);
    EXPECT_EQ(focused[1].Id, "ProduceTab");
    SavePicture("TutorialMemberFlow-ProduceTab");
    game.Tap("Produce");
    game.UntilView(ViewNames::TutorialStepMoviePlayer);
}

TEST_F(TutorialMemberFlow, AClientKilledDuringTheJoinsStartsThemAgain)
{
    ResumeTutorialAt(game, MemberJoin2, MainUnitId);
    EXPECT_EQ(DeckUnitIds(), (std::vector{0, 0, 0}));
    EXPECT_EQ(Step(), BeforeMemberJoin1Adv) << "back at the first join's story";
    game.UntilView(ViewNames::ScenarioPop);
}

TEST_F(TutorialMemberFlow, AClientKilledAfterTheJoinsKeepsTheDeckAndGoesOnToTheProduce)
{
    ResumeTutorialAt(game, ProduceGuide, MainUnitId);
    EXPECT_EQ(DeckUnitIds(), (std::vector{Hinata, Akane, 0}));
    ReadScenarioThrough(game);
    game.UntilView(ViewNames::TutorialTextDialog);
    EXPECT_EQ(Step(), ProduceGuide);
}

TEST_F(TutorialMemberFlow, TheWeaponIsEquippedAndStrengthenedAndTheTutorialEnds)
{
    ResumeTutorialAt(game, EquipmentMember, MainUnitId);
    ASSERT_TRUE(Worn().empty());
    AwaitGuide("weaponSlot");
    game.Tap("weaponSlot");
    game.UntilView(ViewNames::TutorialMemberEquipmentChangeDialog);
    const auto slot = ViewDirector::Current().TopView()->Properties.As<TutorialMemberEquipmentChangeDialogProperties>();
    EXPECT_EQ(slot->EquipmentType(), EquipmentType::weapon);
    EXPECT_EQ(slot->EquipableUnitType(), EquipableUnitType::agility) << "member 5's centre is of the agility type";
    AwaitGuide("changeGuide.primaryButton");
    game.Tap("changeGuide.primaryButton");

    game.UntilView(ViewNames::ScenarioPop);
    ASSERT_EQ(Worn().size(), 1u);
    EXPECT_EQ(Step(), EquipmentEnhanceAdv);
    ReadScenarioThrough(game);
    ASSERT_EQ(Step(), EquipmentEnhance);
    AwaitGuide();
    SavePicture("TutorialMemberFlow-EquippedWeapon");

    game.Tap("weaponSlot");
    game.UntilView(ViewNames::TutorialEquipmentDialog);
    game.Tap("strengthenTabButton");
    SavePicture("TutorialMemberFlow-StrengthenButton");
    game.Tap("strengthenGuide.strengthenButton");
    game.UntilView(ViewNames::TutorialTipsDialog);
    EXPECT_EQ(Step(), EquipmentEnhanceTips);

    // The reboot may pass through the bootstrap while the tap settles, so every frame looks for it.
    bool hasRebooted = false;
    const FrameHook watch(FramePhase::EndOfFrame, [&] { hasRebooted = hasRebooted || game.Scene() == "Bootstrap"; });
    game.Tap("Close");
    game.Until([&] { return hasRebooted; }, "the reboot after the tutorial");
    game.Until([&] { return game.Scene() == "Town"; }, "the town", 60);
    EXPECT_TRUE(TutorialManager::Instance()->IsTutorialEnd());
}

// Out of the guides: the first tap on a member shows her, and the second opens the picker for her slot.
TEST_F(TutorialMemberFlow, ATappedMemberIsShownAndASecondTapOpensThePickerForHerSlot)
{
    ResumeTutorialAt(game, EquipmentMember, MainUnitId);
    AwaitGuide();
    Broker::Publish(HideTutorialGuideMessage{});
    const auto shown = [] {
        return ViewDirector::Current().TopView()->Properties.As<TutorialMemberProperties>()->UnitId();
    };
    EXPECT_EQ(shown(), MainUnitId) << "the centre first";

    game.Tap("icon2");
    EXPECT_EQ(shown(), Hinata);
    EXPECT_EQ(game.TextOf("cornerUnitText"), "Member");
    EXPECT_EQ(game.TextOf("cornerPositionText"), "No. 1");
    EXPECT_EQ(game.TextOf("generationText"), "1st Generation") << "in the member top's words";
    EXPECT_EQ(game.TopView(), ViewNames::TutorialMember);
    game.Tap("Skills");
    SavePicture("TutorialMemberFlow-MemberSkills");
    // Her missions open from the end of the tab bar, within it, and their button says so in full.
    const Rect bar = ScreenRect(*game.Find("buttonGroup")->GetRectTransform());
    const Rect missions = ScreenRect(*game.Find("missionButton")->GetRectTransform());
    EXPECT_TRUE(bar.Contains(missions.Min()) && bar.Contains(missions.Max() - Vector2{1, 1}))
        << "the bar ends at " << bar.Max().x << ", the missions at " << missions.Max().x;
    const Handle<Text> caption = game.Find<Text>("missionButton");
    EXPECT_LE(caption->PreferredWidth(), caption->GetRectTransform()->Size().x) << caption->GetText();
    game.Tap("Status");

    const ExpectedErrors unguided("Step EquipmentMember is not implemented");
    game.Tap("icon2");
    game.UntilView(ViewNames::TutorialMemberUnitDialog);
    const auto picker = ViewDirector::Current().TopView()->Properties.As<TutorialMemberUnitDialogProperties>();
    EXPECT_EQ(picker->DisabledUnitId(), Hinata);
}

/// Each of the guide's arrows on the way to the weapon leaves the figures beside its target to be read, whichever type
/// of centre, and so of weapon, she has.
class TutorialMemberArrowFlow : public TutorialMemberFlow, public testing::WithParamInterface<int> {
public:
    Rect Arrow() const
    {
        const Handle<EngineObject> arrow = game.FindOrNull("goGuideArrow");
        return arrow ? ScreenRect(*arrow->GetComponentInChildren<Shape>()->GetRectTransform()) : Rect{};
    }

    Rect Place(std::string_view target) const { return ScreenRect(*game.Find(target)->GetRectTransform()); }
};

TEST_P(TutorialMemberArrowFlow, TheArrowsToTheWeaponCoverNoFigures)
{
    const std::string centre = std::to_string(GetParam());
    ResumeTutorialAt(game, EquipmentMember, GetParam());
    AwaitGuide("weaponSlot");
    SavePicture("TutorialMemberArrowFlow-Slot-" + centre);
    ASSERT_NE(Arrow().width, 0) << "an arrow on the screen";
    for (const char* figure : {"appearlText", "totalPowerText"})
        EXPECT_FALSE(Arrow().Overlaps(Place(figure))) << figure;

    game.Tap("weaponSlot");
    game.UntilView(ViewNames::TutorialMemberEquipmentChangeDialog);
    AwaitGuide("changeGuide.primaryButton");
    SavePicture("TutorialMemberArrowFlow-Change-" + centre);
    EXPECT_FALSE(Arrow().Overlaps(Place("rightSidePanel"))) << "the piece that she puts on";
}

/// The arrow to the strengthen tab stands below the tab, over the piece's panel: it leaves the whole of the piece's
/// name to be read, the stand mic's and the hand mic's as much as the headset's, wherever its bobbing takes it.
TEST_P(TutorialMemberArrowFlow, TheArrowToTheStrengthenTabLeavesThePiecesNameWhole)
{
    ResumeTutorialAt(game, EquipmentEnhanceAdv, GetParam());
    ReadScenarioThrough(game);
    game.UntilStill().Tap("weaponSlot");
    game.UntilView(ViewNames::TutorialEquipmentDialog);
    game.Until([&] { return Arrow().width != 0; }, "the arrow to the tab").Settle();
    SavePicture("TutorialMemberArrowFlow-StrengthenTab-" + std::to_string(GetParam()));

    const Handle<Text> name = game.Find<Text>("informationTab.info.nameText");
    ASSERT_FALSE(name->GetText().empty());
    // The words alone, which begin at the label's left edge and may end well before its right one.
    Rect words = Place("informationTab.info.nameText");
    words.width = std::min(words.width, words.width * name->PreferredWidth() / name->GetRectTransform()->Size().x);
    for (int frame = 0; frame < 60; frame += 4) {
        EXPECT_FALSE(Arrow().Overlaps(words)) << name->GetText() << " at frame " << frame;
        game.Step(4);
    }
}

/// The arrow to the strengthen button leaves the button's count and costs to be read, and the button that the guide
/// lifts covers none of them: the costs are the figures of the one level that the button offers.
TEST_P(TutorialMemberArrowFlow, TheArrowToTheStrengthenButtonLeavesItsCountAndCostsToBeRead)
{
    ResumeTutorialAt(game, EquipmentEnhanceAdv, GetParam());
    ReadScenarioThrough(game);
    game.UntilStill().Tap("weaponSlot");
    game.UntilView(ViewNames::TutorialEquipmentDialog);
    game.Tap("strengthenTabButton");
    game.Until([&] { return static_cast<bool>(game.FindOrNull("strengthenGuide.strengthenButton")); }, "the guide")
        .Until([&] { return Arrow().width != 0; }, "the arrow to the button")
        .Settle();
    SavePicture("TutorialMemberArrowFlow-StrengthenButton-" + std::to_string(GetParam()));

    const auto single = game.Find<StrengthenButton>("singleButton");
    const StrengthenButtonParameters& offer = single->CurrentParameters();
    ASSERT_EQ(offer.StrengthenCount, 1);
    // The level costs thread and gold, and she holds both from her start: no cost reads as a shortage.
    EXPECT_GT(offer.NecessaryStone, 0);
    EXPECT_FALSE(offer.IsShortenStone || offer.IsShortenCrystal || offer.IsShortenMoney);
    const Rect button = Place("strengthenGuide.strengthenButton");
    const struct {
        const char* text;
        std::string shown;
    } lines[] = {{"singleButton.count", "Lv +1"},
                 {"singleButton.stoneValue", FormatNumber(offer.NecessaryStone, "#,0")},
                 {"singleButton.crystalValue", FormatNumber(offer.NecessaryCrystal, "#,0")},
                 {"singleButton.moneyValue", FormatNumber(offer.NecessaryMoney, "#,0")}};
    for (const auto& [text, shown] : lines) {
        SCOPED_TRACE(text);
        EXPECT_EQ(game.TextOf(text), shown);
        const Rect place = Place(text);
        EXPECT_FALSE(button.Overlaps(place)) << "under the button";
        for (int frame = 0; frame < 60; frame += 4) {
            EXPECT_FALSE(Arrow().Overlaps(place)) << "at frame " << frame;
            game.Step(4);
        }
    }
    EXPECT_FALSE(Arrow().Overlaps(Place("dialog.backButton"))) << "Close";
}

// A centre of each type: strength, agility and intelligence.
INSTANTIATE_TEST_SUITE_P(UnitTypes, TutorialMemberArrowFlow, testing::Values(101, 102, 103));

} // namespace
} // namespace Orvel
