/*
 * Checks the line that tells how much of a material is needed and, at times, how much is held. The
 * held amount is left out when the active wallet bar already lists the same item, and the
 * parameters settle this as they are built, from the bar state last published. So a test publishes
 * a bar first, then builds the parameters, and only then sets up the line and reads it.
 */
#include "common/enhance/strengthen_item.h"
#include "common/notices/wallet_contents.h"
#include "engine/reactive/broker.h"
#include "engine/ui/graphics/text.h"
#include "masterdata/item_type.h"
#include "messages/wallet_messages.h"
#include "tests/support/master_data.h"
#include "tests/support/ui_test.h"

namespace Orvel {
namespace {

constexpr int StoneId = 1;

class StrengthenItemLine : public UiTest {
public:
    StrengthenItemLine()
    {
        LoadSampleMasterData();
        line = Show(R"(<StrengthenItem at="center"/>)")->GetComponentInChildren<StrengthenItem>();
    }

    static StrengthenItem::Parameters Stone(bool isForced = false)
    {
        return {ItemType::consumable_item, StoneId, 5, isForced};
    }

    void ShowBar(std::vector<WalletItem> items)
    {
        Broker::Publish(ActiveWalletBar{.IsActive = true, .WalletItems = std::move(items)});
        ui.Step();
    }

    /// The held amount as the line shows it, or nothing when it is hidden.
    std::optional<std::string> Held(const StrengthenItem::Parameters& parameters)
    {
        // Setup comes before the step, so that the lookup finds the part already shown or hidden
        // for these parameters.
        line->Setup(parameters);
        ui.Step();
        if (!ui.FindOrNull("held"))
            return std::nullopt;
        return ui.TextOf("held");
    }

    Handle<StrengthenItem> line;
};

TEST_F(StrengthenItemLine, SaysWhatIsHeldOnlyWhereTheWalletBarInFrontDoesNot)
{
    // Without a bar the amount is hidden as well, rather than shown by default.
    EXPECT_FALSE(Stone().ShowOwnValue) << "no wallet bar at all";
    EXPECT_EQ(Held(Stone()), std::nullopt);
    EXPECT_TRUE(ui.Shows("Needs 5"));

    Show(R"(<CommonWalletBar/>)");
    ShowBar({{ItemType::coin}, {ItemType::money}});
    EXPECT_EQ(Held(Stone()), "You have 0");

    ShowBar({{ItemType::consumable_item, StoneId}});
    EXPECT_EQ(Held(Stone()), std::nullopt) << "the bar shows the stones already";
    EXPECT_TRUE(ui.Shows("Needs 5"));

    Broker::Publish(ActiveWalletBar{.IsActive = false});
    EXPECT_EQ(Held(Stone()), "You have 0") << "a hidden bar shows nothing";
}

TEST_F(StrengthenItemLine, ARowOfHoldingsOtherThanTheBarInFrontDoesNotCount)
{
    // A screen's own row, such as a menu's, which this line may cover.
    Show(R"(<WalletContents at="top-left"/>)")
        ->GetComponentInChildren<WalletContents>()
        ->UpdateWallets(true, std::vector<WalletItem>{{ItemType::consumable_item, StoneId}}, false);
    // The row above does list the stones, but it is a plain WalletContents and not the published
    // bar, so the held amount stays.
    Show(R"(<CommonWalletBar/>)");
    ShowBar({{ItemType::coin}});
    EXPECT_EQ(Held(Stone()), "You have 0");
}

TEST_F(StrengthenItemLine, AShortageIsColouredUnlessTheNeedIsForcedToNothing)
{
    Show(R"(<CommonWalletBar/>)");
    ShowBar({{ItemType::coin}});
    const auto colour = [this](bool isForced) {
        line->Setup(Stone(isForced));
        return ui.Find<Text>("held")->GetColor();
    };
    // The forced colour is read first as the baseline. Holding 0 of 5 is a shortage, which
    // isForced keeps from being coloured, and the third call shows that the shortage colour does
    // not stick to a reused line.
    const Color normal = colour(true);
    const Color shortage = colour(false);
    EXPECT_NE(normal, shortage);
    EXPECT_EQ(colour(true), normal) << "the layout's colour comes back";

    // Needing 0 while holding 0 counts as satisfied, so the default colour is kept without forcing
    // it.
    const StrengthenItem::Parameters nothingNeeded(ItemType::consumable_item, StoneId, 0);
    EXPECT_TRUE(nothingNeeded.SatisfyValue());
    EXPECT_TRUE(nothingNeeded.IsDefaultTextColor());
}

} // namespace
} // namespace Orvel
