#pragma once

#include "base/io/files.h"
#include "core/objects/component_locator.h"
#include "devtools/debug/debug_book.h"
#include "engine/input/input.h"
#include "engine/services/application.h"
#include "engine/services/config_file.h"
#include "engine/services/platform.h"
#include "tests/support/game_flow.h"

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

namespace Orvel::Development {

class DevToolsFlow : public GameFlow {
protected:
    void PressF12() { game.Send({.kind = InputEvent::Kind::KeyDown, .key = Key::F12}).Settle(); }

    void OpenArmedPanel()
    {
        ConfigFile::Set("devtools.enabled", "true");
        game.StartInTown();
        PressF12();
        game.Tap("buttonOpen");
    }

    static Handle<DebugPage::DebugBook> Book() { return ComponentLocator::Get<DebugPage::DebugBook>(); }
    static std::string PageText() { return Book()->ShownText(); }

    static void UseChat(std::string_view token = "xoxb-kept-secret")
    {
        ConfigFile::Set("devtools.chat_host", "https://chat.invalid");
        ConfigFile::Set("devtools.chat_token", std::string(token));
        ConfigFile::Set("devtools.chat_channels", "#qa, #client");
    }
    static std::string Recorded() { return exists(Platform::RecordFile()) ? ReadFile(Platform::RecordFile()) : ""; }

    /// The tools' own handler over the desktop's drive, whose shared drive "Team" holds the folder "Dev".
    static void UseDrive()
    {
        ConfigFile::Set("devtools.drive_name", "Team");
        ConfigFile::Set("devtools.drive_folder", "Dev");
        ConfigFile::Set("devtools.drive_chart_folder", "Dev/Charts");
        ConfigFile::Set("devtools.drive_profiler_folder", "Dev/Profiler/");
        ConfigFile::Set("devtools.drive_replay_folder", "Dev/Aging");
        create_directories(DriveFolder());
    }
    static std::filesystem::path DriveFolder() { return Application::DataDirectory() / "drive" / "Team" / "Dev"; }
    static std::vector<std::string> FilesIn(const std::filesystem::path& folder)
    {
        std::vector<std::string> names;
        if (exists(folder))
            for (const auto& entry : std::filesystem::directory_iterator(folder))
                names.push_back(entry.path().filename().string());
        std::ranges::sort(names);
        return names;
    }
};

} // namespace Orvel::Development
