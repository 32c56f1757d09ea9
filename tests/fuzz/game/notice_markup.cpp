#include "common/article/notice_analysis.h"
#include "tests/fuzz/fuzz_target.h"

// The notice dialog's markup, which the server sends. What the reader does not recognise stays as text, so nothing
// escapes it.
FUZZ_TARGET({
    .name = "notice_markup",
    .run = [](std::string_view bytes) { Orvel::NoticeAnalysis(bytes); },
    .seeds =
        [](Orvel::Seeds& seeds) {
            seeds.Add("<h1>Maintenance</h1>\n<p>From 3:00<br>to 5:00</p><img src=banner width=800 height=200\n"
                      "<a href=\"https://example.org\">More</a>");
            seeds.Add("<table><tr><td>Rank</td><td colspan=2>Reward</td></tr><tr><td>1</td><td>100</td></tr></table>");
            seeds.Add("<div class=\"container\"><tag3>New</tag3><line1></div><h2>Events</h2>\n<p></p>");
        },
});
