#pragma once

#include "base/json/json.h"
#include "base/text/format.h"
#include "core/system/server_date_time.h"
#include "engine/reactive/broker.h"
#include "engine/ui/graphics/hit_test.h"
#include "masterdata/events/raid_type.h"
#include "messages/player_messages.h"
#include "network/entities/events/game_event_entity.h"
#include "tests/support/game_flow.h"
#include "town/event/shared/game_event_properties.h"

#include <functional>

namespace Orvel {

/// Taps the event top's side menu banner at the position, counting from 0: scrolls the menu from its top until the
/// banner stands whole in it, as a player scrolls to what she wants.
inline void SelectEventBanner(GameDriver& game, int position)
{
    const std::string cell = fmt::format("scroll[{}]", position);
    const auto standsWhole = [&] {
        const Handle<EngineObject> banner = game.FindOrNull(cell);
        if (!banner)
            return false;
        const Rect list = ScreenRect(*game.Find("scroll")->GetRectTransform());
        const Rect box = ScreenRect(*banner->GetRectTransform());
        return list.Contains(box.Min()) && list.Contains(box.Max() - Vector2(0.5f));
    };
    game.Wheel("scroll", 20);
    for (int notch = 0; notch < 40 && !standsWhole(); ++notch)
        game.Wheel("scroll", -1).Advance(0.1);
    game.Tap(cell);
}

/// A rank-up has every deck read again, which leaves the event deck's power unknown: the screen that shows it in
/// `powerText` asks for it once for all the decks and shows it again, where it stayed hidden until it was next entered.
inline void ExpectTheDeckPowerAskedForAfterARankUp(GameDriver& game, StandIn::ApiServer& server,
                                                   std::string_view powerText)
{
    ASSERT_TRUE(game.FindOrNull(powerText));
    const size_t lists = server.Requests("/api/deck/list").size();
    const size_t asked = server.Requests("/api/deck/total_battle_point").size();
    Broker::Publish(PlayerRankUpMessage{12, 13});
    game.Until([&] { return server.Requests("/api/deck/list").size() > lists; }, "the decks to be read again");
    game.Settle();

    EXPECT_EQ(server.Requests("/api/deck/total_battle_point").size(), asked + 1);
    ASSERT_TRUE(game.FindOrNull(powerText)) << "shown again";
    EXPECT_EQ(game.TextOf(powerText), FormatNumber(EntityRepository::Get<GameEventEntity>()->TotalBattlePoint, "#,0"));
}

// The index lists nine raids, one event of each kind in one or two modes. By display order: the ranking event (both
// modes), the event raid (both), the area event, the tower, the guild event, the encore and the regular raid.
class EventTopFlow : public GameFlow {
protected:
    void At(int hour, int minute = 0)
    {
        server.SetGameTime({2030, 6, 5, hour, minute, 0, ServerDateTime::ServerTimeZone});
    }

    void OpenFromTheHome()
    {
        game.StartInTown();
        game.Tap("live").Tap("Events");
        ReadTheEncoresTips();
    }

    /// Over the top the first time, as the index lists an encore event.
    void ReadTheEncoresTips()
    {
        game.UntilView(ViewNames::TutorialTipsDialog).Tap("Close");
        ASSERT_EQ(game.TopView(), ViewNames::TownGameEventTop);
    }

    void OpenTop(int raidId, RaidType type, RaidMode mode)
    {
        const auto top = New<GameEventTopProperties>();
        top->SetRaidId(raidId);
        top->SetRaidType(type);
        top->SetRaidMode(mode);
        game.Open(ViewNames::TownGameEventTop, top);
        ReadTheEncoresTips();
    }

    /// Of the side menu, counting from 0: see `SelectEventBanner`.
    void Select(int position) { SelectEventBanner(game, position); }
    void Start() { game.Tap("startButton"); }

    void EditRaid(int raidId, int mode, const std::function<void(JsonValue&)>& edit)
    {
        server.EditDocument("/api/game_event/index", [&](JsonValue& index) {
            for (JsonValue& raid : index["raid_info_list"].Items())
                if (raid["raid_id"].Int() == raidId && raid["raid_mode"].Int() == mode)
                    edit(raid);
        });
    }

    size_t IndexRequests() const { return server.Requests("/api/game_event/index").size(); }
};

} // namespace Orvel
