#pragma once

#include "town/battle/dialogs/avatar_dialog_base.h"
#include "town/battle/model/avatar.h"

namespace Orvel {

class AvatarThumbnail;
class Text;
class UILocalizationText;
struct ProduceNpcData;

namespace Battle {

/// A unit's picture, title, name and level.
class AvatarProfile final : public Component {
public:
    void Setup(const Avatar& avatar, std::string_view overrideRawAssetsPath);
    void Setup(const ProduceNpcData& npc);

private:
    void ShowSide(bool isPlayer, bool isCenter);
    void ShowTexts(AvatarRarity rarity, const std::string& title, const std::string& name, int level);

    Handle<EngineObject> playerObject, enemyObject;
    Handle<Orvel::AvatarThumbnail> playerAvatarThumbnail, enemyAvatarThumbnail;
    Handle<EngineObject> playerCenterMark, enemyCenterMark;
    /// The rarity's name, then the title.
    Handle<UILocalizationText> titleText;
    Handle<Text> nameText;
    Handle<UILocalizationText> lvText;
    FIELDS(playerObject, enemyObject, playerAvatarThumbnail, enemyAvatarThumbnail, playerCenterMark, enemyCenterMark,
           titleText, nameText, lvText)
};

/// A tab of the status dialog.
class AvatarStatusContentBase : public Component {
public:
    void Setup(Ref<Avatar> unit);
    void Refresh() { OnRefresh(std::exchange(isFirstRefresh, false)); }
    /// Closes whatever it has opened over the dialog.
    virtual void ForceClose() {}

protected:
    virtual void OnSetup() {}
    /// `isRefreshOnce` the first time after each `Setup`.
    virtual void OnRefresh(bool /*isRefreshOnce*/) {}

    Ref<Avatar> avatar;

private:
    bool isFirstRefresh = false;
};

/// All about one unit, kept up to date as the replay goes on.
class AvatarStatusDialog final : public AvatarDialogBase {
public:
    /// The index of the frame's tab.
    NESTED_ENUM(TabType, Status, Skill);

    struct ContentInfo {
        TabType tabType = TabType::Status;
        Handle<AvatarStatusContentBase> content;
        FIELDS(tabType, content)
    };

    /// The overrides are raw pictures for opposing units, by avatar id.
    void Open(const Ref<Avatar>& unit, const std::map<int, std::string>& overrideThumbnailInfo = {});
    void Close() override;

    void OnWake() override;

private:
    void UpdateHp();
    void UpdateSp();
    void OnTabChanged(int index);
    void OnActiveSortFilterDialog(bool isActive);

    Handle<AvatarProfile> avatarProfile;
    Handle<UILocalizationText> totalBattlePointText, hpText, spText;
    std::vector<ContentInfo> contentInfoList;
    FIELDS_WITH_BASE(AvatarDialogBase, avatarProfile, totalBattlePointText, hpText, spText, contentInfoList)

    Ref<Avatar> avatar;
    ContentInfo currentContentInfo;
};

} // namespace Battle
} // namespace Orvel
