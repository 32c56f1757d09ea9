/*
 * Starts the game from the command line: it reads the arguments, loads the configuration, opens
 * the window, and runs the engine until its loop ends. Wrong usage ends with code 2 and an
 * exception that reaches main with code 1.
 */
#include "app/boot/bootstrap_director.h"
#include "engine/input/window.h"
#include "engine/scene/engine.h"
#include "engine/services/config_file.h"
#include "engine/services/platform.h"

#include <cstdio>
#include <stdexcept>
#include <string>

namespace {

constexpr const char* Usage = R"(usage: orvel --config FILE [LINK]

Opens the game in a window. FILE names the servers and their keys; it may be given more than once, and the later wins.
LINK is a deep link, which is followed once the title has come up.
)";

struct Arguments {
    std::vector<std::string> configFiles;
    std::string link;
};

/// Nothing when they make no sense.
std::optional<Arguments> Parse(std::span<char*> words)
{
    // "--config a --config b LINK" gives the files a and b in that order, and the link. A
    // "--config" with no word after it falls through to the last branch and is refused, as are
    // unknown options and a second link.
    Arguments arguments;
    for (size_t i = 0; i < words.size(); ++i) {
        const std::string_view word = words[i];
        if (word == "--config" && i + 1 < words.size())
            arguments.configFiles.emplace_back(words[++i]);
        else if (!word.starts_with('-') && arguments.link.empty())
            arguments.link = word;
        else
            return std::nullopt;
    }
    // The link may be left out, but at least one file is required.
    return arguments.configFiles.empty() ? std::nullopt : std::optional(arguments);
}

void Play(const Arguments& arguments)
{
    using namespace Orvel;

    // Files are loaded in the order given, which lets a later one win. Completeness is checked
    // after the last, since one file may supply what another lacks.
    for (const std::string& file : arguments.configFiles)
        ConfigFile::Load(file);
    ConfigFile::RequireComplete();

    // The frame loop keeps its own pace, which need not be the display's.
    try {
        Window::Open({.title = "Prism Encore", .verticalSync = false});
    } catch (const std::runtime_error& error) {
        // The first line keeps the window's own message. Parse accepts no --headless, so the hint
        // names the ./run command.
        throw std::runtime_error(std::string(error.what()) +
                                 "\nWithout a display, use --headless: ./run --headless --until VIEW --screenshot FILE "
                                 "goes as far as that view with no window and takes its picture.");
    }
    // Set before the launch, so that the link is already there when the boot starts.
    Platform::Current().links->SetLaunchUrl(arguments.link);
    BootstrapDirector::Launch();
    Engine::Run();
    // The engine is shut down while the window still exists, and the window is closed last.
    Engine::Shutdown();
    Window::Close();
}

} // namespace

int main(int argc, char** argv)
{
    const std::optional<Arguments> arguments = Parse({argv + 1, argv + argc});
    if (!arguments) {
        std::fputs(Usage, stderr);
        return 2;
    }
    try {
        Play(*arguments);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "%s\n", error.what());
        return 1;
    }
}
