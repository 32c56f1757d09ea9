#pragma once

#include "view/properties.h"

namespace Orvel {

/// For "TownMemberStylePurchaseConfirmDialog": which style is to be exchanged.
class StylePurchaseConfirmProperties : public Properties {
public:
    /// A costume; else a hair style.
    BAG_ENTRY(bool, IsCostume, "IsCostumeKey")
    BAG_ENTRY(int, MasterId, "MasterIdKey")
};

class PopStylePurchaseConfirmProperties : public Properties {
public:
    BAG_ENTRY(bool, IsSelectPurchase, "IsSelectPurchaseKey")
};

/// For "TownMemberStylePurchasedDialog": the style just exchanged, and whether what the screen has picked is held.
class StylePurchasedProperties : public Properties {
public:
    BAG_ENTRY(bool, IsCostume, "IsCostumeKey")
    BAG_ENTRY(int, MasterId, "MasterIdKey")
    BAG_ENTRY(bool, IsPossessionCostume, "IsPossessionCostumeKey")
    BAG_ENTRY(bool, IsPossessionHair, "IsPossessionHairKey")
};

class PopStylePurchasedProperties : public Properties {
public:
    /// The player wants to wear it now.
    BAG_ENTRY(bool, IsSelectSet, "IsSelectSetKey")
};

class PopTownMemberStyleSelectFilterDialogProperties : public Properties {
public:
    BAG_ENTRY(bool, IsChanged, "KeyIsChanged")
};

} // namespace Orvel
