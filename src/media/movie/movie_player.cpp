/*
 * Reads the playing movie's clock and turns slider positions into frame positions. The time
 * getters ask the base class's player afresh on each call and fall back to zero without one. For a
 * seek, StopForSeek halts that player and PlayForSeek starts it again elsewhere, while the
 * slider's events tell listeners when a drag begins, moves and ends.
 */
#include "media/movie/movie_player.h"

#include "base/numbers/numeric.h"
#include "engine/scene/component_registry.h"

namespace Orvel {

TimeSpan MoviePlayer::CurrentTime() const
{
    return TimeSpan::FromSeconds(std::floor(CurrentTimeMilliseconds() / 1000));
}

double MoviePlayer::CurrentTimeMilliseconds() const
{
    const std::optional<MovieFrameInfo> frame = Player() ? Player()->FrameInfo() : std::nullopt;
    // Multiplying by 1000.0 first makes the division a floating-point one: time 90 at 60 units a
    // second gives 1500 ms, which CurrentTime floors to 1 s.
    return frame && frame->timeUnit != 0 ? 1000.0 * frame->time / frame->timeUnit : 0;
}

TimeSpan MoviePlayer::TotalTime() const
{
    const std::optional<MovieInfo> info = Player() ? Player()->Info() : std::nullopt;
    const bool hasRate = info && info->rateNumerator != 0 && info->rateDenominator != 0;
    return hasRate ? TimeSpan::FromSeconds(info->Seconds()) : TimeSpan::Zero();
}

void MoviePlayer::StopForSeek()
{
    Player()->StopForSeek();
}

void MoviePlayer::PlayForSeek(float sliderValue, bool isPause)
{
    // The fraction is cut, not rounded: 0.5 of 301 frames is 150.5 and seeks to 150. The position
    // is set before Start, and Pause comes last, passing false on as well as true.
    Player()->SetSeekPosition(TruncateToLong(static_cast<float>(totalFrames) * sliderValue));
    Player()->Start();
    Player()->Pause(isPause);
}

void MoviePlayer::PrepareSetupPlayer()
{
    // Drops a position left by an earlier PlayForSeek.
    if (Player())
        Player()->SetSeekPosition(0);
}

void MoviePlayerSlider::OnDrag(const PointerEvent& event)
{
    // The base slider handles the event before listeners hear of it.
    Slider::OnDrag(event);
    onDrag.Invoke();
}

void MoviePlayerSlider::OnPointerDown(const PointerEvent& event)
{
    Slider::OnPointerDown(event);
    onClickDown.Invoke();
}

void MoviePlayerSlider::OnPointerUp(const PointerEvent& event)
{
    Slider::OnPointerUp(event);
    onClickUp.Invoke();
}

REGISTER_COMPONENT(MoviePlayer);
REGISTER_COMPONENT(MoviePlayerSlider);

} // namespace Orvel
