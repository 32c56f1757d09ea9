#pragma once

#include "common/widgets/dialogs/dialog_frame.h"
#include "view/properties.h"

namespace Orvel::Backstage {

/// The two tabs of the management dialog, in their order.
NAMED_ENUM(TabMode, Use = 0, Buy = 1);

/// Of "TownBackstageTop", which is pushed without: the slot whose member the member dialog is choosing.
class TownBackstageTopProperties : public Properties {
public:
    BAG_ENTRY(int, SlotIndex, "KeySlotIndex")
};

/// Of "TownBackstageManagementDialog", which is pushed without and so opens on its use tab.
class TownBackstageManagementProperties : public Properties {
public:
    BAG_ENTRY(Backstage::TabMode, TabMode, "KeyTabMode", Backstage::TabMode::Use)
    /// The box lunch that went to the overflow confirmation.
    BAG_ENTRY(int, BoxLunchId, "KeyBoxLunchId")
};

/// Of "TownBackstageOverflowConfirmDialog": the box lunch whose refill would not fit.
class TownBackstageOverflowConfirmProperties : public Properties {
public:
    BAG_ENTRY(int, BoxLunchId, "KeyBoxLunchId")
};

/// What the overflow confirmation answers.
class TownBackstageOverflowConfirmPopProperties : public Properties {
public:
    BAG_ENTRY(Orvel::ButtonType, ButtonType, "KeyButtonType", Orvel::ButtonType::Back)
};

/// Of "TownBackstageParameterSelectDialog": the slot and the parameter it trains now.
class TownBackstageParameterSelectProperties : public Properties {
public:
    BAG_ENTRY(int, SlotIndex, "KeySlotIndex")
    BAG_ENTRY(int, ParameterType, "KeyUnitParameterType")
};

/// What the bulk use answers: `Normal1` once the lunches have been eaten.
class TownBackstageBulkUsePopProperties : public Properties {
public:
    BAG_ENTRY(Orvel::ButtonType, ButtonType, "KeyButtonType", Orvel::ButtonType::Back)
};

/// Of "TownBackstageBuyConfirmDialog": the box lunch to buy.
class TownBackstageBuyConfirmProperties : public Properties {
public:
    BAG_ENTRY(int, BoxLunchId, "KeyBoxLunchId")
};

} // namespace Orvel::Backstage
