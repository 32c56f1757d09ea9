#include "engine/storage/stored_settings.h"

#include "base/io/files.h"
#include "base/json/json.h"
#include "base/log.h"
#include "engine/scene/engine.h"
#include "engine/scene/time.h"
#include "engine/services/application.h"

namespace Orvel::StoredSettings {
namespace {

template <class T>
struct SavedEntry {
    std::string key;
    T value{};
    FIELDS(key, value)
};

struct SavedSettings {
    std::vector<SavedEntry<int>> integers;
    std::vector<SavedEntry<std::string>> texts;
    FIELDS(integers, texts)
};

using Value = std::variant<int, std::string>;

using Values = std::map<std::string, Value, std::less<>>;

struct Store {
    std::filesystem::path file;
    Values values;
    bool hasChanged = false;
    /// The file was there and could not be read. Its values are still to come, and it is not to be written over.
    bool isUnread = false;
    /// Meanwhile, what its copy held, which `values` began as: her choices, not the defaults.
    std::optional<Values> fromCopy;
    int32_t readInFrame = 0;
};

std::optional<Store> loaded;
Event<> readAgain;
/// At once, before the file is left to be read again in a later frame.
constexpr int ReadAttempts = 3;

/// The file and its copy, both damaged.
void SetAside(const std::filesystem::path& file, const std::exception& problem)
{
    const auto aside = std::filesystem::path(file) += ".damaged";
    std::error_code ignored;
    rename(file, aside, ignored);
    rename(KeptCopyOf(file), std::filesystem::path(aside) += ".copy", ignored);
    LogError("The stored settings are damaged, and have been set aside as {}: {}", aside.string(), problem.what());
}

Ref<SavedSettings> Parse(const std::string& text)
{
    return FromJson<SavedSettings>(text);
}

Values ValuesOf(const Ref<SavedSettings>& saved)
{
    Values values;
    if (saved) {
        for (const auto& [key, value] : saved->integers)
            values[key] = value;
        for (const auto& [key, value] : saved->texts)
            values[key] = value;
    }
    return values;
}

/// Her choices while the file cannot be read, as its copy keeps them, which is read and never written meanwhile; none
/// when it is missing or cannot be read either.
std::optional<Values> ReadCopy(const std::filesystem::path& file)
{
    try {
        if (const std::optional<std::string> copy = ReadFileIfExists(KeptCopyOf(file))) {
            Values values = ValuesOf(Parse(*copy));
            LogInfo("The stored settings are read from their copy until they can be read");
            return values;
        }
    } catch (const std::exception& problem) {
        LogWarning("The copy of the stored settings cannot be read either: {}", problem.what());
    }
    return std::nullopt;
}

/// A failure to read is logged the first time only, when the copy stands in for the file. A damaged or missing file
/// is read from its copy.
Store Load(bool isFirstTry)
{
    Store store{.file = FilePath(), .readInFrame = Time::FrameCount()};
    Ref<SavedSettings> saved;
    for (int attempt = 1;; ++attempt) {
        try {
            saved = ReadFileKept(store.file, Parse, FileAccess::OwnerOnly, KeptRead::DamageOrLoss).value_or(nullptr);
            break;
        } catch (const std::system_error& problem) {
            if (attempt < ReadAttempts)
                continue;
            store.isUnread = true;
            if (isFirstTry) {
                LogWarning("The stored settings cannot be read now, and are kept to be read again: {}", problem.what());
                store.fromCopy = ReadCopy(store.file);
                store.values = store.fromCopy.value_or(Values{});
            }
            return store;
        } catch (const std::runtime_error& problem) {
            SetAside(store.file, problem);
            break;
        }
    }
    store.values = ValuesOf(saved);
    return store;
}

/// What the file holds is the player's, and wins over the defaults that were set while it could not be read. What she
/// set meanwhile over the choices that its copy gave her wins over the file: what she set or deleted since.
void ReadAgain()
{
    Store again = Load(false);
    if (again.isUnread) {
        loaded->readInFrame = again.readInFrame;
        return;
    }
    if (const std::optional<Values>& copy = loaded->fromCopy) {
        for (auto& [key, value] : loaded->values) {
            const auto before = copy->find(key);
            if (before != copy->end() && before->second == value)
                continue;
            const auto found = again.values.find(key);
            if (found != again.values.end() && found->second == value)
                continue;
            again.values.insert_or_assign(key, std::move(value));
            again.hasChanged = true;
        }
        for (const auto& [key, value] : *copy)
            if (!loaded->values.contains(key))
                again.hasChanged |= again.values.erase(key) > 0;
    } else {
        for (auto& [key, value] : loaded->values)
            again.hasChanged |= again.values.try_emplace(key, std::move(value)).second;
    }
    loaded = std::move(again);
    LogInfo("The stored settings could be read at last");
    readAgain.Invoke();
}

Store& TheStore()
{
    if (!loaded)
        loaded = Load(true);
    else if (loaded->isUnread && loaded->readInFrame != Time::FrameCount())
        ReadAgain();
    return *loaded;
}

template <class T>
const T* Find(std::string_view key)
{
    const auto found = TheStore().values.find(key);
    return found == TheStore().values.end() ? nullptr : std::get_if<T>(&found->second);
}

template <class T>
void Set(std::string_view key, T value)
{
    if (const T* current = Find<T>(key); current && *current == value)
        return;
    TheStore().values[std::string(key)] = std::move(value);
    TheStore().hasChanged = true;
}

const AppEventHook saveWhenLeaving([](AppEvent event) {
    if (event == AppEvent::Paused || event == AppEvent::Quitting)
        Save();
});

// A game that is killed has no way out through which to save, so what changes in a frame is written at its end. A file
// that could not be read is tried again then, whether or not anything has asked for it.
const FrameHook saveChanges(FramePhase::EndOfFrame, [] {
    if (loaded && loaded->isUnread)
        TheStore();
    Save();
});

const ShutdownHook saveAndUnload([] {
    Save();
    Unload();
    readAgain.Clear();
});

} // namespace

bool HasKey(std::string_view key)
{
    return TheStore().values.contains(key);
}

int GetInt(std::string_view key, int fallback)
{
    const int* value = Find<int>(key);
    return value ? *value : fallback;
}

void SetInt(std::string_view key, int value)
{
    Set(key, value);
}

std::string GetString(std::string_view key, std::string_view fallback)
{
    const std::string* value = Find<std::string>(key);
    return value ? *value : std::string(fallback);
}

void SetString(std::string_view key, std::string_view value)
{
    Set(key, std::string(value));
}

void DeleteKey(std::string_view key)
{
    TheStore().hasChanged |= TheStore().values.erase(std::string(key)) > 0;
}

void DeleteAll()
{
    TheStore().values.clear();
    TheStore().hasChanged = true;
}

void Save()
{
    if (!loaded || !loaded->hasChanged || TheStore().isUnread)
        return;
    SavedSettings saved;
    for (const auto& [key, value] : loaded->values) {
        if (const int* integer = std::get_if<int>(&value))
            saved.integers.push_back({key, *integer});
        else
            saved.texts.push_back({key, std::get<std::string>(value)});
    }
    loaded->hasChanged = !RunGuarded("Saving the stored settings",
                                     [&] { ReplaceFileKept(loaded->file, ToJson(saved), FileAccess::OwnerOnly); });
}

void Unload()
{
    loaded.reset();
}

std::filesystem::path FilePath()
{
    return Application::DataDirectory() / "settings.json";
}

const Event<>& OnReadAgain()
{
    return readAgain;
}

} // namespace Orvel::StoredSettings
