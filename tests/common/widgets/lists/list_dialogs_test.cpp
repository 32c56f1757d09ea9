/*
 * Opens the sort and filter dialogs inside a running game and checks what they store and what they
 * answer to the list beneath. Each case goes through Open(), taps by label, and then two readings:
 * Answer() for the message sent on closing, and the SortFilterDataManager for the stored choice.
 * The order inside a case matters, since each opening starts from what the one before it stored:
 * first a cancelled change, then an applied one, then a reopening that must show the applied one.
 */
#include "base/containers/collections.h"
#include "common/thumbnails/party_select_batch_thumbnail_model.h"
#include "common/widgets/lists/filter_dialog.h"
#include "common/widgets/lists/member_filter_options.h"
#include "common/widgets/lists/sort_dialog.h"
#include "core/objects/component_locator.h"
#include "core/settings/sort_filter_data_manager.h"
#include "engine/ui/graphics/text.h"
#include "messages/transition_messages.h"
#include "network/entities/units/player_unit_entity.h"
#include "network/entity_repository.h"
#include "tests/support/game_flow.h"
#include "town/inventory/inventory_filter_dialog_properties.h"
#include "town/inventory/inventory_messages.h"
#include "town/memoria/list/memoria_filter_dialog_properties.h"
#include "town/memoria/list/memoria_sort_filter.h"
#include "town/party/party_sort_filter_properties.h"
#include "town/profile/pickers/thumbnail_sort_filter.h"
#include "view/view_names.h"

#include <optional>

namespace Orvel {
namespace {

/// The lists' sort and filter dialogs, one of each kind of description: a name of their own or one that the caller
/// gives, one panel or the one that the arguments pick, boxes of the layout or of the game's data.
class ListDialogs : public GameFlow {
public:
    void SetUp() override
    {
        game.StartInTown();
        answers = &Record<OnLayerResumeWithPropertiesMessage>();
    }

    void Open(std::string_view view, const std::function<Ref<Properties>()>& arguments)
    {
        // Answers of earlier openings go first, so that Answer() cannot take one of them for the
        // answer of this dialog. A case without arguments passes null properties.
        answers->clear();
        game.Open(view, arguments ? arguments() : nullptr);
    }

    /// Whether the dialog that closed last answered that the choice changed; nothing when it did not answer.
    std::optional<bool> Answer(std::string_view view) const
    {
        // Other layers may resume with properties too, so messages are told apart by the view they
        // come from.
        const auto closed = Where(*answers, [&](const auto& message) { return message.FromViewName == view; });
        if (closed.empty())
            return std::nullopt;
        // Properties of another type than ListDialogAnswer also count as no answer. A dialog that
        // was applied without a change still answers, with false, which is how it differs from a
        // cancelled one.
        const auto answer = closed.back().Properties.template As<ListDialogAnswer>();
        return answer ? std::optional(answer->IsChanged()) : std::nullopt;
    }

    static SortFilterDataManager& Store() { return *ComponentLocator::Get<SortFilterDataManager>(); }

    /// The values stored as ticked in a group.
    static std::vector<int> Ticked(const std::string& storedUnder, int group)
    {
        // An empty result stands for both a group with no entry and an entry with no filters
        // enabled, so callers can compare with an empty vector whether or not the group was ever
        // stored.
        const Ref<FilterData> stored = Store().GetFilterData(storedUnder);
        for (const Ref<FilterInfo>& info : stored->Infos()) {
            if (info->CategoryIndex() == group && info->EnableFilters())
                return *info->EnableFilters();
        }
        return {};
    }

    std::vector<OnLayerResumeWithPropertiesMessage>* answers = nullptr;
};

// One sort dialog to be cancelled, applied and reopened. Empty arguments open it without
// properties, and an empty hiddenKey skips the check for a hidden panel.
struct SortCase {
    std::string_view view;
    std::function<Ref<Properties>()> arguments;
    std::string storedUnder;
    /// A key of the panel that shows, and its place; and one of a panel that hides.
    std::string_view key;
    // The SortType() expected in the store once the key is applied. It has to differ from the type
    // stored beforehand, because the test takes an unequal value after cancelling as proof that
    // nothing was written.
    int keyIndex = 0;
    std::string_view hiddenKey;
    std::string_view apply;
};

// The flag picks the panel, Number for frames and Rarity for icons, and the list's name becomes
// the key that the choice is stored under. One view can thus serve several lists without mixing
// their choices.
Ref<Properties> IconSort(bool isFrame, std::string_view list)
{
    const auto arguments = New<Profile::TownSelectProfileThumbnailSortDialogEnterProperties>();
    arguments->SetIsFrame(isFrame);
    arguments->SetViewName(std::string(list));
    return arguments;
}

TEST_F(ListDialogs, ASortIsStoredWhereTheListKeepsItOnlyWhenApplied)
{
    const SortCase cases[] = {
        {ViewNames::TownMemoriaSortDialog,
         {},
         std::string(Memoria::MemoriaSortFilter::SortViewName),
         "Level",
         4,
         {},
         "Apply"},
        {ViewNames::TownSelectProfileThumbnailSortDialog, [] { return IconSort(true, "FramesUnderTest"); },
         "FramesUnderTest", "Number", 1, "Rarity", "Sort"},
        {ViewNames::TownSelectProfileThumbnailSortDialog, [] { return IconSort(false, "IconsUnderTest"); },
         "IconsUnderTest", "Rarity", 2, "Number", "Sort"},
    };
    for (const SortCase& test : cases) {
        SCOPED_TRACE(test.storedUnder);
        Open(test.view, test.arguments);
        EXPECT_TRUE(game.Shows(test.key));
        if (!test.hiddenKey.empty())
            EXPECT_FALSE(game.Shows(test.hiddenKey)) << "only the panel that the arguments pick shows";

        // Both the key and the direction are touched before cancelling, so the dialog has a real
        // change to throw away.
        game.Tap(test.key).Tap("Ascending").Tap("Cancel");
        EXPECT_EQ(Answer(test.view), std::nullopt) << "cancelling answers nothing";
        EXPECT_NE(Store().GetSortData(test.storedUnder, false, 0)->SortType(), test.keyIndex);

        Open(test.view, test.arguments);
        game.Tap(test.key).Tap("Ascending").Tap(test.apply);
        EXPECT_EQ(Answer(test.view), true);
        const Ref<SortData> stored = Store().GetSortData(test.storedUnder, false, 0);
        EXPECT_EQ(stored->SortType(), test.keyIndex);
        EXPECT_TRUE(stored->IsAscending());

        Open(test.view, test.arguments);
        // Nothing is tapped but the apply button. An answer of false shows that the dialog
        // compared against the stored sort; had it opened on a default, applying would have
        // changed the choice and answered true.
        game.Tap(test.apply);
        EXPECT_EQ(Answer(test.view), false) << "the dialog opens on the stored choice";
    }
}

// One filter dialog with a single box to tick. The counts are whole labels as the dialog writes
// them, since the wording differs between views.
struct FilterCase {
    std::string_view view;
    std::function<Ref<Properties>()> arguments;
    std::string storedUnder;
    /// A box of the panel that shows, and what it ticks.
    std::string_view box;
    // Matched against CategoryIndex() of the stored infos, while the value below must be the sole
    // one enabled there.
    int group = 0;
    int value = 0;
    /// The counts with nothing ticked and with the box.
    std::string_view allShown;
    std::string_view boxShown;
    std::string_view apply;
    std::string_view clear;
};

TEST_F(ListDialogs, TicksAreStoredOnlyWhenAppliedAndTheCountFollowsThem)
{
    const FilterCase cases[] = {
        {ViewNames::TownMemberPartyFilterDialog,
         [] {
             const auto arguments = New<TownMemberPartyFilterDialogProperties>();
             // The caller names the storage key here, and it must be the same as the case's
             // storedUnder, or Ticked() would read another list's entry.
             arguments->SetFilterViewName("PartyUnderTest");
             // Of the sample's members, Akane alone is of agility.
             arguments->SetModel(Select(std::vector{201, 207, 208, 209}, [](int unitId) {
                 // The dialog counts over these four thumbnails: 4 of 4 with no box ticked, 1 of 4
                 // with Agility.
                 return Ref<IPlayerPartySelectBatchThumbnail>(New<PartySelectBatchThumbnailModel>(
                     1, EntityRepository::Get<PlayerUnitEntity>()->GetSubUnit(unitId), true, nullptr, false, 0));
             }));
             return Ref<Properties>(arguments);
         },
         "PartyUnderTest", "Agility", 0, 2, "Showing 4 of 4", "Showing 1 of 4", "Apply", "Clear all"},
        {ViewNames::TownInventoryFilterDialog,
         [] {
             // The tab picks the panel and, through FilterKey(), the storage key. No items are
             // listed, so the count reads 0/0 with or without the tick, and the stored values
             // carry the proof in this case.
             const auto arguments = New<Inventory::TownInventoryFilterDialogProperties>();
             arguments->SetTabType(InventoryTabType::Item);
             return Ref<Properties>(arguments);
         },
         Inventory::FilterKey(InventoryTabType::Item), "Other", 0, 3, "Shown 0/0", "Shown 0/0", "Apply", "Clear all"},
    };
    for (const FilterCase& test : cases) {
        SCOPED_TRACE(test.storedUnder);
        Open(test.view, test.arguments);
        EXPECT_TRUE(game.Shows(test.allShown));
        game.Tap(test.box);
        EXPECT_TRUE(game.Shows(test.boxShown));
        game.Tap("Cancel");
        EXPECT_EQ(Answer(test.view), std::nullopt);
        EXPECT_EQ(Ticked(test.storedUnder, test.group), std::vector<int>{}) << "a cancelled tick is dropped";

        Open(test.view, test.arguments);
        // The full count on reopening shows that the cancelled tick is absent from the dialog as
        // well as from the store.
        EXPECT_TRUE(game.Shows(test.allShown));
        game.Tap(test.box).Tap(test.apply);
        EXPECT_EQ(Answer(test.view), true);
        EXPECT_EQ(Ticked(test.storedUnder, test.group), std::vector{test.value});

        Open(test.view, test.arguments);
        EXPECT_TRUE(game.Shows(test.boxShown)) << "the dialog opens on the stored ticks";
        // Clearing changes the count at once but writes nothing; leaving with the back key
        // therefore keeps the ticks applied before.
        game.Tap(test.clear);
        EXPECT_TRUE(game.Shows(test.allShown));
        game.Back();
        EXPECT_EQ(Answer(test.view), std::nullopt);
        EXPECT_EQ(Ticked(test.storedUnder, test.group), std::vector{test.value}) << "the back key drops a clearing too";
    }
}

TEST_F(ListDialogs, TheBoxesThatTheGameDecidesJoinTheLayoutsGroup)
{
    const auto arguments = New<Memoria::TownMemoriaFilterDialogProperties>();
    Open(ViewNames::TownMemoriaFilterDialog, [&] { return arguments; });
    std::vector<std::string> labels;
    // Gathers the label of each filter box on show, whether it came from the layout or from data.
    // The check below asks for containment, so further boxes do no harm.
    for (const Handle<CommonCheckBoxFilter>& box : FindComponents<CommonCheckBoxFilter>())
        labels.push_back(box->GetComponentInChildren<Text>()->GetText());
    for (const auto& [id, name] : MemberOptions())
        EXPECT_TRUE(Contains(labels, name)) << name;
}

} // namespace
} // namespace Orvel
