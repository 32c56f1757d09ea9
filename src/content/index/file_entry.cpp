#include "content/index/file_entry.h"

#include "base/numbers/numeric.h"

#include <cmath>

namespace Orvel {

FileEntry FileEntry::FromObject(const JsonValue& object)
{
    const JsonValue* size = object.Find("s");
    return {object["n"].String(), object["p"].String(), size ? size->Long() : 0};
}

JsonValue FileEntry::ToObject() const
{
    return JsonValue::Object{{"n", Name}, {"p", Path}, {"s", OriginalSize}};
}

std::string FileEntry::ReadableFormatSize(int64_t byteCount, int rounding)
{
    static constexpr std::array Units{"B", "KB", "MB", "GB", "TB", "PB", "EB"};
    constexpr double UnitStep = 1024;

    auto amount = static_cast<double>(byteCount);
    size_t unit = 0;
    for (; std::abs(amount) >= UnitStep; ++unit)
        amount /= UnitStep;
    return fmt::format("{}{}", Round(amount, rounding), Units.at(unit));
}

std::string WithUnitString(int64_t sizeInBytes)
{
    return FileEntry::ReadableFormatSize(sizeInBytes, 0);
}

} // namespace Orvel
