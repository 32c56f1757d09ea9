/*
 * Shows the player's own profile card and collects edits to it in one ChangeDifferenceProfile
 * record, which exists only once the profile response has arrived. The picker screens are handed
 * that same record, and the card redraws the part concerned when it resumes from them. A new name
 * goes to a confirmation screen of its own instead. Closing compares the record with the cached
 * player, sends a request only if something differs, and pops with an answer that tells of a
 * rename or a sent update.
 */
#include "base/containers/collections.h"
#include "base/text/text.h"
#include "common/arguments/center_member_select_properties.h"
#include "common/arguments/center_type_properties.h"
#include "common/badges/archive_badge_manager.h"
#include "common/badges/player_profile_badge_handler.h"
#include "common/center_member/center_select_properties.h"
#include "common/dialogs/spend/wallet_bar.h"
#include "common/profile/change_difference_profile.h"
#include "common/profile/common_player_profile.h"
#include "common/toast/toast.h"
#include "common/widgets/buttons/common_push_button.h"
#include "common/widgets/buttons/touch_buttons.h"
#include "common/widgets/common_text_field.h"
#include "common/widgets/notices/common_lock.h"
#include "core/objects/component_locator.h"
#include "engine/reactive/broker.h"
#include "engine/reactive/timers.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/transform.h"
#include "engine/ui/graphics/text.h"
#include "masterdata/produce/produce_stage.h"
#include "masterdata/tables/player/player_ranks.h"
#include "messages/player_messages.h"
#include "messages/suppress_messages.h"
#include "network/api_request_task.h"
#include "network/apis/player/account.h"
#include "network/apis/player/profile.h"
#include "network/apis/units/constants.h"
#include "network/apis/units/unit.h"
#include "network/entities/player/player_entity.h"
#include "network/entities/units/player_unit_entity.h"
#include "town/menu/global_menu_layer.h"
#include "town/profile/change_name_properties.h"
#include "view/view_layer.h"
#include "view/view_layer_queue.h"

namespace Orvel {
namespace {

Ref<PlayerPlayer> CachedPlayer()
{
    return EntityRepository::Get<PlayerEntity>()->Player;
}

/// The player's own profile card, where the name is changed at once and everything else is collected and sent in
/// one update as the screen closes.
class TownMyProfileLayer final : public ViewLayer {
public:
    /// The most lines that a comment may take on the card.
    static constexpr int InputLineCountLimit = 3;

private:
    void InitializeOnce() override;
    void OnLayerAppear() override;
    void OnLayerResumeFrom(const std::string& viewName, const Ref<Properties>& result) override;
    void OnFinishResumeAnimationFrom(const std::string& viewName, const Ref<Properties>& result) override;

    void WireButtons();
    void OnProfileReceived();
    void OnUpdateRankUI();
    void OnEndEditName(const std::string& typed);
    void OnEndEditComment(const std::string& typed);
    void OnClickEvolution();
    void OnClickChangeCenter();
    void OnReturnFromCenterChange(const PopCenterChangeConfirmProperties& result);
    void Close();
    void PopWithResult();

    void PushWithRecord(std::string_view viewName);
    void PushEmblem(bool isMain);
    void UpdateCenterBadge();
    void UpdateStillBadge();
    int CountCommentLines(std::string_view comment) const;

    Handle<CommonPlayerProfile> playerProfile;
    Handle<CommonPushButton> displaySettingButton;
    Handle<CommonPushButton> evolutionButton;
    Handle<CommonPushButton> changeCenterButton;
    Handle<CommonPushButton> vipButton;
    Handle<CommonLock> evolutionLock;
    Handle<EngineObject> evolutionBadge;
    Handle<EngineObject> goChangeCenterBadge;
    Handle<EngineObject> goProfileAvatarStillBadge;
    int inputNameMaxQuantity = 10;
    int inputDescriptionMaxQuantity = 60;
    FIELDS(playerProfile, displaySettingButton, evolutionButton, changeCenterButton, vipButton, evolutionLock,
           evolutionBadge, goChangeCenterBadge, goProfileAvatarStillBadge, inputNameMaxQuantity,
           inputDescriptionMaxQuantity)

    bool isEvolutionReady = false;
    // Null until OnProfileReceived, so handlers that may run earlier test it first. The pickers
    // share this one object; replacing it while one is open would cut the card off from that
    // picker's edits.
    Ref<ChangeDifferenceProfile> changeDifferenceProfile;
    std::vector<Ref<PlayerProfileUpdateParam>> updateParameters;
    // One object serves the whole life of the screen: a rename or a successful update sets
    // IsChanged on it, and PopWithResult hands it back whichever way the screen closes.
    Ref<PopMyProfileProperties> popMyProfileProperties = New<PopMyProfileProperties>();
};

void TownMyProfileLayer::InitializeOnce()
{
    Broker::Receive<UpdatePlayerEntityMessage>().Subscribe(this, [this] { OnUpdateRankUI(); });
    WireButtons();

    playerProfile->NameTextField()->GetInputField()->OnEndEdit().Subscribe(this, [this](const std::string& name) {
        // An unchanged name stops here. OnEndEditName compares once more, because cutting a name
        // that is too long can turn it back into the cached one.
        if (name != CachedPlayer()->name)
            OnEndEditName(name);
    });
    playerProfile->CommentTextField()->GetInputField()->OnEndEdit().Subscribe(this, [this](const std::string& comment) {
        // The comparison is with the pending record and not with the cached player, so that typing
        // the old comment back after an edit still reaches the record.
        if (changeDifferenceProfile && comment != changeDifferenceProfile->Description())
            OnEndEditComment(comment);
    });

    // The card stays hidden until the response calls OnProfileReceived. The centre badge needs
    // neither the response nor the record, so it is set at once.
    playerProfile->SetActive(false);
    QueueRequest(PlayerProfileGetRequest{}, this,
                 [this](const Ref<PlayerProfileGetResponse>&) { OnProfileReceived(); });
    UpdateCenterBadge();
}

void TownMyProfileLayer::WireButtons()
{
    displaySettingButton->OnClickUp().Subscribe(this,
                                                [this] { PushWithRecord(ViewNames::TownProfileDisplaySettingDialog); });
    evolutionButton->OnClickUp().Subscribe(this, [this] { OnClickEvolution(); });
    changeCenterButton->OnClickUp().Subscribe(this, [this] { OnClickChangeCenter(); });
    vipButton->OnClickUp().Subscribe(this, [] { Director().Push(ViewNames::CommonVipServiceDialog); });
    playerProfile->CloseButton()->Button()->OnClickUp().Subscribe(this, [this] { Close(); });
    playerProfile->ChangeAvatarLargeButton()->OnClickUp().Subscribe(
        this, [this] { PushWithRecord(ViewNames::TownSelectProfileStillDialog); });
    playerProfile->ChangeProfileThumbnailButton()->OnClickUp().Subscribe(
        this, [this] { PushWithRecord(ViewNames::TownSelectProfileThumbnail); });
    playerProfile->ChangeMainProfileEmblemButton()->OnClickUp().Subscribe(this, [this] { PushEmblem(true); });
    playerProfile->ChangeSubProfileEmblemButton()->OnClickUp().Subscribe(this, [this] { PushEmblem(false); });
}

void TownMyProfileLayer::OnProfileReceived()
{
    // The record starts from the cached player, the same source that Close later compares it with.
    changeDifferenceProfile = New<ChangeDifferenceProfile>(*CachedPlayer());
    playerProfile->SetActive(true);
    playerProfile->SetupMyself();
    OnUpdateRankUI();
    UpdateStillBadge();
}

void TownMyProfileLayer::OnLayerAppear()
{
    DeactivateWalletBar();
    playerProfile->UpdateInformationMyself();
}

// Runs after the response and on each UpdatePlayerEntityMessage, so it works from whatever state
// the last run left. The badge is cleared first because the early returns skip the line that sets
// it.
void TownMyProfileLayer::OnUpdateRankUI()
{
    playerProfile->UpdateInformationMyself();
    evolutionBadge->SetActive(false);

    const auto menu = ComponentLocator::GetOrNull<CommonGlobalMenuLayer>();
    const bool isUnveiled = menu && menu->IsUnveiledPlayerEvolution();
    evolutionButton->SetActive(isUnveiled);
    if (!isUnveiled)
        return;

    const PlayerPlayer& player = *CachedPlayer();
    if (player.IsMaxEvolution()) {
        evolutionButton->SetActive(false);
        return;
    }

    // OnClickEvolution reads this stored flag and does not ask the player again, so a tap follows
    // what the button shows.
    isEvolutionReady = player.IsEvolutionReady();
    evolutionButton->SetColor(isEvolutionReady);
    evolutionLock->SetActive(!isEvolutionReady);
    evolutionBadge->SetActive(isEvolutionReady);
    // The lock names the rank at which the evolution opens: her rank limit, where her rank stops and which the
    // evolution's performance names as the limit that it raises.
    if (const int limit = player.RankLimit(); limit >= 1)
        evolutionLock->Setup(limit);
}

// Cuts the typed name, then either restores the cached one or asks for confirmation; the pending
// record is not touched. With the default limit of 10, a name of 12 UTF-16 units keeps its first
// 10, and a character outside the basic plane uses two of them.
void TownMyProfileLayer::OnEndEditName(const std::string& typed)
{
    const std::string name = Utf16Substring(typed, 0, inputNameMaxQuantity);
    const std::string& cached = CachedPlayer()->name;
    if (IsBlank(name) || name == cached)
        return playerProfile->NameTextField()->UpdateInputFieldText(cached);
    if (Director().IsTransitionRunning())
        return;

    const auto change = New<ChangeNameProperties>();
    change->SetChangeName(name);
    Director()
        .Push(ViewNames::TownMyProfileChangeName, change)
        .OnResult(this, [this](const PopChangeNameProperties& answer) {
            // Whatever the answer, the field is filled from the cached player again: a declined
            // name disappears, and an accepted one shows as the cache holds it. Only the primary
            // button marks the profile as changed.
            playerProfile->NameTextField()->UpdateInputFieldText(CachedPlayer()->name);
            if (answer.ClickButtonType() == ViewButtonType::Primary)
                popMyProfileProperties->IsChanged = true;
        });
}

// FitProfileComment gets both limits and a line counter, and gives back either a text to use or
// nothing. With nothing, the field returns to the last pending comment and not to the cached one,
// so earlier edits of this visit survive.
void TownMyProfileLayer::OnEndEditComment(const std::string& typed)
{
    const Handle<CommonTextField> field = playerProfile->CommentTextField();
    const auto comment = FitProfileComment(typed, inputDescriptionMaxQuantity, InputLineCountLimit,
                                           [this](std::string_view text) { return CountCommentLines(text); });
    if (!comment)
        return field->UpdateInputFieldText(changeDifferenceProfile->Description());
    field->UpdateInputFieldText(*comment);
    changeDifferenceProfile->SetDescription(*comment);
}

// Measures against the present width of the field's own text component, so the result depends on
// the layout of this card.
int TownMyProfileLayer::CountCommentLines(std::string_view comment) const
{
    const Text& text = *playerProfile->CommentTextField()->GetInputField()->TextComponent();
    return Count(text.Measure(comment, text.GetRectTransform()->Size().x).lines);
}

// While the evolution is locked, a tap only explains the condition in a toast. Otherwise the
// performance screen is pushed once the request has succeeded, and the suppression begun here is
// lifted in OnFinishResumeAnimationFrom.
void TownMyProfileLayer::OnClickEvolution()
{
    const PlayerPlayer& player = *CachedPlayer();
    if (!isEvolutionReady) {
        // Without a condition or a stage row the toast still appears, with 0 as the stage number.
        const auto condition = player.EvolutionCondition();
        const auto stage =
            condition ? Table<ProduceStageData>().FirstOrDefaultWithErrorLog(condition->StageId) : nullptr;
        return ShowLocalizationFormatToast(this, "TownMyProfileLayer-24", player.CurrentMaxRank(),
                                           stage ? stage->Number : 0);
    }

    // No rank-up pop-up may come between the evolution and its performance.
    Broker::Publish(PlayerRankUpSuppressMessage{{this, true}});
    QueueRequest(PlayerEvolutionRequest{}, this, [](const Ref<PlayerEvolutionResponse>&) {
        DeactivateWalletBar();
        Director().Push(ViewNames::TownProfileEvolution);
    });
}

void TownMyProfileLayer::OnClickChangeCenter()
{
    const auto select = New<CenterMemberSelectProperties>();
    select->SetIsTutorial(false);
    select->SetCurrentCharacterId(
        EntityRepository::Get<PlayerUnitEntity>()->GetMainUnit(DeckConstants::ProduceDeckNumber)->CharacterId());
    const auto chosen = [this](const PopCenterMemberSelectProperties& answer) {
        // The badge is refreshed for any answer of this kind, while the picture is redrawn only if
        // the photo changed and there is a record to draw it from.
        UpdateCenterBadge();
        if (answer.IsCenterPhotoChanged && changeDifferenceProfile)
            playerProfile->RefreshAvatarImage(*changeDifferenceProfile);
    };
    // A change of centre, confirmed further up, pops straight back here past the screens that the choice opened, and
    // answers as the choice.
    Director()
        .Push(ViewNames::CommonCenterMemberSelect, select)
        .OnResult(this, chosen)
        .OnResult(this, [this](const PopCenterChangeConfirmProperties& change) { OnReturnFromCenterChange(change); });
}

// Passes the record itself and not a snapshot, which is how a picker's edits are present here on
// resume. Before the response there is no record, and the tap does nothing.
void TownMyProfileLayer::PushWithRecord(std::string_view viewName)
{
    if (!changeDifferenceProfile)
        return;
    const auto properties = New<BaseChangeProfileProperties>();
    properties->SetChangeDifferenceProfile(changeDifferenceProfile);
    Director().Push(viewName, properties);
}

void TownMyProfileLayer::PushEmblem(bool isMain)
{
    if (!changeDifferenceProfile)
        return;
    const auto properties = New<SelectProfileEmblemProperties>();
    properties->SetChangeDifferenceProfile(changeDifferenceProfile);
    properties->SetIsSelectMainTab(isMain);
    Director().Push(ViewNames::TownSelectProfileEmblem, properties);
}

// Each branch redraws the part that belongs to its picker, and does so from the record, because
// the cached player does not hold the pending choice yet.
void TownMyProfileLayer::OnLayerResumeFrom(const std::string& viewName, const Ref<Properties>&)
{
    if (changeDifferenceProfile) {
        if (viewName == ViewNames::TownSelectProfileEmblem) {
            playerProfile->SetupEmblem(*changeDifferenceProfile);
        } else if (viewName == ViewNames::TownSelectProfileThumbnail) {
            playerProfile->SetupThumbnail(*changeDifferenceProfile);
        } else if (viewName == ViewNames::TownSelectProfileStillDialog) {
            UpdateStillBadge();
            playerProfile->SetupAvatarLarge(*changeDifferenceProfile);
        }
    }
}

void TownMyProfileLayer::OnReturnFromCenterChange(const PopCenterChangeConfirmProperties& result)
{
    UpdateCenterBadge();
    if (!result.IsMainUnitChanged() || !changeDifferenceProfile)
        return;

    UpdateStillBadge();
    // The change gave the profile the new centre's picture, unless the player has picked one herself meanwhile.
    const bool isAvatarUpdated = AnyEquals(result.Response->profile_update_params, &PlayerProfileUpdateParam::type,
                                           ToInt(ProfileUpdateType::avatar_id));
    // Without this copy the record could still hold the former avatar, say 5, while the cached
    // player holds 8, and closing could then send 5 back as a difference. It has to come before
    // the refresh below, which draws from the record.
    if (!changeDifferenceProfile->IsChangeAvatarLarge() && isAvatarUpdated)
        changeDifferenceProfile->AvatarLarge()->avatar_id = CachedPlayer()->profile_avatar->avatar_id;
    playerProfile->RefreshAvatarImage(*changeDifferenceProfile);

    if (const auto queue = ComponentLocator::GetOrNull<ViewLayerQueue>(); queue && queue->Any()) {
        DeactivateWalletBar();
        queue->Dequeue();
    }
}

// Lifts the suppression that OnClickEvolution published with this same layer in the message. It
// waits for the resume animation and then one more frame, so nothing is released while the card is
// still moving in.
void TownMyProfileLayer::OnFinishResumeAnimationFrom(const std::string& viewName, const Ref<Properties>&)
{
    if (viewName == ViewNames::TownProfileEvolution)
        RunNextFrame(this, [this] { Broker::Publish(PlayerRankUpSuppressMessage{{this, false}}); });
}

void TownMyProfileLayer::Close()
{
    if (!changeDifferenceProfile)
        return PopWithResult();
    CollectProfileDifferences(*CachedPlayer(), *changeDifferenceProfile, updateParameters);
    if (updateParameters.empty())
        return PopWithResult();

    PlayerProfileUpdateRequest request;
    request.update_params = updateParameters;
    QueueRequest(
        request, this,
        [this](const Ref<PlayerProfileUpdateResponse>&) {
            popMyProfileProperties->IsChanged = true;
            PopWithResult();
        },
        [this](const Row<ErrorData>&) {
            // On failure the card stays open and only the comment is taken back, in the field and
            // the record together. If the field alone were reset, the record would carry the
            // refused text into the next comparison.
            const std::string& cached = CachedPlayer()->description;
            playerProfile->CommentTextField()->UpdateInputFieldText(cached);
            changeDifferenceProfile->SetDescription(cached);
        });
}

void TownMyProfileLayer::PopWithResult()
{
    PopOwnView(popMyProfileProperties);
    DeactivateWalletBar();
}

// Shows the badge manager's state at the moment of the call, so it is called again whenever a
// centre choice or change returns here.
void TownMyProfileLayer::UpdateCenterBadge()
{
    goChangeCenterBadge->SetActive(ComponentLocator::Get<ArchiveBadgeManager>()->IsAllCenterPhotoBadge());
}

void TownMyProfileLayer::UpdateStillBadge()
{
    goProfileAvatarStillBadge->SetActive(
        ComponentLocator::Get<PlayerProfileBadgeHandler>()->IsBadgeOnProfileAvatrStill());
}

} // namespace

REGISTER_COMPONENT(TownMyProfileLayer);

} // namespace Orvel
