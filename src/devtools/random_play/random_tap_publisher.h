#pragma once

#include "base/log.h"
#include "engine/input/pointer_record.h"
#include "ui/touch/touch_animation.h"

#include <atomic>
#include <limits>
#include <memory>

namespace Orvel::Development::Aging {

/// Fingers on the screen at random, for soak runs: each presses at a random point, moves in a straight line for a
/// random time and lifts, through the same handlers as a real finger. It stops itself after a number of errors in the
/// log. Stopped, it lifts the fingers that are down in its next update, with no click, so that nothing they press
/// stays pressed.
class RandomTapPublisher : public Component {
public:
    static constexpr float Idle = std::numeric_limits<float>::max();

    /// One virtual finger.
    struct Tap {
        Vector2 dragFrom{0};
        /// May lie outside the screen.
        Vector2 dragTo{0};
        /// Since the press; `Idle` while up.
        float timer = Idle;
        float duration = 0;
        Handle<EngineObject> tapEffect;
        PointerRecord PointerEvent;
    };

    void Play();
    void Stop() { isPlaying = false; }
    bool IsPlaying() const { return isPlaying; }
    void SetIsPlaying(bool value)
    {
        if (!value)
            Stop();
    }

    const std::vector<Tap>& Taps() const { return taps; }
    int ErrorCount() const { return errorCount; }

    /// A standard normal sample, by pairs.
    float NormalDistributionRandom();

    int stopErrorCount = 5;
    float durationMedian = 0.1f;
    float durationLog10Sigma = 0.5f;
    /// A fraction of the longer side of the screen.
    float distanceMedian = 0.01f;
    float distanceLog10Sigma = 2;
    int multipleTapCount = 2;
    float doubleClickThreshold = 0.3f;
    std::vector<std::string> ignoreLayerNames;
    std::vector<std::string> igonoreObjectNames;
    FIELDS(stopErrorCount, durationMedian, durationLog10Sigma, distanceMedian, distanceLog10Sigma, multipleTapCount,
           doubleClickThreshold, ignoreLayerNames, igonoreObjectNames)

    void OnWake() override;
    void OnUpdate() override;
    void OnDestroy() override { logCallBack.reset(); }

private:
    void LogCallBack(LogSeverity severity);
    void UpdateTap(Tap& tap);
    void Fire(Tap& tap);
    Handle<EngineObject> Raycast(PointerRecord& record) const;
    bool IsIgnore(Handle<EngineObject> node) const;
    void Down(Tap& tap, Handle<EngineObject> hit) const;
    static void Click(const PointerRecord& record);
    static void Up(Tap& tap, Handle<EngineObject> hit);
    static void BeginDrag(PointerRecord& record);
    static void Drag(Tap& tap, Handle<EngineObject> hit);
    static void EndDrag(PointerRecord& record, Handle<EngineObject> hit);

    std::vector<int32_t> ignoreLayers;
    std::vector<Tap> taps;
    float normalDistributionCosine = Idle;
    /// The log may be written from any thread.
    std::atomic<int> errorCount = 0;
    bool isInitialized = false;
    std::atomic<bool> isPlaying = false;
    TouchScreen touchScreenMessage;
    std::unique_ptr<LogListener> logCallBack;
};

} // namespace Orvel::Development::Aging
