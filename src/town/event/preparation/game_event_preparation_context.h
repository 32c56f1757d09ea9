#pragma once

#include "common/arguments/battle_properties.h"
#include "engine/scene/lifetime.h"
#include "masterdata/events/raid_type.h"

namespace Orvel {

class GameEventPreparationComponent;
class IGameEventRoomMember;
class MasterDataManager;
class TownGameEventCorpsChoiceLayer;
struct GameEventCorpsChoiceProperties;
struct GameEventHistoryDetailResponse;
struct GameEventQuestQuickStartResponse;
struct GameEventRaidInfo;

/// How the player came to the preparation panel, and so what it shows and what its buttons do: a battle alone, a
/// replay, or a room as its owner or a member.
class GameEventPreparationContextBase {
public:
    explicit GameEventPreparationContextBase(TownGameEventCorpsChoiceLayer& owner);
    virtual ~GameEventPreparationContextBase();

    virtual bool ChallengeCountVisibility() const { return false; }
    virtual bool PopToEventTopWhenNoRemainingCount() const { return popToEventTopWhenNoRemainingCount; }
    virtual std::string RoomName() const = 0;
    /// The raid quest's name.
    virtual std::string QuestName() const;
    virtual std::string OverridePlayerName() const { return {}; }
    virtual bool TouchCloseButtonVisibility() const { return false; }
    virtual bool PresentChanceTagVisibility() const { return false; }
    /// Once, as the panel is shown with it.
    virtual void Setup() = 0;
    /// The cancel button, and the back key while it shows.
    virtual void Leave() = 0;
    /// The OK button.
    virtual void GoOrReady() = 0;
    virtual void Enabled() {}
    virtual void Disabled() {}
    virtual void Destroyed() {}

    /// Empty when the index has no such raid.
    Ref<GameEventRaidInfo> GameEvent() const;
    const ThumbnailOverrides& OverrideThumbnailInfo() const { return overrideThumbnailInfo; }

protected:
    /// The concrete class's visibility of the touch-close button is read here, so each calls it once it is built.
    void ShowTouchCloseButton();
    void InitializeHeader();
    /// Leaves the panel with the battle: replaced by "Battle" while battles are played, else closed with the result.
    void OnBattleResponseToQuestList(const Ref<IGameEventBattleResponse>& response, bool isStayPreparationRoom);
    /// The live result over the panel.
    void OpenResult(const Ref<IGameEventBattleResponse>& response);
    /// No cancel; the OK button replays.
    void ShowReplayButtons();
    /// A battle of the past, once the stage of its song is here.
    void OnResponseHistoryReplay(const Ref<IBattleResult>& battleResult);
    /// "Battle" over the panel.
    void PushBattle(const Ref<IGameEventBattleResponse>& response, bool isStayPreparationRoom);
    Ref<RaidBattleProperties> BattleArguments(const Ref<IGameEventBattleResponse>& response,
                                              bool isStayPreparationRoom) const;

    const GameEventCorpsChoiceProperties& Properties() const;
    GameEventPreparationComponent& CorpsPreparation() const;

    TownGameEventCorpsChoiceLayer& owner;
    RaidType raidType{};
    bool popToEventTopWhenNoRemainingCount = true;
    ThumbnailOverrides overrideThumbnailInfo;
    Ref<IOtherPlayerProfile> playerProfile;
    /// Ends the callbacks of the context's requests, and its error handlers' waits, with it.
    Lifetime lifetime;
};

/// What every battle fought alone has in common: the player alone on the panel, its challenge count, a button to
/// leave and one to challenge, and leaving by going back.
class SoloPreparationContextBase : public GameEventPreparationContextBase {
public:
    SoloPreparationContextBase(TownGameEventCorpsChoiceLayer& owner, ThumbnailOverrides thumbnails);

    bool ChallengeCountVisibility() const override { return true; }
    std::string RoomName() const override;
    void Setup() override;
    void Leave() override;

private:
    Ref<IGameEventRoomMember> myself;
};

/// A quest of a raid fought alone. Its battle always leaves the panel.
class RaidPreparationSoloContext : public SoloPreparationContextBase {
public:
    RaidPreparationSoloContext(TownGameEventCorpsChoiceLayer& owner, Ref<GameEventCorpsChoiceProperties> properties);

    void GoOrReady() override;

protected:
    virtual void OnResponseQuestQuickStart(const Ref<GameEventQuestQuickStartResponse>& response);

    Ref<GameEventCorpsChoiceProperties> properties;
};

/// A quest of a ranking event fought alone. A won battle that is not a first clear stays over the panel, and the last
/// challenge's present chance is offered there.
class RaidPreparationRankingSoloContext final : public RaidPreparationSoloContext {
public:
    RaidPreparationRankingSoloContext(TownGameEventCorpsChoiceLayer& owner,
                                      Ref<GameEventCorpsChoiceProperties> properties);

    bool PresentChanceTagVisibility() const override { return true; }

protected:
    void OnResponseQuestQuickStart(const Ref<GameEventQuestQuickStartResponse>& response) override;
};

/// A battle of an event raid's history, shown again: its members, and a button that replays it.
class RaidPreparationReplayContext final : public GameEventPreparationContextBase {
public:
    RaidPreparationReplayContext(TownGameEventCorpsChoiceLayer& owner, int roomId, RaidMode raidMode);

    std::string RoomName() const override { return roomName; }
    /// A room of several players is told by its owner's name.
    std::string OverridePlayerName() const override;
    bool TouchCloseButtonVisibility() const override { return true; }
    void Setup() override;
    /// There is no way back but the touch outside and the menu: the cancel button is hidden.
    void Leave() override {}
    void GoOrReady() override;

private:
    void OnResponseHistoryDetail(const GameEventHistoryDetailResponse& response);

    int roomId;
    RaidMode raidMode;
    std::string roomName;
};

/// A battle of an encore event's history, shown again with its member.
class EncoreEventReplayContext final : public GameEventPreparationContextBase {
public:
    EncoreEventReplayContext(TownGameEventCorpsChoiceLayer& owner, int historyId);

    std::string RoomName() const override { return roomName; }
    std::string QuestName() const override;
    bool TouchCloseButtonVisibility() const override { return true; }
    void Setup() override;
    void Leave() override {}
    void GoOrReady() override;

private:
    int historyId;
    std::string roomName;
};

} // namespace Orvel
