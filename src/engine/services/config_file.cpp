/*
 * Keeps one table for the process, with the declared keys and the values given to them.
 * Constructing a `ConfigKey` registers a parser under its name; `Load` and `Set` send text through
 * that parser and store the typed result, which `Get` reads back or replaces by the fallback. A
 * key must therefore be declared before a value for it is parsed.
 */
#include "engine/services/config_file.h"

#include "base/io/files.h"
#include "base/numbers/numeric.h"
#include "base/text/text.h"

namespace Orvel {
namespace {

namespace fs = std::filesystem;

using Value = std::variant<std::string, int, bool, fs::path>;

struct Declaration {
    /// Throws `ConfigError`. `base` is the directory that relative paths start from.
    Value (*parse)(const std::string& key, std::string_view text, const fs::path& base);
    // Set when the key was declared without a fallback.
    bool required;
};

struct Registry {
    std::map<std::string, Declaration> declarations;
    std::mutex mutex;
    std::map<std::string, Value> values;
};

Registry& TheRegistry()
{
    // Built at first use, so that keys at namespace scope in other source files can register in
    // whatever order they are initialised.
    static Registry registry;
    return registry;
}

[[noreturn]] void Fail(std::string_view key, std::string_view problem)
{
    throw ConfigError(fmt::format("The configuration key \"{}\" {}.", key, problem));
}

template <class T>
Value ParseAs(const std::string& key, std::string_view text, const fs::path& base)
{
    if constexpr (std::is_same_v<T, int>) {
        if (const auto number = TryParseInt(text))
            return *number;
        Fail(key, "must be a whole number");
    } else if constexpr (std::is_same_v<T, bool>) {
        if (const auto truth = TryParseBool(text))
            return *truth;
        Fail(key, "must be true or false");
    } else if constexpr (std::is_same_v<T, fs::path>) {
        // A relative path is joined to the base, and an absolute one replaces it: with the base
        // /srv/game, "../data" gives /srv/data. An empty text stays empty instead of becoming the
        // base.
        return text.empty() ? fs::path() : (base / text).lexically_normal();
    } else {
        return std::string(text);
    }
}

Value Parse(const std::string& key, std::string_view text, const fs::path& base)
{
    const auto found = TheRegistry().declarations.find(key);
    if (found == TheRegistry().declarations.end())
        Fail(key, "is unknown");
    return found->second.parse(key, text, base);
}

void ReadLine(std::string_view line, const fs::path& base, std::map<std::string, Value>& values)
{
    if (line.empty() || line.starts_with('#'))
        return;
    const size_t equals = line.find('=');
    if (equals == std::string_view::npos)
        throw ConfigError("Expected \"key = value\".");
    const std::string key = Trim(line.substr(0, equals));
    // `emplace` leaves an existing entry alone and says so, which is how a repeated key is
    // noticed.
    if (!values.emplace(key, Parse(key, Trim(line.substr(equals + 1)), base)).second)
        Fail(key, "is given twice");
}

void Store(const std::map<std::string, Value>& values)
{
    const std::lock_guard lock(TheRegistry().mutex);
    for (const auto& [key, value] : values)
        TheRegistry().values.insert_or_assign(key, value);
}

} // namespace

void ConfigFile::Load(const fs::path& file)
{
    // Values are gathered here first, so a bad line anywhere leaves the registry as it was.
    std::map<std::string, Value> values;
    int lineNumber = 0;
    try {
        const fs::path base = fs::absolute(file).parent_path();
        for (const std::string& line : Split(ReadFile(file), '\n')) {
            ++lineNumber;
            ReadLine(Trim(line), base, values);
        }
    } catch (const fs::filesystem_error& error) {
        throw ConfigError(fmt::format("{}: {}.", file.string(), error.code().message()));
    } catch (const ConfigError& error) {
        throw ConfigError(fmt::format("{}:{}: {}", file.string(), lineNumber, error.what()));
    }
    Store(values);
}

void ConfigFile::Set(std::string_view key, std::string_view value)
{
    // The base is empty, so a relative path given this way stays relative.
    Store({{std::string(key), Parse(std::string(key), value, {})}});
}

void ConfigFile::RequireComplete()
{
    const std::lock_guard lock(TheRegistry().mutex);
    for (const auto& [key, declaration] : TheRegistry().declarations) {
        if (declaration.required && !TheRegistry().values.contains(key))
            Fail(key, "is missing");
    }
}

void ConfigFile::Clear()
{
    const std::lock_guard lock(TheRegistry().mutex);
    TheRegistry().values.clear();
}

template <class T>
ConfigKey<T>::ConfigKey(std::string_view name, std::optional<T> fallback) : name(name), fallback(std::move(fallback))
{
    // `emplace` keeps the first declaration of a name. The member is tested because the parameter
    // of the same name has been moved from.
    TheRegistry().declarations.emplace(name, Declaration{&ParseAs<T>, !this->fallback});
}

template <class T>
T ConfigKey<T>::Get() const
{
    const std::lock_guard lock(TheRegistry().mutex);
    // The variant holds `T` because the parser registered under this name made it, so keys that
    // share a name must share a type.
    if (const auto found = TheRegistry().values.find(name); found != TheRegistry().values.end())
        return std::get<T>(found->second);
    if (!fallback)
        Fail(name, "is missing");
    return *fallback;
}

// The members are defined in this source file, so a key of another type would not link without a
// line here.
template class ConfigKey<std::string>;
template class ConfigKey<int>;
template class ConfigKey<bool>;
template class ConfigKey<fs::path>;

} // namespace Orvel
