#include "tests/support/game_flow.h"

#include "base/io/files.h"
#include "base/json/json.h"
#include "base/json/json_value.h"
#include "engine/input/screen.h"
#include "engine/services/application.h"
#include "engine/services/config_file.h"
#include "tests/support/directories.h"

namespace Orvel {
namespace {

void FailOnMissingText(LogSeverity, std::string_view message)
{
    if (message.starts_with("No text has the key"))
        ADD_FAILURE() << message;
}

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

} // namespace Orvel
