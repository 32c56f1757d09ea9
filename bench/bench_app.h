#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace Orvel {

/// The folder beside the program that holds what this run of the benchmarks stores: each process has its own, which
/// starts empty and is deleted when the run ends, so that no run reads what an earlier one kept.
std::filesystem::path BenchDataFolder();

/// Makes the game store into `BenchDataFolder()`, as it does until a device of its own names another, and deletes
/// what the run kept there.
void UseBenchDataFolder();
void DeleteBenchDataFolder();

/// Starts the application's services once, against the stand-in's settings, with a data folder of that name in the
/// run's, for benchmarks of what keeps its choices in the stored settings.
void InitializeBenchApp(std::string_view dataFolder);

/// The counters of the benchmark now running that child processes measured, each child's value in the order of the
/// children, keyed by counter. The figures keep each child's as a measure of its own, so that a counter compared with
/// another of the same benchmark is judged child by child, as the one who runs the benchmark takes them.
std::map<std::string, std::vector<double>>& ChildMeasures();

} // namespace Orvel
