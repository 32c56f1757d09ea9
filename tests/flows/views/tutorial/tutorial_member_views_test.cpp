#include "engine/reactive/broker.h"
#include "engine/ui/graphics/hit_test.h"
#include "engine/ui/graphics/text.h"
#include "masterdata/localization_text.h"
#include "tests/support/every_view.h"
#include "tests/support/expected_errors.h"
#include "tests/support/tutorial_entry.h"
#include "tutorial/guide/guide_messages.h"

namespace Orvel {
namespace {

using enum TutorialStepType;
constexpr int MainUnitId = 105;

/// Taps the target of the guide that the step has put up, and waits for the guide of the view that it opens.
void FollowGuide(GameDriver& game, std::string_view target, std::string_view view)
{
    game.UntilStill().Tap(target);
    game.UntilView(view);
}

/// A tutorial dialog's way back moves the tutorial on, and so opens what comes next: this checks only that it closes.
void CloseBy(GameDriver& game, std::string_view target, std::string_view view)
{
    game.Tap(target);
    EXPECT_FALSE(game.Stands(view));
}

// The member screen is the bottom of the tutorial's stack, and has no way back. The guide points at the first empty
// slot.
TEST_F(EveryView, TutorialMember)
{
    ResumeTutorialAt(game, MemberGuide, MainUnitId);
    ReadScenarioThrough(game);
    game.UntilStill();
    Look(ViewNames::TutorialMember);
}

/// Where a guide's arrow may stand on the screen while it bobs.
Rect ReachOf(GameDriver& game, std::string_view guide)
{
    const auto arrow = game.Find(fmt::format("{}.goGuideArrow", guide))->GetTransform()->Child(0)->GetRectTransform();
    Rect reach = ScreenRect(*arrow);
    reach.y -= 22 * (reach.height / arrow->Size().y);
    reach.height *= 1 + 2 * 22 / arrow->Size().y;
    return reach;
}

// At the produce's step the arrow points up at the menu button from below, clear of the member's generation and type.
TEST_F(EveryView, TutorialMemberProduceGuide)
{
    ResumeTutorialAt(game, ProduceGuide, MainUnitId);
    ReadScenarioThrough(game);
    game.UntilView(ViewNames::TutorialTextDialog).Tap("Close");
    game.UntilStill();
    ASSERT_TRUE(game.Find("produceMenuGuide.goGuideArrow")->IsActiveInHierarchy());
    const Rect reach = ReachOf(game, "produceMenuGuide");
    for (const char* label : {"generationText", "unitTypeText"}) {
        SCOPED_TRACE(label);
        EXPECT_FALSE(reach.Overlaps(ScreenRect(*game.Find(label)->GetRectTransform())));
    }
}

TEST_F(EveryView, TutorialMemberUnitDialog)
{
    ResumeTutorialAt(game, MemberGuide, MainUnitId);
    ReadScenarioThrough(game);
    FollowGuide(game, "memberJoin1Guide.icon2", ViewNames::TutorialMemberUnitDialog);
    Look(ViewNames::TutorialMemberUnitDialog);
    // The guide's arrow, wherever it bobs, leaves the count of members in view.
    EXPECT_FALSE(ReachOf(game, "unitJoin1Guide").Overlaps(ScreenRect(*game.Find("posessionText")->GetRectTransform())));
    // Every name is set whole at the one size of all, "Hinata Morizono" on two lines beside "Akane Hibino" on one.
    std::map<std::string, size_t> lines;
    for (const auto& name : game.Find("gridScroll")->GetComponentsInChildren<Text>()) {
        if (name->GetObject()->Name() != "labelText" || !name->GetObject()->IsActiveInHierarchy())
            continue;
        SCOPED_TRACE(name->GetText());
        lines[name->GetText()] = name->Layout().lines.size();
        for (const auto& line : name->Layout().lines)
            EXPECT_EQ(line.fontSize, name->FontSize());
        EXPECT_LE(name->PreferredHeight(), name->GetRectTransform()->Size().y);
    }
    EXPECT_EQ(lines, (std::map<std::string, size_t>{{"Akane Hibino", 1}, {"Hinata Morizono", 2}}));
    CloseBy(game, "unitJoin1Guide.button", ViewNames::TutorialMemberUnitDialog);
}

TEST_F(EveryView, TutorialMemberEquipmentChangeDialog)
{
    ResumeTutorialAt(game, EquipmentMember, MainUnitId);
    FollowGuide(game, "weaponSlot", ViewNames::TutorialMemberEquipmentChangeDialog);
    Look(ViewNames::TutorialMemberEquipmentChangeDialog);
    CloseBy(game, "changeGuide.primaryButton", ViewNames::TutorialMemberEquipmentChangeDialog);
}

// Out of the guide, the dialog's own button closes it. Skipping the strengthen leaves the member screen at a step that
// it has nothing for.
TEST_F(EveryView, TutorialEquipmentDialog)
{
    ResumeTutorialAt(game, EquipmentEnhanceAdv, MainUnitId);
    ReadScenarioThrough(game);
    FollowGuide(game, "weaponSlot", ViewNames::TutorialEquipmentDialog);
    Look(ViewNames::TutorialEquipmentDialog);
    Broker::Publish(HideTutorialGuideMessage{});
    const ExpectedErrors unhandled("Step EquipmentEnhanceTips is not implemented");
    Leave("dialog.backButton");
}

// Its customise page, as the equipment dialog has it, for the weapon just put on.
TEST_F(EveryView, TutorialEquipmentDialogCustomizePage)
{
    ResumeTutorialAt(game, EquipmentEnhanceAdv, MainUnitId);
    ReadScenarioThrough(game);
    FollowGuide(game, "weaponSlot", ViewNames::TutorialEquipmentDialog);
    Broker::Publish(HideTutorialGuideMessage{});
    game.Tap("customizeTabButton");
    Look(ViewNames::TutorialEquipmentDialog);
    // Locked by rank as well, the page's note stands clear of the lock's pill.
    const Rect note = ScreenRect(*game.Find(LocalizationText::Get("CustomizeTab-NotCustomizable"))->GetRectTransform());
    const Rect lock = ScreenRect(*game.Find("rankText")->GetTransform()->Parent()->GetRectTransform());
    EXPECT_FALSE(note.Overlaps(lock));
    const ExpectedErrors unhandled("Step EquipmentEnhanceTips is not implemented");
    Leave("dialog.backButton");
}

} // namespace
} // namespace Orvel
