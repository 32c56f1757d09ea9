/*
 * Fills a toast page with one optional large line and any number of small ones, each of which
 * animates its own value. The toast base supplies the state and the timer, calls Setup with a
 * page, and OnStandby hides the box. ShowLine either starts a line or switches it off, which also
 * kills its sequence.
 */
#include "common/widgets/notices/parameter_box.h"

#include "base/numbers/numeric.h"
#include "common/widgets/buttons/common_push_button.h"
#include "engine/scene/component_registry.h"
#include "engine/ui/graphics/text.h"
#include "masterdata/localization_text.h"

namespace Orvel {
namespace {

/// The text of that share of a line's value.
std::string CountedText(const ParameterBoxPage::Content& content, float share)
{
    // Whole numbers stay whole while counting: 7 at a share of 0.5 shows 3. Multiplying as double
    // keeps large values exact at a share of 1, where float would turn 16777217 into 16777216.
    if (const int* whole = std::get_if<int>(&content.Value))
        return LocalizationText::Format(content.ValueLocalizationKey, TruncateToInt(*whole * double{share}));
    return LocalizationText::Format(content.ValueLocalizationKey, std::get<float>(content.Value) * share);
}

} // namespace

void CommonParameterBoxContent::Setup(const ParameterBoxPage::Content& content, Color valueColor)
{
    const Handle<RectTransform> valueRect = valueText->GetRectTransform();
    // Remembered only the first time, because a line set up again in mid-move would otherwise take
    // its shifted place for its home.
    if (!defaultValuePosition)
        defaultValuePosition = valueRect->AnchoredPosition();
    const int offset = content.ValueColorType == TextColorType::Plus ? plusMoveOffset : minusMoveOffset;

    sequence.Kill();
    titleText->SetText(content.TitleText);
    valueText->SetText(CountedText(content, 0));
    valueText->SetColor(valueColor.WithAlpha(0));
    valueRect->SetAnchoredPosition(*defaultValuePosition + Vector2(0, offset));

    // Holds its own copy of the content, since it runs on later frames.
    const auto count = [this, content](float share) { valueText->SetText(CountedText(content, share)); };
    sequence = Sequence(this);
    // Count, move and fade start together after the pause; by default they begin at 0.5 seconds
    // and the last ends at 0.8.
    sequence.AppendInterval(waitDuration)
        .Append(Tweens::Value(this, 0, 1, countDuration, count).SetEase(Ease::Linear))
        .Join(Tweens::AnchoredMove(this, valueRect, Axis::Vertical, defaultValuePosition->y, moveDuration)
                  .SetEase(moveEase))
        .Join(Tweens::Fade(this, valueText, 1, fadeDuration).SetEase(fadeEase));
}

void CommonParameterBox::OnWake()
{
    ToastQueue::OnWake();
    smallContent->SetActive(false);
    backgroundButton->OnClickUp().Subscribe(this, [this] {
        if (CheckSkip())
            Skip();
    });
}

bool CommonParameterBox::CheckSkip() const
{
    // A page already on its way out can be skipped at once.
    return CurrentState() == State::Out || (CurrentState() == State::Show && Timer() >= minShowDuration);
}

Color CommonParameterBox::ToColor(TextColorType type) const
{
    switch (type) {
    case TextColorType::Plus: return plusColor;
    case TextColorType::Minus: return minusColor;
    }
    return Color::White();
}

void CommonParameterBox::Setup(const ParameterBoxPage& page)
{
    goBase->SetActive(true);
    backgroundButton->SetActive(true);
    ShowLine(*largeContent, page.LargeContent ? &*page.LargeContent : nullptr);

    // Lines are added but never removed. After a page with three, a page with one reuses the first
    // and hides the other two.
    while (smallContents.size() < page.SmallContents.size())
        smallContents.push_back(Instantiate(smallContent, smallContent->GetTransform()->Parent()));
    for (size_t i = 0; i < smallContents.size(); ++i)
        ShowLine(*smallContents[i], i < page.SmallContents.size() ? &page.SmallContents[i] : nullptr);
}

void CommonParameterBox::ShowLine(CommonParameterBoxContent& line, const ParameterBoxPage::Content* content) const
{
    line.SetActive(content != nullptr);
    if (content)
        line.Setup(*content, ToColor(content->ValueColorType));
}

void CommonParameterBox::OnStandby()
{
    goBase->SetActive(false);
    backgroundButton->SetActive(false);
}

REGISTER_COMPONENT(CommonParameterBoxContent);
REGISTER_COMPONENT(CommonParameterBox);

} // namespace Orvel
