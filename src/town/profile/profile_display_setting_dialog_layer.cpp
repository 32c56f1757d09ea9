#include "common/profile/change_difference_profile.h"
#include "common/widgets/buttons/common_push_button.h"
#include "common/widgets/dialogs/dialog_frame.h"
#include "engine/scene/component_registry.h"
#include "view/view_layer.h"

#include <algorithm>

namespace Orvel {
namespace {

/// Each group's first button shows the value to other players, and its second hides it.
constexpr int ShownIndex = 0;
constexpr int HiddenIndex = 1;

bool IsShown(const CommonPushButtonGroup& group)
{
    const auto& buttons = group.Buttons();
    return std::find(buttons.begin(), buttons.end(), group.SelectButton()) - buttons.begin() == ShownIndex;
}

/// Chooses which achievements other players see on the profile. The choice goes into the profile screen's record
/// when it is confirmed, and that screen sends it.
class TownProfileDisplaySettingDialogLayer final : public ViewLayerOf<BaseChangeProfileProperties> {
public:
    bool IsOnPvpRanking() const { return IsShown(*pvpRankingSetting); }
    bool IsOnGuildRaid() const { return IsShown(*guildRaidSetting); }
    bool IsOnProduceStage() const { return IsShown(*produceStageSetting); }
    bool IsOnProduceLesson() const { return IsShown(*produceLessonSetting); }

private:
    void InitializeOnce() override;
    void OnLayerAppearOnce() override;

    void Apply();

    Handle<CommonUniqueDialog> dialog;
    Handle<CommonPushButtonGroup> pvpRankingSetting;
    Handle<CommonPushButtonGroup> guildRaidSetting;
    Handle<CommonPushButtonGroup> produceStageSetting;
    Handle<CommonPushButtonGroup> produceLessonSetting;
    FIELDS(dialog, pvpRankingSetting, guildRaidSetting, produceStageSetting, produceLessonSetting)
};

void TownProfileDisplaySettingDialogLayer::InitializeOnce()
{
    dialog->OnClosed().Subscribe(this, [this] { PopOwnView(); });
    dialog->OnClickButton().Subscribe(this, [this](ButtonType type) {
        if (type == ButtonType::Normal1)
            Apply();
    });
}

void TownProfileDisplaySettingDialogLayer::OnLayerAppearOnce()
{
    const PlayerProfileDisplaySetting& setting = *GetProperties()->ChangeDifferenceProfile()->DisplaySetting();
    const auto select = [](const Handle<CommonPushButtonGroup>& group, bool isShown) {
        group->SelectedIndex(isShown ? ShownIndex : HiddenIndex);
    };
    select(pvpRankingSetting, setting.is_pvp_ranking_display);
    select(guildRaidSetting, setting.is_guild_raid_best_score_display);
    select(produceStageSetting, setting.is_cleared_max_stage_display);
    select(produceLessonSetting, setting.is_cleared_max_lesson_stage_display);
    dialog->Open();
}

void TownProfileDisplaySettingDialogLayer::Apply()
{
    PlayerProfileDisplaySetting& setting = *GetProperties()->ChangeDifferenceProfile()->DisplaySetting();
    setting.is_pvp_ranking_display = IsOnPvpRanking();
    setting.is_guild_raid_best_score_display = IsOnGuildRaid();
    setting.is_cleared_max_stage_display = IsOnProduceStage();
    setting.is_cleared_max_lesson_stage_display = IsOnProduceLesson();
    dialog->Close();
}

} // namespace

REGISTER_COMPONENT(TownProfileDisplaySettingDialogLayer);

} // namespace Orvel
