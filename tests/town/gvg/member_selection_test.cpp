/*
 * Exercises choosing a war team, sending it, and what becomes of it afterwards. Tap puts a unit in
 * or out of the selection and returns the entries it changed; Send turns the picks into uids and
 * may mark the units as waiting; ForgetRefused and ConfirmStandingBy then end that wait in
 * opposite ways. The tests pick units by their place in the sorted list, so they depend on the
 * order that the first test pins down.
 */
#include "network/gvg_protocol/records.h"
#include "network/models/gvg/gvg_units.h"
#include "town/gvg/member_select/member_selection.h"
#include <models/gvg_player_info_unit_info.pb.h>

#include <gtest/gtest.h>

namespace Orvel {
namespace {

Ref<GvgPlayerUnit> UnitOf(int uid, int64_t power, int useableCount, int entrySiteId = 0)
{
    Protobufs::GvgPlayerInfoUnitInfo info;
    info.set_uid(uid);
    info.set_total_battle_point(power);
    info.set_useable_count(useableCount);
    info.set_entry_site_id(entrySiteId);
    info.set_avatar_id(2011);
    return New<GvgPlayerUnit>(info);
}

std::vector<int> UidsOf(const MemberSelectParameters& parameters)
{
    std::vector<int> uids;
    for (const auto& parameter : parameters)
        uids.push_back(parameter->Unit->Uid);
    return uids;
}

std::vector<int> NumbersOf(const MemberSelectParameters& parameters)
{
    std::vector<int> numbers;
    for (const auto& parameter : parameters)
        numbers.push_back(parameter->SelectNumber);
    return numbers;
}

/// Usable units, strongest first; then those placed; then those with no use left.
MemberSelection Roster(int maximum = 3)
{
    // Unit 3 already stands at site 4, so it sorts as placed although it has two uses left. Unit 2
    // has no use left, so its power of 300 does not lift it above units 1 and 3.
    return MemberSelection(
        {UnitOf(1, 100, 1), UnitOf(2, 300, 0), UnitOf(3, 200, 2, 4), UnitOf(4, 500, 1), UnitOf(5, 400, 1)}, maximum);
}

TEST(MemberSelection, SortsUsableThenPlacedThenSpentAndStrongestFirstWithin)
{
    EXPECT_EQ(UidsOf(Roster().Parameters()), (std::vector{4, 5, 1, 3, 2}));
}

TEST(MemberSelection, PicksInOrderStopsAtTheMaximumAndRenumbersWhatFollowsAnUnpick)
{
    MemberSelection selection = Roster();
    const auto& all = selection.Parameters();
    for (size_t i : {0u, 1u, 2u})
        selection.Tap(all[i]);
    EXPECT_TRUE(selection.Tap(all[3]).empty()) << "the selection is full";
    EXPECT_EQ(NumbersOf(selection.Selected()), (std::vector{1, 2, 3}));
    // The roster holds 1 + 0 + 2 + 1 + 1 = 5 uses, and each picked unit takes one of them.
    EXPECT_EQ(selection.RemainingActions(), 5 - 3);
    EXPECT_EQ(selection.SelectedTotalBattlePoint(), 500 + 400 + 100);

    const auto changed = selection.Tap(all[1]);
    EXPECT_EQ(UidsOf(changed), (std::vector{5, 1})) << "the unpicked one, and the third that became the second";
    EXPECT_EQ(UidsOf(selection.Selected()), (std::vector{4, 1}));
    EXPECT_EQ(NumbersOf(selection.Selected()), (std::vector{1, 2}));
}

TEST(MemberSelection, ASentTeamWaitsWithOneUseLessUntilPlacedOrRefused)
{
    MemberSelection selection = Roster();
    // Both entries are kept by handle, not by index, because sending re-sorts the list: unit 4
    // moves from the first place to the second.
    const auto four = selection.Parameters()[0];
    const auto five = selection.Parameters()[1];
    selection.Tap(five);
    selection.Tap(four);
    std::vector<int> uids;
    ASSERT_TRUE(selection.Send(uids));
    EXPECT_EQ(uids, (std::vector{5, 4})) << "in the order they were picked";
    EXPECT_TRUE(selection.Selected().empty());
    EXPECT_TRUE(four->IsStandingBy());
    EXPECT_EQ(four->UseableCount(), 0);
    EXPECT_EQ(four->SelectNumber, MemberSelectAvatarCellParameter::NotSelectNumber);
    // Waiting units join the placed group and sort by power within it: 500, 400, then unit 3 with
    // 200. Unit 2 also has no use left but is not standing by, so it stays last.
    EXPECT_EQ(UidsOf(selection.Parameters()), (std::vector{1, 4, 5, 3, 2})) << "after the usable ones";

    // The server refuses the team: both are free again, and sort back among the usable.
    selection.ForgetRefused();
    EXPECT_FALSE(four->IsStandingBy());
    EXPECT_TRUE(selection.Waiting().empty());
    EXPECT_EQ(UidsOf(selection.Parameters()), (std::vector{4, 5, 1, 3, 2}));

    // Sent again and placed this time: the notice ends the wait, and a later refusal touches neither.
    selection.Tap(four);
    ASSERT_TRUE(selection.Send(uids));
    // The entry site must be set before the confirmation: the unit then stands by because it is
    // placed, no longer because it waits.
    four->Unit->UpdateEntrySite(6, 0);
    selection.ConfirmStandingBy();
    EXPECT_FALSE(four->IsWaitingStandby());
    EXPECT_TRUE(four->IsStandingBy());
    EXPECT_TRUE(selection.Waiting().empty());
    selection.ForgetRefused();
    EXPECT_TRUE(four->IsStandingBy());
}

TEST(MemberSelection, ATeamWithAUnitAlreadyPlacedIsSentButNotMarked)
{
    MemberSelection selection = Roster();
    const auto placed = selection.Parameters()[3];
    ASSERT_EQ(placed->Unit->Uid, 3);
    selection.Tap(selection.Parameters()[0]);
    selection.Tap(placed);
    std::vector<int> uids;
    // False means that nothing was marked as waiting. The uids are filled all the same, with the
    // unit already placed among them.
    EXPECT_FALSE(selection.Send(uids));
    EXPECT_EQ(uids, (std::vector{4, 3}));
    EXPECT_TRUE(selection.Waiting().empty());
    EXPECT_FALSE(selection.Parameters()[0]->IsWaitingStandby());
}

} // namespace
} // namespace Orvel
