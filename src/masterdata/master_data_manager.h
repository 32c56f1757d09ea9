#pragma once

#include "base/ref.h"

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Orvel {

struct MasterLoad;
struct TableInfo;
struct TableStorage;

/// The one home of every table, for the whole run: a reboot leaves it as it is. Tables are read through `Table<T>`.
///
/// A load is read aside and takes the place of the last one only when all of it is sound.
class MasterDataManager {
public:
    static MasterDataManager& Instance();

    /// The 32 lower-case hexadecimal digits of the trailer that a pack made for this build carries.
    void SetBinaryHash(std::string hash) { binaryHash = std::move(hash); }
    const std::string& BinaryHash() const { return binaryHash; }

    /// Answers how many bytes the tables took. Throws `MasterDataError`.
    size_t ReloadBasicPackBytes(std::span<const uint8_t> buffer);

    /// For a process that launches client after client on the one pack and puts no rows of its own in place, as the
    /// tests of every view do: while this is on, a pack of the very bytes last read takes the rows read from it again,
    /// in this store or a new one, and with them whatever those rows have looked up since and logged as missing. A
    /// client reads its pack anew unless this is on; a pack of other bytes, `ReloadBasic` or turning it off lets the
    /// kept rows go. Turning it on again keeps them.
    static void KeepLastPack(bool keep);

    /// Reads every table from a content file of its own.
    void ReloadBasic(std::string_view path);

    bool HasTables() const { return static_cast<bool>(load); }
    const TableStorage& Storage(const TableInfo& table) const;

private:
    std::string binaryHash;
    Ref<MasterLoad> load;
};

namespace MasterDataHelper {

inline constexpr std::string_view MasterDataPath = "MasterData/";
std::string PackedAllDataPath();

void LoadTablesAll(std::span<const uint8_t> bytes);

/// The deciphered content file of that name. The directory takes no part in finding it.
std::vector<uint8_t> ReadBytes(std::string_view directory, std::string_view name);

/// Null until there are tables to read.
MasterDataManager* LoadedDataAllOrNull();

bool IsLoaded();
bool IsLastLoadTimeZoneMatchServerTimeZone();

} // namespace MasterDataHelper
} // namespace Orvel
