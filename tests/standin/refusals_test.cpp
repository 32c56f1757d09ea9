#include "base/io/files.h"
#include "masterdata/error_table.h"
#include "masterdata/master_data_manager.h"
#include "tests/support/directories.h"
#include "tests/support/master_data.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <regex>
#include <set>

namespace Orvel {
namespace {

/// Every error code written in the stand-in's sources: those that a refusal or a lookup names where it is thrown, and
/// any dotted code that a table or constant keeps for a refusal to come.
std::map<std::string, std::string> RefusalCodes()
{
    static const std::regex patterns[] = {
        std::regex(R"re(Refusal\{\s*"([^"]+)")re"),
        std::regex(R"re(Require\([^;]*?,\s*"([^"]+)"\s*\))re"),
        std::regex(R"re("((?:[A-Za-z_]+\.)+[A-Z][A-Za-z_]*)")re"),
    };
    std::map<std::string, std::string> codes;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(SourceDirectory() / "tools/standin")) {
        const auto extension = entry.path().extension();
        if (extension != ".cpp" && extension != ".h")
            continue;
        const std::string source = ReadFile(entry.path());
        for (const std::regex& pattern : patterns)
            for (std::sregex_iterator match(source.begin(), source.end(), pattern), end; match != end; ++match)
                codes.try_emplace((*match)[1].str(), entry.path().filename().string());
    }
    return codes;
}

TEST(StandInRefusals, EveryCodeHasARowOfTheErrorTable)
{
    LoadSampleMasterData();
    std::set<std::string_view> named;
    for (const ErrorData& row : Table<ErrorData>())
        named.insert(row.Name);
    // The account service's answer, which the boot reads by its code before there is any master data.
    const std::set<std::string_view> readBeforeTheTable = {"RUZ.USER.USER_DOES_NOT_EXIST"};
    // Dotted names that are no refusal: the tag of the tutorial's passing points, read from the device's logs.
    const std::set<std::string_view> notRefusals = {"ClientLogsTutorialLogger.cs.Tutorial"};

    const auto codes = RefusalCodes();
    // The walk finds the refusals written out, the ones kept in constants and the ones in the shop's limits.
    for (const std::string_view known :
         {"Orvel.Card.AlreadyOwnedError", "Orvel.Item.ItemNotEnoughError", "Orvel.Shop.OutOfDailyLimitError",
          "Orvel.Deck.DeckNotFoundError", "header_analyzer.OrvelWeb.Plugs.MissingClientHeaderError"})
        EXPECT_TRUE(codes.contains(std::string(known))) << known;
    for (const auto& [code, file] : codes)
        if (!readBeforeTheTable.contains(code) && !notRefusals.contains(code))
            EXPECT_TRUE(named.contains(code)) << code << " (" << file << ") has no row in the error table";
}

} // namespace
} // namespace Orvel
