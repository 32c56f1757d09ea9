#include "tests/support/master_data.h"

#include "masterdata/master_data_manager.h"
#include "tests/support/directories.h"
#include "tools/content/tables/table_set.h"

namespace Orvel {
namespace {

void Load(TableSet tables, std::string_view replacements)
{
    TableSet own;
    own.AddTables(replacements, "the test's rows");
    tables.Replace(own);
    MasterDataManager::Instance().SetBinaryHash(std::string(SamplePackStamp));
    MasterDataHelper::LoadTablesAll(tables.WritePack());
}

} // namespace

void LoadMasterData(std::string_view tables)
{
    Load({}, tables);
}

void LoadSampleMasterData(std::string_view replacements)
{
    Load(TableSet::FromFolder(SourceDirectory() / "assets"), replacements);
}

} // namespace Orvel
