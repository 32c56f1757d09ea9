/*
 * Exercises the loading of master data from its two sources: the binary pack, with its rows and
 * stamped trailer, and the text tables from which a pack is built. SamplePack builds the bytes,
 * MasterDataHelper or MasterDataManager loads them, and Table<T> then looks up rows in what was
 * loaded. The store and the switch for keeping a pack are shared by the whole process, so each
 * test loads its own data first and the switch has to be put back.
 */
#include "masterdata/master_data_manager.h"

#include "base/containers/collections.h"
#include "masterdata/pack_reader.h"
#include "masterdata/units/character.h"
#include "tests/support/directories.h"
#include "tests/support/expected_errors.h"
#include "tests/support/master_data.h"
#include "tools/content/content_error.h"
#include "tools/content/tables/table_set.h"

#include <gmock/gmock.h>

namespace Orvel {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::ThrowsMessage;

// Also gives the manager the stamp that the pack's trailer must match, so a load of these bytes
// passes the check. It loads nothing itself, and rows already in the store stay there.
std::vector<uint8_t> SamplePack()
{
    MasterDataManager::Instance().SetBinaryHash(std::string(SamplePackStamp));
    return TableSet::FromFolder(SourceDirectory() / "assets").WritePack();
}

TEST(MasterDataStore, EveryTableHasItsPlaceInThePack)
{
    ASSERT_EQ(AllTables().size(), 462u);
    // Positions count from one, hence the position - 1 below. The last landmark, 462, is also the
    // number of tables.
    const std::pair<int, std::string_view> landmarks[] = {
        {1, "Accessory"},           {28, "BackstageBoxLunch"},    {48, "CampaignLoginBonus"},
        {92, "Equipment"},          {131, "GroupLinks"},          {200, "Localization"},
        {201, "LocalNotification"}, {254, "NpcUnitSkill"},        {271, "PlayVoiceSetting"},
        {324, "RaidClearReward"},   {414, "TitleSwitchSchedule"}, {462, "WorldGroupAssignment"},
    };
    for (const auto& [position, name] : landmarks)
        EXPECT_EQ(AllTables()[position - 1]->name, name);
    EXPECT_EQ(Count(AllTables(), [](const TableInfo* table) { return table->keyType; }), 4);
}

TEST(MasterDataStore, TheSamplePackEndsExactlyAtItsTrailer)
{
    const std::vector<uint8_t> pack = SamplePack();
    // The reload returns how far the rows reached. Stopping exactly at the trailer shows that no
    // table read too few or too many bytes.
    EXPECT_EQ(MasterDataManager::Instance().ReloadBasicPackBytes(pack), pack.size() - PackTrailerSize);
    EXPECT_EQ(Table<CharacterData>().size(), 14u) << "twelve members and two who have graduated";
}

TEST(MasterDataStore, AKeptPackGivesItsRowsAgainUntilOtherBytesCome)
{
    const std::vector<uint8_t> pack = SamplePack();
    MasterDataHelper::LoadTablesAll(pack);
    // Rows compare by identity here, not by content. Holding the old row keeps its memory in use,
    // so a newly read row cannot turn up at the same address and look equal.
    const Row<CharacterData> unkept = Table<CharacterData>().FirstOrDefault(2);
    MasterDataHelper::LoadTablesAll(pack);
    EXPECT_NE(Table<CharacterData>().FirstOrDefault(2), unkept) << "a pack is read anew unless it is kept";

    MasterDataManager::KeepLastPack(true);
    // The destructor turns keeping off even if an exception leaves the test early, so later tests
    // do not inherit the setting.
    const struct TurnedOff {
        ~TurnedOff() { MasterDataManager::KeepLastPack(false); }
    } turnedOff;
    MasterDataHelper::LoadTablesAll(pack);
    const Row<CharacterData> kept = Table<CharacterData>().FirstOrDefault(2);
    // As a client started again in the same process finds it.
    MasterDataManager::Instance() = {};
    MasterDataManager::Instance().SetBinaryHash(std::string(SamplePackStamp));
    EXPECT_EQ(MasterDataManager::Instance().ReloadBasicPackBytes(pack), pack.size() - PackTrailerSize);
    EXPECT_EQ(Table<CharacterData>().FirstOrDefault(2), kept);

    // The bytes are the same as those kept, yet a stamp that does not match must still refuse them
    // and leave the current rows in place.
    MasterDataManager::Instance().SetBinaryHash(std::string(32, '0'));
    EXPECT_THROW(MasterDataHelper::LoadTablesAll(pack), MasterDataError) << "the stamp is checked still";
    EXPECT_EQ(Table<CharacterData>().FirstOrDefault(2), kept);

    // Rows of other bytes let the kept ones go, which may have looked up rows of those since.
    LoadSampleMasterData(HinatasArchiveOpensLater);
    EXPECT_NE(Table<CharacterData>().FirstOrDefault(2)->OpenArchiveAt, kept->OpenArchiveAt);
    MasterDataHelper::LoadTablesAll(pack);
    const Row<CharacterData> again = Table<CharacterData>().FirstOrDefault(2);
    EXPECT_NE(again, kept);
    // The values agree again although the row is a different one, so the pack was read anew and
    // not taken from the rows kept earlier.
    EXPECT_EQ(again->OpenArchiveAt, kept->OpenArchiveAt);

    MasterDataManager::KeepLastPack(false);
    MasterDataHelper::LoadTablesAll(pack);
    EXPECT_NE(Table<CharacterData>().FirstOrDefault(2), again) << "turned off, it lets them go";
}

TEST(MasterDataStore, AFailedLoadLeavesTheStoreAsItWas)
{
    LoadMasterData("[Character]\nId\n77");
    const Row<CharacterData> before = Table<CharacterData>().FirstOrDefault(77);
    const std::vector<uint8_t> pack = SamplePack();

    std::vector<uint8_t> otherBuild = pack;
    // The last byte lies in the trailer, so changing one bit there makes the stamp differ while
    // every row stays intact.
    otherBuild.back() ^= 1;
    std::vector<uint8_t> truncated = pack;
    // Removes the last byte before the trailer. The stamp still matches, and the fault shows only
    // in the last table, WorldGroupAssignment, after the others have been read. The store must be
    // unchanged even then.
    truncated.erase(truncated.end() - PackTrailerSize - 1);

    const std::pair<std::vector<uint8_t>, const char*> cases[] = {
        {otherBuild, "MasterData Hash Error"}, {truncated, "WorldGroupAssignment"}, {{1, 2, 3}, "too short"}};
    for (const auto& [bytes, message] : cases) {
        EXPECT_THAT([&] { MasterDataHelper::LoadTablesAll(bytes); },
                    ThrowsMessage<MasterDataError>(HasSubstr(message)));
        EXPECT_EQ(Table<CharacterData>().FirstOrDefault(77), before);
    }
}

TEST(MasterDataStore, ARowOutlivesItsLoadAndLookupsTakeTheFirstMatch)
{
    LoadMasterData("[Character]\nId\n5\n5");
    const Row<CharacterData> old = Table<CharacterData>().FirstOrDefault(5);
    EXPECT_EQ(old.Get(), Table<CharacterData>().begin());
    // 5 + 2^32 is 4294967301, which would become 5 if the lookup cut the key down to 32 bits.
    EXPECT_FALSE(Table<CharacterData>().FirstOrDefault(5 + (1LL << 32)));
    {
        const ExpectedErrors errors(std::string(CharacterData::TableName) + " has no Id[6]");
        EXPECT_FALSE(Table<CharacterData>().FirstOrDefaultWithErrorLog(6));
    }

    LoadMasterData("");
    EXPECT_EQ(old->Id, 5);
    // With no rows loaded, the message takes another form than the one for a missing Id among
    // existing rows.
    const ExpectedErrors errors("Not Found CharacterData : Id[5]");
    EXPECT_FALSE(Table<CharacterData>().FirstOrDefaultWithErrorLog(5));
}

TEST(TableText, LoopsRepeatARowWithArithmetic)
{
    TableSet tables;
    // The inner loop starts at the current a, and % binds tighter than +. For a = 1, b = 1 gives
    // 10 + 1 = 11 and b = 2 gives 10 + 0 = 10; for a = 2, b = 2 gives 20. The :3 pads each to
    // three digits.
    tables.AddTexts("for a in 1..2: for b in a..2: key_{a * 10 + b % 2:3} = text", "loops.texts");
    EXPECT_THAT(tables.Column("Localization", "Key"), ElementsAre("key_011", "key_010", "key_020"));
}

TEST(TableText, AFaultNamesItsFileAndLine)
{
    const std::pair<const char*, const char*> cases[] = {
        {"[Tuba]", "rows.table:1: there is no table Tuba"},
        {"[Character]\nId | Aura", "rows.table:2: Character has no column Aura"},
        {"[Character]\nId\n1 | 2", "rows.table:3: 2 cells under 1 columns"},
        {"[Character]\nId\n\n3000000000", "rows.table:4: \"3000000000\" is not a number that fits"},
        {"[Character]\nId>World\n4", "rows.table:3: Id is 4, which World lacks"},
        {"[Localization]\nKey\nhello\nhello", "rows.table:4: the key hello is already at rows.table:3"},
    };
    for (const auto& [text, message] : cases) {
        // Runs adding, reference checking and writing as one action, because a fault may surface
        // at any of these steps and the cases only fix its message.
        const auto build = [&] {
            TableSet tables;
            tables.AddTables(text, "rows.table");
            tables.CheckReferences();
            tables.WritePack();
        };
        EXPECT_THAT(build, ThrowsMessage<ContentError>(HasSubstr(message)));
    }
}

} // namespace
} // namespace Orvel
