/*
 * Drives one ArcanumItemIcon through two conditions in a row, first an avatar condition and then
 * one of a kind the icon does not know, and checks what the slot shows and reports after each. The
 * fixture puts the icon on a test screen and notes the id of each condition that a tap publishes.
 * Every Setup is followed by a UI step before the slot's state is read.
 */
#include "masterdata/cards/arcanum.h"
#include "tests/support/master_data.h"
#include "tests/support/ui_test.h"
#include "town/memoria/arcanum/arcanum_information.h"

namespace Orvel {
namespace {

class ArcanumConditionSlot : public UiTest {
public:
    ArcanumConditionSlot()
    {
        LoadSampleMasterData();
        icon = Show(R"(<ArcanumItemIcon at="center"/>)")->GetComponentInChildren<ArcanumItemIcon>();
        icon->OnTapped().Subscribe(
            this, [this](const ArcanumConditionTap& condition) { taps.push_back(condition.ConditionId); });
    }

    /// A copy of the sample's first condition of that kind, which a test may change.
    static Ref<ArcanumResonanceItemSettingData> Condition(ArcanumConditionType type)
    {
        const auto row = Table<ArcanumResonanceItemSettingData>().FirstWhere(
            &ArcanumResonanceItemSettingData::ArcanumConditionType, type);
        return New<ArcanumResonanceItemSettingData>(*row);
    }

    Handle<ArcanumItemIcon> icon;
    std::vector<int> taps;
};

TEST_F(ArcanumConditionSlot, AConditionOfAnUnknownKindEmptiesTheSlotThatShowedAnother)
{
    const auto member = Condition(ArcanumConditionType::avatar);
    icon->Setup(*member, true);
    ui.Step();
    ASSERT_TRUE(icon->IsActiveSelf());
    EXPECT_TRUE(icon->IsUnLock());
    ui.Tap("avatarButton");
    EXPECT_EQ(taps, std::vector{member->ConditionId});

    const auto unknown = Condition(ArcanumConditionType::avatar);
    unknown->ArcanumConditionType = static_cast<ArcanumConditionType>(9);
    // True is passed here as it was for the avatar condition, so the false IsUnLock below comes
    // from the unknown kind alone.
    icon->Setup(*unknown, true);
    ui.Step();
    EXPECT_FALSE(icon->IsActiveSelf()) << "the member of the condition before is not shown";
    EXPECT_FALSE(icon->IsUnLock()) << "nor counted as met";
    EXPECT_FALSE(icon->IsPrerelease());
    EXPECT_FALSE(ui.FindOrNull("avatarButton"));
    // The single entry is the earlier avatar tap; setting up the unknown condition must publish
    // nothing.
    EXPECT_EQ(taps.size(), 1u);
}

} // namespace
} // namespace Orvel
