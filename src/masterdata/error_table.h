#pragma once

#include "masterdata/error_name_type.h"
#include "masterdata/table.h"

namespace Orvel {

/// What one of the server's error codes means, and what the player is told.
struct ErrorData : MasterRow {
    static constexpr std::string_view TableName = "xls:///error.xlsx#サーバーエラーコード";
    int Id = 0;
    /// The code, such as "Orvel.Maintenance.MaintenanceError".
    std::string Name;
    ErrorNameType NameType{};
    ErrorLogicType Logic{};
    std::string Title;
    std::string Message;
    FIELDS(Id, Name, NameType, Logic, Title, Message)
};

/// The first server calls come before the master data, so all of these answer without it too.

/// An unknown code is logged, and counts as the general maintenance error.
ErrorNameType ToErrorNameType(std::string_view errorCode);
/// An unknown code is logged, and matches nothing.
bool MatchErrorNameType(std::string_view errorCode, ErrorNameType targetNameType);
bool IsMaintenanceError(std::string_view errorCode);
bool IsNotFoundDlcVersionError(std::string_view errorCode);
Row<ErrorData> ToErrorData(ErrorNameType type);

} // namespace Orvel
