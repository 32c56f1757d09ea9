#pragma once

#include "base/json/json_text.h"

#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <string>
#include <string_view>

namespace Orvel {

/// Writes the JSON text of a record or of a `JsonValue`, escaping strings and keys itself: the library's own scan of
/// sixteen bytes at a time would leave the control characters 0x1A to 0x1F bare.
class JsonTextWriter : public rapidjson::Writer<rapidjson::StringBuffer> {
public:
    explicit JsonTextWriter(rapidjson::StringBuffer& buffer) : Writer(buffer) {}

    bool String(std::string_view text)
    {
        quoted.clear();
        AppendJsonString(quoted, text);
        return RawValue(quoted.data(), quoted.size(), rapidjson::kStringType);
    }
    bool Key(std::string_view key) { return String(key); }

private:
    std::string quoted;
};

} // namespace Orvel
