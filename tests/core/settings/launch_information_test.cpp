/*
 * Checks how the launch values are read from a JSON text into LaunchInformation. Known keys fill
 * members of their own and the rest stay as text in AdditionalKeyValues. The fixture inherits from
 * the class under test and clears its shared state before and after each test.
 */
#include "core/settings/launch_information.h"

#include "tests/support/expected_errors.h"

namespace Orvel {
namespace {

class LaunchInformationTest : public testing::Test, public LaunchInformation {
protected:
    LaunchInformationTest() { Clear(); }
    void TearDown() override
    {
        // Clear leaves the next three members alone, so without these assignments their values
        // would leak into later tests.
        Clear();
        IsDisabledReview = false;
        LimitChallengeCount = 0;
        ChatStartPeakTime = {};
    }
};

TEST_F(LaunchInformationTest, OnlyListedVersionsMayStart)
{
    EXPECT_FALSE(IsForceVersionUpNeeded("1.0"));

    // Spaces and line breaks are removed even inside an entry, so "1. 3" means 1.3, and the empty
    // last entry is skipped. The comparison is exact: 1.2.0 does not match 1.2.
    InitAdditionalKeyValues(R"({"app_ver": " 1.2 ,\n1. 3,"})");
    EXPECT_FALSE(IsForceVersionUpNeeded("1.2"));
    EXPECT_FALSE(IsForceVersionUpNeeded("1.3"));
    EXPECT_TRUE(IsForceVersionUpNeeded("1.2.0"));

    // A list with nothing but separators counts as no list, and then no version is turned away.
    InitAdditionalKeyValues(R"({"app_ver": " , ,"})");
    EXPECT_FALSE(IsForceVersionUpNeeded("1.2.0"));
}

TEST_F(LaunchInformationTest, ClearingKeepsTheSwitchesAndPeakTimes)
{
    // The presence of "disabled-review" is what counts: even with the value false it sets
    // IsDisabledReview. A number may also arrive as text, as "12" does.
    InitAdditionalKeyValues(R"({"disabled-review": false, "limit-challenge-count": "12", "motd": 7,
                                "chat": {"open": 5, "close": 3, "pstart": "21:30"}})");
    EXPECT_EQ(AdditionalKeyValues.Keys(), std::vector<std::string>{"motd"});
    EXPECT_EQ(AdditionalKeyValues.At("motd"), "7");

    Clear();
    // After clearing, the missing "close" reads as 0, whereas the missing "pstart" leaves the
    // earlier 21:30 in force.
    InitAdditionalKeyValues(R"({"chat": {"open": 9}})");

    EXPECT_EQ(ChatOpenedPollingSpanSeconds, 9);
    EXPECT_EQ(ChatClosedCheckSpanMinutes, 0);
    EXPECT_EQ(ChatStartPeakTime, TimeSpan(21, 30, 0));
    EXPECT_TRUE(IsDisabledReview);
    EXPECT_EQ(LimitChallengeCount, 12);
}

TEST_F(LaunchInformationTest, BadValuesAreLoggedAndTheRestIsRead)
{
    const ExpectedErrors badValues("Reading the launch value");
    // The two bad values cost one log entry each, and the version list after them is still
    // applied.
    InitAdditionalKeyValues(R"({"chat": "off", "limit-challenge-count": "many", "app_ver": "2.0"})");
    EXPECT_EQ(badValues.Count(), 2u);
    EXPECT_TRUE(IsForceVersionUpNeeded("1.0"));

    const ExpectedErrors badTexts("Could not deserialise the JSON");
    // Valid JSON that is not an object is refused like broken JSON. Both leave the earlier version
    // list standing.
    InitAdditionalKeyValues("[1]");
    InitAdditionalKeyValues("{oops");
    EXPECT_EQ(badTexts.Count(), 2u);
    EXPECT_TRUE(IsForceVersionUpNeeded("1.0"));
}

TEST_F(LaunchInformationTest, AnEmptyOrUnsafeContentVersionIsNotTaken)
{
    InitIndexVersion("");
    EXPECT_EQ(IndexVersion, "local");
    InitIndexVersion("1.2_abcd");
    // An empty version is ignored silently and keeps the one before it, while the versions below
    // are refused with an error each.
    InitIndexVersion("");

    const ExpectedErrors refused("Refused the content version");
    for (const char* version : {"..", "a/b", "a\\b", "a\r\nX-Injected: 1"})
        InitIndexVersion(version);

    EXPECT_EQ(refused.Count(), 4u);
    EXPECT_EQ(IndexVersion, "1.2_abcd");
}

} // namespace
} // namespace Orvel
