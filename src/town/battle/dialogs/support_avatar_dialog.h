#pragma once

#include "town/battle/dialogs/avatar_dialog_base.h"
#include "town/battle/model/avatar.h"

namespace Orvel {

class AvatarThumbnailName;
class UILocalizationText;

namespace Battle {

/// The units that a side has in reserve, with a tab for each player who has brought some.
class SupportAvatarDialog final : public AvatarDialogBase {
public:
    void Open(const AvatarList& supports);

    void OnWake() override;

private:
    struct OwnerInfo {
        std::string id;
        std::string name;
        bool operator==(const OwnerInfo&) const = default;
    };

    void SetTargetAvatars(int ownerInfoIndex);
    void DropAvatarsOnField();
    void Refresh();

    /// A page of thumbnails for each owner. Owners beyond these are left out.
    std::vector<Handle<RectTransform>> avatarContents;
    Handle<EngineObject> tabBar;
    Handle<UILocalizationText> countText;
    Handle<EngineObject> emptySupport;
    FIELDS_WITH_BASE(AvatarDialogBase, avatarContents, tabBar, countText, emptySupport)

    AvatarList avatars;
    /// Those who are listed now.
    AvatarList targetAvatars;
    Handle<RectTransform> displayAvatarContent;
    std::vector<OwnerInfo> ownerInfoList;
};

} // namespace Battle
} // namespace Orvel
