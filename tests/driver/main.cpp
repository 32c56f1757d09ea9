/*
 * Turns a command line into one headless play of the game and an exit code. `main` parses the
 * words and hands them to `Reach`, which loads the configuration, launches a `GameDriver` and
 * calls `Move` until the wanted view stands or the moves run out. `Move` keeps no plan: each call
 * looks at the game afresh and takes one step, so a detour on the way needs no state of its own.
 */
#include "base/log.h"
#include "engine/input/screen.h"
#include "engine/scene/engine.h"
#include "engine/services/config_file.h"
#include "engine/services/platform.h"
#include "tests/driver/game_driver.h"
#include "tests/driver/picture_writer.h"

#include <cstdio>

namespace Orvel {
namespace {

constexpr const char* Usage = R"(usage: orvel-headless --config FILE [--until VIEW] [--screenshot FILE] [LINK]

Plays the game with no window until VIEW stands, which is TitleTop unless given, and exits with 1 if it never does.
It taps its way through the title, and from the home screen opens the view itself.
)";

constexpr int MaxMoves = 40;

struct Arguments {
    std::vector<std::string> configFiles;
    std::string view{ViewNames::TitleTop};
    std::string screenshot;
    std::string link;
};

/// Nothing when they make no sense.
std::optional<Arguments> Parse(std::span<char*> words)
{
    Arguments arguments;
    for (size_t i = 0; i < words.size(); ++i) {
        const std::string_view word = words[i];
        // An option that comes last has no value, matches no branch because of its dash, and so
        // makes the whole line invalid. A second link ends the same way.
        const bool hasValue = i + 1 < words.size();
        if (word == "--config" && hasValue)
            arguments.configFiles.emplace_back(words[++i]);
        else if (word == "--until" && hasValue)
            arguments.view = words[++i];
        else if (word == "--screenshot" && hasValue)
            arguments.screenshot = words[++i];
        else if (!word.starts_with('-') && arguments.link.empty())
            arguments.link = word;
        else
            return std::nullopt;
    }
    return arguments.configFiles.empty() ? std::nullopt : std::optional(arguments);
}

/// Does whatever brings a player nearer to the view from where she is, short of agreeing to terms for her.
void Move(GameDriver& game, const std::string& view)
{
    const std::string top = game.TopView();
    const bool isOnTheWay = game.Stands(ViewNames::TitleTop) || game.IsAtCaution();
    // The order of the branches matters: the start-up is passed before the home counts as a place
    // to open views from.
    if (isOnTheWay)
        game.TapAt(Screen::Size() / 2.0f);
    else if (game.IsStartingUp())
        game.PassStartUp(view == ViewNames::TownHome ? "" : view);
    else if (top == ViewNames::TownHome && !game.Stands(view))
        game.Open(view);
    else if (game.Scene() == "Town" && !top.empty())
        game.Back();
    else if (top == ViewNames::CommonDownload && game.FindOrNull("primaryButton"))
        game.Tap("primaryButton");
    else
        game.Advance(1);
}

bool Reach(const Arguments& arguments)
{
    for (const std::string& file : arguments.configFiles)
        ConfigFile::Load(file);
    // Checked only after the last file, since several may each supply a part.
    ConfigFile::RequireComplete();
    // A misspelt name fails here at once, not after all the moves have been spent.
    if (!ViewIndex::Find(arguments.view))
        throw DriverError(fmt::format("No view is named \"{}\"", arguments.view));

    GameDriver game;
    game.Launch();
    // `Launch` has run no frame yet, so the link is in place before the first one.
    Platform::Current().links->SetLaunchUrl(arguments.link);
    const auto hasArrived = [&] {
        // The home stands while its start-up is still going on, so for that view standing is not
        // enough.
        return game.Stands(arguments.view) && !(arguments.view == ViewNames::TownHome && game.IsStartingUp());
    };
    for (int moves = 0; moves < MaxMoves && !hasArrived(); ++moves)
        Move(game, arguments.view);

    const bool isReached = hasArrived();
    if (!isReached)
        LogError("{} was not reached. The scene is {}, and the top view \"{}\".", arguments.view, game.Scene(),
                 game.TopView());
    // The picture is taken on failure too, and then shows where the play got stuck.
    if (!arguments.screenshot.empty()) {
        game.Settle().Screenshot(arguments.screenshot);
        PictureFiles::Finish();
    }
    return isReached;
}

} // namespace
} // namespace Orvel

int main(int argc, char** argv)
{
    using namespace Orvel;

    const std::optional<Arguments> arguments = Parse({argv + 1, argv + argc});
    if (!arguments) {
        std::fputs(Usage, stderr);
        return 2;
    }
    // Stays false if `Reach` throws, even when the view was reached and only the picture could not
    // be written; the exit code is then 1.
    bool isReached = false;
    RunGuarded("Playing", [&] { isReached = Reach(*arguments); });
    Engine::Shutdown();
    return isReached ? 0 : 1;
}
