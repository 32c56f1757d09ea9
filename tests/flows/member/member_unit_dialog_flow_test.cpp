/*
 * Drives the unit dialog and its filter dialog as a player would, and checks what they show, store
 * and answer on closing. A test opens a dialog with its arguments, taps by control name or by
 * label, and reads the answer from the resume messages that the fixture records. Those messages
 * pile up within a test, so the helpers look at the latest one from the dialog in question. Labels
 * follow the current sort, which is why some taps name a power and others a person.
 */
#include "base/containers/collections.h"
#include "common/arguments/unit_dialog_properties.h"
#include "common/thumbnails/avatar_thumbnails.h"
#include "core/objects/component_locator.h"
#include "core/settings/sort_filter_data_manager.h"
#include "core/settings/stored_settings_keys.h"
#include "engine/storage/stored_settings.h"
#include "engine/ui/graphics/hit_test.h"
#include "engine/ui/graphics/text.h"
#include "messages/transition_messages.h"
#include "network/entities/units/deck_entity.h"
#include "network/models/deck/deck.h"
#include "tests/support/expected_errors.h"
#include "tests/support/game_flow.h"
#include "tests/town/member/unit_dialog/sample_decks.h"
#include "town/member/badges/unit_dialog_badge_manager.h"
#include "town/member/battle_state_filter.h"
#include "town/member/member_top_properties.h"
#include "town/member/unit_dialog/member_filter_dialog_properties.h"
#include "town/member/unit_dialog/unit_dialog_layer.h"
#include "town/member/unit_dialog/unit_dialog_model.h"
#include "ui/scroll/infinite_grid_scroll.h"

namespace Orvel {
namespace {

using Mode = UnitDialogDisplayMode;

/// The sample produce deck has units 202 to 206 in front, and seven more wait: in reading order Akane Hibino, Aoi
/// Kirisawa, Kaede Fujinami, Koharu Nanase, Luna Mizuhara, Mio Shirasagi and Noa Tsukishiro. Three of them have
/// intelligence: Mio, Luna, and Sakura Tokiwa, who is in the deck.
class UnitDialogFlow : public GameFlow {
public:
    // Recording starts before a test opens its dialog, so the closing message cannot be missed.
    // Answer and IsChanged both read through this pointer.
    void SetUp() override
    {
        game.StartInTown();
        results = &Record<OnLayerResumeWithPropertiesMessage>();
    }

    static Ref<Deck> ProduceDeck() { return EntityRepository::Get<DeckEntity>()->ProduceDeck(); }

    // Without a deck argument the produce deck is looked up anew at each call, since C++ evaluates
    // default arguments per call. A disabled unit is still listed but a tap does not pick it, and
    // isPromotionDisabled suppresses the question before a removal.
    void Open(Mode mode, std::vector<int> disabledUnitIds, Ref<Deck> deck = ProduceDeck(),
              bool isPromotionDisabled = false)
    {
        const auto arguments = New<TownMemberUnitDialogProperties>();
        arguments->SetDisablePromotionDialog(isPromotionDisabled);
        arguments->SetDisplayMode(mode);
        arguments->SetDeck(deck);
        arguments->SetDisabledUnitIds(std::move(disabledUnitIds));
        game.Open(ViewNames::TownMemberUnitDialog, arguments);
    }

    /// The labels of the units, in the order shown.
    std::vector<std::string> Labels() const
    {
        // The scroll's list can hold inactive cells, and its order is not relied on: the active
        // cells are kept and sorted by index, so position 5 in the result is the sixth unit on
        // screen.
        auto cells = game.Find<InfiniteGridScroll>("gridScroll")->GetCellList();
        cells = Where(cells, [](const Handle<InfiniteGridCell>& cell) { return cell->IsActiveInHierarchy(); });
        return Select(OrderBy(cells, &InfiniteGridCell::Index), LabelOf);
    }

    static std::string LabelOf(const Handle<InfiniteGridCell>& cell)
    {
        const auto texts = cell->GetComponentsInChildren<Text>();
        return First(texts, [](const Handle<Text>& text) { return text->GetObject()->Name() == "labelText"; })
            ->GetText();
    }

    // The label must be one that the current sort shows. The cast to void lets a void function
    // return in the same statement as the tap. FAIL leaves this helper but not the calling test,
    // which goes on to its next line.
    void TapUnit(std::string_view label)
    {
        for (const Handle<InfiniteGridCell>& cell : game.Find<InfiniteGridScroll>("gridScroll")->GetCellList()) {
            if (cell->IsActiveInHierarchy() && LabelOf(cell) == label)
                return void(game.Tap(fmt::format("gridScroll[{}]", cell->Index())));
        }
        FAIL() << "no unit is labelled " << label;
    }

    /// What the unit dialog answered when it closed last, which may be nothing.
    Ref<Properties> Answer() const
    {
        // Null covers two cases: the dialog has not closed yet, or it closed with no properties.
        // Tests that expect nothing therefore also check that the dialog no longer stands.
        const auto closed = Where(*results, [](const OnLayerResumeWithPropertiesMessage& message) {
            return message.FromViewName == ViewNames::TownMemberUnitDialog;
        });
        return closed.empty() ? Ref<Properties>() : closed.back().Properties;
    }

    // The assertion guards the two reads after it, because the cast gives null for a missing
    // answer. It ends this helper, not the test.
    void ExpectAnswer(Mode mode, int unitId) const
    {
        const auto answer = Answer().As<TownMemberUnitDialogExitProperties>();
        ASSERT_TRUE(answer);
        EXPECT_EQ(answer->DisplayMode(), mode);
        EXPECT_EQ(answer->UnitId(), unitId);
    }

    std::vector<OnLayerResumeWithPropertiesMessage>* results = nullptr;
};

// Drops the five members of a full front, who come first in the list under any sort used here. It
// does not fit a deck with blank places.
std::vector<std::string> Waiting(const std::vector<std::string>& labels)
{
    return Skip(labels, 5);
}

TEST_F(UnitDialogFlow, SortingAndFilteringReorderTheWaitingUnitsAndATapAnswersWithTheUnit)
{
    Open(Mode::Edit, {206});
    // Index 5 is the first cell behind the five front members. No sort has been chosen yet, so the
    // label is a power and not a name.
    EXPECT_EQ(Labels().at(5), "9,618")
        << "at first by total power, highest first: Aoi, her first mission's and her outfit's HP counted";

    // Sorting by name also turns the labels into names, which the later TapUnit calls depend on.
    game.Tap("sortButton.sortButton").Tap("Name").Tap("Ascending").Tap("Apply");
    EXPECT_EQ(Waiting(Labels()),
              (std::vector<std::string>{"Akane Hibino", "Aoi Kirisawa", "Kaede Fujinami", "Koharu Nanase",
                                        "Luna Mizuhara", "Mio Shirasagi", "Noa Tsukishiro", "Shiori Kanzaki"}));
    // This button flips the direction without opening the sort dialog, so ascending becomes
    // descending and the last name comes first.
    game.Tap("sortButton.orderButton");
    EXPECT_EQ(Waiting(Labels()).front(), "Shiori Kanzaki");
    EXPECT_FALSE(
        ComponentLocator::Get<SortFilterDataManager>()->GetSortData("TownMemberSortDialog", false, 0)->IsAscending())
        << "the flip is kept for the next opening";

    // Seven is the five deck members plus Mio and Luna. Sakura has intelligence too, but is
    // already counted in the deck. The order is still descending, so Mio comes before Luna.
    game.Tap("filterButton").Tap("Intelligence");
    EXPECT_TRUE(game.Shows("Showing 7 of 13")) << "the deck's members always count";
    game.Tap("Apply");
    EXPECT_EQ(Waiting(Labels()), (std::vector<std::string>{"Mio Shirasagi", "Luna Mizuhara"}));
    EXPECT_TRUE(game.Shows("Members 7/13"));

    // A tap on the disabled unit must leave the dialog open; the next tap, on a free unit, closes
    // it with an answer.
    TapUnit("Sumire Kagurai");
    EXPECT_EQ(game.TopView(), ViewNames::TownMemberUnitDialog) << "the slot's own unit cannot be picked";
    TapUnit("Luna Mizuhara");
    EXPECT_FALSE(game.Stands(ViewNames::TownMemberUnitDialog));
    ExpectAnswer(Mode::Edit, 212);
}

TEST_F(UnitDialogFlow, ALookUpAnswersWithTheUnitAndATapOutsideAnswersNothingAndEveryUnitHasBeenSeen)
{
    Open(Mode::Search, {});
    TapUnit("7,157");
    ExpectAnswer(Mode::Search, 203);

    // Clearing the badge records makes the units count as unseen again. The assertion proves that
    // a badge is there, so the check at the end cannot pass for want of one.
    const auto badges = ComponentLocator::Get<UnitDialogBadgeManager>();
    badges->DeleteBadgeInfos();
    ASSERT_TRUE(badges->AnyBadge());
    Open(Mode::Search, {});
    game.TapEmptySpace();
    EXPECT_FALSE(game.Stands(ViewNames::TownMemberUnitDialog));
    // The first dialog's answer, 203, is still in the record. Null here shows that the second
    // closing was found and carried nothing.
    EXPECT_FALSE(Answer());
    EXPECT_FALSE(badges->AnyBadge());
}

TEST_F(UnitDialogFlow, AModeWithoutItsFrameLeavesAtOnceWithNoAnswer)
{
    // The expected error has to be in place before Open, since the dialog logs it while opening.
    ExpectedErrors error(") is not set up");
    Open(static_cast<Mode>(7), {});
    EXPECT_FALSE(game.Stands(ViewNames::TownMemberUnitDialog));
    EXPECT_FALSE(Answer());
}

TEST_F(UnitDialogFlow, RemovingAFrontMemberWhomASupportMemberWouldReplaceIsAskedAboutFirst)
{
    // Unit 212 stands in support, so taking 202 out of the front would move her up. The three
    // openings differ in one thing each: with support, without it, and with support but the
    // question turned off.
    const auto withSupport = ProduceDeckWithSupport({212});
    Open(Mode::EditRemovable, {202}, withSupport);
    game.Tap("Remove");
    ASSERT_EQ(game.TopView(), ViewNames::CommonDialog);
    game.Tap("Cancel");
    EXPECT_EQ(game.TopView(), ViewNames::TownMemberUnitDialog);

    // The first tap is the dialog's own button and the second confirms in the question that it
    // raises. The answer is the empty unit id, which tells the opener to clear the slot.
    game.Tap("Remove").Tap("Remove");
    EXPECT_FALSE(game.Stands(ViewNames::TownMemberUnitDialog));
    ExpectAnswer(Mode::EditRemovable, UnitConstants::EmptyUnitId);

    Open(Mode::EditRemovable, {202});
    game.Tap("Remove");
    EXPECT_FALSE(game.Stands(ViewNames::TownMemberUnitDialog)) << "with no support member nobody moves up";
    ExpectAnswer(Mode::EditRemovable, UnitConstants::EmptyUnitId);

    Open(Mode::EditRemovable, {202}, withSupport, true);
    game.Tap("Remove");
    EXPECT_FALSE(game.Stands(ViewNames::TownMemberUnitDialog)) << "when the opener wants no question";
}

/// On the member top, with the last two slots of the produce deck empty.
class MemberTopUnitDialogFlow : public UnitDialogFlow {
public:
    // The server's deck has to change before the base set-up starts the game, or the client would
    // hold the full deck. Positions count from 1, so 4 and 5 are emptied; 0 marks a blank.
    void SetUp() override
    {
        server.EditDocument("shared/units/decks", [](JsonValue& decks) {
            for (JsonValue& slot : decks.At(0)["player_deck_units"].Items())
                if (slot["position"].Int() >= 4)
                    slot["unit_id"] = 0;
        });
        UnitDialogFlow::SetUp();
    }
};

// The member top opens the dialog for a blank slot, and writes the member picked into the deck.
TEST_F(MemberTopUnitDialogFlow, AMemberPickedForABlankSlotJoinsTheDeck)
{
    game.Tap("footerButtons.member").Tap("Members");
    game.UntilView(ViewNames::TownMember);

    // This icon is the fourth front place, the first blank one: the pick ends up fourth and the
    // fifth stays 0.
    game.Tap("icon5");
    game.UntilView(ViewNames::TownMemberUnitDialog);
    // The total is still 13, because the two who left the front now wait with the other eight.
    EXPECT_EQ(Labels().size(), 13u) << "the three members of the front and the ten waiting";
    TapUnit("6,158");
    game.UntilView(ViewNames::TownMember);

    const auto deck = EntityRepository::Get<DeckEntity>()->ProduceDeck();
    EXPECT_EQ(Select(deck->PlayerDeck()->player_deck_units, &DeckPlayerDeckUnit::unit_id),
              (std::vector{202, 203, 204, 210, 0}));
    EXPECT_EQ(ViewDirector::Current().TopView()->Properties.As<TownMemberProperties>()->UnitId(), 210)
        << "the member who joined is shown";
    SavePicture("UnitDialogFlow-JoinedFromTheMemberTop");
}

class MemberFilterDialogFlow : public UnitDialogFlow {
public:
    // Opens the filter dialog by itself, with models built from the produce deck, so no unit
    // dialog lies beneath it.
    void OpenFilter()
    {
        const auto models = TownMemberUnitDialog::BuildModels(*ProduceDeck(), {}, false);
        const auto arguments = New<TownMemberFilterDialogProperties>();
        arguments->SetModels(models);
        arguments->SetBattleStateFilter(New<BattleStateFilter>(
            Select(models, [](const Ref<UnitDialogModel>& model) { return model->TeamUnit()->AvatarId(); })));
        game.Open(ViewNames::TownMemberFilterDialog, arguments);
    }

    // Three outcomes: no value when the dialog closed without an answer, true when Apply changed
    // the choices, false when it did not. Call it after the filter dialog has closed at least
    // once, since the last message is read unconditionally.
    std::optional<bool> IsChanged() const
    {
        const auto closed = Where(*results, [](const OnLayerResumeWithPropertiesMessage& message) {
            return message.FromViewName == ViewNames::TownMemberFilterDialog;
        });
        const auto answer = closed.back().Properties.As<ListDialogAnswer>();
        return answer ? std::optional(answer->IsChanged()) : std::nullopt;
    }

    // Index 0 is the member tab and 1 the skills tab.
    static int StoredTab() { return StoredSettings::GetInt(StoredSettingsKeys::SelectedMemberFilterDialogTabIndex()); }
};

TEST_F(MemberFilterDialogFlow, CancelKeepsTheRecordAndApplyRemembersTheTabThatHasChoices)
{
    OpenFilter();
    game.Tap("Intelligence");
    EXPECT_TRUE(game.Shows("Showing 7 of 13"));
    game.Back();
    EXPECT_EQ(IsChanged(), std::nullopt);
    OpenFilter();
    EXPECT_TRUE(game.Shows("Showing 13 of 13")) << "a cancelled choice is not kept";

    // One choice is made on each tab, and Skills is in view when Apply is tapped, so 1 is stored.
    game.Tap("Strength").Tap("Skills").Tap("Attack Up");
    SavePicture("TownMemberFilterDialog-Skills");
    game.Tap("Apply");
    EXPECT_EQ(IsChanged(), true);
    EXPECT_EQ(StoredTab(), 1) << "with choices on both tabs, the one viewed";

    // The dialog reopens on the stored tab, which is why the skill is visible and the member tab's
    // Strength is not.
    OpenFilter();
    EXPECT_TRUE(game.Shows("Attack Up"));
    EXPECT_FALSE(game.Shows("Strength"));
    // Clearing empties the skills tab alone. Strength survives from the earlier Apply, so the
    // member tab still has a choice.
    game.Tap("Clear tab").Tap("Members").Tap("Apply");
    EXPECT_EQ(StoredTab(), 0) << "with choices on the member tab alone, that one";

    // Applying untouched choices gives false, which differs from the missing value after a cancel.
    OpenFilter();
    game.Tap("Apply");
    EXPECT_EQ(IsChanged(), false);
}

} // namespace
} // namespace Orvel
