#include "base/text/format.h"
#include "base/time/date_time.h"
#include "tests/fuzz/fuzz_target.h"

// Texts of the master data and the server are patterns: "{0:N0}", "{1:yyyy/MM/dd}", "#,0". A malformed one is a
// `FormatError`. The first byte says whether the rest is a composite pattern or a number's own.
FUZZ_TARGET({
    .name = "number_patterns",
    .run =
        [](std::string_view bytes) {
            using namespace Orvel;
            if (bytes.empty())
                return;
            const bool isComposite = bytes.front() % 2 == 0;
            bytes.remove_prefix(1);
            Tolerating<FormatError>([&] {
                if (isComposite) {
                    const DateTime date(2025, 6, 15, 12, 30, 45);
                    Format(bytes, int64_t{-1234567}, 3.5f, std::string("text"), date, true, uint32_t{7});
                } else {
                    FormatNumber(int64_t{-1234567}, bytes);
                    FormatNumber(0.125, bytes);
                    FormatNumber(-3.5f, bytes);
                }
            });
        },
    .seeds =
        [](Orvel::Seeds& seeds) {
            for (const char* text : {"0{0:N0} and {1:F2} of {2}", "0{3:yyyy/MM/dd HH:mm:ss}", "0{{{0,8:D4}}}", "1#,0",
                                     "1N2", "1D8", "1P1", "10.00", "0{4} {5:X}"})
                seeds.Add(text);
        },
});
