#pragma once

#include "town/battle/playback/state_base.h"
#include "town/produce/loop/state_context.h"

namespace Orvel::Produce {

/// What the three states share: the screen's coming and going, the clocks, the music and the two requests.
class ProduceStateBase : public Battle::StateBase<StateContext> {
public:
    void Enter() override;

protected:
    static constexpr float BgmFadeSeconds = 0.5f;

    /// The screen has been shown: bring it up to the present.
    virtual void OnEnable();
    /// The application has lost the focus, and has it again.
    virtual void OnPause() {}
    virtual void OnResume() { UpdateBattleMilliseconds(); }

    /// The clocks follow the server's time, so a replay is always where the server's fight is.
    void StartBattleTimeCalculation(int64_t offsetTime) override;
    void UpdateBattleMilliseconds() override;

    StateContext& Context() const { return *GetContext(); }
    /// Empty unless it is on show.
    Handle<TownResidentProduceLayer> ShownScreen() const;
    void MoveOn(StateEventId event);
    /// Shows the units, the gauge and the stocked lines as they are now.
    void ShowField();

    /// Plays the song from where the dance is, and answers its channel.
    int SetBgm();
    static void FadeOutBgm(float seconds);
    /// In seconds. 0 while there is no dance scene.
    static float DanceDuration();
    /// Starts the dance over if the song is another.
    void UpdateMusicInfo();

    /// Tries until a stage has started, or requests are stopped.
    Routine StartRequest(int nextStageId);
    /// Tries once.
    Routine EndRequest();

private:
    void OnProduceActive(Handle<TownResidentProduceLayer> layer, bool isActive);
    Routine CheckBgm();
    static bool IsStopApiRequest();

    float startBgmSeconds = 0;
};

} // namespace Orvel::Produce
