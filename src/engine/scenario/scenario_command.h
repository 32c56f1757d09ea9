#pragma once

#include "engine/scenario/scenario_book.h"

#include <functional>

namespace Orvel {

class ScenarioData;
class ScenarioEngine;

/// What one row of a scenario does. The player runs it, then waits while `Wait` says so, then runs the commands that
/// `GetExtraCommandIdArray` names on the same row.
class ScenarioCommand : public Shared {
public:
    explicit ScenarioCommand(const ScenarioRow& row) : row(&row) {}
    ~ScenarioCommand() override = default;

    const ScenarioRow& Row() const { return *row; }
    std::string Id() const { return row->Command(); }

    virtual void DoCommand(ScenarioEngine& engine) = 0;
    /// Asked every frame until it answers false.
    virtual bool Wait(ScenarioEngine& /*engine*/) { return false; }
    /// Commands that also run on this row, by id. `next` is the command after it, or null.
    virtual std::vector<std::string> GetExtraCommandIdArray(const ScenarioCommand* /*next*/) { return {}; }

    /// "Arg1" to "Arg6", empty when the cell is.
    std::string Arg(int number) const;
    /// The cell as a number, or `fallback` when it is empty or not one.
    float ArgFloat(int number, float fallback) const;

private:
    const ScenarioRow* row;
};

/// Makes the game's own commands. Answers true, with `command` set, when it knows `id`.
using ScenarioCustomCommandCreator = std::function<bool(std::string_view id, const ScenarioRow& row,
                                                        const ScenarioData& data, Ref<ScenarioCommand>& command)>;

/// Turns rows into commands: the engine's own, those of the creators, and for an id that nobody knows a command that
/// logs the row and does nothing.
namespace ScenarioCommandParser {

/// Every engine's; reset when the engine shuts down.
std::vector<ScenarioCustomCommandCreator>& CustomCommandCreators();

/// Null for a row with no command and no text.
Ref<ScenarioCommand> Create(std::string_view id, const ScenarioRow& row, const ScenarioData& data);

} // namespace ScenarioCommandParser

/// Sets up and shows a speaker's picture: Arg1 the character's label, Arg2 the pattern, Arg3 the layer, Arg4 and Arg5
/// the place, Arg6 the fade. With text on the row, she is the one who speaks it. A game may derive from it.
class ScenarioCharacterCommand : public ScenarioCommand {
public:
    using ScenarioCommand::ScenarioCommand;

    void DoCommand(ScenarioEngine& engine) override;
    bool Wait(ScenarioEngine& engine) override;
    std::vector<std::string> GetExtraCommandIdArray(const ScenarioCommand* next) override;

private:
    bool isLoading = false;
};

/// Shows the row's text on the page: typed, then waiting for a tap unless "PageCtrl" says "Br" (go on, on a new line).
/// Arg1 names the speaker when the row has no command; "Voice" is a sound to play with it.
class ScenarioTextCommand : public ScenarioCommand {
public:
    using ScenarioCommand::ScenarioCommand;

    void DoCommand(ScenarioEngine& engine) override;
    bool Wait(ScenarioEngine& engine) override;

private:
    std::vector<std::string> voices;
};

} // namespace Orvel
