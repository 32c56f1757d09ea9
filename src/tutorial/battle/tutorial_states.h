#pragma once

#include "town/battle/playback/state_base.h"
#include "tutorial/battle/tutorial_model.h"

namespace Orvel::TutorialBattles {

class TutorialBattleLayerBase;

/// The replay of a tutorial battle: its script, and whether it is shown already fought.
class TutorialStateContext final : public Battle::StateContextBase {
public:
    /// The player's deck is always the attacking one.
    TutorialStateContext(Handle<TutorialBattleLayerBase> layer, MessageBroker& broker,
                         Battle::BattleSetting battleSetting);

    Ref<TutorialBattles::TutorialModel> TutorialModel;
    bool IsSkip = false;
    const Handle<TutorialBattleLayerBase> BattleLayer;

protected:
    /// The player's forward members dance, in the order of their slots.
    void CreateDanceUuIds(bool isPvpEx) override;
};

/// A state of a tutorial replay. Its routine stops with the script's exit, and each event list that it plays stops the
/// battle clock until the player has gone through it.
class TutorialStateBase : public Battle::StateBase<TutorialStateContext> {
public:
    void Enter() override;
    void Exit() override;
    void Clear() { StopRoutine(); }

protected:
    virtual Routine MainCoroutine();

    void StartRoutine();
    void StartRoutine(Routine routine);
    void StopRoutine();
    bool IsRoutineRunning() const { return mainRoutine.IsRunning(); }
    Routine PlayEventList(TutorialEventList eventList);
    Routine WaitUntilClockPasses(int64_t milliseconds);
    TutorialBattleLayerBase& Layer() const;

private:
    /// A story scene may have played music of its own: the battle's song and its dance take up again where the clock
    /// stands.
    void OnNextTutorialEvent();

    RoutineHandle mainRoutine;
    double danceSceneDuration = 0;
    std::string beforeSoundFileName;
};

/// Loads the stage, plays the opening and starts the clock.
class TutorialStartState final : public TutorialStateBase {
public:
    void Enter() override;

private:
    Routine MainCoroutine() override;
    Routine DefaultOpening();
    Routine BossOpening();
};

/// Runs the timeline against the clock, stopping for the script's entries as they come due.
class TutorialActionState final : public TutorialStateBase {
public:
    void Enter() override;

private:
    Routine MainCoroutine() override;
    Routine CheckTurnActionEvent(const Battle::BattleActionBase& action);
    /// The script's end of the live, then the result once the clock has passed the log's end.
    Routine EndTheLive();
    void OnSkip();
    /// Moves the clock to the end and applies the whole timeline, showing only where it ends.
    void ApplyToTheEnd();

    std::vector<TutorialModel::TurnActionEvent> turnActionEventList;
    int actionsCount = 0;
};

/// Shows the result and plays the script's last list. The screen stays until the script's exit.
class TutorialResultState final : public TutorialStateBase {
public:
    void Enter() override;

private:
    Routine MainCoroutine() override;
    /// The close button ends the script's pause, so that she goes where a result read to its end leads; once the
    /// script has ended without leaving, it leaves.
    void OnClose();
};

} // namespace Orvel::TutorialBattles
