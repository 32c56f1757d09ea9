/*
 * Scrolls a text that is too wide for its view out past the left and back in from the right,
 * without end. `Set` notes the resting layout, and `Play` restores it, then asks the subclass's
 * `OnPlay` for the text's width and the ends of the pass. `Set` therefore has to come before the
 * first `Play`.
 */
#include "ui/text/marquee_text.h"

#include "engine/reactive/stream.h"
#include "engine/scene/component_registry.h"

namespace Orvel {
namespace {

TextAnchor ScrollingAlignment(TextAnchor atRest)
{
    using enum TextAnchor;
    if (atRest >= UpperLeft && atRest <= UpperRight)
        return UpperCenter;
    return atRest >= LowerLeft && atRest <= LowerRight ? LowerLeft : MiddleLeft;
}

} // namespace

REGISTER_COMPONENT(MarqueeText);
REGISTER_COMPONENT(StretchMarqueeText);

void MarqueeTextBase::Set(std::string_view message)
{
    // Only the first call takes notes, since later ones may find the text in the middle of a pass.
    if (!std::exchange(isInitialized, true)) {
        defaultPosition = MessageTextRT().AnchoredPosition();
        defaultWidth = MessageTextRT().SizeDelta().x;
        defaultAlignment = messageText->Alignment();
    }
    messageText->SetText(message);
}

void MarqueeTextBase::Play()
{
    // The old sequence would otherwise go on moving the same rectangle.
    Stop();
    const Handle<RectTransform> rect = messageText->GetRectTransform();
    rect->SetAnchoredPosition(defaultPosition);
    if (messageText->PreferredWidth() <= ViewWidth()) {
        messageText->SetAlignment(defaultAlignment);
        SetWidthDelta(defaultWidth);
        return;
    }

    messageText->SetAlignment(ScrollingAlignment(defaultAlignment));
    const Pass pass = OnPlay();
    // Read after `OnPlay`, which may move the resting place.
    const float restX = rect->AnchoredPosition().x;
    // An end at -400 with 0.025 takes 10 seconds.
    const float outDuration = std::abs(pass.endX) * outDurationOffset;
    sequence = Sequence(this);
    sequence.AppendInterval(interval)
        .Append(Tweens::AnchoredMove(this, rect, Axis::Horizontal, pass.endX, outDuration).SetEase(ease))
        .AppendCallback([rect, pass] { rect->SetAnchoredPosition(pass.jumpPosition); })
        .Append(Tweens::AnchoredMove(this, rect, Axis::Horizontal, restX, inDuration).SetEase(ease))
        .SetLoops(Tween::Endless)
        .SetTimeMode(TimeMode::Real);
}

void MarqueeTextBase::OnWake()
{
    if (!isAutoPlay)
        return;
    Streams::Watch([this] { return messageText->GetText(); }).Subscribe(this, [this](const std::string& message) {
        Set(message);
        Play();
    });
}

void MarqueeTextBase::SetWidthDelta(float width) const
{
    MessageTextRT().SetSizeDelta({width, MessageTextRT().SizeDelta().y});
}

MarqueeTextBase::Pass MarqueeText::OnPlay()
{
    const float width = messageText->PreferredWidth();
    SetWidthDelta(width);
    // Resting at 0, a text of 300 in a view of 200 runs to -300, jumps to 200 and returns to 0.
    return {defaultPosition.x - width, defaultPosition + Vector2(defaultWidth, 0)};
}

void StretchMarqueeText::OnWake()
{
    MarqueeTextBase::OnWake();
    if (isAutoPlay)
        Streams::Watch([this] { return maskRT->GetRect(); }).Subscribe(this, [this] { Play(); });
}

MarqueeTextBase::Pass StretchMarqueeText::OnPlay()
{
    const float width = messageText->PreferredWidth();
    const float excess = width - ViewWidth();
    // Half the added width keeps the left edge in place for a centred pivot. With a view of 200, a
    // text of 300 and a default of 0, the rest is 50, the end -250 and the jump 250.
    const Vector2 rest = defaultPosition + Vector2(excess / 2, 0);
    SetWidthDelta(excess);
    MessageTextRT().SetAnchoredPosition(rest);
    return {rest.x - width, rest + Vector2(ViewWidth(), 0)};
}

} // namespace Orvel
