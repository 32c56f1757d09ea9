/*
 * Plays the rank-up celebration: a timeline with the character's voice line, the old and new rank
 * titles, the reward cells and the status up. InitializeOnce fills the whole view from the
 * properties and the reward model, subscribes to its events and starts the timeline last. A cue
 * from the timeline makes the reward cells pop in, and its end unlocks the close button and may
 * push a movie view. Closing stops the voice, then either pushes the centre photo view or pops
 * this one with the new title as its result.
 */
#include "base/containers/collections.h"
#include "common/arguments/character_rank_properties.h"
#include "common/dialogs/acquisition/acquisition_properties.h"
#include "common/thumbnails/item_thumbnails.h"
#include "common/widgets/buttons/common_push_button.h"
#include "engine/reactive/broker.h"
#include "engine/scene/component_registry.h"
#include "engine/timeline/timeline_director.h"
#include "engine/ui/graphics/text.h"
#include "engine/ui/tween_animation.h"
#include "masterdata/resource_paths.h"
#include "masterdata/tables/media/photos.h"
#include "masterdata/units/character.h"
#include "masterdata/units/passive_skill.h"
#include "masterdata/units/style.h"
#include "messages/timeline_messages.h"
#include "messages/tooltip_messages.h"
#include "network/entities/player/archive_entity.h"
#include "sound/se_playback.h"
#include "sound/voice_playback.h"
#include "town/archive/character_rank_rewards.h"
#include "ui/loaders/ui_texture_loader.h"
#include "view/view_layer.h"

namespace Orvel {
namespace {

/// One reward of a rank-up, which pops in with the others and tells what it is when tapped.
class EffTrustUpRewardItemCell final : public Component {
public:
    void Setup(const CharacterRankRewardData& reward);
    void SetupCostumeSymbol(const CenterPhotoData& centerPhoto);
    // Restarts the animation from its beginning, so a repeated cue plays the pop-in again.
    void Play() { thumbnailAnimation->Restart(); }

    void OnWake() override;

private:
    Handle<RectTransform> Anchor() const { return GetRectTransform(); }

    Handle<CommonItemTypeThumbnail> itemThumbnail;
    Handle<TweenAnimation> thumbnailAnimation;
    Handle<CommonPushButton> button;
    // Shared by both kinds of tooltip, which are anchored to the cell's own rect, so one value
    // places them alike.
    Vector2 tooltipOffset{0, 70};
    FIELDS(itemThumbnail, thumbnailAnimation, button, tooltipOffset)

    std::optional<ActiveCommonTooltipMessage> rewardTooltipMessage;
    // A cell is set up either by Setup or by SetupCostumeSymbol, so one of the two messages at
    // most is filled. The tap handler sends whichever is there, and does nothing if neither is.
    std::optional<ActiveDirectTextSettingTooltipMessage> costumeTooltipMassage;
};

void EffTrustUpRewardItemCell::OnWake()
{
    // The thumbnail's own tooltip is turned off because the cell's button publishes one itself; a
    // single tap should have one source of tooltips.
    itemThumbnail->SetEnableTooltip(false);
    button->OnClickUp().Subscribe(this, [this] {
        if (rewardTooltipMessage)
            Broker::Publish(*rewardTooltipMessage);
        else if (costumeTooltipMassage)
            Broker::Publish(*costumeTooltipMassage);
    });
}

void EffTrustUpRewardItemCell::Setup(const CharacterRankRewardData& reward)
{
    itemThumbnail->Setup(reward.ItemType, reward.ItemId, reward.Quantity, true, {}, true);
    rewardTooltipMessage.emplace(Anchor(), TooltipType::Item, reward.ItemId, reward.ItemType, tooltipOffset, false);
}

void EffTrustUpRewardItemCell::SetupCostumeSymbol(const CenterPhotoData& centerPhoto)
{
    itemThumbnail->Setup(PathType::SymbolCostume, 1);
    // If the costume row is missing, the symbol is still shown but no message is stored, so a tap
    // on the cell has no effect.
    if (const auto costume = Table<CostumeData>().FirstOrDefaultWithErrorLog(centerPhoto.CostumeId))
        costumeTooltipMassage.emplace(Anchor(), costume->Name, costume->Description, tooltipOffset);
}

/// Celebrates a step of a member's trust: her words, her new rank, and what the step brought.
class TownArchiveCharacterRankUpLayer final : public ViewLayerOf<TownArchiveCharacterRankUpProperties> {
public:
    // Must match the message id of the timeline's UI event. If the two differ, the handler in
    // InitializeOnce drops the cue and the reward cells never play.
    static constexpr std::string_view EffectId = "RewardItem";

private:
    void InitializeOnce() override;

    void PlayVoice() const;
    void SetupRewards(const ArchiveCharacterRankUpRewardModel& model);
    void SetupStatusUp(const ArchiveCharacterRankUpRewardModel& model);
    void OnClosed();

    Handle<Text> characterName;
    Handle<Text> message;
    Handle<EngineObject> voiceIconObject;
    Handle<Text> beforeTitle;
    Handle<Text> afterTitle;
    Handle<UITextureLoader> characterLoader;
    Handle<Transform> rewardItem;
    Handle<EffTrustUpRewardItemCell> itemCellDefault;
    Handle<EngineObject> rewardStatus;
    Handle<Text> statusUpValue;
    Handle<Text> trustDescriptionLabel;
    Handle<CommonPushButton> voiceButton;
    Handle<CommonPushButton> closeButton;
    Handle<TimelineDirector> timelineDirector;
    FIELDS(characterName, message, voiceIconObject, beforeTitle, afterTitle, characterLoader, rewardItem,
           itemCellDefault, rewardStatus, statusUpValue, trustDescriptionLabel, voiceButton, closeButton,
           timelineDirector)

    /// Only once the timeline has reached its end.
    bool canClose = false;
    // The copies made by SetupRewards, without the template. They are kept so that the timeline
    // cue can reach them, and the list is not cleared, so SetupRewards must run once per layer.
    std::vector<Handle<EffTrustUpRewardItemCell>> cells;
};

void TownArchiveCharacterRankUpLayer::InitializeOnce()
{
    const auto arguments = GetProperties();
    const auto model = arguments->RewardModel();
    // Subscribed before the timeline is played at the end of this method, so its stop cannot be
    // missed. The movie id is copied into the handler, as the local arguments are gone by then. An
    // id of 0 means there is no movie to push, but closing is unlocked in either case.
    timelineDirector->OnStopped().Subscribe(this, [this, movieId = arguments->MovieId()] {
        canClose = true;
        if (movieId == 0)
            return;
        const auto movie = New<GetMovieProperties>();
        movie->SetMovieId(movieId);
        Director().Push(ViewNames::CommonGetMovie, movie);
    });

    characterName->SetText(arguments->CharacterName());
    PlayVoice();
    message->SetText(arguments->Message());
    voiceIconObject->SetActive(true);
    beforeTitle->SetText(arguments->BeforeTitle());
    afterTitle->SetText(model->Title);
    const int number = EntityRepository::Get<ArchiveEntity>()->GetSelectPhotoNumber(arguments->CharacterId());
    characterLoader->LoadAssetBundle(
        ResourcePaths::Format(PathType::CharacterArchive, arguments->CharacterId(), number));

    SetupRewards(*model);
    SetupStatusUp(*model);

    // Taps made while the timeline is still running are ignored rather than remembered; the player
    // has to tap again after its end.
    closeButton->OnClickUp().Subscribe(this, [this] {
        if (canClose)
            OnClosed();
    });
    voiceButton->OnClickUp().Subscribe(this, [this] { PlayVoice(); });
    Broker::Receive<UITimelineMessage>().Subscribe(this, [this](const UITimelineMessage& cue) {
        // The subscription goes through the broker and not through this layer's director, so both
        // the type and the id are checked before the cells react.
        if (cue.MessageType != PublishMessageType::UIEvent || cue.MessageId != EffectId)
            return;
        for (const auto& cell : cells)
            cell->Play();
    });

    PlaySe(SeType::ArchiveTrustUp);
    timelineDirector->Play();
}

void TownArchiveCharacterRankUpLayer::PlayVoice() const
{
    const auto arguments = GetProperties();
    // The qualifier is needed: inside this class the plain name finds the member function, which
    // hides the free one and takes no arguments.
    Orvel::PlayVoice(VoicePlayType::CharacterRankup, arguments->CharacterId(), {arguments->Rank()});
}

void TownArchiveCharacterRankUpLayer::SetupRewards(const ArchiveCharacterRankUpRewardModel& model)
{
    for (const auto& reward : model.Rewards) {
        const auto cell = Instantiate(itemCellDefault, rewardItem);
        cell->Setup(*reward);
        cells.push_back(cell);
    }
    if (model.CenterPhoto) {
        const auto cell = Instantiate(itemCellDefault, rewardItem);
        cell->SetupCostumeSymbol(*model.CenterPhoto);
        cells.push_back(cell);
    }
    // The template is hidden once the copies are made, so it does not appear as an extra, empty
    // reward. This also holds when the step has no rewards.
    itemCellDefault->SetActive(false);
}

void TownArchiveCharacterRankUpLayer::SetupStatusUp(const ArchiveCharacterRankUpRewardModel& model)
{
    rewardStatus->SetActive(model.PassiveSkill != nullptr);
    if (!model.PassiveSkill)
        return;
    const std::string& text = model.PassiveSkill->Text;
    // The first line is the value and the rest is the description. "Power +5\nFor all songs" shows
    // "Power +5" above "For all songs", and later line feeds stay in the description. Without a
    // line feed, find returns npos, substr then takes the whole text, and the description label is
    // hidden.
    const size_t lineFeed = text.find('\n');
    statusUpValue->SetText(text.substr(0, lineFeed));
    trustDescriptionLabel->SetActive(lineFeed != std::string::npos);
    if (lineFeed != std::string::npos)
        trustDescriptionLabel->SetText(text.substr(lineFeed + 1));
}

void TownArchiveCharacterRankUpLayer::OnClosed()
{
    StopVoice(-1, 0);
    const auto model = GetProperties()->RewardModel();
    if (model->CenterPhoto) {
        const auto photo = New<CommonGetCenterPhotoProperties>();
        photo->SetCenterPhoto(model->CenterPhoto);
        Director().Push(ViewNames::CommonGetCenterPhoto, photo);
        return;
    }
    const auto result = New<PopTownArchiveCharacterRankUpProperties>();
    // The title is read back from the label, which InitializeOnce filled from the model, so the
    // result matches what the player saw.
    result->SetTitle(afterTitle->GetText());
    PopOwnView(result);
}

REGISTER_COMPONENT(EffTrustUpRewardItemCell);
REGISTER_COMPONENT(TownArchiveCharacterRankUpLayer);

} // namespace
} // namespace Orvel
