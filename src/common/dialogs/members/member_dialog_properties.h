#pragma once

#include "common/dialogs/common_dialog_properties.h"
#include "masterdata/units/unit_types.h"
#include "view/properties.h"

#include <map>

namespace Orvel {

/// For "CommonMemberSelectDialog", in which the player picks a member or all of them.
class CommonMemberSelectDialogProperties : public Properties {
public:
    BAG_ENTRY(int, SelectCharacterId, "KeySelectCharacterId")
    BAG_ENTRY(std::string, TitleLocalizeKey, "KeyTitleLocalizeKey")
    /// With none, every member whom the player may browse.
    BAG_ENTRY(std::vector<int>, DisplayCharacterIds, "KeyDisplayCharacterIds")
    BAG_ENTRY(bool, DisplayAllSelect, "KeyDisplayAllSelect")
    BAG_ENTRY(bool, IsSelectedAll, "KeyIsSelectedAll")

    /// The message box that a tap on a member opens, by the member's id: the member is picked only if the box comes
    /// back with its primary button. A member with none is picked at once.
    std::map<int, Ref<CommonDialogProperties>> QuestionsBeforePick;
};

/// The pick, or else what was selected at the start.
class CommonMemberSelectDialogExitProperties : public Properties {
public:
    BAG_ENTRY(int, SelectCharacterId, "KeySelectCharacterId")
    BAG_ENTRY(bool, IsAllSelect, "KeyIsAllSelect")
};

/// For "CommonAllUnitDeckEdit", which has no result.
class AllUnitDeckEditProperties : public Properties {
public:
    BAG_ENTRY(Orvel::AllUnitDeckType, AllUnitDeckType, "AllUnitDeckType")
    BAG_ENTRY(int, RaidId, "RaidId")
    BAG_ENTRY(std::string, CommentLocalizationKey, "Comment")
    /// Otherwise it shows what the encore event under way was begun with.
    BAG_ENTRY(bool, IsEditableDeck, "IsEditableDeck")
};

} // namespace Orvel
