#include "masterdata/master_data_manager.h"

#include "base/time/date_time.h"
#include "content/files/scrambled_asset.h"
#include "core/system/server_date_time.h"
#include "masterdata/pack_reader.h"

#include <algorithm>

namespace Orvel {

/// The tables of one load, by slot.
struct MasterLoad : Shared {
    std::vector<TableStorage> tables = std::vector<TableStorage>(AllTables().size());
};

namespace {

bool isLoaded = false;
bool isLastLoadTimeZoneMatchServerTimeZone = false;

/// The last pack that was read whole, and what was read from it. Rows never change once read, and a pack's tables
/// are a function of its bytes, so a load of the very same bytes takes that load again: a reboot that finds no newer
/// tables, or a client started again in the same process, reads each pack once. It outlives the store for the
/// second, as parsed layouts outlive the engine.
struct ReadPack {
    std::vector<uint8_t> bytes;
    size_t tableBytes = 0;
    Ref<MasterLoad> load;
};

ReadPack lastRead;

std::string LowerCaseHex(std::span<const uint8_t> bytes)
{
    std::string digits;
    for (const uint8_t byte : bytes)
        digits += fmt::format("{:02x}", byte);
    return digits;
}

} // namespace

MasterDataManager& MasterDataManager::Instance()
{
    static MasterDataManager store;
    return store;
}

size_t MasterDataManager::ReloadBasicPackBytes(std::span<const uint8_t> buffer)
{
    if (buffer.size() < PackTrailerSize)
        throw MasterDataError("The pack is too short to have a trailer");
    if (LowerCaseHex(buffer.last(PackTrailerSize)) != binaryHash)
        throw MasterDataError("MasterData Hash Error");
    if (lastRead.load && std::ranges::equal(buffer, lastRead.bytes)) {
        load = lastRead.load;
        return lastRead.tableBytes;
    }

    const auto next = New<MasterLoad>();
    PackReader reader(buffer.first(buffer.size() - PackTrailerSize));
    for (const TableInfo* table : AllTables())
        next->tables[table->slot] = reader.ReadTable(*table, next.Get());
    load = next;
    lastRead = {{buffer.begin(), buffer.end()}, reader.Position(), next};
    return reader.Position();
}

void MasterDataManager::ReloadBasic(std::string_view path)
{
    const auto next = New<MasterLoad>();
    for (const TableInfo* table : AllTables()) {
        const std::vector<uint8_t> bytes = MasterDataHelper::ReadBytes(path, table->FileName());
        next->tables[table->slot] = PackReader(bytes).ReadTable(*table, next.Get());
    }
    load = next;
}

const TableStorage& MasterDataManager::Storage(const TableInfo& table) const
{
    if (!load)
        throw NullReferenceError(fmt::format("The table {} was read before the master data had loaded", table.name));
    return load->tables[table.slot];
}

const TableStorage& LoadedTable(const TableInfo* table)
{
    if (!table)
        throw std::logic_error("A table was read that has no MASTER_TABLE");
    return MasterDataManager::Instance().Storage(*table);
}

namespace MasterDataHelper {

std::string PackedAllDataPath()
{
    return std::string(MasterDataPath) + "basic.bytes";
}

void LoadTablesAll(std::span<const uint8_t> bytes)
{
    MasterDataManager::Instance().ReloadBasicPackBytes(bytes);
    isLoaded = true;
    isLastLoadTimeZoneMatchServerTimeZone = ServerDateTime::IsMatchServerTimeZone(DateTimeOffset::Now().Offset());
}

std::vector<uint8_t> ReadBytes(std::string_view, std::string_view name)
{
    const std::string bytes = ScrambledAsset::ReadBytesWithResolvePath(std::string(name));
    return {bytes.begin(), bytes.end()};
}

MasterDataManager* LoadedDataAllOrNull()
{
    MasterDataManager& store = MasterDataManager::Instance();
    return store.HasTables() ? &store : nullptr;
}

bool IsLoaded()
{
    return isLoaded && MasterDataManager::Instance().HasTables();
}

bool IsLastLoadTimeZoneMatchServerTimeZone()
{
    return isLastLoadTimeZoneMatchServerTimeZone;
}

} // namespace MasterDataHelper
} // namespace Orvel
