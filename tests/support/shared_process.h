#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Orvel {

/// Which cases ctest runs in one process: those of one suite in one file, at most a few at a time, unless the suite
/// keeps to processes of its own or fills them from several files.
///
/// Cases share by default, since each starts from nothing that the one before left: a flow has a client launched anew,
/// stand-ins and a data directory of its own, and every case a fresh data directory. A process is started for each
/// group and not for each case, which spares the sanitised program's start for most of them. A failing case fails
/// alone, and gtest goes on with the next; a crash ends the rest of the process, and ctest's output names the case
/// that was running. A suite that leaves something behind for good, or whose cases are long enough to be worth running
/// side by side, says so, once, at namespace scope in its source, under a name of its own (the files of a folder may be
/// compiled as one unit):
///
///     const SeparateProcesses faultFlowProcesses("FaultFlow", "it kills the processes that it forks");
class SeparateProcesses {
public:
    /// The reason is for the reader.
    SeparateProcesses(std::string_view suite, std::string_view reason);
};

/// A suite whose cases are long keeps fewer of them to a process than the default, so that ctest runs its processes
/// side by side and a run does not end with one of them alone. Said once, at namespace scope in its source, under a
/// name of its own:
///
///     const CasesPerProcess battleFlowCases("BattleFlow", 2, "each case plays whole battles");
///
/// The cases of a file are shared out evenly among as few processes as that allows.
class CasesPerProcess {
public:
    /// The reason is for the reader.
    CasesPerProcess(std::string_view suite, int most, std::string_view reason);
};

/// A suite whose files hold a few cases each fills its processes from several files, one after another, up to the
/// limit of a process: each process's first case pays for what the program does only once (the renderer's shaders,
/// the first touch of its memory), and a process of one or two cases pays it for little. A file never shares a process
/// unless all of it fits; one that is longer than the limit has processes of its own, as in any suite. Such a process
/// is named after its files, "EveryView:menu_views_test+mission_views_test", and `./test EveryView:mission_views_test`
/// still runs that file's cases alone; the first file's name names the process, unless the pattern ends with it (`$`).
/// Said once, at namespace scope in its source, under a name of its own:
///
///     const ProcessesAcrossFiles everyViewProcesses("EveryView", "most of its files hold a few cases");
class ProcessesAcrossFiles {
public:
    /// The reason is for the reader.
    ProcessesAcrossFiles(std::string_view suite, std::string_view reason);
};

/// A process that ctest is to start, and the full names of its cases.
struct TestProcess {
    std::string name;
    std::vector<std::string> cases;
};

std::vector<TestProcess> Processes();

/// Prints a line for each process that ctest is to start: its name, and then the gtest filter of its cases.
void ListProcesses();

/// The gtest filter of the cases whose names the extended regular expression finds, as `grep -E` would, when it finds
/// some and the name of no process: those are run in one process, and a pattern that names a process is ctest's to run.
/// A case is also found by the name of its suite and file, "EveryView:menu_views_test", where its process holds others.
/// Throws `std::invalid_argument` for a pattern that is none.
std::optional<std::string> CasesNamedOnlyBy(std::string_view pattern);

} // namespace Orvel
