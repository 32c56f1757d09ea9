#pragma once

#include "town/event/preparation/game_event_preparation_context.h"

namespace Orvel {

class IGameEventHistoryDetailResponse;

/// A battle of a tower's or an area's history shown again: the members of that battle, read only, and one button that
/// replays it. The two kinds ask their own endpoints.
class TowerTypeReplayContextBase : public GameEventPreparationContextBase {
public:
    TowerTypeReplayContextBase(TownGameEventCorpsChoiceLayer& owner, int historyId, RaidMode raidMode, int stageId);

    std::string RoomName() const override { return roomName; }
    /// The room's name in a battle of several players.
    std::string OverridePlayerName() const override;
    bool TouchCloseButtonVisibility() const override { return true; }
    void Setup() override;
    void Leave() override {}
    void GoOrReady() override { RequestReplay(historyId); }

    virtual void RequestReplay(int historyId) = 0;
    virtual void RequestDetail(int historyId) = 0;

protected:
    void OnResponseHistoryDetail(const IGameEventHistoryDetailResponse& answer);

    int historyId = 0;
    RaidMode raidMode{};
    int stageId = 0;
    std::string roomName;
};

class TowerPreparationReplayContext final : public TowerTypeReplayContextBase {
public:
    TowerPreparationReplayContext(TownGameEventCorpsChoiceLayer& owner, int raidId, int historyId, RaidMode raidMode,
                                  int stageId);

    std::string QuestName() const override;
    void RequestReplay(int historyId) override;
    void RequestDetail(int historyId) override;
};

class AreaEventReplayContext final : public TowerTypeReplayContextBase {
public:
    AreaEventReplayContext(TownGameEventCorpsChoiceLayer& owner, int raidId, int historyId, RaidMode raidMode,
                           int questId);

    std::string QuestName() const override;
    void RequestReplay(int historyId) override;
    void RequestDetail(int historyId) override;
};

} // namespace Orvel
