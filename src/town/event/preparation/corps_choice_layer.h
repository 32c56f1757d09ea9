#pragma once

#include "common/arguments/battle_properties.h"
#include "town/event/preparation/corps_choice_properties.h"
#include "view/view_layer.h"

namespace Orvel {

class BattleChallengeCounter;
class GameEventPreparationComponent;
class GameEventPreparationContextBase;
class RaidCorpsChoice;
struct ErrorData;
struct GameEventRoom;
struct PopGameEventPasswordProperties;
struct GameEventCorpsChoiceEmptyMemberMessage;
struct GameEventLiveResultProperties;

/// "TownGameEventCorpsChoice": getting ready for one battle of an event, alone or, in a multi-player raid, in a room
/// picked from the quest's list. Its preparation panel is driven by one context, which it picks from its arguments.
class TownGameEventCorpsChoiceLayer final : public ViewLayerOf<GameEventCorpsChoiceProperties> {
public:
    /// Pops with `result` for the screen below.
    void Close(Ref<Properties> result);
    /// The live result over the panel, whose close this screen hears.
    void OpenResult(const Ref<IGameEventBattleResponse>& response, const std::string& overridePlayerName,
                    const Ref<IOtherPlayerProfile>& overridePlayerProfile, const std::string& questName,
                    const ThumbnailOverrides& overrideThumbnailInfo);
    /// "Battle" over the panel; a battle just fought opens its result here once it is left.
    void PushBattle(Ref<BattleProperties> arguments);
    /// Back to the event top, which stays, with no result.
    void PopToEventTop();
    /// Hides the room list and hands the panel its context.
    void ShowPreparationAs(std::unique_ptr<GameEventPreparationContextBase> context, bool globalMenuButtonActive);
    /// Hides the panel, and shows the room list, which is asked for again.
    void ShowRoomList();

    const Handle<GameEventPreparationComponent>& CorpsPreparation() const { return corpsPreparation; }
    const Handle<RaidCorpsChoice>& CorpsChoice() const { return corpsChoice; }
    /// The tower's daily counter, where the scene has one.
    const OptionalHandle<BattleChallengeCounter>& ChallengeCounter() const { return challengeCounter; }
    bool IsTopView() const;

private:
    void InitializeOnce() override;
    void OnLayerResumeFrom(const std::string& viewName, const Ref<Properties>& result) override;
    void OnLayerExit() override;

    /// Whether the resume is to go no further.
    bool OnLiveResultClosed(const GameEventLiveResultProperties& live);
    GameEventPreparationContextBase* Context() const;
    void CreateRoom();
    void OnEmptyMemberPressed(const GameEventCorpsChoiceEmptyMemberMessage& message);
    void QuickJoin();
    /// The box of a room that cannot be joined; its close asks for the list again.
    void PushJoinErrorDialog(const Ref<const ErrorData>& error);
    void OnPasswordDialogClosed(const PopGameEventPasswordProperties& result);

    Handle<RaidCorpsChoice> corpsChoice;
    Handle<GameEventPreparationComponent> corpsPreparation;
    OptionalHandle<BattleChallengeCounter> challengeCounter;
    FIELDS(corpsChoice, corpsPreparation, challengeCounter)

    Ref<Properties> popProperties;
    /// The room of the last empty place pressed.
    Ref<GameEventRoom> roomToJoin;
    /// Set when the add-count dialog closes with no challenge bought, or when the closed live result has the screen
    /// leave or offer more challenges, for the resume that follows.
    bool isLeavingForTheTop = false;
};

} // namespace Orvel
