#pragma once

#include "base/time/date_time.h"
#include "masterdata/events/raid_type.h"
#include "masterdata/row_interfaces.h"
#include "masterdata/table.h"
#include "view/properties.h"

namespace Orvel {

struct ConsumableItemData;
struct ErrorData;

/// What coins can buy more of. `RealEvent` is the challenges of an event.
NAMED_ENUM(AddCountCoinDialogType, ProduceBoss, ProduceLessonStage, PvpBattle, EquipmentPossessionLimit, RealEvent,
           BackstageGaugeExtension, PvpExBattle);

/// What tickets can buy more of.
NAMED_ENUM(AddCountItemDialogType, ProduceBoss, ProduceLessonStage, RealEvent);

/// What a ticket is good for. Any other item is logged.
AddCountItemDialogType ToDialogType(const ConsumableItemData& item);

/// For "CommonAddCountUsingCoinDialog", which sends the purchase itself.
class CommonAddCountUsingCoinDialogProperties : public Properties {
public:
    BAG_ENTRY(bool, IsMountDialog, "IsMountDialogKey")
    /// Only for `PvpExBattle`, as are the two fields.
    BAG_ENTRY(bool, IsDisableUseButton, "IsDisableUseButtonKey")
    BAG_ENTRY(AddCountCoinDialogType, DialogType, "DialogTypeKey")

    /// When the calling screen was opened.
    DateTimeOffset OpenedAt;
    /// The caller's own tag, which comes back in the result.
    std::string ViewName;
};

/// For "CommonAddCountUsingItemDialog", which sends the purchase itself.
class CommonAddCountUsingItemDialogProperties : public Properties {
public:
    BAG_ENTRY(bool, IsMountDialog, "IsMountDialogKey")
    /// Leaves out the way over to paying with coins.
    BAG_ENTRY(bool, IsDisableCoinButton, "IsDisableCoinButtonKey")
    BAG_ENTRY(AddCountItemDialogType, DialogType, "DialogTypeKey")
};

/// Either dialog's arguments for `RealEvent`, which also name the event.
template <class Base>
class RaidAddCountProperties : public Base {
public:
    using Base::Set;

    int RaidId() const { return this->template Get<int>("KeyRaidId"); }
    void SetRaidId(int value) { Set("KeyRaidId", value); }
    Orvel::RaidType RaidType() const { return this->template Get<Orvel::RaidType>("KeyRaidType"); }
    void SetRaidType(Orvel::RaidType value) { Set("KeyRaidType", value); }
    Orvel::RaidMode RaidMode() const { return this->template Get<Orvel::RaidMode>("KeyRaidMode"); }
    void SetRaidMode(Orvel::RaidMode value) { Set("KeyRaidMode", value); }
};

using RaidAddCountUsingCoinDialogProperties = RaidAddCountProperties<CommonAddCountUsingCoinDialogProperties>;
using RaidAddCountUsingItemDialogProperties = RaidAddCountProperties<CommonAddCountUsingItemDialogProperties>;

class PopAddCountUsingCoinDialogProperties : public Properties {};
class PopAddCountUsingItemDialogProperties : public Properties {};

/// Tells the arena's screen whether its data went stale while the dialog was open.
class PopAddCountUsingCoinPvpExProperties : public PopAddCountUsingCoinDialogProperties {
public:
    bool HasError() const { return Error || IsOutOfTermError || IsNextTermError || IsChallengeCountResetError; }

    Row<ErrorData> Error;
    /// The term error was met on trying to buy, and not merely on closing.
    bool IsClickedUseError = false;
    bool IsOutOfTermError = false;
    bool IsNextTermError = false;
    bool IsChallengeCountResetError = false;
    std::string ViewName;
};

/// For "CommonAddCountPriceListDialog", which has no result. The three keys, when set, replace its own.
class CommonAddCountPriceListDialogProperties : public Properties {
public:
    BAG_ENTRY(Rows<IAddCountMasterData>, AddCountMasterData, "AddCountMasterDataKey")
    BAG_ENTRY(int, AddedCount, "AddedCountKey")
    BAG_ENTRY(std::string, TitleLocalization, "TitleLocalizationKey")
    BAG_ENTRY(std::string, AddCountRangeTitleLocalization, "AddCountRangeTitleLocalizationKey")
    BAG_ENTRY(std::string, AddedCountTitleLocalization, "AddedCountTitleLocalizationKey")
};

} // namespace Orvel
