#pragma once

#include "base/json/json.h"
#include "base/text/format.h"
#include "engine/ui/graphics/text.h"
#include "network/entities/player/item_possession.h"
#include "tests/flows/event/event_top_flow.h"
#include "tests/support/game_flow.h"
#include "town/event/results/game_event_result_rewards.h"
#include "view/view_names.h"

#include <array>

namespace Orvel {

/// A newcomer's day, one footer tab at a time: what each screen shows follows from what she did before. The suite's
/// files, one for each tab, share this fixture.
class NewcomerDayFlow : public GameFlow {
public:
    static constexpr int Hinata = 202;

    JsonValue Her(int unitId) const
    {
        const JsonValue units = server.Document("shared/units/sub_units");
        for (const JsonValue& unit : units.Items())
            if (unit["character"]["unit_id"].Int() == unitId)
                return unit;
        ADD_FAILURE() << "no member " << unitId;
        return {};
    }

    static std::string Number(int64_t value) { return FormatNumber(value, "#,0"); }

    /// The stage deck's power as the stand-in counts it: the centre's and each member's of the first deck.
    int64_t DeckPower() const
    {
        int64_t total = server.Document("shared/units/center")["total_battle_point"].Long();
        const JsonValue decks = server.Document("shared/units/decks");
        for (const JsonValue& slot : decks.At(0)["player_deck_units"].Items())
            if (slot["unit_id"].Int() != 0)
                total += Her(slot["unit_id"].Int())["character"]["total_battle_point"].Long();
        return total;
    }

    /// The member top's panel against what the stand-in keeps of her.
    void ExpectMemberTopShows(const JsonValue& unit) const
    {
        const JsonValue& battle = unit["battle_parameter"];
        EXPECT_EQ(game.TextOf("totalPowerText"), Number(unit["character"]["total_battle_point"].Long()));
        EXPECT_EQ(game.TextOf("subUnitHpText"), Number(battle["max_hp"].Long()));
        EXPECT_NE(game.TextOf("appearlText").find(Number(battle["max_attack"].Long())), std::string::npos)
            << game.TextOf("appearlText");
    }

    void CloseParameterBox()
    {
        if (game.FindOrNull("backgroundButton"))
            game.Tap("backgroundButton");
    }

    // The Live tab.

    void OpenTheEvents()
    {
        game.StartInTown();
        game.Tap("live").Tap("Events");
        game.UntilView(ViewNames::TutorialTipsDialog).Tap("Close");
        ASSERT_EQ(game.TopView(), ViewNames::TownGameEventTop);
    }

    /// Of the top's side menu, counting from 0.
    void Select(int position) { SelectEventBanner(game, position); }

    /// The counts under the result's reward icons, in their order.
    std::vector<std::string> RewardsShown() const
    {
        std::vector<std::string> shown;
        for (const auto& icon : game.Find("rewardIconRoot")->GetComponentsInChildren<GameEventLiveResultRewardIcon>())
            shown.push_back(icon->GetTransform()->Find("countText")->GetComponent<Text>()->GetText());
        return shown;
    }

    /// Festival Medals, gold and free coins, as the client counts them.
    static std::array<int64_t, 3> Wallet()
    {
        return {ToPossession(ItemType::medal, 3), ToPossession(ItemType::money, 0), ToPossession(ItemType::coin, 0)};
    }

    static std::array<int64_t, 3> Gained(const std::array<int64_t, 3>& before)
    {
        const auto after = Wallet();
        return {after[0] - before[0], after[1] - before[1], after[2] - before[2]};
    }
};

} // namespace Orvel
