#pragma once

#include "engine/tween/tween.h"
#include "engine/ui/graphics/text.h"

namespace Orvel {

/// Scrolls a line of text sideways, over and over, when it is wider than the room it has.
class MarqueeTextBase : public Component {
public:
    /// The first call also notes where and how the text stands at rest.
    void Set(std::string_view message);
    /// Starts again from rest, for the text as it is now.
    void Play();
    void Stop() { sequence.Kill(); }
    void Pause() { sequence.Pause(); }
    void Resume() { sequence.Play(); }

    virtual float ViewWidth() const { return defaultWidth; }

    void OnWake() override;
    void OnEnable() override { Resume(); }
    void OnDisable() override { Pause(); }

protected:
    struct Pass {
        /// Where the text has left the view.
        float endX;
        /// From where it then comes back.
        Vector2 jumpPosition;
    };

    /// Makes the text's rectangle as wide as the text.
    virtual Pass OnPlay() = 0;
    RectTransform& MessageTextRT() const { return *messageText->GetRectTransform(); }
    void SetWidthDelta(float width) const;

    Handle<Text> messageText;
    /// The pause before each pass.
    float interval = 2;
    /// Seconds of scrolling out for each unit of the end position.
    float outDurationOffset = 0.025f;
    float inDuration = 1;
    Ease ease = Ease::Linear;
    /// Follows changes of the text by itself.
    bool isAutoPlay = false;
    FIELDS(messageText, interval, outDurationOffset, inDuration, ease, isAutoPlay)

    Vector2 defaultPosition{0};
    float defaultWidth = 0;

private:
    TextAnchor defaultAlignment = TextAnchor::UpperLeft;
    bool isInitialized = false;
    Sequence sequence;
};

/// For a text of fixed width.
class MarqueeText : public MarqueeTextBase {
private:
    Pass OnPlay() override;
};

/// For a text that is stretched inside a mask, whose width follows the layout.
class StretchMarqueeText : public MarqueeTextBase {
public:
    float ViewWidth() const override { return maskRT->Size().x; }

    void OnWake() override;

private:
    Pass OnPlay() override;

    Handle<RectTransform> maskRT;
    FIELDS_WITH_BASE(MarqueeTextBase, maskRT)
};

} // namespace Orvel
