#include "tests/support/game_flow.h"

#include "base/io/files.h"
#include "base/json/json.h"
#include "base/json/json_value.h"
#include "base/text/text.h"
#include "content/index/content_paths.h"
#include "engine/input/screen.h"
#include "engine/services/application.h"
#include "engine/services/config_file.h"
#include "tests/support/directories.h"

#include <link.h>
#include <unistd.h>

namespace Orvel {
namespace {

void FailOnMissingText(LogSeverity, std::string_view message)
{
    if (message.starts_with("No text has the key"))
        ADD_FAILURE() << message;
}

/// When the program was last linked: the newest of its file and of the libraries that it loaded from where it was
/// built, since a change to a feature links that feature's library again and not the program (cmake/modules.cmake).
std::filesystem::file_time_type LinkTime()
{
    struct Search {
        std::string buildDirectory = BuildDirectory().string() + "/";
        std::filesystem::file_time_type newest = std::filesystem::last_write_time("/proc/self/exe");
    } search;
    dl_iterate_phdr(
        [](dl_phdr_info* library, size_t, void* data) {
            Search& search = *static_cast<Search*>(data);
            std::error_code unknown;
            if (library->dlpi_name && std::string_view(library->dlpi_name).starts_with(search.buildDirectory))
                search.newest = std::max(search.newest, std::filesystem::last_write_time(library->dlpi_name, unknown));
            return 0;
        },
        &search);
    return search.newest;
}

/// What the boot downloads into an empty data directory before the caution screen: the content's index and the sound
/// banks it starts with, some 5.5 MB in some fifty requests, the same for every case of a run that serves the same
/// content (all of them serve the content built with the program, and its version names what it holds). The first case
/// to boot from an empty directory leaves a copy of it beside the program, under that version and the program's build;
/// each later case, of any process, copies it into a data directory of its own, as a device that has booted once would
/// have it. That is safe because it is what any case's own boot would have put there, and the client takes nothing on
/// trust: the boot still asks the stand-in for the content's version, uses the index it finds only if it is that
/// version's, and fetches whatever that index lists and the directory lacks. The copy is put in place whole, by a
/// rename, so a process that starts meanwhile finds all of it or nothing; of two made at once, the first to be put in
/// place is kept. Copies into each data directory, not links: the tests run as root, for whom a read-only file is
/// writable, and a case that spoiled a shared file would spoil the next case's.
class BootDownloads {
public:
    static BootDownloads& Instance()
    {
        static BootDownloads downloads;
        return downloads;
    }

    /// Whether the data directory now holds them. A copy that a newer build has removed meanwhile leaves some of them,
    /// whole files, which the boot completes as it would any directory.
    bool CopyInto(const std::filesystem::path& dataDirectory) const
    {
        if (!std::filesystem::is_directory(kept))
            return false;
        const std::filesystem::path downloads = dataDirectory / DownloadsDirectory();
        std::filesystem::create_directories(downloads);
        // What the directory has already, from a launch of a process forked from this one, is what the copy holds.
        std::error_code removed;
        std::filesystem::copy(kept, downloads,
                              std::filesystem::copy_options::recursive | std::filesystem::copy_options::skip_existing,
                              removed);
        return !removed;
    }

    void KeepFrom(const std::filesystem::path& dataDirectory) const
    {
        const std::filesystem::path downloads = dataDirectory / DownloadsDirectory();
        if (std::filesystem::is_directory(kept) || !std::filesystem::is_directory(downloads))
            return;
        // Those of other content, or of other builds, are of no more use.
        std::filesystem::create_directories(kept.parent_path());
        for (const auto& other : std::filesystem::directory_iterator(kept.parent_path())) {
            std::error_code ignored;
            if (other.path().filename().string().find('.') == std::string::npos && other.path() != kept)
                std::filesystem::remove_all(other.path(), ignored);
        }
        const std::filesystem::path made = fmt::format("{}.{}", kept.string(), getpid());
        std::filesystem::copy(downloads, made, std::filesystem::copy_options::recursive);
        std::error_code taken;
        std::filesystem::rename(made, kept, taken);
        if (taken)
            std::filesystem::remove_all(made);
    }

private:
    /// Under the content's version and the program's build: another build of the client may download otherwise.
    BootDownloads()
        : kept(BuildDirectory() / "boot-downloads" /
               fmt::format("{}-{:x}", Trim(ReadFile(BuildDirectory() / "content/version")),
                           static_cast<uint64_t>(LinkTime().time_since_epoch().count())))
    {
    }

    static std::filesystem::path DownloadsDirectory() { return ContentPaths::BaseDirectory(); }

    std::filesystem::path kept;
};

} // namespace

GameFlow::GameFlow()
    : servers(SourceDirectory() / "assets/server", BuildDirectory() / "content"), missingTexts(FailOnMissingText)
{
    const std::filesystem::path configuration = Application::DataDirectory() / "client.conf";
    servers.WriteClientConfiguration(configuration);
    ConfigFile::Load(configuration);

    Screen::SetPortrait(false);
    Screen::SetSize(1920, 1080);
    SetSkippedJsonKeyHandler([](std::string_view key) { ADD_FAILURE() << "No field takes the JSON key " << key; });
    game.beforeFirstLaunch = [this] {
        const bool seeded = startsFromBootDownloads && BootDownloads::Instance().CopyInto(Application::DataDirectory());
        game.afterFirstBoot = [this, seeded] {
            if (startsFromBootDownloads && !seeded)
                BootDownloads::Instance().KeepFrom(Application::DataDirectory());
        };
    };
    game.heldTransfers = [this] { return server.HeldCount() + servers.content.HeldCount() + servers.log.HeldCount(); };

    // The player has been through the feature tutorials of the sample content, so that none covers a screen that a
    // test goes to; a test of one takes its id out again.
    const JsonValue sequences =
        JsonValue::Parse(ReadFile(SourceDirectory() / "assets/bundles/Tutorial/Sequences.json"));
    server.EditDocument("shared/initialize/player", [&](JsonValue& player) {
        for (const JsonValue& sequence : sequences["models"].Items())
            player["player_tutorial_ids"].Items().push_back(sequence["tutorialType"]);
    });
}

GameFlow::~GameFlow()
{
    SetSkippedJsonKeyHandler({});
}

void GameFlow::SavePicture(std::string_view name)
{
    game.Screenshot(ScreensDirectory() / fmt::format("{}.png", name));
}

int64_t GameFlow::StandInStagePower() const
{
    int64_t total = server.Document("shared/units/center")["total_battle_point"].Long();
    const JsonValue members = server.Document("shared/units/sub_units");
    const JsonValue decks = server.Document("shared/units/decks");
    for (const JsonValue& slot : decks.At(0)["player_deck_units"].Items())
        for (const JsonValue& member : members.Items())
            if (member["character"]["unit_id"] == slot["unit_id"])
                total += member["character"]["total_battle_point"].Long();
    return total;
}

} // namespace Orvel
