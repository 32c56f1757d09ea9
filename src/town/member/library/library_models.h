#pragma once

#include "base/ref.h"
#include "common/thumbnails/sub_unit_memoria_thumbnail.h"
#include "masterdata/table.h"
#include "masterdata/units/unit_types.h"

#include <optional>
#include <string>
#include <vector>

namespace Orvel {

class TeamUnit;
struct ArcanumData;
struct CharacterData;
struct MemoriaData;
struct MemoriaMemoria;
struct SubUnitAvatarData;
struct SubUnitMemoriaSubUnitMemoria;
struct UnitPlayerAvatar;
struct UnitPlayerMainUnit;

namespace LibraryDialog {

/// One member of the members tab: the player's main unit or a sub-unit avatar, owned or not.
struct AvatarThumbnailModel {
    /// The main unit: always open, of rarity `none` and avatar id 0.
    explicit AvatarThumbnailModel(const Ref<UnitPlayerMainUnit>& mainUnit);
    /// An avatar as the player holds it; shown locked for another player who lacks it.
    AvatarThumbnailModel(const Row<SubUnitAvatarData>& avatar, bool isOtherUnit);
    /// Another player's avatar, with that player's open state and fragments.
    AvatarThumbnailModel(const UnitPlayerAvatar& playerAvatar, const Row<SubUnitAvatarData>& avatar);

    bool IsOpen = false;
    int UnitId = 0;
    int AvatarId = 0;
    bool IsMainUnit = false;
    std::string Title;
    std::string Name;
    int Fragment = 0;
    int RequiredFragment = 0;
    Ref<Orvel::TeamUnit> TeamUnit;
    AvatarRarity Rarity{};
    Row<CharacterData> Character;
    Orvel::UnitType UnitType{};
};

/// One memoria of the memoria tab, described at its maximum level and awakening.
class MemoriaThumbnailModel {
public:
    MemoriaThumbnailModel(Row<MemoriaData> memoria, bool isOpen);

    Row<MemoriaData> Memoria;
    bool IsOpen = false;
    /// At maximum level and awakening, whatever the player's own copy is.
    float Score() const;

private:
    Ref<MemoriaMemoria> maximum;
};

/// One sub-unit memoria of its tab. An owned card keeps its real awakening beside the maximum that it shows.
class SubUnitMemoriaThumbnailModel : public BaseSubUnitMemoriaThumbnailModel {
public:
    /// A card nobody holds.
    explicit SubUnitMemoriaThumbnailModel(Row<SubUnitMemoriaData> record);
    /// A held card, the player's or another player's.
    explicit SubUnitMemoriaThumbnailModel(const SubUnitMemoriaSubUnitMemoria& owned);

    int FragmentQuantity = 0;
    /// 0 when the card has no awakening setting of count 0.
    int RequiredFragmentQuantityForOpen = 0;
    int OriginAwakeningCount = 0;
    /// The characters of its first photo; none without a photo group.
    const std::vector<int>& CharacterIds() const;

private:
    mutable std::optional<std::vector<int>> characterIds;
};

/// One arcanum of the arcanum tab.
struct ArcanumListModel {
    ArcanumListModel(Row<ArcanumData> arcanum, bool isOtherPlayer, const std::vector<int>& otherOpenArcanumIds);

    Row<ArcanumData> Arcanum;
    int ConditionCount = 0;
    bool IsResonated = false;
    /// Every condition is met; never for another player.
    bool CanResonate = false;
};

} // namespace LibraryDialog
} // namespace Orvel
