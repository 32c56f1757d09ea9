#pragma once

#include "ui/scroll/scroll_settings.h"

namespace Orvel {

class CommonItemTypeThumbnail;
class CommonPushButton;
class MemberMissionModel;
class Text;
class UILocalizationText;

/// One growth mission: its title and state, its rewards, and the button that reports a tap once it may be claimed.
class MemberMissionCell final : public InfiniteGridCell {
public:
    void Setup(const MemberMissionModel& model);
    void OnWake() override;

private:
    void SetupRewards(const MemberMissionModel& model);

    std::string stateLocalization = "MemberMissionCell-State";
    Handle<Text> titleText;
    Handle<UILocalizationText> stateText;
    Handle<CommonPushButton> receiveButton;
    Handle<EngineObject> badge;
    Handle<EngineObject> progressLabel;
    Handle<CommonItemTypeThumbnail> rewardThumbnailTemplate;
    Handle<EngineObject> statusUpObject;
    Handle<Text> statusUpText;
    FIELDS(stateLocalization, titleText, stateText, receiveButton, badge, progressLabel, rewardThumbnailTemplate,
           statusUpObject, statusUpText)

    std::vector<Handle<CommonItemTypeThumbnail>> rewardThumbnails;
};

} // namespace Orvel
