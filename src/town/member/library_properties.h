#pragma once

#include "base/time/date_time.h"
#include "common/widgets/lists/sort_dialog.h"
#include "masterdata/table.h"
#include "view/properties.h"

#include <optional>
#include <vector>

namespace Orvel {

class BattleStateFilter;
struct ArcanumData;
struct BattleSkillLevelInfo;
struct MemoriaMemoria;
struct SubUnitMemoriaSubUnitMemoria;
struct UnitPlayerAvatar;
struct UnitPlayerMainUnit;
struct UnitUnitForOtherPlayer;

namespace LibraryDialog {
struct AvatarThumbnailModel;
class MemoriaThumbnailModel;
class SubUnitMemoriaThumbnailModel;
} // namespace LibraryDialog

/// For "TownMemberLibraryDialog". Without another player's memoria, avatars and opened arcana it shows the player's
/// own collection. That player's records travel only with this object, never in the bag.
class TownMemberLibraryDialogProperties : public Properties {
public:
    /// Carried for the mission that opened it; the dialog opens on its first tab.
    BAG_ENTRY(int, SelectTabId, "KeySelectTabId")

    bool IsOtherPlayer() const { return OtherPlayerMemorias && OtherPlayerAvatars && OtherOpenArcanumIds; }

    std::optional<std::vector<Ref<MemoriaMemoria>>> OtherPlayerMemorias;
    Ref<UnitPlayerMainUnit> OtherMainUnit;
    std::vector<Ref<BattleSkillLevelInfo>> OtherCenterSkills;
    int OtherMainUnitTypeSkillLevel = 0;
    std::optional<std::vector<Ref<UnitPlayerAvatar>>> OtherPlayerAvatars;
    std::optional<std::vector<int>> OtherOpenArcanumIds;
    std::vector<Ref<UnitUnitForOtherPlayer>> OtherPlayerSubUnits;
    std::vector<Ref<SubUnitMemoriaSubUnitMemoria>> OtherPlayerSubUnitMemorias;
    DateTimeOffset OtherPlayerStartAt;
};

/// For the library's four sort dialogs.
class TownMemberLibrarySortDialogProperties : public Properties {
public:
    /// The key under which the tab keeps its sort.
    BAG_ENTRY(std::string, SortViewName, "KeySortViewName")
};

/// What every library filter dialog is told.
class TownMemberLibraryFilterDialogPropertiesBase : public Properties {
public:
    /// When the player whose library it is began, which decides the members offered.
    BAG_ENTRY(DateTimeOffset, PlayerStartAt, "KeyPlayerStartAt")
    /// The key under which the tab keeps its filter.
    BAG_ENTRY(std::string, FilterViewName, "KeyFilterViewName")
};

class TownMemberLibraryUnitFilterDialogProperties : public TownMemberLibraryFilterDialogPropertiesBase {
public:
    std::vector<Ref<LibraryDialog::AvatarThumbnailModel>> Models;
    Ref<Orvel::BattleStateFilter> BattleStateFilter;
};

class TownMemberLibraryCenterMemoriaFilterDialogProperties : public TownMemberLibraryFilterDialogPropertiesBase {
public:
    std::vector<Ref<LibraryDialog::MemoriaThumbnailModel>> Models;
};

class TownMemberLibrarySubUnitMemoriaFilterDialogProperties : public TownMemberLibraryFilterDialogPropertiesBase {
public:
    std::vector<Ref<LibraryDialog::SubUnitMemoriaThumbnailModel>> Models;
};

class TownMemberLibraryArcanumFilterDialogProperties : public TownMemberLibraryFilterDialogPropertiesBase {
public:
    BAG_ENTRY(bool, IsOtherPlayer, "KeyIsOtherPlayer")
    BAG_ENTRY(std::vector<int>, OtherOpenArcanumIds, "KeyOtherOpenArcanumIds")

    Rows<ArcanumData> Models;
};

/// For "TownOpenArcanumByItemDialog".
class TownOpenArcanumByItemDialogProperties : public Properties {
public:
    Row<ArcanumData> TargetModel;
};

/// What "TownOpenArcanumByItemDialog" answers: the arcanum to open with the items, or none when the player backed out.
class PopTownOpenArcanumByItemDialogProperties : public Properties {
public:
    Row<ArcanumData> OpenedModel;
};

/// For "TownMemberArcanumStatusUpDialog": what resonating an arcanum has added.
class TownMemberArcanumStatusUpDialogProperties : public Properties {
public:
    BAG_ENTRY(int, ArcanumId, "KeyArcanumId")
    /// The units' battle points after less before; may be 0.
    BAG_ENTRY(int64_t, AddBattlePoint, "KeyAddBattlePoint")
};

} // namespace Orvel
