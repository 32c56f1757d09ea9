#pragma once

#include "base/colour.h"
#include "masterdata/produce/produce_stage.h"
#include "masterdata/tables/guides/tutorial_types.h"
#include "tutorial/battle/tutorial_battle_layer_base.h"

namespace Orvel {

class UILocalizationText;

namespace Produce {
class AvatarThumbnailAnimation;
class CoolTime;
class MusicInformation;
} // namespace Produce

namespace TutorialBattles {

class TutorialSchedule;

/// The view "TutorialProduce": a produce stage, first as the demonstration right after the centre is chosen, and then
/// as the first stage proper, from which the schedule and the boss challenge are shown.
class TutorialProduceLayer final : public TutorialBattleLayerBase {
public:
    void OnTapGuide(const std::string& tapId);

    void SetStart(const std::vector<int>& useCharacterIds) override;
    void SetResult(const std::vector<int>& useCharacterIds) override;

private:
    void InitializeOnce() override;
    Routine Load(TutorialStepType stageStep);
    /// The stage that she produces, as its battle names it.
    Row<ProduceStageData> Stage() const;

    int battleMusicNumber = 1;
    int bossChallengeCount = 3;
    Color validChallengeCountTextColor = Color::FromBytes(82, 36, 92);
    Handle<TutorialSchedule> schedule;
    Handle<Produce::MusicInformation> musicInformation;
    Handle<UILocalizationText> stageNumberText;
    Handle<UILocalizationText> challengeButtonText;
    std::string scheduleGuideId;
    std::string challengeGuideId;
    Handle<CommonPushButton> scheduleButton;
    Handle<Produce::AvatarThumbnailAnimation> avatarThumbnailAnimation;
    Handle<Produce::CoolTime> coolTime;
    FIELDS_WITH_BASE(TutorialBattleLayerBase, battleMusicNumber, bossChallengeCount, validChallengeCountTextColor,
                     schedule, musicInformation, stageNumberText, challengeButtonText, scheduleGuideId,
                     challengeGuideId, scheduleButton, avatarThumbnailAnimation, coolTime)
};

} // namespace TutorialBattles
} // namespace Orvel
