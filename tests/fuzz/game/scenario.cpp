#include "base/io/files.h"
#include "engine/scenario/scenario_command.h"
#include "engine/scenario/scenario_engine.h"
#include "media/scenario/scenario_assets.h"
#include "tests/fuzz/fuzz_target.h"

// A scenario book from a bundle, read as the scenario view reads it: beside the common settings, made into scenes, and
// each row into its command. The view's routine ends with the error that a malformed book raises.
FUZZ_TARGET({
    .name = "scenario",
    .run =
        [](std::string_view bytes) {
            using namespace Orvel;
            Tolerating<std::runtime_error>([&] {
                const auto common = New<ScenarioChapter>();
                common->Name = "Common";
                static const std::string settings =
                    ReadFile(SourceDirectory() / "assets/bundles/Scenarios/CommonSettings.txt");
                common->Books = {ParseScenarioBook(settings, "CommonSettings.txt")};
                const Ref<ScenarioSet> set =
                    ScenarioHelper::CreateAdvImportScenarios(common, ParseScenarioBook(bytes, "fuzz.txt"));
                ScenarioData data;
                data.Load(*set);
                for (const auto& [name, scene] : data.Scenarios()) {
                    for (const ScenarioRow* row : scene->Rows)
                        ScenarioCommandParser::Create(row->Command(), *row, data);
                }
            });
        },
    .seeds = [](Orvel::Seeds& seeds) { seeds.AddFiles(seeds.Source() / "assets/bundles/Scenarios", ".txt"); },
});
