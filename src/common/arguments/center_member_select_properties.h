#pragma once

#include "view/properties.h"

namespace Orvel {

/// The arguments of "CommonCenterMemberSelect".
struct CenterMemberSelectProperties : Properties {
    /// True unless it is set.
    bool IsTutorial() const { return Get<int>("KeyIsTutorial", 1) == 1; }
    void SetIsTutorial(bool value) { Set("KeyIsTutorial", value ? 1 : 0); }
    BAG_NUMERIC_FLAG(IsSelectedSkipTutorial, "KeyIsSelectedSkipTutorial")
    /// The server has refused the member chosen before.
    BAG_NUMERIC_FLAG(IsFromSignup, "IsFromSignupKey")
    BAG_ENTRY(bool, IsFromGetCenterPhoto, "IsFromGetCenterPhotoKey")
    BAG_ENTRY(std::string, CharacterRankDialogTitle, "CharacterRankDialogTitleKey")
    BAG_ENTRY(int, CurrentCharacterId, "KeyCurrentCharacterId")
    BAG_ENTRY(int, FirstSelectCharacterId, "KeyFirstSelectCharacterId")

    bool HasCurrentCharacter() const { return CurrentCharacterId() != 0; }
    bool HasFirstSelectCharacter() const { return FirstSelectCharacterId() != 0; }
};

} // namespace Orvel
