#include "base/time/date_time.h"
#include "tests/fuzz/fuzz_target.h"

// Dates and spans as the server and the master data write them. `TryParse` gives nothing for what it cannot read.
FUZZ_TARGET({
    .name = "dates",
    .run =
        [](std::string_view bytes) {
            using namespace Orvel;
            if (const auto date = DateTime::TryParse(bytes))
                date->ToString();
            if (const auto offset = DateTimeOffset::TryParse(bytes))
                offset->ToString();
            TimeSpan::TryParse(bytes);
        },
    .seeds =
        [](Orvel::Seeds& seeds) {
            for (const char* text :
                 {"2025-06-15 12:00:00", "2025-06-15T12:00:00+09:00", "2025/06/15 12:00", "9999-12-31 23:59:59.9999999",
                  "0001-01-01", "1.02:03:04.5", "-00:00:01", "2025-06-15T03:00:00Z"})
                seeds.Add(text);
        },
});
