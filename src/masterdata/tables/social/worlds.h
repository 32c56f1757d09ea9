#pragma once

#include "masterdata/table.h"

namespace Orvel {

/// A circle of world groups that share a chat and the guild war rankings.
struct UniversalData : MasterRow {
    static constexpr std::string_view TableName = "xls:///world/*world.xlsx#ユニバーサル";
    int Id = 0;
    std::string Name;
    /// A new player's first world is chosen among its worlds.
    bool IsRecommend = false;
    int MaxRecommendCount = 0;
    FIELDS(Id, Name, IsRecommend, MaxRecommendCount)
};

/// Puts a world group into a universal from some guild war season on.
struct WorldGroupAssignmentData : MasterRow {
    static constexpr std::string_view TableName = "xls:///world/*world.xlsx#ワールドグループ割当";
    int Id = 0;
    int WorldGroupId = 0;
    int UniversalId = 0;
    int StartSeasonId = 0;
    FIELDS(Id, WorldGroupId, UniversalId, StartSeasonId)

    Row<UniversalData> Universal() const;
};

struct WorldGroupData : MasterRow {
    static constexpr std::string_view TableName = "xls:///world/*world.xlsx#ワールドグループ";
    int Id = 0;
    std::string Name;
    FIELDS(Id, Name)

    /// By the season they start in.
    Rows<WorldGroupAssignmentData> WorldGroupAssignments() const;
    /// The one it belongs to in the present season. None, after an error in the log, when it has no assignment yet.
    Row<UniversalData> Universal() const;

private:
    CachedRows<WorldGroupAssignmentData> worldGroupAssignments;
};

struct WorldData : MasterRow {
    static constexpr std::string_view TableName = "xls:///world/*world.xlsx#ワールド";
    int Id = 0;
    std::string Name;
    std::string ShortName;
    int WorldGroupId = 0;
    FIELDS(Id, Name, ShortName, WorldGroupId)

    Row<WorldGroupData> WorldGroup() const;
};

} // namespace Orvel
