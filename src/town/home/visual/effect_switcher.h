#pragma once

#include "engine/reactive/stream.h"
#include "engine/scene/component.h"
#include "town/home/visual_menu/switch_model.h"

namespace Orvel {

class MovieEffect;
class StillEffect;
class TimelineDirector;

/// Shows a timeline in front of its siblings, and hides it when it has run to its end.
class Showing {
public:
    /// From the start, even if it is playing. `onEnd` does not come for one that is cut short or hidden.
    void Play(Handle<TimelineDirector> director, std::function<void()> onEnd = {});

private:
    Subscription end;
};

/// The slideshow of stills and movies. A slide's timeline says when the next may begin.
class EffectSwitcher final : public Component {
public:
    /// Stops, and hides itself; at the end of a show, once its last still has faded out.
    void Initialize();
    /// Publishes `EndSwitchMessage` after the last.
    void PlayEffects(std::vector<SwitchModel> models);
    /// Plays the current slide again.
    void OnResume();
    void ClearMovieEffect();
    /// A slide was tapped.
    Stream<> OnSlideTap() const { return slideTapped; }

    void OnWake() override;
    /// Covered or cut off, a fading still is hidden when it is shown again: there is nothing left to wait for.
    void OnDisable() override { isLettingGo = false; }

private:
    /// Two take turns, so that one can fade in over the other.
    static constexpr int StillObjectMax = 2;

    void OnPlayNext();
    /// The show is over: its last still fades out as its timeline has it, under the member who comes in over it, so
    /// that the stage never stands empty between them.
    void LetGo();
    void Play(const SwitchModel& model);

    Handle<StillEffect> stillEffect;
    Handle<MovieEffect> movieEffect;
    std::string endEffectId = "EndEffect";
    FIELDS(stillEffect, movieEffect, endEffectId)

    std::vector<Handle<StillEffect>> stillEffects;
    Handle<MovieEffect> instantiateMovieEffect;
    std::vector<SwitchModel> currentSwitchModels;
    std::optional<SwitchModel> currentPlayingModel;
    /// The indexes of the next model, of the instance for the next still, and of the one that has the current still.
    int currentModelCount = 0;
    int currentStillObjectCount = 0;
    int currentPlayingStillObjectCount = 0;
    /// The show's last still, the current one, is fading out.
    bool isLettingGo = false;
    Subject<> slideTapped;
};

} // namespace Orvel
