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

/// The pack last read while `KeepLastPack` is on, and the rows read from it. Some rows take values when first used
/// (what they look up in other tables, whether a lookup missed), so a load is shared only between clients of the same
/// bytes, and only the last one: rows that looked anything up in another load are never handed out again.
struct KeptPack {
    bool isOn = false;
    std::vector<uint8_t> bytes;
    size_t tableBytes = 0;
    Ref<MasterLoad> load;
};

KeptPack& Kept()
{
    static KeptPack kept;
    return kept;
}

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
    KeptPack& kept = Kept();
    if (kept.load && std::ranges::equal(buffer, kept.bytes)) {
        load = kept.load;
        return kept.tableBytes;
    }

    const auto next = New<MasterLoad>();
    PackReader reader(buffer.first(buffer.size() - PackTrailerSize));
    for (const TableInfo* table : AllTables())
        next->tables[table->slot] = reader.ReadTable(*table, next.Get());
    load = next;
    if (kept.isOn)
        kept = {true, {buffer.begin(), buffer.end()}, reader.Position(), next};
    else
        kept = {};
    return reader.Position();
}

void MasterDataManager::KeepLastPack(bool keep)
{
    if (Kept().isOn != keep)
        Kept() = {.isOn = keep};
}

void MasterDataManager::ReloadBasic(std::string_view path)
{
    Kept() = {.isOn = Kept().isOn};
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
