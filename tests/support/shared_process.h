#pragma once

#include <string_view>

namespace Orvel {

/// Which cases ctest runs in one process: those of one suite in one file, where they may share it, and every other case
/// in a process of its own.
///
/// The cases of the flows under tests/flows share by default, since each starts from nothing that the one before left:
/// a client launched anew, stand-ins and a data directory of its own. A failing case fails alone, and gtest goes on
/// with the next; a crash ends the rest of the process, and ctest's output names the case that was running. A suite
/// elsewhere may share too, and a flow's suite that leaves something behind for good says so and keeps to processes
/// of its own. Either is declared once, at namespace scope in the suite's source:
///
///     const SharedProcess shared("EveryView");
///     const SeparateProcesses separate("FaultFlow", "it kills the processes that it forks");
class SharedProcess {
public:
    explicit SharedProcess(std::string_view suite);
};

class SeparateProcesses {
public:
    /// The reason is for the reader.
    SeparateProcesses(std::string_view suite, std::string_view reason);
};

/// Prints a line for each process that ctest is to start: its name, and then the gtest filter of its cases.
void ListProcesses();

} // namespace Orvel
