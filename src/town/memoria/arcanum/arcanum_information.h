#pragma once

#include "masterdata/table.h"
#include "ui/scroll/scroll_settings.h"

#include <vector>

namespace Orvel {

class AvatarThumbnail;
class CommonPushButton;
class MemoriaThumbnail;
class Text;
class UILocalizationText;
struct ArcanumData;
struct ArcanumResonanceItemSettingData;
struct MemoriaMemoria;
struct UnitPlayerAvatar;

/// One condition of an arcanum: the avatar or memoria to collect, dimmed until the viewing player holds it and
/// marked while it has not started. A tap publishes `ArcanumClickUpConditionIconMessage` on the town broker.
class ArcanumItemIcon final : public Component {
public:
    void Setup(const ArcanumResonanceItemSettingData& setting, bool isUnLock);

    void OnWake() override;

private:
    void OnClick() const;

    Handle<CommonPushButton> avatarButton;
    Handle<CommonPushButton> memoriaButton;
    Handle<AvatarThumbnail> avatarThumbnail;
    Handle<MemoriaThumbnail> memoriaThumbnail;
    Handle<EngineObject> jewelIcon;
    Handle<EngineObject> lockCover;
    Handle<EngineObject> prereleaseIcon;
    FIELDS(avatarButton, memoriaButton, avatarThumbnail, memoriaThumbnail, jewelIcon, lockCover, prereleaseIcon)

    Row<ArcanumResonanceItemSettingData> setting;
    bool isUnLock = false;
    bool isPrerelease = false;
};

/// A cell of an arcanum list: its name, what it grants and the conditions that resonate it. A detail-only cell has no
/// resonance button and no completion mark, and another player's cell has no resonance button.
class ArcanumInformation final : public InfiniteGridCell {
public:
    void Setup(const Row<ArcanumData>& arcanum) { Setup(arcanum, false, false); }
    void Setup(const Row<ArcanumData>& arcanum, bool isGrayout, bool isOnlyDetail);
    void SetupForOtherPlayer(const Row<ArcanumData>& arcanum, const std::vector<Ref<UnitPlayerAvatar>>& avatars,
                             const std::vector<Ref<MemoriaMemoria>>& memorias, const std::vector<int>& openArcanumIds,
                             bool isGrayout, bool isOnlyDetail);

    void OnWake() override;

private:
    void Show(const Row<ArcanumData>& arcanum, bool isOtherPlayer, const std::vector<Ref<UnitPlayerAvatar>>& avatars,
              const std::vector<Ref<MemoriaMemoria>>& memorias, const std::vector<int>& openArcanumIds, bool isGrayout,
              bool isOnlyDetail);

    Handle<Text> nameText;
    Handle<Text> descriptionText;
    Handle<UILocalizationText> conditionCountText;
    std::vector<Handle<ArcanumItemIcon>> conditionIcons;
    Handle<CommonPushButton> resonanceButton;
    Handle<EngineObject> completeMark;
    Handle<EngineObject> grayoutCover;
    FIELDS(nameText, descriptionText, conditionCountText, conditionIcons, resonanceButton, completeMark, grayoutCover)

    Row<ArcanumData> arcanum;
};

} // namespace Orvel
