#include "masterdata/localization_text.h"

#include "base/log.h"
#include "base/text/text.h"
#include "core/settings/locale.h"
#include "engine/layout/asset_source.h"
#include "masterdata/master_data_manager.h"
#include "masterdata/table_registry.h"
#include "masterdata/text_cells.h"

namespace Orvel {

MASTER_TABLE(Localization);

namespace {

/// The texts that ship with the client, one "key = text" to a line as in the master data's sources. A side in double
/// quotes keeps the spaces at its ends, and "\n" is a line break.
constexpr std::string_view BuiltInTextsPath = "core/BuiltIn.texts";

std::optional<std::string> FindBuiltIn(std::string_view key)
{
    // A key may hold "=" itself, as markup does, but never with spaces around it.
    constexpr std::string_view Separator = " = ";
    const std::string texts = Resources::Source().FindFile(BuiltInTextsPath).value_or("");
    for (const std::string& line : Split(texts, '\n')) {
        const size_t separator = line.find(Separator);
        if (line.starts_with('#') || separator == std::string::npos)
            continue;
        if (UnescapeCell(Trim(std::string_view(line).substr(0, separator))) == key)
            return UnescapeCell(Trim(std::string_view(line).substr(separator + Separator.size())));
    }
    return std::nullopt;
}

} // namespace

std::string LocalizationText::Get(std::string_view key)
{
    if (!MasterDataHelper::LoadedDataAllOrNull())
        return {};
    const auto text = Table<LocalizationData>().Find(std::string(key));
    if (!text) {
        if (!key.empty())
            LogWarning("No text has the key \"{}\"", key);
        return {};
    }
    return Locale::Current.Language() == Locale::LanguageType::English ? text->english : text->japanese;
}

std::string LocalizationText::OwnText(std::string_view text)
{
    if (MasterDataHelper::LoadedDataAllOrNull() && Table<LocalizationData>().Find(std::string(text)))
        return Get(text);
    return FindBuiltIn(text).value_or(std::string(text));
}

std::string LocalizationText::TryFormatWith(std::string_view format, std::span<const FormatArgument> arguments)
{
    try {
        return FormatWith(format, arguments);
    } catch (const std::exception& error) {
        LogWarning("An exception was thrown. {0}", error.what());
        return {};
    }
}

std::string LocalizationText::NumberFormat(std::string_view key)
{
    const bool exists = MasterDataHelper::LoadedDataAllOrNull() && Table<LocalizationData>().Find(std::string(key));
    const std::string pattern = exists ? Get(key) : "";
    return pattern.empty() ? "#,0" : pattern;
}

} // namespace Orvel
