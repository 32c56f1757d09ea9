#pragma once

#include "base/json/json_value.h"

namespace Orvel {

/// A raw or enciphered file of the index.
struct FileEntry {
    /// On the server and on the device.
    std::string Name;
    /// What callers ask for it by.
    std::string Path;
    /// In bytes.
    int64_t OriginalSize = 0;

    /// Throws `JsonError`.
    static FileEntry FromObject(const JsonValue& object);
    JsonValue ToObject() const;

    /// "1.5KB", with at most `rounding` decimals.
    static std::string ReadableFormatSize(int64_t byteCount, int rounding);
};

/// "2MB".
std::string WithUnitString(int64_t sizeInBytes);

} // namespace Orvel
