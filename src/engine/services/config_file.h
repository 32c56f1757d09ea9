#pragma once

#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace Orvel {

/// Names the key and what is wrong with it, but never its value, which may be a secret.
class ConfigError : public std::runtime_error {
public:
    using runtime_error::runtime_error;
};

/// What differs from one deployment to the next: hosts, keys, directories. Any thread may read it.
///
/// The file has one "key = value" a line. Blank lines and lines that begin with '#' are passed over, and a relative
/// path is relative to the file.
namespace ConfigFile {

/// Adds the file's values to those already set. Throws `ConfigError`, and changes nothing, when the file cannot be
/// read, or has a malformed line, a key that nobody declares, a key twice or a value of the wrong kind.
void Load(const std::filesystem::path& file);

/// One value, checked in the same way.
void Set(std::string_view key, std::string_view value);

/// Throws `ConfigError` unless every key that has no default has been given a value.
void RequireComplete();

void Clear();

} // namespace ConfigFile

/// Declares a key of the configuration file, at namespace scope beside the code that uses it. `T` is `std::string`,
/// `int`, `bool` or `std::filesystem::path`.
///
///     const ConfigKey<std::string> ApiHost("api.host");
template <class T>
class ConfigKey {
public:
    /// With no default, the key is required.
    explicit ConfigKey(std::string_view name, std::optional<T> fallback = std::nullopt);

    /// Throws `ConfigError` when the key is required and was not given.
    T Get() const;

private:
    std::string name;
    std::optional<T> fallback;
};

} // namespace Orvel
