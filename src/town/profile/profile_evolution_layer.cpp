#include "base/containers/collections.h"
#include "base/log.h"
#include "common/thumbnails/pictures.h"
#include "common/widgets/buttons/common_push_button.h"
#include "engine/scene/component_registry.h"
#include "engine/timeline/timeline_director.h"
#include "engine/ui/graphics/text.h"
#include "masterdata/produce/produce_stage.h"
#include "masterdata/tables/media/sound_types.h"
#include "masterdata/tables/player/player_ranks.h"
#include "masterdata/units/character.h"
#include "masterdata/units/voice.h"
#include "messages/timeline_messages.h"
#include "network/apis/units/constants.h"
#include "network/entities/player/player_entity.h"
#include "network/entities/units/player_unit_entity.h"
#include "sound/se_playback.h"
#include "sound/voice_playback.h"
#include "ui/text/ui_localization_text.h"
#include "view/view_layer.h"

namespace Orvel {
namespace {

/// Celebrates an evolution that the server has made: the centre speaks, and the rank limit moves from the old group's
/// top to the new one's. The cached evolution count is already the new one.
class TownProfileEvolutionLayer final : public ViewLayer {
    void InitializeOnce() override;

    void PlayVoice() const;

    Handle<TimelineDirector> playableDirector;
    Handle<AvatarLargeMask> avatarLarge;
    Handle<Text> avatarNameText;
    Handle<Text> avatarMessageText;
    Handle<UILocalizationText> beforeMaxRankText;
    Handle<UILocalizationText> afterMaxRankText;
    Handle<UILocalizationText> rankUpConditionText;
    Handle<CommonPushButton> closeButton;
    std::string voiceAnimationId = "PlayVoice";
    FIELDS(playableDirector, avatarLarge, avatarNameText, avatarMessageText, beforeMaxRankText, afterMaxRankText,
           rankUpConditionText, closeButton, voiceAnimationId)

    Row<VoiceEvolutionData> voiceEvolution;
};

void TownProfileEvolutionLayer::InitializeOnce()
{
    closeButton->OnClickUp().Subscribe(this, [this] { PopView(); });
    OnCue(playableDirector, voiceAnimationId).Subscribe(this, [this] { PlayVoice(); });
    PlaySe(SeType::PlayerRankEvolution);
    playableDirector->Play();

    const auto center = EntityRepository::Get<PlayerUnitEntity>()->GetMainUnit(DeckConstants::ProduceDeckNumber);
    const int characterId = center->CharacterId();
    avatarLarge->Setup(center->AvatarId(), true, false);
    const auto character = Table<CharacterData>().FirstOrDefaultWithErrorLog(characterId);
    avatarNameText->SetText(character ? character->Name : "");
    voiceEvolution = Table<VoiceEvolutionData>().FirstWhere(&VoiceEvolutionData::CharacterId, characterId);
    avatarMessageText->SetText(voiceEvolution ? voiceEvolution->Message : "");

    const int evolutionCount = EntityRepository::Get<PlayerEntity>()->Player->EvolutionCount();
    if (evolutionCount < 1)
        return LogError("The awakening effect was called without an awakening");

    const auto condition =
        Table<PlayerRankUpConditionData>().FirstWhere(&PlayerRankUpConditionData::CurrentEvolution, evolutionCount - 1);
    const auto stage = condition ? Table<ProduceStageData>().FirstOrDefaultWithErrorLog(condition->StageId) : nullptr;
    rankUpConditionText->Set(stage ? stage->Number : 0);
    beforeMaxRankText->Set(PlayerPlayer::RankLimitOf(evolutionCount - 1));
    afterMaxRankText->Set(PlayerPlayer::RankLimitOf(evolutionCount));
}

void TownProfileEvolutionLayer::PlayVoice() const
{
    if (voiceEvolution)
        PlayCue(VoiceCue{GetCharacterVoiceFileName(voiceEvolution->CharacterId), voiceEvolution->CueName});
}

} // namespace

REGISTER_COMPONENT(TownProfileEvolutionLayer);

} // namespace Orvel
