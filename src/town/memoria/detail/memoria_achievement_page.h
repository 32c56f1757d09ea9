#pragma once

#include "common/dialogs/rewards/claim_sender.h"
#include "masterdata/cards/memoria_mission.h"
#include "town/memoria/detail/memoria_component.h"
#include "ui/scroll/scroll_settings.h"

namespace Orvel {

class CommonBadge;
class CommonItemTypeThumbnail;
class CommonPushButton;
class InfiniteGridScroll;

namespace Memoria::DetailDialog {

/// One mission of a card: what it asks, what it gives, and how far the player is with it.
class MemoriaAchievementCellModel {
public:
    MemoriaAchievementCellModel(const MemoriaMissionData& mission, const MemoriaMemoria& memoria, bool isFragment);

    /// The texts are built when first asked for, from the keys that the cell names.
    const std::string& DetailText(std::string_view missionTypeLocalization, std::string_view separatorLocalization);
    const std::string& RewardText();
    const std::string& ButtonText(std::string_view buttonLocalization);

    Rows<MemoriaMissionDetailData> details;
    bool IsFragment = false;
    /// None for a mission that gives the awakening bonus.
    Row<MemoriaMissionRewardData> Reward;
    Row<MemoriaRewardGroupData> RewardGroup;
    int MissionId = 0;
    bool IsAwakeningBonus = false;
    MemoriaMissionState State = MemoriaMissionState::InProgress;
    bool IsBadge() const { return State == MemoriaMissionState::Achieved; }

private:
    std::optional<std::string> detailText;
    std::optional<std::string> rewardText;
    std::optional<std::string> buttonText;
};

/// A row of the achievement page. Its button claims the reward, or opens the awakening bonus.
class MemoriaAchievementCell final : public InfiniteGridCell {
public:
    void Setup(const Ref<MemoriaAchievementCellModel>& cellModel);

    void OnWake() override;

private:
    void OnClickButton();

    std::string missionTypeLocalization;
    std::string detailSeparatorLocalization;
    std::string awakeningBonusLocalization;
    std::string buttonLocalization;
    std::string updatedTitleLocalization;
    std::string updatedBodyLocalization;
    std::string toastLocalization;
    Handle<CommonItemTypeThumbnail> thumbnail;
    Handle<EngineObject> awakeningObject;
    Handle<UILocalizationText> detailText;
    Handle<UILocalizationText> rewardText;
    Handle<EngineObject> inProgressObject;
    Handle<CommonPushButton> button;
    Handle<CommonBadge> badge;
    FIELDS(missionTypeLocalization, detailSeparatorLocalization, awakeningBonusLocalization, buttonLocalization,
           updatedTitleLocalization, updatedBodyLocalization, toastLocalization, thumbnail, awakeningObject, detailText,
           rewardText, inProgressObject, button, badge)

    Ref<MemoriaAchievementCellModel> model;
    ClaimSender claims;
};

/// The achievement page: the card's missions, those to claim first.
class MemoriaAchievement final : public MemoriaComponent {
public:
    bool IsBadge() const override { return isBadge; }
    void Setup(const Ref<MemoriaMemoria>& model, bool isFragment, bool isBonus, int equipmentTargetUnitId) override;
    void UpdateUI() override;

    void OnWake() override;

private:
    Handle<InfiniteGridScroll> gridScroll;
    FIELDS(gridScroll)

    bool isFragment = false;
    Ref<MemoriaMemoria> memoria;
    std::vector<Ref<MemoriaAchievementCellModel>> models;
    bool isBadge = false;
    bool isReceivedMaxEnhance = false;
    int equipmentTargetUnitId = 0;
};

} // namespace Memoria::DetailDialog
} // namespace Orvel
