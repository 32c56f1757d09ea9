#pragma once

#include "town/battle/playback/state_base.h"

namespace Orvel::Battle {

class BattleLayer;

/// The context of the view "Battle".
class StateContext final : public StateContextBase {
public:
    StateContext(Handle<Battle::BattleLayer> layer, MessageBroker& broker, Battle::BattleSetting battleSetting,
                 bool isPlayerAttack);

    const Handle<Battle::BattleLayer> BattleLayer;
};

/// A state of that view. Its routine stops while the view is hidden, and starts over when it is back.
class BattleStateBase : public StateBase<StateContext> {
public:
    void Enter() override;
    void Exit() override;

protected:
    virtual Routine MainCoroutine();

    Battle::BattleLayer& Layer() const;
    Routine WaitUntilClockPasses(int64_t milliseconds);

private:
    void OnActive(bool isActive);

    RoutineHandle mainRoutine;
    bool isResumeDance = false;
};

/// Loads the stage, announces the live and starts the clock.
class StartState final : public BattleStateBase {
public:
    void Enter() override;

private:
    Routine MainCoroutine() override;
    Routine DefaultOpening();
    Routine BossOpening();
    std::vector<int> OpeningSpeakers() const;

    bool isStartedEffect = false;
};

/// Runs the timeline against the clock, or skips to its end.
class ActionState final : public BattleStateBase {
public:
    void Enter() override;

private:
    Routine MainCoroutine() override;
    void OnSkip();
};

class ResultState final : public BattleStateBase {
public:
    void Enter() override;
};

} // namespace Orvel::Battle
