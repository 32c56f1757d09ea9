#pragma once

#include "base/json/json.h"
#include "core/system/server_date_time.h"
#include "masterdata/events/raid_type.h"
#include "tests/support/game_flow.h"
#include "town/event/shared/game_event_properties.h"

#include <functional>

namespace Orvel {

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

    /// Of the side menu, counting from 0. The first five are in sight at the top, the last five at the bottom.
    void Select(int position)
    {
        game.Wheel("scroll", position < 4 ? 20 : -20);
        game.Tap(fmt::format("scroll[{}]", position));
    }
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
