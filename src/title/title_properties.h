#pragma once

#include "view/properties.h"

namespace Orvel {

/// For "TitleTop".
struct TitleProperties : Properties {
    /// The member who greets the player.
    BAG_ENTRY(int, CharacterId, "KeyCharacterId")
};

/// For "TitleTermsConfirm", which gives the same bag back.
struct TermsConfirmProperties : Properties {
    /// The player has never agreed to any version.
    BAG_ENTRY(bool, IsFirstAgree, "KeyIsFirstAgree")
    BAG_ENTRY(int, LatestAgreementId, "KeyLatestAgreementId")
    BAG_ENTRY(int, LatestPrivacyPolicyId, "KeyLatestPrivacyPolicyId")
    /// The result: the server has recorded the agreement.
    BAG_ENTRY(bool, IsAgreed, "KeyIsAgreed")
};

/// From "TitleServerChangeDialog".
struct PopServerChangeProperties : Properties {
    BAG_ENTRY(bool, IsChange, "IsChangeKey")
};

/// From "TitleSerialPresentDialog".
struct PopSerialPresentProperties : Properties {
    /// A world was chosen and made current, and the code waits to be redeemed there.
    BAG_ENTRY(bool, IsDecision, "IsDecisionKey")
};

} // namespace Orvel
