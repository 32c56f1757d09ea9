#pragma once

#include "base/time/date_time.h"
#include "masterdata/table.h"

namespace Orvel {

/// A top entry of the help dialog. In all three levels, titles and sentences are the keys of texts.
struct HelpPrimaryMenuData : MasterRow {
    static constexpr std::string_view TableName = "xls:///help.xlsx#PrimaryMenu";
    int Id = 0;
    std::string TitleName;
    /// The view from which the dialog lists it.
    std::string ViewName;
    FIELDS(Id, TitleName, ViewName)
};

/// A topic under a top entry.
struct HelpSecondaryMenuData : MasterRow {
    static constexpr std::string_view TableName = "xls:///help.xlsx#SecondaryMenu";
    int Id = 0;
    int PrimaryMenuId = 0;
    int TertiaryMenuId = 0;
    std::string TitleName;
    std::string Sentence;
    /// When it was last changed.
    DateTime LastAt;
    FIELDS(Id, PrimaryMenuId, TertiaryMenuId, TitleName, Sentence, LastAt)

    /// The earliest of moments for a topic that was never changed.
    DateTimeOffset LastUpdateAt() const;
    bool IsContainsTertiaryMenu() const { return TertiaryMenuId > 0; }
};

/// A text shown inside a topic.
struct HelpTertiaryMenuData : MasterRow {
    static constexpr std::string_view TableName = "xls:///help.xlsx#TertiaryMenu";
    int Id = 0;
    std::string TitleName;
    std::string Sentence;
    FIELDS(Id, TitleName, Sentence)
};

} // namespace Orvel
