#pragma once

#include "masterdata/item_type.h"
#include "tools/standin/player.h"

#include <string>
#include <vector>

namespace Orvel::StandIn {

/// A row of a table of the game's master data: its cells by column, as they are written.
using MasterRow = std::map<std::string, std::string, std::less<>>;

/// The rows of a table in a file of the master data's text sources, in `masterdata/` beside the answers' folder, so
/// that the server grants what the client's tables show. Its "for" lines stand for the rows that they make, a "with"
/// line's cell is in every row after it, and each column is named without the table that it refers to. Read on first
/// use. Throws `std::runtime_error` for a file or a table that is not there.
const std::vector<MasterRow>& MasterRows(const Player& player, std::string_view file, std::string_view table);
/// The same beside a folder of answers, for what no player's state decides.
const std::vector<MasterRow>& MasterRows(const std::filesystem::path& answersDirectory, std::string_view file,
                                         std::string_view table);

/// A cell as a number, 0 for an empty one. Throws `std::runtime_error` for one that is not a number.
int MasterInt(const MasterRow& row, std::string_view column);

/// The value of a common setting of the master data, by its type's name, or `otherwise` where it has none.
int CommonSetting(const Player& player, std::string_view settingType, int otherwise);
/// The value of a setting of the equipment's master data, by its type's name, as the client reads it. Throws
/// `std::runtime_error` where the table has none: what it prices cannot be served.
int EquipmentSetting(const Player& player, std::string_view settingType);

/// A reward row (`ItemType`, `ItemId`, `ItemQuantity`) as `{type, id, quantity}`, as the present box holds it.
JsonValue::Object MasterReward(const MasterRow& row);

/// A cell as the kind of an item, by its name. Throws `std::runtime_error` for one that names none.
ItemType MasterItemType(const MasterRow& row, std::string_view column = "ItemType");

} // namespace Orvel::StandIn
