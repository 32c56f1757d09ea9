/*
 * Scrolls by changing the content's anchored position, whether the cause is a drag, the wheel, a
 * bar or leftover speed. Limits are worked out in the viewport's space: ContentBounds gives the
 * content's extent and Correction the way back to a position without gaps. OnLateUpdate runs after
 * these movements, coasts or measures the drag's speed, then compares position and sizes with
 * those last reported. Only a difference updates the bars and raises the change, so the causes
 * need not report anything themselves.
 */
#include "engine/ui/controls/scroll_rect.h"

#include "engine/scene/component_registry.h"
#include "engine/scene/time.h"
#include "engine/ui/controls/slider.h"
#include "engine/ui/graphics/hit_test.h"

#include <glm/common.hpp>

namespace Orvel {
namespace {

constexpr Axis BothAxes[] = {Axis::Horizontal, Axis::Vertical};

/// Below these, in canvas units and units a second, nothing is out of place and nothing moves.
constexpr float Slack = 0.01f;
constexpr float RestingSpeed = 1;

/// How far content that is pulled past its end follows: less and less, and never by a whole viewport.
float Stretch(float pull, float viewportLength)
{
    // The result keeps the pull's sign and nears the viewport's length without reaching it. A pull
    // of 100 in a viewport of 200 gives 55 / 1.275, about 43.
    constexpr float Give = 0.55f;
    return viewportLength > 0 ? pull * Give / (std::abs(pull) * Give / viewportLength + 1) : 0;
}

/// One step of a critically damped spring. Answers the distance moved.
float Spring(float distance, float& speed, float settleSeconds, float seconds)
{
    // The motion is solved exactly over the step, so long frames do not make it unstable. For
    // distance 10, speed 0, 0.1 seconds to settle and a step of 0.05, the rate is 20, the move
    // about 2.6 and the new speed about 74.
    const float rate = 2 / std::max(settleSeconds, 0.001f);
    const float decay = std::exp(-rate * seconds);
    const float push = (speed - rate * distance) * seconds;
    speed = (speed - rate * push) * decay;
    return distance + (push - distance) * decay;
}

} // namespace

Handle<RectTransform> ScrollRect::Viewport() const
{
    return viewport ? Handle<RectTransform>(viewport) : GetRectTransform();
}

void ScrollRect::OnWake()
{
    for (const Axis axis : BothAxes) {
        // No loop arises: UpdateBars writes the position back to the bar without notifying.
        if (Bar(axis))
            Bar(axis)->OnValueChanged().Subscribe(this,
                                                  [this, axis](float value) { SetNormalizedPosition(axis, value); });
    }
}

void ScrollRect::OnDisable()
{
    isDragging = false;
    StopMovement();
}

Rect ScrollRect::ContentBounds() const
{
    const RectTransform& view = *Viewport();
    const Vector2 scale(content->LocalScale());
    // A direct child's local position is already in the viewport's space; any other content goes
    // through world space.
    const Vector2 origin(content->Parent() == &view ? content->LocalPosition()
                                                    : view.InverseTransformPoint(content->Position()));
    // Short content is grown about its pivot to fill the viewport, so it has no room to scroll and
    // rests on the side its pivot is on.
    const Vector2 size = glm::max(content->Size() * scale, view.Size());
    const Vector2 corner = origin - size * content->Pivot();
    return Rect::FromCorners(corner, corner + size);
}

Vector2 ScrollRect::Correction(Vector2 shift) const
{
    if (movementType == MovementType::Unrestricted)
        return {};
    const Rect bounds = ContentBounds();
    const Rect& view = Viewport()->GetRect();
    // As the bounds are never smaller than the viewport, at most one term per axis counts. With a
    // view from 0 to 100 and content from 0 to 300, a shift of 20 opens a gap below and gives -20.
    Vector2 correction =
        glm::min(view.Min() - bounds.Min() - shift, 0.0f) + glm::max(view.Max() - bounds.Max() - shift, 0.0f);
    for (int i = 0; i < 2; ++i) {
        if (!(i == 0 ? horizontal : vertical) || std::abs(correction[i]) < Slack)
            correction[i] = 0;
    }
    return correction;
}

Vector2 ScrollRect::NormalizedPosition() const
{
    const Rect bounds = ContentBounds();
    const Rect& view = Viewport()->GetRect();
    const Vector2 hidden = bounds.Size() - view.Size();
    const Vector2 passed = view.Min() - bounds.Min();
    // With a view from 0 to 100 and content from -50 to 250, 50 of 200 hidden units are passed,
    // giving 0.25. Content that fits counts as being at the left and the top.
    return {hidden.x > Slack ? passed.x / hidden.x : 0, hidden.y > Slack ? passed.y / hidden.y : 1};
}

void ScrollRect::SetNormalizedPosition(Vector2 position)
{
    for (const Axis axis : BothAxes)
        SetNormalizedPosition(axis, position[ToInt(axis)]);
}

void ScrollRect::SetNormalizedPosition(Axis axis, float position)
{
    const int i = ToInt(axis);
    const Rect bounds = ContentBounds();
    const Rect& view = Viewport()->GetRect();
    Vector2 target = content->AnchoredPosition();
    // Moves the content's low end to where the position wants it. In the example of -50 to 250,
    // position 0.5 wants it at -100, so the target changes by -50.
    target[i] += view.Min()[i] - position * (bounds.Size()[i] - view.Size()[i]) - bounds.Min()[i];
    content->SetAnchoredPosition(target);
    // Otherwise leftover speed would carry the content away from the place just set.
    velocity[i] = 0;
}

void ScrollRect::MoveContent(Vector2 position)
{
    const Vector2 present = content->AnchoredPosition();
    content->SetAnchoredPosition({horizontal ? position.x : present.x, vertical ? position.y : present.y});
}

void ScrollRect::OnBeginDrag(const PointerEvent& event)
{
    isDragging = true;
    dragStart = ScreenToLocal(*Viewport(), event.position).value_or(Vector2(0));
    contentAtDragStart = content->AnchoredPosition();
}

void ScrollRect::OnDrag(const PointerEvent& event)
{
    const std::optional<Vector2> point = ScreenToLocal(*Viewport(), event.position);
    if (!isDragging || !point)
        return;

    // Measured from the start of the drag rather than from the last event, so errors do not add up
    // and a stretched pull unwinds along the same path.
    Vector2 position = contentAtDragStart + *point - dragStart;
    const Vector2 correction = Correction(position - content->AnchoredPosition());
    position += correction;
    // The correction has brought the content back to its end; elastic movement gives a damped part
    // of the pull back. Clamped content stays at the end.
    if (movementType == MovementType::Elastic)
        position -= Vector2(Stretch(correction.x, Viewport()->Size().x), Stretch(correction.y, Viewport()->Size().y));
    MoveContent(position);
}

void ScrollRect::OnWheel(const PointerEvent& event)
{
    // Most mice have one wheel, which serves whichever axis there is.
    const Vector2 shift = -wheelStep * (vertical ? event.wheel : Vector2(event.wheel.x - event.wheel.y, 0));
    // The wheel moves the content at once and stops at its ends, even when movement is elastic.
    StopMovement();
    MoveContent(content->AnchoredPosition() + shift + Correction(shift));
}

void ScrollRect::Coast(float seconds)
{
    const Vector2 correction = Correction({});
    if (correction == Vector2(0) && velocity == Vector2(0))
        return;

    Vector2 shift(0);
    for (int i = 0; i < 2; ++i) {
        // Speed carries over into the spring, so content thrown past its end slows down and
        // returns instead of stopping dead.
        if (movementType == MovementType::Elastic && correction[i] != 0) {
            shift[i] = Spring(correction[i], velocity[i], elasticity, seconds);
        } else {
            // Raising to the power of the time makes the slowdown independent of the frame rate:
            // two half seconds leave the same share as one whole.
            velocity[i] *= inertia ? std::pow(decelerationRate, seconds) : 0;
            shift[i] = velocity[i] * seconds;
        }
        if (std::abs(velocity[i]) < RestingSpeed) {
            velocity[i] = 0;
            // The last bit, under one unit, is covered in one step, so the spring comes to an end.
            shift[i] = std::abs(correction[i]) < 1 ? correction[i] : shift[i];
        }
    }
    if (movementType == MovementType::Clamped)
        shift += Correction(shift);
    MoveContent(content->AnchoredPosition() + shift);
}

void ScrollRect::OnLateUpdate()
{
    // The speed of a drag is smoothed over about a tenth of a second.
    constexpr float SpeedSmoothing = 10;
    const float seconds = Time::UnscaledDelta();
    // A drag held still lets the speed fade, so letting go after a pause does not throw the
    // content. This needs the last reported position, which is replaced only further down.
    if (!isDragging)
        Coast(seconds);
    else if (inertia && seconds > 0)
        velocity = glm::mix(velocity, (content->AnchoredPosition() - lastPosition) / seconds,
                            std::min(1.0f, seconds * SpeedSmoothing));

    if (content->AnchoredPosition() == lastPosition && content->Size() == lastContentSize &&
        Viewport()->Size() == lastViewportSize)
        return;
    // Stored before the event is raised, so content moved by a listener is noticed in the next
    // frame.
    lastPosition = content->AnchoredPosition();
    lastContentSize = content->Size();
    lastViewportSize = Viewport()->Size();
    UpdateBars();
    onValueChanged.Invoke(NormalizedPosition());
}

void ScrollRect::UpdateBars()
{
    for (const Axis axis : BothAxes) {
        const int i = ToInt(axis);
        const float length = ContentBounds().Size()[i];
        const float shown = Viewport()->Size()[i];
        if (const Handle<Scrollbar> bar = Bar(axis); bar && length > 0) {
            // Pulling past an end shortens the handle: 100 shown of 300, pulled by 30, gives 70 /
            // 300.
            bar->SetSize((shown - std::abs(Correction({})[i])) / length);
            bar->SetValueWithoutNotify(NormalizedPosition()[i]);
            if (autoHideBars)
                bar->SetActive(length > shown + Slack);
        }
    }
}

REGISTER_COMPONENT(ScrollRect);

} // namespace Orvel
