#include "bench/figures_table.h"

#include <gtest/gtest.h>

namespace Orvel {
namespace {

using Bench::Judge;
using Bench::Measured;

const Measured Published{.figures = {{"Publish", 459},
                                     {"PublishBaseline", 284},
                                     {"Load", 0.5},
                                     {"Pass", 400},
                                     {"Heap:kb_after", 104},
                                     {"Heap:kb_before", 100},
                                     {"Frame:allocations", 0}},
                         .units = {{"Publish", "ns"}, {"PublishBaseline", "ns"}, {"Load", "ms"}, {"Pass", "us"}}};

/// A figure over its target is a miss, whichever way the target is written, and one at it is a hit where the target
/// allows it; a multiple of another figure compares the two in one unit.
TEST(BenchFigures, AFigureOverItsTargetIsAMiss)
{
    struct Case {
        std::string_view name;
        double figure;
        std::string_view target;
        std::string_view word;
    };
    const Case cases[] = {
        // 459 / 284 is 1.62 of its baseline.
        {"Publish", 459, "<= 1.5 x PublishBaseline", "MISS"},
        {"Publish", 459, "<= 1.7 x PublishBaseline", "hit"},
        {"Publish", 426, "<= 1.5 x PublishBaseline", "hit"},
        {"Publish", 426, "< 1.5 x PublishBaseline", "MISS"},
        {"Publish", 459, "<= 1.5 x NoSuchFigure", "no NoSuchFigure"},
        // 0.5 ms is 500 us, over 1.2 times 400 us; in 0.4 ms it would be under.
        {"Load", 0.5, "<= 1.2 x Pass", "MISS"},
        {"Load", 0.4, "<= 1.2 x Pass", "hit"},
        {"Heap:kb_after", 104, "<= 1.05 x Heap:kb_before", "hit"},
        {"Heap:kb_after", 106, "<= 1.05 x Heap:kb_before", "MISS"},
        {"Publish", 459, "<= 1.5 x Heap:kb_before", "no common unit with Heap:kb_before"},
        {"Load", 1.0001, "<= 1", "MISS"},
        {"Load", 1, "< 1", "MISS"},
        {"Frame:allocations", 1, "= 0", "MISS"},
        {"Frame:allocations", 0, "= 0", "hit"},
        {"Load", 1, ">= 1", "unreadable target"},
        {"Load", 1, "<= one", "unreadable target"},
        {"Load", 1, "-", ""},
    };
    for (const Case& c : cases) {
        const Bench::Verdict verdict = Judge(c.name, c.figure, c.target, Published);
        EXPECT_EQ(verdict.word, c.word) << c.name << " " << c.figure << " " << c.target;
        EXPECT_EQ(verdict.IsMiss(), c.word != "hit" && !c.word.empty()) << c.target;
    }
    EXPECT_EQ(Judge("Publish", 459, "<= 1.5 x PublishBaseline", Published).limit, " (<= 426; 1.62 x)");
    EXPECT_EQ(Judge("Load", 0.5, "<= 1.2 x Pass", Published).limit, " (<= 0.48; 1.25 x)");
}

/// A multiple of a figure measured side by side with its baseline is judged by the median of the ratios of the rounds,
/// in one unit, whatever the ratio of the two medians: rounds that a busy machine slowed are slow for both.
TEST(BenchFigures, AFigureMeasuredBesideItsBaselineIsJudgedByTheRatiosOfItsRounds)
{
    // Of five rounds, two slowed both figures and one the baseline alone: the subject's median is of a fast round, the
    // baseline's of a slow one.
    const std::vector<double> subject{210, 390, 208, 212, 380};
    const std::vector<double> baseline{200, 360, 370, 201, 365};
    EXPECT_NEAR(Bench::PairedRatio(subject, baseline).value(), 1.05, 1e-9);
    EXPECT_NEAR(Bench::Median(subject) / Bench::Median(baseline), 0.59, 0.01);
    EXPECT_FALSE(Bench::PairedRatio(subject, {200, 360}));
    EXPECT_FALSE(Bench::PairedRatio({}, {}));

    Measured paired = Published;
    paired.ratios = {{{"Publish", "PublishBaseline"}, 1.4}, {{"Load", "Pass"}, 0.0013}};
    // 459 is 1.62 of 284, but each round's ratio was 1.4 at the median.
    const Bench::Verdict publish = Judge("Publish", 459, "<= 1.5 x PublishBaseline", paired);
    EXPECT_EQ(publish.word, "hit");
    EXPECT_EQ(publish.limit, " (<= 426; 1.4 x)");
    EXPECT_EQ(Judge("Publish", 300, "<= 1.3 x PublishBaseline", paired).word, "MISS");
    // A ratio of 0.0013, of milliseconds to microseconds, is 1.3 in one unit.
    EXPECT_EQ(Judge("Load", 0.4, "<= 1.2 x Pass", paired).word, "MISS");
    EXPECT_EQ(Judge("Load", 0.4, "<= 1.2 x Pass", paired).limit, " (<= 0.48; 1.3 x)");
    EXPECT_EQ(Judge("Load", 0.5, "<= 1.4 x Pass", paired).word, "hit");
}

/// The table counts each miss and each failed benchmark, and shows a figure that did not run without counting it.
TEST(BenchFigures, TheTableCountsEveryMissAndFailure)
{
    const std::string file = "# A comment | with | bars\n"
                             "figure | baseline | target\n"
                             "PublishBaseline | 284 | -\n"
                             "Publish | 347 | <= 1.5 x PublishBaseline\n"
                             "Heap:kb_after | 100 | <= 1.05 x Heap:kb_before\n"
                             "Broken | 1 | < 2\n"
                             "Absent | 1 | < 2\n";
    const Bench::FigureTable table =
        Bench::JudgeFigures(file, Published, {{"Broken", "its process ended with status 1"}});
    ASSERT_EQ(table.rows.size(), 5U);
    EXPECT_EQ(table.misses, 2);
    EXPECT_EQ(table.rows[0].verdict, "");
    EXPECT_EQ(table.rows[1].measured, "459");
    EXPECT_EQ(table.rows[1].unit, "ns");
    EXPECT_EQ(table.rows[1].target, "<= 1.5 x PublishBaseline (<= 426; 1.62 x)");
    EXPECT_EQ(table.rows[1].verdict, "MISS");
    EXPECT_EQ(table.rows[2].verdict, "hit");
    EXPECT_EQ(table.rows[2].unit, "");
    EXPECT_EQ(table.rows[3].measured, "failed");
    EXPECT_EQ(table.rows[3].verdict, "its process ended with status 1");
    EXPECT_EQ(table.rows[4].measured, "not run");
    EXPECT_EQ(table.rows[4].verdict, "");
}

} // namespace
} // namespace Orvel
