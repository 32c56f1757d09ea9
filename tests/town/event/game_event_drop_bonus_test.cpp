/*
 * Checks how the drop bonus list grows from the single entry in its markup. One bonus item is
 * shown in that entry itself; several items get copies of it while the original is hidden. Each
 * test loads its master data first and then calls Initialize, which builds the markup and fills
 * the list.
 */
#include "tests/support/master_data.h"
#include "tests/support/ui_test.h"
#include "town/event/quests/game_event_drop_bonus.h"

#include <gtest/gtest.h>

namespace Orvel {
namespace {

constexpr std::string_view Scroll = R"(
    <GameEventDropBonusScroll id="scroll" script="Column" at="center" size="600 300">
      <Row h="60">
        <GameEventDropBonusUp id="dropBonusUp" script="Row" w="fit">
          <CommonItemIcon id="icon" size="48"/>
          <Label id="bonusDropPercentageText" w="100" key="format_separator"/>
        </GameEventDropBonusUp>
      </Row>
      <Label id="bonusAttackPercentageText" h="40" key="format_separator"/>
    </GameEventDropBonusScroll>)";

class DropBonusScroll : public UiTest {
public:
    // Kept out of the constructor because the bonuses are worked out from master data, which each
    // test loads beforehand.
    void Initialize()
    {
        root = Show(Scroll);
        root->GetComponentInChildren<GameEventDropBonusScroll>()->InitializeMemoriaBonus(RaidType::event_raid, 2, {},
                                                                                         1);
        ui.Step();
    }

    std::vector<Handle<GameEventDropBonusUp>> Entries() const
    {
        // Inactive entries are included, or the hidden template would drop out of the count.
        return root->GetComponentsInChildren<GameEventDropBonusUp>(Inactive::Include);
    }

    Handle<EngineObject> root;
};

// The sample event raid's cards raise one item, the Festival Medal, and attack.
TEST_F(DropBonusScroll, OneBonusItemUsesTheTemplateItself)
{
    LoadSampleMasterData();
    Initialize();
    EXPECT_EQ(Entries().size(), 1u);
    EXPECT_TRUE(root->GetComponentInChildren<GameEventDropBonusUp>()->IsActiveInHierarchy());
}

// Three cards of the event raise three items: a copy for each, the template hidden, the copies kept for the next time.
TEST_F(DropBonusScroll, SeveralItemsGetACopyEachAndTheTemplateHides)
{
    // The four rows name three different items: medal 3, medal 1 (twice) and coin 0. Three copies
    // and the template make the four entries expected below.
    LoadSampleMasterData(R"(
        [MemoriaSkillEffect]
        Id | MemoriaSkillId>MemoriaSkill | EffectType | Param1 | Param2 | Param3 | Param4
        7  | 7  | event_gain_bonus | medal | 3 | ratio | 0.2
        13 | 13 | event_gain_bonus | medal | 1 | ratio | 0.1
        17 | 17 | event_gain_bonus | medal | 1 | ratio | 0.3
        19 | 19 | event_gain_bonus | coin  | 0 | ratio | 0.1)");
    Initialize();
    const auto entries = Entries();
    ASSERT_EQ(entries.size(), 4u);
    EXPECT_FALSE(entries[0]->IsActiveSelf()) << "the template";
    for (size_t i = 1; i < entries.size(); ++i)
        EXPECT_TRUE(entries[i]->IsActiveSelf()) << i;

    // Filling the list again must reuse the copies; making three more would bring the count to 7.
    root->GetComponentInChildren<GameEventDropBonusScroll>()->InitializeMemoriaBonus(RaidType::event_raid, 2, {}, 1);
    EXPECT_EQ(Entries().size(), 4u);
}

} // namespace
} // namespace Orvel
