#pragma once

#include "common/arguments/battle_properties.h"
#include "common/battle_log/log_line.h"
#include "town/battle/model/avatar.h"
#include "town/battle/model/battle_setting.h"
#include "view/view_layer.h"

namespace Orvel {

class CommonPushButton;
class Fader;
class Texture;

namespace Battle {

class AppealCutIn;
class AppealGauge;
class AvatarStatusDialog;
class AvatarThumbnail;
class CommonActionEffectSpawner;
class Log;
class SkillNameEffect;
class StartEffect;
class SupportAvatarCounter;
class SupportAvatarDialog;
class Turn;

/// The field of a replay, with one operation for each thing that can happen on it. The layout `BattleField` has all of
/// its widgets. A unit that has no thumbnail, being one too many for her column, shows nothing.
class BattleLayerBase : public ViewLayerOf<BattleProperties> {
public:
    void SetAvatar(const AvatarList& playerAvatars, const AvatarList& enemyAvatars, AvatarList supportPlayerAvatars,
                   int supportPlayerMax, AvatarList supportEnemyAvatars, int supportEnemyMax);
    /// `targetAvatar` takes the place of `sourceAvatar`.
    void ChangeSupport(const Ref<Avatar>& sourceAvatar, const Ref<Avatar>& targetAvatar);
    void SetAvatarInteractable(bool isInteractable, bool isIgnoreButton);
    void CloseAvatarDialog();

    void PushLog(const LogLine& line);
    void SetTurnNumber(int turnNumber, bool isAnimation);
    void SetCountDown(float count, bool isAnimation);
    void SetAppealGauge(int percentage, int playerRank, int enemyRank, bool isGvg, bool isPlayerAttack);
    void SetAppealPercentage(int percentage, bool isPlayerSide);
    void SetAppealCutIn(int photoId);

    void SetStartSkillAction(const Ref<Avatar>& avatar, const std::string& skillName, bool isAdditionalSkill);
    void SetEndSkillAction(const Ref<Avatar>& avatar);
    /// The hit shows when the attacker's animation lands.
    void SetAttackAction(const Ref<Avatar>& sourceAvatar, const Ref<Avatar>& targetAvatar, int64_t damage,
                         bool isCritical, bool isMiss);
    void SetSlipDamageAction(const Ref<Avatar>& targetAvatar, int64_t damage, bool isCritical);
    /// Shown in the next frame, as one number with her other recoveries of this one.
    void SetHpRecoveryAction(const Ref<Avatar>& avatar, int64_t recoveryPoint, bool isCritical);
    void SetSpRecoveryAction(const Ref<Avatar>& avatar, int64_t recoveryPoint, bool isCritical);
    void SetNotActableAction(const Ref<Avatar>& avatar);
    void SetTrustAction(const Ref<Avatar>& targetAvatar);
    void SetUnitStateAction(const BattleUnitStateData& state, const Ref<Avatar>& avatar);
    void SetUnitStateActionForTextOnly(BattleUnitStateCategoryType category, const Ref<Avatar>& avatar,
                                       const std::string& text);
    void SetClearAction(const Ref<Avatar>& avatar);
    void SetAvatarStatusAction(const Ref<Avatar>& avatar);
    void PlayDeadUnitSkillStartEffect(const Ref<Avatar>& avatar);
    void PlayDeadUnitSkillEffect(const Ref<Avatar>& avatar);
    void PlayUseBeforeActionSkill(const Ref<Avatar>& avatar);
    void DisableBeforeActionSkillEffect(const Ref<Avatar>& avatar, bool isPlayEndAnimation);

    void OnUpdate() override;
    void OnDisable() override;

protected:
    void InitializeOnce() override;
    void OnLayerExit() override;
    /// Lets the units' slots go but the first of each column, for a layer that is kept while nobody sees it: the next
    /// `SetAvatar` makes them again.
    void ReleaseAvatars();
    /// Lets the status and support dialogs go but one that is open: the next tap that opens one makes it again.
    void ReleaseDialogs();
    /// Takes off the banners that a live left playing, so that the next one starts on a clean field.
    void ClearEffects();

    BattleSetting battleSetting;
    Handle<Log> log;
    Handle<Turn> turn;
    Handle<StartEffect> startEffect;
    /// In these two, the player's comes first.
    std::vector<Handle<SkillNameEffect>> skillNameEffects;
    std::vector<Handle<CommonActionEffectSpawner>> commonActionEffectSpawners;
    std::vector<Handle<AvatarThumbnail>> playerThumbnails;
    std::vector<Handle<AvatarThumbnail>> enemyThumbnails;
    Handle<Fader> fader;
    float fadeSeconds = 0.3f;
    Handle<CommonPushButton> supportPlayerButton;
    Handle<CommonPushButton> supportEnemyButton;
    Handle<SupportAvatarCounter> supportPlayerCounter;
    Handle<SupportAvatarCounter> supportEnemyCounter;
    Handle<AppealGauge> appealGauge;
    Handle<AppealCutIn> appealCutIn;
    /// The two dialogs, made under `dialogs` as they open and let go as they close, or when the layer goes. Most
    /// battles open neither, and together they were a third of the layer's objects, which the produce keeps for the
    /// town's life.
    OptionalHandle<AvatarStatusDialog> avatarStatusDialog;
    OptionalHandle<SupportAvatarDialog> supportAvatarDialog;
    Handle<Transform> dialogs;
    FIELDS(battleSetting, log, turn, startEffect, skillNameEffects, commonActionEffectSpawners, playerThumbnails,
           enemyThumbnails, fader, fadeSeconds, supportPlayerButton, supportEnemyButton, supportPlayerCounter,
           supportEnemyCounter, appealGauge, appealCutIn, avatarStatusDialog, supportAvatarDialog, dialogs)

private:
    struct ReserveAttackEffect {
        Ref<Avatar> SourceAvatar;
        Ref<Avatar> TargetAvatar;
        int64_t Damage = 0;
        bool IsCritical = false;
        bool IsMiss = false;
    };

    struct ReserveHpRecoveryEffect {
        Ref<Avatar> TargetAvatar;
        int64_t RecoveryPoint = 0;
        bool IsCritical = false;
    };

    Handle<AvatarThumbnail> ThumbnailOf(const Ref<Avatar>& avatar) const;
    CommonActionEffectSpawner& SpawnerOf(const Avatar& avatar) const;
    SkillNameEffect& SkillNameOf(const Avatar& avatar) const;
    /// Makes more slots from the column's first as its units need, up to `SlotsAColumn`.
    void FillColumn(std::vector<Handle<AvatarThumbnail>>& slots, const AvatarList& avatars);
    /// The pictures of those who may step into the column's places, so that each shows as she steps on.
    void PreparePictures(const std::vector<Handle<AvatarThumbnail>>& slots, const AvatarList& reserves);
    void OpenStatusOnTap(const Handle<AvatarThumbnail>& slot);
    /// Makes the dialog from its layout the first time.
    template <class T>
    T& Made(OptionalHandle<T>& made, std::string_view layout, std::string name);
    void ShowStatusIconLists(bool isShow);
    void OpenSupportDialog(const AvatarList& avatars);
    void LandAttack(const std::string& attackerUuid);

    std::vector<Handle<AvatarThumbnail>> avatarThumbnails;
    AvatarList supportPlayerAvatars;
    AvatarList supportEnemyAvatars;
    std::vector<Ref<Texture>> reservePictures;
    std::vector<ReserveAttackEffect> reserveAttackEffectList;
    std::vector<ReserveHpRecoveryEffect> reserveHpRecoveryEffectList;
};

} // namespace Battle
} // namespace Orvel
