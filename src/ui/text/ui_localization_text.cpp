/*
 * Fills a text component from a localisation key, a caller's format or a plain string. The setters
 * all end in `SetDirectText`, which applies the character limit and marks the text as set, so that
 * waking does not replace it.
 */
#include "ui/text/ui_localization_text.h"

#include "base/log.h"
#include "base/text/text.h"
#include "engine/scene/component_registry.h"
#include "engine/ui/graphics/text.h"
#include "masterdata/localization_text.h"

namespace Orvel {

// A text with a placeholder waits for its screen to fill it, and one that was set while hidden stays.
void UILocalizationText::OnWake()
{
    const std::string format = localizationKey.empty() || isSet ? "" : LocalizationText::Get(localizationKey);
    // Looks for "{0" without the closing bracket, so that a placeholder with a format, as "{0:x}",
    // counts too.
    if (!format.empty() && !ContainsText(format, "{0"))
        Set("");
}

void UILocalizationText::SetLocalizationKey(std::string_view key)
{
    localizationKey = key;
    SetDirectText(LocalizationText::Get(key));
}

void UILocalizationText::ShowWith(std::span<const FormatArgument> values)
{
    if (localizationKey.empty())
        ShowFormatted("", values);
    else
        SetDirectText(LocalizationText::TryFormatWith(LocalizationText::Get(localizationKey), values));
}

void UILocalizationText::ShowFormatted(std::string_view format, std::span<const FormatArgument> values)
{
    SetDirectText(LocalizationText::TryFormatWith(format.empty() ? "{0}" : format, values));
}

void UILocalizationText::SetDirectText(std::string_view value)
{
    if (!text)
        return LogError("{}: the text type is not set up. Attach UILocalization again.", ObjectName());
    isSet = true;
    // With a limit of 5, "abcdefg" is cut to "abcde" and put into the omission format, whose own
    // characters come on top of the limit.
    if (characterLimit > 0 && Utf16Length(value) > characterLimit)
        text->SetText(LocalizationText::Format(omitFormatLocalizationKey, Utf16Substring(value, 0, characterLimit)));
    else
        text->SetText(value);
}

Color UILocalizationText::GetColor() const
{
    return text->GetColor();
}

void UILocalizationText::SetColor(Color color)
{
    text->SetColor(color);
}

REGISTER_COMPONENT(UILocalizationText);

} // namespace Orvel
