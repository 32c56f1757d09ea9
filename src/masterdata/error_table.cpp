/*
 * Interprets server error codes through the master table, and has an answer ready for when no
 * master data is loaded. In that case row lookups give null, and the maintenance and version
 * checks compare against codes written here.
 */
#include "masterdata/error_table.h"

#include "base/containers/collections.h"
#include "base/log.h"
#include "masterdata/master_data_manager.h"
#include "masterdata/table_registry.h"

namespace Orvel {

MASTER_TABLE(Error);

namespace {

Row<ErrorData> RowOfCode(std::string_view errorCode)
{
    // Returns without logging, since a code cannot be called unknown before there is a table.
    if (!MasterDataHelper::LoadedDataAllOrNull())
        return nullptr;
    auto row = Table<ErrorData>().FirstWhere(&ErrorData::Name, errorCode);
    if (!row)
        LogError("error.xlsx has no such error code.\n=> {}", errorCode);
    return row;
}

/// Until there is a table to ask, the error is recognised by its usual code.
bool IsError(std::string_view errorCode, ErrorNameType type, std::string_view usualCode)
{
    // This matches the usual code anywhere in the text, while the table lookup below needs the
    // whole name to be equal.
    if (!MasterDataHelper::LoadedDataAllOrNull())
        return errorCode.find(usualCode) != std::string_view::npos;
    // Looks through all rows because several codes may share a NameType; testing only the first
    // row of the type could miss one.
    return Any(Table<ErrorData>(), [&](const ErrorData& row) { return row.NameType == type && row.Name == errorCode; });
}

} // namespace

ErrorNameType ToErrorNameType(std::string_view errorCode)
{
    const auto row = RowOfCode(errorCode);
    // Null also stands for absent master data, so until it is loaded every code counts as
    // maintenance.
    return row ? row->NameType : ErrorNameType::OrvelMaintenanceMaintenanceError;
}

bool MatchErrorNameType(std::string_view errorCode, ErrorNameType targetNameType)
{
    const auto row = RowOfCode(errorCode);
    return row && row->NameType == targetNameType;
}

bool IsMaintenanceError(std::string_view errorCode)
{
    return IsError(errorCode, ErrorNameType::QETHMAINTENANCE, "QETH.MAINTENANCE") ||
           IsError(errorCode, ErrorNameType::OrvelMaintenanceMaintenanceError, "Orvel.Maintenance.MaintenanceError");
}

bool IsNotFoundDlcVersionError(std::string_view errorCode)
{
    return IsError(errorCode, ErrorNameType::OrvelVersionSettingNotFoundDlcVersionError,
                   "Orvel.VersionSetting.NotFoundDlcVersionError");
}

Row<ErrorData> ToErrorData(ErrorNameType type)
{
    if (!MasterDataHelper::LoadedDataAllOrNull())
        return nullptr;
    // When several rows share the type, the first one supplies the title and message.
    auto row = Table<ErrorData>().FirstWhere(&ErrorData::NameType, type);
    if (!row)
        LogError("error.xlsx has no such NameType.\n=> {}", type);
    return row;
}

} // namespace Orvel
