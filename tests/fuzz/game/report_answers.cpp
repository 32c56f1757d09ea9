#include "devtools/report/slack_api.h"
#include "tests/fuzz/fuzz_target.h"

// The chat service's answer to a tester's report, which the report dialog turns into its outcome. Nothing escapes it.
FUZZ_TARGET({
    .name = "report_answers",
    .run = [](std::string_view bytes) { Orvel::Report::ReadReportAnswer(std::string(bytes)); },
    .seeds =
        [](Orvel::Seeds& seeds) {
            seeds.Add(R"({"ok":true,"channel":"C012","ts":"1767052800.000100","message":{"text":"Crash on the map"}})");
            seeds.Add(
                R"({"ok":true,"file":{"id":"F01","name":"capture.png","permalink":"https://chat.example/f/F01"}})");
            seeds.Add(R"({"ok":false,"error":"channel_not_found"})");
            seeds.Add(R"({"ok":"true","error":7})");
        },
});
