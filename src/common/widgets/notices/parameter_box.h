#pragma once

#include "common/toast/base_toast.h"
#include "engine/tween/tween.h"

#include <variant>

namespace Orvel {

class CommonPushButton;
class Text;

NAMED_ENUM(TextColorType, Plus, Minus);

/// One page of the parameter box.
struct ParameterBoxPage : BaseToastParamter {
    /// One line of it.
    struct Content {
        std::string TitleText;
        /// The size of the change, without its sign.
        std::variant<int, float> Value;
        /// Of a format with one placeholder, which also supplies the sign.
        std::string ValueLocalizationKey;
        TextColorType ValueColorType = TextColorType::Plus;

        bool operator==(const Content&) const = default;
    };

    explicit ParameterBoxPage(std::vector<Content> smallContents) : SmallContents(std::move(smallContents)) {}
    ParameterBoxPage(std::optional<Content> largeContent, std::vector<Content> smallContents)
        : LargeContent(std::move(largeContent)), SmallContents(std::move(smallContents))
    {
    }

    std::optional<Content> LargeContent;
    std::vector<Content> SmallContents;
};

/// A line whose value counts up from zero after a pause, rising into place for a gain and sinking for a loss.
class CommonParameterBoxContent final : public Component {
public:
    void Setup(const ParameterBoxPage::Content& content, Color valueColor);

    void OnDisable() override { sequence.Kill(); }

private:
    Handle<Text> titleText;
    Handle<Text> valueText;
    int plusMoveOffset = -10;
    int minusMoveOffset = 10;
    float waitDuration = 0.5f;
    float countDuration = 0.3f;
    float moveDuration = 0.3f;
    float fadeDuration = 0.15f;
    Ease moveEase = Ease::InQuad;
    Ease fadeEase = Ease::InQuad;
    FIELDS(titleText, valueText, plusMoveOffset, minusMoveOffset, waitDuration, countDuration, moveDuration,
           fadeDuration, moveEase, fadeEase)

    std::optional<Vector2> defaultValuePosition;
    Sequence sequence;
};

/// The toast that lists how a member's parameters have changed. A tap skips to the next page. Screens fill it through
/// `ParameterBoxHelper`.
class CommonParameterBox final : public BaseToast<ParameterBoxPage> {
public:
    /// Whether the page has been seen for long enough to be skipped.
    bool CheckSkip() const;
    Color ToColor(TextColorType type) const;

    void OnWake() override;

private:
    void Setup(const ParameterBoxPage& page) override;
    void OnStandby() override;
    void ShowLine(CommonParameterBoxContent& line, const ParameterBoxPage::Content* content) const;

    Handle<CommonPushButton> backgroundButton;
    float minShowDuration = 0.2f;
    Handle<EngineObject> goBase;
    Handle<CommonParameterBoxContent> largeContent;
    /// The template of the small lines.
    Handle<CommonParameterBoxContent> smallContent;
    Color plusColor = Color::FromBytes(145, 255, 130);
    Color minusColor = Color::FromBytes(255, 141, 162);
    FIELDS_WITH_BASE(ToastQueue, backgroundButton, minShowDuration, goBase, largeContent, smallContent, plusColor,
                     minusColor)

    std::vector<Handle<CommonParameterBoxContent>> smallContents;
};

} // namespace Orvel
