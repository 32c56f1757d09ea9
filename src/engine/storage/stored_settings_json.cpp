/*
 * Parses a stored text into a record of a given type; an absent or empty text answers false
 * without being parsed.
 */
#include "engine/storage/stored_settings_json.h"

#include "base/log.h"

namespace Orvel {

bool StoredSettingsJson::Read(std::string_view key, const ValueType& type, void* record)
{
    const std::string text = StoredSettings::GetString(key);
    return !text.empty() &&
           RunGuarded(fmt::format("Reading the stored setting \"{}\"", key), [&] { ReadJson(text, type, record); });
}

} // namespace Orvel
