#include "tests/support/master_data.h"

#include "masterdata/master_data_manager.h"
#include "tests/support/directories.h"
#include "tools/content/tables/table_set.h"

#include <map>

namespace Orvel {
namespace {

/// A pack is a function of the sample's files, which no test changes, and of the rows that a test puts in place of
/// theirs. So each is read and written once for the whole process: the cases of a file mostly load the same one, and
/// reading the sample's files takes a second under the sanitisers.
const std::vector<uint8_t>& PackOf(bool isSample, std::string_view replacements)
{
    static std::map<std::pair<bool, std::string>, std::vector<uint8_t>, std::less<>> packs;
    const auto key = std::pair(isSample, std::string(replacements));
    if (const auto found = packs.find(key); found != packs.end())
        return found->second;

    static const TableSet sample = TableSet::FromFolder(SourceDirectory() / "assets");
    TableSet tables = isSample ? sample : TableSet();
    TableSet own;
    own.AddTables(replacements, "the test's rows");
    tables.Replace(own);
    return packs.emplace(key, tables.WritePack()).first->second;
}

void Load(bool isSample, std::string_view replacements)
{
    const std::vector<uint8_t>& pack = PackOf(isSample, replacements);
    MasterDataManager::Instance().SetBinaryHash(std::string(SamplePackStamp));
    MasterDataHelper::LoadTablesAll(pack);
}

} // namespace

void LoadMasterData(std::string_view tables)
{
    Load(false, tables);
}

void LoadSampleMasterData(std::string_view replacements)
{
    Load(true, replacements);
}

} // namespace Orvel
