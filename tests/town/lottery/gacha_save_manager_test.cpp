/*
 * Checks that the chosen lineup is remembered per world, menu group and page, across a reload from
 * stored settings.
 */
#include "core/objects/component_locator.h"
#include "core/settings/stored_settings_keys.h"
#include "core/settings/world_settings.h"
#include "engine/storage/stored_settings.h"
#include "tests/support/api_test.h"
#include "town/lottery/gacha_save_manager.h"

#include <gtest/gtest.h>

namespace Orvel::Lottery {
namespace {

class LotterySelections : public ApiTest {
public:
    LotterySelections() { WorldSettings::SetCurrentWorldId(1); }

    static Handle<GachaSaveManager> Manager() { return ComponentLocator::Create<GachaSaveManager>(); }

    /// Read again from what is stored, as at a new launch.
    static Handle<GachaSaveManager> Relaunched()
    {
        // The manager is shared, so Load is what replaces the choices in memory by the stored
        // ones.
        Manager()->Load();
        return Manager();
    }
};

TEST_F(LotterySelections, EachGroupKeepsItsLineupAndTheLastGroupIsTheSelectionAcrossALaunch)
{
    Manager()->SaveLineup(31, 310, 2, 24);
    Manager()->SaveLineup(31, 310, 1, 11);
    EXPECT_EQ(Manager()->GetSelectLineupId(31, 310), 11);

    const auto again = Relaunched();
    EXPECT_EQ(again->GetSelectLineupGroupId(31, 310), 1);
    EXPECT_EQ(again->GetSelectLineupId(31, 310), 11);
    // Group 2 already has lineup 24 from the first save; 25 replaces it and group 2 becomes the
    // selection again, leaving two entries, one per group.
    again->SaveLineup(31, 310, 2, 25);
    EXPECT_EQ(again->GetSelectLineupId(31, 310), 25) << "the group's entry is changed, not doubled";
    ASSERT_EQ(again->List().list.size(), 1u);
    EXPECT_EQ(again->List().list[0]->lineupList.size(), 2u);
    EXPECT_EQ(again->GetSelectLineupId(31, 311), 0) << "another page has nothing saved";
    EXPECT_NE(StoredSettings::GetString(StoredSettingsKeys::GachaSave).find(R"("selectLineupGroupId":2)"),
              std::string::npos);
}

TEST_F(LotterySelections, WorldsAreApartAndRemovingKeepsOtherWorldsUntilTheNextSave)
{
    Manager()->SaveLineup(31, 310, 1, 11);
    Manager()->SaveLineup(32, 320, 1, 12);
    WorldSettings::SetCurrentWorldId(2);
    EXPECT_EQ(Manager()->GetSelectLineupId(31, 310), 0);
    Manager()->SaveLineup(32, 320, 1, 99);

    WorldSettings::SetCurrentWorldId(1);
    // The argument lists the menu groups to keep: 31 stays and 32 is dropped, in world 1 only and
    // in memory only. World 2 keeps its 99.
    Manager()->Remove({31});
    EXPECT_EQ(Manager()->GetSelectLineupId(32, 320), 0);
    EXPECT_EQ(Manager()->GetSelectLineupId(31, 310), 11);
    WorldSettings::SetCurrentWorldId(2);
    EXPECT_EQ(Manager()->GetSelectLineupId(32, 320), 99);

    WorldSettings::SetCurrentWorldId(1);
    // Reloading brings 12 back, since Remove wrote nothing. A SaveLineup before the reload would
    // have made the removal lasting.
    EXPECT_EQ(Relaunched()->GetSelectLineupId(32, 320), 12) << "a removal is written only with the next choice";
}

} // namespace
} // namespace Orvel::Lottery
