#include "base/io/files.h"
#include "base/json/json_value.h"
#include "masterdata/events/encore_event.h"
#include "masterdata/events/guild_event.h"
#include "masterdata/events/raid_event.h"
#include "masterdata/events/tower.h"
#include "tests/support/directories.h"
#include "tests/support/master_data.h"

#include <gmock/gmock.h>

#include <filesystem>
#include <regex>

namespace Orvel {
namespace {

/// Every string that a JSON answer of the stand-in holds, at any depth.
void StringsOf(const JsonValue& value, std::vector<std::string>& strings)
{
    if (value.IsString())
        strings.push_back(value.String());
    else if (value.IsArray())
        for (const JsonValue& item : value.Items())
            StringsOf(item, strings);
    else if (value.IsObject())
        for (const auto& [key, member] : value.Members())
            StringsOf(member, strings);
}

/// What a player may read of the sample: the values of the text tables, the rows of the master data and every string
/// of the stand-in's answers, each with where it stands. Comments are the developers' own and left out.
std::vector<std::pair<std::string, std::string>> PlayersTexts()
{
    std::vector<std::pair<std::string, std::string>> texts;
    const std::filesystem::path assets = SourceDirectory() / "assets";
    for (const auto& entry : std::filesystem::recursive_directory_iterator(assets)) {
        const std::filesystem::path& path = entry.path();
        const std::string where = std::filesystem::relative(path, assets).string();
        const std::string extension = path.extension().string();
        if (extension == ".json" && where.starts_with("server")) {
            std::vector<std::string> strings;
            StringsOf(JsonValue::Parse(ReadFile(path)), strings);
            for (std::string& text : strings)
                texts.emplace_back(where, std::move(text));
            continue;
        }
        if (extension != ".texts" && extension != ".table")
            continue;
        std::istringstream lines(ReadFile(path));
        for (std::string line; std::getline(lines, line);) {
            if (line.starts_with("#"))
                continue;
            const size_t equals = line.find(" = ");
            if (extension == ".texts" && equals != std::string::npos)
                line.erase(0, equals + 3);
            texts.emplace_back(where, line);
        }
    }
    return texts;
}

// The game's English spells a member's place in the unit one way, on every screen and in every answer.
TEST(SampleWording, EveryTextSpellsTheCenterOneWay)
{
    const std::regex british("\\b[Cc]entres?\\b");
    size_t read = 0;
    for (const auto& [where, text] : PlayersTexts()) {
        ++read;
        EXPECT_FALSE(std::regex_search(text, british)) << where << ": " << text;
    }
    EXPECT_GT(read, 1000u) << "the sample's texts were found";
}

// A guild has one leader and her deputies, by those names wherever her members read of them.
TEST(SampleWording, AGuildsRolesHaveOneNameEach)
{
    const std::regex other("\\b([Cc]aptain|[Ss]ub-?[Ll]eader)s?\\b");
    for (const auto& [where, text] : PlayersTexts())
        EXPECT_FALSE(std::regex_search(text, other)) << where << ": " << text;
}

// Equipment is crafted on every screen, so the rank-up that opens its special kind, and the refusal before that rank,
// name what the inventory's button and the craft dialog's tab say.
TEST(SampleWording, EquipmentIsCraftedByThatNameEverywhere)
{
    const std::regex other("\\b[Ss]pecial designs?\\b");
    for (const auto& [where, text] : PlayersTexts())
        EXPECT_FALSE(std::regex_search(text, other)) << where << ": " << text;
}

// One event has one name: the news and the menu's event news call a festival what its banner and top call it.
TEST(SampleWording, TheNewsCallsEachFestivalByItsEventsName)
{
    LoadSampleMasterData();
    const auto named = [](std::string name) { return std::regex_replace(name, std::regex("\\\\n|\n"), " "); };
    std::set<std::string> events;
    for (const auto& row : Table<RaidEventData>())
        events.insert(named(row.Name));
    const std::filesystem::path server = SourceDirectory() / "assets/server";
    const JsonValue menu = JsonValue::Parse(ReadFile(server / "api/global_menu/list.json"));
    for (const JsonValue& news : menu["event_news"].Items()) {
        if (news["param1"].String() != "event_raid")
            continue;
        const auto event = Table<RaidEventData>().FirstOrDefault(std::stoi(news["param2"].String()));
        ASSERT_TRUE(event) << news["text"].String();
        EXPECT_THAT(news["text"].String(), testing::HasSubstr(named(event->Name)));
    }
    std::vector<std::string> articles;
    for (const char* file : {"shared/announcements.json", "shared/announcement_texts.json"})
        StringsOf(JsonValue::Parse(ReadFile(server / file)), articles);
    const std::regex festival("\\b[A-Z][a-z]+ Festival\\b");
    size_t festivals = 0;
    for (const std::string& text : articles)
        for (std::sregex_iterator match(text.begin(), text.end(), festival), end; match != end; ++match, ++festivals)
            EXPECT_TRUE(events.contains(match->str())) << match->str() << " in: " << text.substr(0, 80);
    EXPECT_GT(festivals, 0u);
}

// The event tops give a closing day without its year, so the sample's running events close within its own year, and
// their rules name the day that the top does.
TEST(SampleWording, EveryEventClosesOnADayOfTheSamplesYear)
{
    LoadSampleMasterData();
    const DateTime sampleDay(2030, 6, 5, 12, 0, 0);
    const auto withinTheYear = [&](const DateTime& end) { return sampleDay < end && end < DateTime(2031, 1, 1); };
    for (const auto& row : Table<RaidEventData>())
        EXPECT_TRUE(withinTheYear(row.OpenEndAt)) << row.Name;
    for (const auto& row : Table<TowerData>())
        EXPECT_TRUE(withinTheYear(row.EndAt)) << row.Name;
    for (const auto& row : Table<RaidEncoreEventData>())
        EXPECT_TRUE(withinTheYear(row.EndAt)) << row.Name;
    for (const auto& row : Table<RaidGuildEventData>())
        EXPECT_TRUE(row.EndAt < sampleDay || withinTheYear(row.EndAt)) << row.Name;
    const std::string rules = ReadFile(SourceDirectory() / "assets/server/shared/information/texts.json");
    EXPECT_THAT(rules, testing::Not(testing::HasSubstr("2099")));
}

} // namespace
} // namespace Orvel
