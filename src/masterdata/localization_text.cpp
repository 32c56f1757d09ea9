#include "masterdata/localization_text.h"

#include "base/log.h"
#include "core/settings/locale.h"
#include "masterdata/master_data_manager.h"
#include "masterdata/table_registry.h"

namespace Orvel {

MASTER_TABLE(Localization);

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

std::string LocalizationText::TryFormatWith(std::string_view format, std::span<const FormatArgument> arguments)
{
    try {
        return FormatWith(format, arguments);
    } catch (const std::exception& error) {
        LogWarning("例外が発生しました。{}", error.what());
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
