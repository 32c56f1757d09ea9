#pragma once

#include "engine/routine/routine.h"
#include "engine/state/state_machine.h"
#include "town/battle/playback/state_context.h"

namespace Orvel::Battle {

/// What the states of every kind of replay can do. Derive from `StateBase`.
class PlaybackState : public MachineState {
public:
    void Enter() override;
    void Update() override { UpdateBattleMilliseconds(); }
    void Exit() override { subscriptions.DropAll(); }

protected:
    using ActionCallback = std::function<void(BattleActionBase&)>;

    virtual StateContextBase& Playback() const = 0;

    virtual void StartBattleTimeCalculation(int64_t offsetTime);
    virtual void UpdateBattleMilliseconds();

    /// Plays the battle's song from there, in seconds. Answers its channel, or -1.
    int SetBgm(float startTime);
    virtual void OnSetBgm() {}
    static void StopBgm();

    /// Drops the curtain if there is something to load. With the channel -1, the scene starts the song.
    void SetDanceScene(int bgmChannel, bool isForceLoad);
    /// The scene stands, or there is none to wait for.
    bool IsDanceSceneReady() const;
    /// The stage is ready and the avatars' lines have been read, so that the opening is seen and heard at once.
    bool IsReadyToOpen() const;

    /// Hands each action to `callback` as the clock reaches it, until none is left.
    Routine BattleActionCoroutine(ActionCallback callback);
    void ExecutionBattleAction(BattleActionBase& action) { action.Execute(Playback()); }
    void PlayBattleAction(BattleActionBase& action);
    /// Applies all that the clock has reached, shows nothing, and stocks the log lines.
    void SkipBattleAction();

    void SetAvatarUI();
    void SetAppealGaugeUI(bool isPercentageOnly);
    void SetAppealGaugeUIByResult();

    /// These two add to the stock.
    void SetStartLog();
    void SetResultLog();
    void SetMessageLogsFromStock();

    /// Dropped when the state is left.
    Lifetime subscriptions;

private:
    Ref<BattleActionBase> TakeNextAction();
    void ShowAppealGauge(int percentage);
};

/// A state of a `StateMachine<Context>` whose context is a `StateContextBase`.
template <class Context>
class StateBase : public PlaybackState {
public:
    StateMachine<Context>& Machine() const { return static_cast<StateMachine<Context>&>(AnyMachine()); }
    const Ref<Context>& GetContext() const { return Machine().GetContext(); }

protected:
    StateContextBase& Playback() const final { return *GetContext(); }
};

} // namespace Orvel::Battle
