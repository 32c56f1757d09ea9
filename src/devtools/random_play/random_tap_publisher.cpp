/*
 * Simulates several fingers, each a Tap with its own pointer record and timer, and advances them
 * once per update. An idle finger is given a random start, direction, length and duration, and
 * goes down if something that is not ignored lies under the start. It then moves along its line,
 * turns into a drag past the threshold, and lifts at the end of its time. Play and the log
 * callback only switch the shared isPlaying flag as far as running fingers are concerned; OnUpdate
 * does the pressing and lifting.
 */
#include "devtools/random_play/random_tap_publisher.h"

#include "base/containers/collections.h"
#include "base/numbers/random.h"
#include "engine/input/screen.h"
#include "engine/layout/layouts.h"
#include "engine/reactive/broker.h"
#include "engine/render/render_layers.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/time.h"
#include "engine/ui/graphics/graphic.h"

#include <cmath>
#include <numbers>

namespace Orvel::Development::Aging {
namespace {

constexpr int FirstPointerId = 100;
constexpr float Tau = 2 * std::numbers::pi_v<float>;

// Gives null at the root, which ends the walk in IsIgnore.
Handle<EngineObject> ParentOf(const EngineObject& node)
{
    const Handle<Transform> parent = node.GetTransform()->Parent();
    return parent ? parent->GetObject() : nullptr;
}

} // namespace

void RandomTapPublisher::OnWake()
{
    // The listener captures this, so its lifetime matters: OnDestroy resets it, and no callback is
    // left registered by a destroyed component.
    logCallBack =
        std::make_unique<LogListener>([this](LogSeverity severity, std::string_view) { LogCallBack(severity); });
}

void RandomTapPublisher::Play()
{
    // Layers and fingers are set up at the first Play, so later changes to ignoreLayerNames or
    // multipleTapCount have no effect. Layer names that resolve to a negative index are skipped.
    if (!isInitialized) {
        isInitialized = true;
        for (const std::string& name : ignoreLayerNames) {
            if (const int32_t layer = RenderLayers::NameToLayer(name); layer >= 0)
                ignoreLayers.push_back(layer);
        }
        for (int index = 0; index < multipleTapCount; ++index) {
            Tap& tap = taps.emplace_back();
            tap.PointerEvent.pointerId = FirstPointerId + index;
            tap.tapEffect = Layouts::Create("TouchEffect", GetTransform());
            tap.tapEffect->SetActive(false);
        }
    }
    isPlaying = true;
    errorCount = 0;
}

void RandomTapPublisher::LogCallBack(LogSeverity severity)
{
    if (severity != LogSeverity::Error || !isPlaying)
        return;
    // With stopErrorCount at 5, the fifth error stops play. The flag is cleared before the warning
    // is logged, and the fingers are left for OnUpdate to lift, as this may run on another thread.
    if (++errorCount >= stopErrorCount) {
        isPlaying = false;
        LogWarning("RandomTapPublisher stops after more than {0} errors", stopErrorCount);
    }
}

void RandomTapPublisher::OnUpdate()
{
    for (Tap& tap : taps) {
        if (isPlaying)
            UpdateTap(tap);
        else if (tap.timer != Idle)
            Up(tap, nullptr); // over nothing, so that it clicks nothing
    }
}

// Uses the Box-Muller transform, which makes two independent normal samples from two uniform ones.
// The sine half is returned and the cosine half kept for the next call, with Idle marking that
// none is kept.
float RandomTapPublisher::NormalDistributionRandom()
{
    if (normalDistributionCosine != Idle)
        return std::exchange(normalDistributionCosine, Idle);
    // Turns a draw of 0 into 1, whose logarithm is 0. The logarithm of 0 itself would be minus
    // infinity.
    const float u1 = 1 - Random::Value();
    const float u2 = Random::Value();
    const float r = std::sqrt(-2 * std::log(u1));
    normalDistributionCosine = r * std::cos(Tau * u2);
    return r * std::sin(Tau * u2);
}

void RandomTapPublisher::UpdateTap(Tap& tap)
{
    PointerRecord& record = tap.PointerEvent;
    // Idle is the largest float, so a lifted finger fails this comparison and fires. If Fire finds
    // nothing to press, the timer stays Idle and the finger tries a new point in the next update.
    if (!(tap.timer < tap.duration)) {
        if (record.isDragging)
            EndDrag(record, nullptr);
        Fire(tap);
        return;
    }

    tap.timer += Time::Delta();
    // The clamp makes the last step land on dragTo even when a long frame overshoots. With a
    // duration of 0.1 and a timer of 0.025, t is 0.25, a quarter of the way.
    const float t = std::clamp(tap.timer / tap.duration, 0.0f, 1.0f);
    const Vector2 position = tap.dragFrom + (tap.dragTo - tap.dragFrom) * t;
    record.delta = position - record.position;
    record.position = position;
    const Handle<EngineObject> hit = Raycast(record);
    if (t >= 1) {
        Up(tap, hit);
    } else if (record.isDragging) {
        Drag(tap, hit);
    } else {
        const Vector2 moved = position - tap.dragFrom;
        // Compares squares, which spares a square root. The distance is measured from the start of
        // the press, so slow movement adds up to a drag as well.
        if (moved.x * moved.x + moved.y * moved.y >= Pointer::DragThreshold * Pointer::DragThreshold)
            BeginDrag(record);
    }
}

void RandomTapPublisher::Fire(Tap& tap)
{
    const float width = static_cast<float>(Screen::Width());
    const float height = static_cast<float>(Screen::Height());
    const Vector2 from(Random::Range(0.0f, width), Random::Range(0.0f, height));
    const float z1 = NormalDistributionRandom();
    const float angle = Random::Value() * Tau;
    const float z2 = NormalDistributionRandom();
    // The length is log-normal. With the defaults and a longer side of 2000, z1 of 0 gives 20, z1
    // of 1 gives 2000 and z1 of -1 gives 0.2, so most strokes are short and a few leave the
    // screen.
    const float distance = distanceMedian * std::pow(10.0f, z1 * distanceLog10Sigma) * std::max(width, height);

    tap.PointerEvent.position = from;
    tap.dragFrom = from;
    tap.dragTo = from + Vector2(std::cos(angle), std::sin(angle)) * distance;
    // With the defaults, z2 of 0 gives 0.1, z2 of 2 gives 1 and z2 of -2 gives 0.01.
    tap.duration = durationMedian * std::pow(10.0f, z2 * durationLog10Sigma);
    touchScreenMessage.TouchScreenPosition = Vector3(from, 0);
    // Published before the raycast, so the message goes out even when the finger then hits
    // nothing.
    Broker::Publish(touchScreenMessage);
    if (const Handle<EngineObject> hit = Raycast(tap.PointerEvent))
        Down(tap, hit);
}

Handle<EngineObject> RandomTapPublisher::Raycast(PointerRecord& record) const
{
    // An ignored graphic does not block the touch: the search goes on to the next graphic in the
    // list.
    for (const Handle<Graphic>& graphic : PointerRecords::RaycastAll(record.position)) {
        if (!IsIgnore(graphic->GetObject())) {
            record.currentRaycast = graphic;
            return graphic->GetObject();
        }
    }
    return nullptr;
}

bool RandomTapPublisher::IsIgnore(Handle<EngineObject> node) const
{
    // Checks the node and its ancestors, so ignoring one object by name or layer covers everything
    // beneath it.
    for (; node; node = ParentOf(*node)) {
        if (Contains(ignoreLayers, node->RenderLayer()) || Contains(igonoreObjectNames, node->Name()))
            return true;
    }
    return false;
}

void RandomTapPublisher::Down(Tap& tap, Handle<EngineObject> hit) const
{
    PointerRecord& record = tap.PointerEvent;
    record.delta = Vector2(0);
    record.useDragThreshold = true;
    record.isDragging = false;
    record.pressPosition = record.position;
    record.pressRaycast = record.currentRaycast;
    record.rawPressObject = hit;
    // When nothing takes the press, the click handler stands in as target for counting repeats,
    // and pressObject stays empty.
    Handle<EngineObject> target = PointerRecords::PointerDown(hit, record);
    if (target)
        record.pressObject = target;
    else
        target = PointerRecords::ClickHandler(hit);

    const double now = Time::UnscaledNow();
    // With a threshold of 0.3, presses on one target at 10.0, 10.2 and 10.4 count 1, 2 and 3,
    // because clickTime moves with each press. A gap of 0.3 or more, or another target, starts
    // again at 1.
    const bool isRepeat = target && target == record.lastPressObject && now - record.clickTime < doubleClickThreshold;
    record.clickCount = isRepeat ? record.clickCount + 1 : 1;
    record.lastPressObject = target;
    record.clickTime = now;
    // Leaving Idle is what marks the finger as down for OnUpdate and UpdateTap.
    tap.timer = 0;
}

void RandomTapPublisher::Click(const PointerRecord& record)
{
    PointerRecords::PointerClick(record.rawPressObject, record);
}

void RandomTapPublisher::Up(Tap& tap, Handle<EngineObject> hit)
{
    PointerRecord& record = tap.PointerEvent;
    if (record.rawPressObject) {
        PointerRecords::PointerUp(record.rawPressObject, record);
        // A click needs the release to be over the very object first hit. A null hit therefore
        // releases without clicking.
        if (record.rawPressObject == hit)
            Click(record);
    }
    record.pressObject = nullptr;
    record.rawPressObject = nullptr;
    if (record.isDragging)
        EndDrag(record, hit);
    tap.timer = Idle;
}

void RandomTapPublisher::BeginDrag(PointerRecord& record)
{
    const Handle<EngineObject> root = record.rawPressObject ? record.rawPressObject : record.pressObject;
    if (!root)
        return;
    record.useDragThreshold = true;
    record.isDragging = true;
    const Handle<EngineObject> receiver = PointerRecords::BeginDrag(root, record);
    // If no object takes the start of the drag, the drag handler found from the root is used. That
    // may be null too, and Drag deals with it.
    record.dragObject = receiver ? receiver : PointerRecords::DragHandler(root);
}

void RandomTapPublisher::Drag(Tap& tap, Handle<EngineObject> hit)
{
    // With nothing to drag, the press ends early, before its duration is over, and still clicks if
    // the finger is over the object it pressed.
    if (!tap.PointerEvent.dragObject)
        Up(tap, hit);
    else
        PointerRecords::Drag(tap.PointerEvent.dragObject, tap.PointerEvent);
}

void RandomTapPublisher::EndDrag(PointerRecord& record, Handle<EngineObject> hit)
{
    // The drop comes before the end of the drag, while dragObject is still set in the record that
    // the receiver is given.
    if (hit)
        PointerRecords::Drop(hit, record);
    if (record.dragObject)
        PointerRecords::EndDrag(record.dragObject, record);
    record.isDragging = false;
    record.dragObject = nullptr;
    record.useDragThreshold = false;
}

REGISTER_COMPONENT(RandomTapPublisher);

} // namespace Orvel::Development::Aging
