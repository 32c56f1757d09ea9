#pragma once

#include <cstdint>

/// The frame clocks, in seconds. All start at zero with the engine. For the date, see the wall clock in `base`.
namespace Orvel::Time {

/// The length of this frame: real time, cut to `MaximumDelta`, times `Scale`.
float Delta();
/// The sum of every `Delta` so far.
double Now();

/// The real length of this frame, neither cut nor scaled.
float UnscaledDelta();
/// Real time at the start of this frame.
double UnscaledNow();
/// Real time at this moment. Under a test's clock it stands still within a frame.
double RealSinceStartup();

/// The number of the frame in progress, from 1.
int32_t FrameCount();

float Scale();
/// Takes effect with the next frame.
void SetScale(float scale);

float MaximumDelta();
void SetMaximumDelta(float seconds);

int32_t TargetFrameRate();
/// Zero or less gives the default of 60.
void SetTargetFrameRate(int32_t framesPerSecond);

} // namespace Orvel::Time

namespace Orvel {

/// Which clock a wait, a timer or a tween goes by.
enum class TimeMode { Scaled, Real };

/// A moment some seconds ahead. It never comes in the frame in which it was set.
class Deadline {
public:
    explicit Deadline(double seconds, TimeMode mode = TimeMode::Scaled);

    bool HasPassed() const;
    /// Moves on by one period, or to one period from now if it has fallen further behind than that.
    void Repeat(double period);

private:
    double Now() const;

    TimeMode mode;
    double time;
    int32_t frameSet;
};

} // namespace Orvel
