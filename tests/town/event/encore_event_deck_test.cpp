/*
 * Checks the twelve-slot deck of an encore event and the sorting and filtering of its members.
 * Members are parsed from JSON so that each test can choose their HP, SP and power. A deck is made
 * from an event id, the members and the text in the stored settings, then edited and possibly
 * saved again. Slots and members refer to each other, so placing, clearing and loading must keep
 * both sides in step, and the tests look at both.
 */
#include "base/containers/collections.h"
#include "base/json/json.h"
#include "core/settings/environment.h"
#include "core/settings/sort_filter_data_manager.h"
#include "core/settings/stored_settings_keys.h"
#include "engine/storage/stored_settings.h"
#include "tests/support/api_test.h"
#include "tests/support/expected_errors.h"
#include "town/event/encore/encore_event_deck.h"
#include "town/event/encore/encore_event_member_sort_filter.h"

#include <gmock/gmock.h>

namespace Orvel {
namespace {

using testing::ElementsAre;
using testing::ElementsAreArray;

/// The run's twelve sub-units are the sample player's members 201 to 212, with uuids 1 to 12.
class EncoreDeck : public ApiTest {
protected:
    void SetUp() override
    {
        ApiTest::SetUp();
        SignInSamplePlayer();
        // Power is 9000 plus the uuid, so a deck's total shows which members are in it.
        for (int uuid = 1; uuid <= 12; ++uuid)
            members.push_back(Member(uuid, 4000, 60, 9000 + uuid));
    }
    ~EncoreDeck() override { Environment::Current.Initialized = wasInitialized; }

    // The key is the world's.
    const bool wasInitialized = std::exchange(Environment::Current.Initialized, true);

    // Ids follow from the uuid: uuid 3 gives unit 203 and avatar 2031. An HP of 0 makes a member
    // who is out of the run.
    static Ref<EncoreEventMemberSelectCellModel> Member(int uuid, int hp, int sp, int power = 9000)
    {
        const int unitId = 200 + uuid;
        return New<EncoreEventMemberSelectCellModel>(FromJson<GameEventEncoreEventUnit>(fmt::format(
            R"({{"uuid": {}, "unit_id": {}, "avatar_id": {}, "hp": {}, "max_hp": 4000, "sp": {}, "max_sp": 100,
                "total_battle_point": {}}})",
            uuid, unitId, unitId * 10 + 1, hp, sp, power)));
    }

    // Writes all twelve slots, with uuid 0 for an empty one, in the very form in which the deck
    // saves itself. Spacing and key order matter, because one test compares the saved text with
    // this string.
    static std::string Slots(int eventId, std::initializer_list<std::pair<int, int>> filled)
    {
        std::string units;
        for (int position = 1; position <= 12; ++position) {
            int uuid = 0;
            for (const auto& [at, who] : filled)
                if (at == position)
                    uuid = who;
            units += fmt::format(R"({}{{"position":{},"uuid":{}}})", position > 1 ? "," : "", position, uuid);
        }
        return fmt::format(R"({{"encoreEventId":{},"deckUnits":[{}]}})", eventId, units);
    }

    static std::vector<int> Uuids(const EncoreEventDeck& deck)
    {
        return Select(deck.DeckUnits(), [](const auto& slot) { return slot->Uuid(); });
    }
    static std::vector<int> Positions(const EncoreEventDeck& deck)
    {
        return Select(deck.DeckUnits(), [](const auto& slot) { return slot->Position(); });
    }

    // The text must be stored first, since the deck reads it while it is being constructed. Every
    // load places the same members again, so their DeckUnit refers to the latest deck.
    Ref<EncoreEventDeck> Loaded(int eventId, std::string_view stored)
    {
        StoredSettings::SetString(StoredSettingsKeys::EncoreEventDeckData(), stored);
        return EncoreEventEditableDeck(eventId, members).Deck();
    }

    EncoreEventMemberModels members;
};

TEST_F(EncoreDeck, AStoredDeckIsKeptOnlyForItsEventAndItsWholeRoster)
{
    const auto nothing = Loaded(6, "");
    EXPECT_TRUE(nothing->IsAllEmpty());
    EXPECT_EQ(nothing->TotalDeckPower(), 0);
    EXPECT_THAT(Positions(*nothing), ElementsAre(1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12));

    const auto same = Loaded(6, Slots(6, {{1, 3}, {2, 5}}));
    EXPECT_THAT(Uuids(*same), ElementsAre(3, 5, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0));
    EXPECT_EQ(same->TotalDeckPower(), 9003 + 9005);
    // Compares the objects themselves: the member must hold the deck's own slot, not an equal
    // copy.
    EXPECT_EQ(members[2]->DeckUnit().Get(), same->DeckUnits()[0].Get()) << "the member knows her slot";

    EXPECT_TRUE(Loaded(8, Slots(6, {{1, 3}}))->IsAllEmpty()) << "another event's deck";
    // None of the twelve members has uuid 99.
    const auto stranger = Loaded(6, Slots(6, {{1, 3}, {3, 99}}));
    EXPECT_TRUE(stranger->IsAllEmpty()) << "one unknown uuid discards the valid slots too";
    // The empty deck that replaces the stored one still belongs to the event that was asked for.
    EXPECT_EQ(stranger->EncoreEventId(), 6);
}

// Text that the deck never writes: it starts empty rather than with fewer slots than the screen shows.
TEST_F(EncoreDeck, DamagedTextOrAWrongNumberOfSlotsStartsEmpty)
{
    {
        const ExpectedErrors damaged("EncoreEventDeckData");
        EXPECT_TRUE(Loaded(6, R"({"encoreEventId":6,"deckUnits":[{"position":1,)")->IsAllEmpty());
    }
    // This text is well formed and logs no error; the number of slots alone rules it out. It is
    // not padded to twelve either, so member 2 loses her place.
    const auto three = Loaded(6, R"({"encoreEventId":6,"deckUnits":[{"position":1,"uuid":2},{"position":2,"uuid":0},)"
                                 R"({"position":3,"uuid":0}]})");
    EXPECT_TRUE(three->IsAllEmpty());
    EXPECT_EQ(three->DeckUnits().size(), 12U);
}

TEST_F(EncoreDeck, AMemberOutOfTheRunLeavesAGapThatLeftAdjustCloses)
{
    // A known member with no HP only empties her own slot, unlike an unknown uuid, which discards
    // the whole deck.
    members[1] = Member(2, 0, 0);
    const auto deck = Loaded(6, Slots(6, {{1, 1}, {2, 2}, {3, 3}}));
    EXPECT_THAT(Uuids(*deck), ElementsAre(1, 0, 3, 0, 0, 0, 0, 0, 0, 0, 0, 0));
    EXPECT_FALSE(members[1]->DeckUnit());
    ASSERT_TRUE(deck->NeedsLeftAdjust());
    deck->LeftAdjust();
    // Member 3 moves up to position 2, and the positions still run from 1 to 12.
    EXPECT_THAT(Uuids(*deck), ElementsAre(1, 3, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0));
    EXPECT_THAT(Positions(*deck), ElementsAre(1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12));
    EXPECT_FALSE(deck->NeedsLeftAdjust());
    EXPECT_EQ(members[2]->DeckUnit()->Position(), 2) << "the same slot object, renumbered";

    // Empty slots before a filled one call for an adjustment, even with a single member at the far
    // end. Empty slots after the last member do not.
    const auto last = Loaded(6, Slots(6, {{12, 4}}));
    EXPECT_TRUE(last->NeedsLeftAdjust());
    last->LeftAdjust();
    EXPECT_EQ(last->DeckUnits()[0]->Uuid(), 4);
    EXPECT_FALSE(Loaded(6, Slots(6, {{1, 1}, {2, 2}}))->NeedsLeftAdjust());
}

TEST_F(EncoreDeck, SlotsGiveTheirTeamsAndPlaces)
{
    const auto deck = Loaded(6, Slots(6, {{1, 1}, {6, 6}, {7, 7}, {12, 12}}));
    const auto at = [&](int position) { return deck->DeckUnits()[position - 1]; };
    // Positions 1 to 6 are the front and keep their number as their place. From 7 on, places count
    // from 0, so 12 gives 12 - 7 = 5. Slot 9 holds nobody and therefore reports Waiting, with its
    // place counted in the same way: 9 - 7 = 2.
    const std::vector<std::tuple<int, TeamType, int>> cases{
        {1, TeamType::Front, 1},    {6, TeamType::Front, 6},   {7, TeamType::Support, 0},
        {12, TeamType::Support, 5}, {9, TeamType::Waiting, 2},
    };
    for (const auto& [position, team, place] : cases) {
        EXPECT_EQ(at(position)->TeamType(), team) << position;
        EXPECT_EQ(at(position)->TeamPosition(), place) << position;
    }
    EXPECT_EQ(at(9)->UnitId(), 0);
    EXPECT_EQ(at(7)->UnitId(), 207);
}

TEST_F(EncoreDeck, AutoFillTakesTheFirstTwelveAndClearForgetsEveryPlace)
{
    EncoreEventEditableDeck editable(6, members);
    // The three extras are separate models that reuse uuids 1 to 3; they come after the twelfth
    // and must be left out.
    EncoreEventMemberModels fifteen = members;
    for (int uuid = 13; uuid <= 15; ++uuid)
        fifteen.push_back(Member(uuid - 12, 4000, 60));
    editable.Deck()->SetupForAuto(fifteen);
    EXPECT_THAT(Uuids(*editable.Deck()), ElementsAre(1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12));

    editable.Clear();
    EXPECT_TRUE(editable.Deck()->IsAllEmpty());
    // Clearing the slots alone is not enough: a member who kept her old slot would still look
    // placed.
    EXPECT_FALSE(Any(members, [](const auto& member) { return bool(member->DeckUnit()); }))
        << "no member is still marked as placed in the old deck";
    // The members are placed in the order given, 4 before 1, and the remaining slots stay empty.
    editable.Deck()->SetupForAuto({members[3], members[0]});
    EXPECT_THAT(Uuids(*editable.Deck()), ElementsAre(4, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0));
    EXPECT_FALSE(members[5]->DeckUnit());
}

TEST_F(EncoreDeck, ASavedDeckKeepsOnlyPlacesAndUuids)
{
    EncoreEventEditableDeck editable(7, members);
    editable.Deck()->DeckUnits()[0]->SetModel(members[0], true);
    // Selection belongs to the screen. The exact comparison below fails if it, or any other extra
    // field, gets into the saved text.
    editable.Deck()->DeckUnits()[0]->IsSelected = true;
    editable.Save();
    EXPECT_EQ(StoredSettings::GetString(StoredSettingsKeys::EncoreEventDeckData()), Slots(7, {{1, 1}}));

    // A second deck for the same event reads the saved text from scratch.
    const auto again = EncoreEventEditableDeck(7, members).Deck();
    EXPECT_EQ(again->DeckUnits()[0]->Uuid(), 1);
    EXPECT_FALSE(again->DeckUnits()[0]->IsSelected);
}

TEST_F(EncoreDeck, SlotsTakeNoMemoriaOfTheirOwn)
{
    const ExpectedErrors log("does not support setting SubUnitMemoriaId");
    EncoreEventDeckUnit slot(3);
    slot.SetSubUnitMemoriaId(3001);
    // The id is refused with a logged error and the slot goes on reporting 0.
    EXPECT_EQ(slot.SubUnitMemoriaId(), 0);
}

/// The sort and the filter over four members: HP 120 (SP 30), 0, 80 and 120 (SP 50).
class EncoreMemberSort : public EncoreDeck {
protected:
    void SetUp() override
    {
        EncoreDeck::SetUp();
        // Members 1 and 4 tie on HP and differ in SP, which brings out the second sort key. Member
        // 2 has no HP but some SP, so sorting by SP alone would not put her last.
        four = {Member(1, 120, 30), Member(2, 0, 10), Member(3, 80, 20), Member(4, 120, 50)};
    }

    static SortData By(EncoreEventMemberSortFilterManager::SortType type, bool ascending)
    {
        SortData sort("test", ascending, ToInt(type));
        sort.SetIsAscending(ascending);
        return sort;
    }
    // This overload hides the fixture's version for decks, so inside these tests Uuids takes
    // member lists.
    static std::vector<int> Uuids(const EncoreEventMemberModels& models)
    {
        return Select(models, [](const auto& model) { return model->Unit()->uuid; });
    }

    EncoreEventMemberModels four;
};

TEST_F(EncoreMemberSort, TheOnesOutOfTheRunCloseTheListInEitherDirection)
{
    using Sort = EncoreEventMemberSortFilterManager::SortType;
    const FilterData none;
    // The tie at 120 HP is settled by SP in the direction of the sort: 50 before 30 when
    // descending, 30 before 50 when ascending.
    EXPECT_THAT(Uuids(EncoreEventMemberSortFilterManager::ExecuteSortFilter(four, none, By(Sort::Hp, false))),
                ElementsAre(4, 1, 3, 2));
    EXPECT_THAT(Uuids(EncoreEventMemberSortFilterManager::ExecuteSortFilter(four, none, By(Sort::Hp, true))),
                ElementsAre(3, 1, 4, 2));
    // Member 2 has the lowest SP, 10, and would lead an ascending list; being out of the run keeps
    // her at the end.
    EXPECT_THAT(Uuids(EncoreEventMemberSortFilterManager::ExecuteSortFilter(four, none, By(Sort::Sp, true))),
                ElementsAre(3, 1, 4, 2));

    const ExpectedErrors unknown("unsupported sort: 9");
    SortData nine("test", false, 9);
    // An unknown sort gives an empty list, not the members in their old order.
    EXPECT_TRUE(EncoreEventMemberSortFilterManager::ExecuteSortFilter(four, none, nine).empty());
}

TEST_F(EncoreMemberSort, FiltersAreAndAcrossCategoriesAndOrWithinOne)
{
    // Each pair is a category index with its ticked values. The filter runs over the twelve
    // members of the base fixture, not over the four.
    const auto filter = [&](std::vector<std::pair<int, std::vector<int>>> categories) {
        FilterData data("test");
        for (auto& [index, values] : categories)
            data.Infos().push_back(New<FilterInfo>(index, values));
        return Uuids(EncoreEventMemberSortFilterManager::ExecuteFilter(members, data));
    };
    std::vector<int> all;
    for (int uuid = 1; uuid <= 12; ++uuid)
        all.push_back(uuid);
    EXPECT_THAT(filter({{0, {}}, {1, {}}}), ElementsAreArray(all)) << "nothing ticked filters nothing";
    EXPECT_THAT(filter({{2, {1}}}), ElementsAreArray(all)) << "an unknown category is ignored";

    // The expected ids are worked out from the avatars themselves, so the test does not have to
    // list which members qualify. Category 0 with value 1 is the strength type; category 1 with
    // values 4 and 5 is a rarity of ssr or ur.
    const auto expected =
        Select(Where(members,
                     [](const auto& member) {
                         const auto avatar = member->Avatar();
                         return avatar->GetUnitType() == UnitType::strength &&
                                (avatar->GetRarity() == AvatarRarity::ssr || avatar->GetRarity() == AvatarRarity::ur);
                     }),
               [](const auto& member) { return member->Unit()->uuid; });
    EXPECT_THAT(filter({{0, {1}}, {1, {4, 5}}}), ElementsAreArray(expected));
    // Makes sure that the combined filter drops somebody; otherwise a filter that did nothing
    // would pass as well.
    EXPECT_LT(expected.size(), all.size());
}

TEST_F(EncoreMemberSort, LabelsNameTheirKeys)
{
    using Sort = EncoreEventMemberSortFilterManager::SortType;
    EXPECT_EQ(EncoreEventMemberSortFilterManager::GetSortLabel(Sort::TotalPower), "Total power");
    EXPECT_EQ(EncoreEventMemberSortFilterManager::GetSortLabel(Sort::Hp), "HP");
    const ExpectedErrors unknown("unsupported sort: 7");
    // A value outside the enumeration gives an empty label and a logged error.
    EXPECT_EQ(EncoreEventMemberSortFilterManager::GetSortLabel(static_cast<Sort>(7)), "");
}

} // namespace
} // namespace Orvel
