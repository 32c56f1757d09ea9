#pragma once

#include "engine/reactive/broker.h"
#include "engine/scene/component.h"

#include <memory>

namespace Orvel {

template <class Context>
class StateMachine;

namespace Battle {
struct BattleSetting;
}

namespace Produce {

class StateContext;

/// Each leads to the state of its name.
enum class StateEventId : int32_t { Start, Action, Result };

} // namespace Produce

/// Runs the produce deck's fights one after another, whether or not the produce screen is on show. There is one to a
/// process, and it outlives the scenes.
class ProduceDirector final : public Component {
public:
    ProduceDirector();
    ~ProduceDirector() override;

    /// Discards whatever was running. The first stage is asked for in the next frame.
    void Setup(const Battle::BattleSetting& battleSetting);
    void Clear();

    /// `Start` until the machine has moved on.
    Produce::StateEventId LastStateEventId() const;
    /// Empty before `Setup` and after `Clear`.
    Ref<Produce::StateContext> Context() const;

    /// Carries `ProduceActive`, `ProducePause` and `NextChallengeProduce`.
    MessageBroker Broker;
    /// The application's regular requests are paused.
    bool IsStopApiRequest = false;

    void OnWake() override;
    void OnUpdate() override;
    void OnAppFocus(bool hasFocus) override;
    void OnAppPause(bool paused) override;

private:
    /// Its states own their routines, which therefore end with it.
    std::shared_ptr<StateMachine<Produce::StateContext>> fsm;
};

} // namespace Orvel
