#pragma once

#include "base/colour.h"
#include "base/text/format.h"
#include "engine/scene/component.h"

namespace Orvel {

class Text;

/// Shows the text of a localisation key, as it stands or filled in, in the text component beside it. Every `Label` has
/// one: `<Label key="rename_hint"/>`.
class UILocalizationText : public Component {
public:
    const std::string& LocalizationKey() const { return localizationKey; }
    /// Shows its text at once, with any placeholders as they are.
    void SetLocalizationKey(std::string_view key);

    /// The key's text with this for its "{0}", or with no key the value alone.
    void Set(const FormatArgument& value) { ShowWith({&value, 1}); }

    template <class... Args>
    void Format(const Args&... args)
    {
        ShowWith(std::array<FormatArgument, sizeof...(Args)>{FormatArgument(args)...});
    }

    /// With the caller's own format instead of the key's. An empty one is "{0}".
    template <class... Args>
    void SetFormat(std::string_view format, const Args&... args)
    {
        ShowFormatted(format, std::array<FormatArgument, sizeof...(Args)>{FormatArgument(args)...});
    }

    /// Only the character limit applies. Without a text component beside it, it logs and shows nothing.
    void SetDirectText(std::string_view value);

    Handle<Text> Graphic() const { return text; }
    Color GetColor() const;
    void SetColor(Color color);

    void OnWake() override;

private:
    void ShowWith(std::span<const FormatArgument> values);
    void ShowFormatted(std::string_view format, std::span<const FormatArgument> values);

    std::string localizationKey;
    Handle<Text> text;
    /// In UTF-16 units. A longer text is cut there and put into the omission format. Zero for no limit.
    int characterLimit = 0;
    std::string omitFormatLocalizationKey;
    FIELDS(localizationKey, text, characterLimit, omitFormatLocalizationKey)

    bool isSet = false;
};

} // namespace Orvel
