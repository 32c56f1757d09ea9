#pragma once

#include "base/time/date_time.h"
#include "masterdata/table.h"

namespace Orvel {

namespace MasterData {

/// The chats as the master data names them, which is not as the chat window does.
NAMED_ENUM(ChatType, universal = 1, world_group = 2, guild = 3, guild_fixed = 4, gvg = 5);

} // namespace MasterData

struct ChatSettingsData : MasterRow {
    static constexpr std::string_view TableName = "xls:///chat/*chat.xlsx#チャット設定";
    int Id = 0;
    MasterData::ChatType ChatType{};
    /// The most characters in one message.
    int WordLimit = 0;
    FIELDS(Id, ChatType, WordLimit)
};

/// A picture to post in a chat. Its id is also its id as an item.
struct ChatStampData : MasterRow {
    static constexpr std::string_view TableName = "xls:///stamp/*stamp.xlsx#スタンプ";
    int Id = 0;
    std::string Name;
    int CategoryId = 0;
    /// 0 when it shows no member.
    int CharacterId = 0;
    /// Every player can use it without owning it.
    bool IsInitialUnlocked = false;
    int ResourceId = 0;
    std::string Description;
    DateTime StartAt;
    DateTime EndAt;
    FIELDS(Id, Name, CategoryId, CharacterId, IsInitialUnlocked, ResourceId, Description, StartAt, EndAt)

    bool IsValid() const;
};

/// A tab of the stamp window. The id 0 is taken by the tab of recent stamps.
struct ChatStampCategoryData : MasterRow {
    static constexpr std::string_view TableName = "xls:///stamp/*stamp.xlsx#スタンプカテゴリー";
    int Id = 0;
    std::string Name;
    int CategoryResourceId = 0;
    /// The higher comes first.
    int Priority = 0;
    FIELDS(Id, Name, CategoryResourceId, Priority)
};

} // namespace Orvel
