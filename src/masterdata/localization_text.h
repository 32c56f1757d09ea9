#pragma once

#include "base/text/format.h"
#include "masterdata/table.h"

namespace Orvel {

/// One text in both languages, under its key.
struct LocalizationData : MasterRow {
    static constexpr std::string_view TableName = "xls:///localization/*localization.xlsx#localization";
    using Key = std::string;
    bool IsCommonKey = false;
    std::string japanese;
    std::string english;
    FIELDS(IsCommonKey, japanese, english)
};

/// The texts that the player sees. Nothing here fails: a screen shows nothing rather than breaking.
namespace LocalizationText {

/// In the current language. Empty for an unknown key, and before the master data is loaded.
std::string Get(std::string_view key);

/// A text that the client carries itself, as it is shown before the master data is there. The texts keyed by it, in
/// the master data or else in those that ship with the client, may give it in the player's language; failing both, it
/// stands as it is.
std::string OwnText(std::string_view text);

/// Empty, after a warning, when the format does not fit its arguments.
std::string TryFormatWith(std::string_view format, std::span<const FormatArgument> arguments);

template <class... Args>
std::string TryFormat(std::string_view format, const Args&... args)
{
    const std::array<FormatArgument, sizeof...(Args)> arguments{FormatArgument(args)...};
    return TryFormatWith(format, arguments);
}

template <class... Args>
std::string Format(std::string_view key, const Args&... args)
{
    return TryFormat(Get(key), args...);
}

/// The numeric pattern under that key, or else whole numbers with thousands separators.
std::string NumberFormat(std::string_view key);

} // namespace LocalizationText

} // namespace Orvel
