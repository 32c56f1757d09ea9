#pragma once

#include "masterdata/units/unit_interfaces.h"
#include "network/apis/units/battle_records.h"
#include "town/battle/model/avatar_status.h"
#include "town/battle/model/constants.h"
#include "town/battle/model/skill_detail_models.h"

namespace Orvel {

struct SubUnitMemoriaData;

namespace Battle {

/// One unit of a replay, as she stands at the present moment. She works nothing out: the log's effects change her.
class Avatar {
public:
    enum class DeadSkillEffectType : int32_t { None, Wait, Play };
    enum class BeforeActionSkillStates : int32_t { Default, PreInvoke, Invoke, End };

    Avatar(GameMode gameMode, bool isPvpEx, Ref<BattleUnitInfo> userInfo, bool isPlayer, Constants::FieldType fieldType,
           int order, int avatarBonusNum, bool isAvatarBonusMax);

    /// Her master row. These are all blank for a computer opponent in a mode that has none.
    const Row<IBattleUnitAvatar>& BattleUnitAvatar() const { return battleUnitAvatar; }
    std::string Title() const { return battleUnitAvatar ? battleUnitAvatar->GetTitle() : ""; }
    std::string Name() const { return battleUnitAvatar ? battleUnitAvatar->GetName() : ""; }
    AvatarRarity Rarity() const { return battleUnitAvatar ? battleUnitAvatar->GetRarity() : AvatarRarity::none; }
    int AvatarId() const { return battleUnitAvatar ? battleUnitAvatar->GetAvatarId() : 0; }
    int PhotoId() const { return battleUnitAvatar ? battleUnitAvatar->GetInGamePhotoId() : 0; }

    const std::string& Uuid() const { return UserInfo->uuid; }
    int Level() const { return UserInfo->unit_level; }
    bool IsAlive() const { return CurrentHp > 0; }
    bool IsForward() const { return FieldType == Constants::FieldType::Forward; }

    /// In order of first appearance. A state that has ended stays, and is no longer valid.
    const std::vector<Ref<AvatarStatus>>& StatusList() const { return statusList; }
    const std::vector<Ref<AvatarMemoriaStatus>>& MemoriaStatusList() const { return memoriaStatusList; }
    Ref<AvatarStatus> FindStatus(int uuid) const;
    Ref<AvatarStatus> FirstTrustStatus() const;
    void SetStatus(int uuid, int remainingActionCount, bool isInfinite, Row<BattleUnitStateEntityData> unitStateEntity,
                   Row<BattleUnitStateData> unitState);

    /// A unit who falls with a revival still to come loses all but her trust states.
    void SetCurrentHp(int64_t hp, bool isRevived);
    /// Notes one revival that is to come.
    void SetReviver() { ++reviveCount; }
    void SetBeforeActionSkillState(BeforeActionSkillStates state, int turn);

    /// Puts her in the costume of a lesson stage.
    void OverwriteCostumeIdIfNeeded(const Ref<IBattleResult>& battleResult);
    int DanceCostumeId() const { return OverwriteCostumeId >= 1 ? OverwriteCostumeId : UserInfo->costume_id; }

    const Ref<BattleUnitInfo> UserInfo;
    /// In the order in which they are shown.
    std::vector<Ref<BattleSkillUnitBattleSkill>> BattleSkills;
    Row<SubUnitMemoriaData> SubUnitMemoria;
    /// She is on the viewer's side.
    const bool IsPlayer;
    const bool IsMainUnit;
    /// She is the signed-in player's own main unit.
    bool IsPlayerCenter = false;
    Orvel::UnitType UnitType{};

    const Constants::FieldType DefaultFieldType;
    Constants::FieldType FieldType;
    /// Her slot among her side's forward or reserve units.
    int Order;
    int MotionPositionIndex = 0;
    int64_t CurrentHp = 0;
    int CurrentSp = 0;
    /// 0 for her own.
    int OverwriteCostumeId = 0;

    bool IsUsingSkill = false;
    /// Somewhere in this log she uses a skill as she falls.
    bool HasDeadUnitSkill = false;
    bool IsEnableUseBeforeActionSkillEffect = false;
    DeadSkillEffectType CurrentDeadSkillEffectType = DeadSkillEffectType::None;
    Ref<Battle::BeforePassiveSkillDetailModel> BeforePassiveSkillDetailModel;
    BeforeActionSkillStates BeforeActionSkillState = BeforeActionSkillStates::Default;
    int BeforeActionSkillTurnValue = 0;

    Ref<AvatarBonusStatus> BonusStatus;
    Ref<AvatarGroupLinksStatus> GroupLinksStatus;

private:
    void ReadStates();
    void ReadMemoriaSkills(int avatarBonusNum, bool isAvatarBonusMax);
    /// False for a computer opponent in a mode that has none.
    bool ReadMasterAvatar(GameMode gameMode);

    std::vector<Ref<AvatarStatus>> statusList;
    std::vector<Ref<AvatarMemoriaStatus>> memoriaStatusList;
    Row<IBattleUnitAvatar> battleUnitAvatar;
    int reviveCount = 0;
};

using AvatarList = std::vector<Ref<Avatar>>;

/// Empty when no unit has that uuid.
Ref<Avatar> FindAvatar(const AvatarList& avatars, std::string_view uuid);

} // namespace Battle
} // namespace Orvel
