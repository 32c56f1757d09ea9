#pragma once

#include "base/time/date_time.h"
#include "engine/ui/controls/slider.h"
#include "stage/movie/movie_player_base.h"

namespace Orvel {

/// A movie that tells the time and can be sought in.
class MoviePlayer final : public MoviePlayerBase {
public:
    /// In whole seconds.
    TimeSpan CurrentTime() const;
    double CurrentTimeMilliseconds() const;
    /// Zero until the movie's header has been read.
    TimeSpan TotalTime() const;

    /// Stops, and leaves the picture.
    void StopForSeek();
    /// Starts from that share of the movie, from 0 to 1.
    void PlayForSeek(float sliderValue, bool isPause);

private:
    void PrepareSetupPlayer() override;
};

/// A seek bar: a slider that also tells when it is taken hold of and let go.
class MoviePlayerSlider final : public Slider {
public:
    Event<>& OnDragEvent() { return onDrag; }
    Event<>& OnClickDown() { return onClickDown; }
    Event<>& OnClickUp() { return onClickUp; }

    void OnDrag(const PointerEvent& event) override;
    void OnPointerDown(const PointerEvent& event) override;
    void OnPointerUp(const PointerEvent& event) override;

private:
    Event<> onDrag, onClickDown, onClickUp;
};

} // namespace Orvel
