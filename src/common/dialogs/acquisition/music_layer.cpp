/*
 * Presents new songs in turn, each with its music and its effect, and then asks whether to put it
 * on the set list. Play starts the song at the current index, the end of the effect leads to
 * OnPresented, and that leads, after a delay, to the question. Next and Close do nothing during
 * that stretch, which isPresenting marks. The usual background music comes back on closing or on
 * leaving for the set list screen.
 */
#include "base/containers/collections.h"
#include "common/dialogs/acquisition/acquisition_properties.h"
#include "common/dialogs/acquisition/media_information.h"
#include "common/dialogs/common_dialog_properties.h"
#include "common/toast/toast.h"
#include "common/widgets/buttons/common_push_button.h"
#include "core/objects/component_locator.h"
#include "core/reports/store_review_manager.h"
#include "engine/reactive/timers.h"
#include "engine/scene/component_registry.h"
#include "masterdata/tables/media/music.h"
#include "network/api_request_task.h"
#include "network/apis/player/appearance.h"
#include "network/entities/player/player_set_list_entity.h"
#include "sound/sound_manager_extensions.h"
#include "view/bgm_switcher.h"
#include "view/view_layer.h"

namespace Orvel {
namespace {

constexpr float BgmFadeSeconds = 0.5f;
constexpr double ReviewDelaySeconds = 0.5;
constexpr double QuestionDelaySeconds = 1;

void RestoreBgm()
{
    ComponentLocator::Get<BgmSwitcher>()->SetupBgm(BgmSwitcher::DefaultViewName);
}

/// Plays new songs one by one, and offers to put each on the set list.
class CommonGetMusicLayer final : public ViewLayerOf<GetMusicProperties> {
    void InitializeOnce() override;
    void OnLayerAppearOnce() override { Play(); }

    void Play();
    void Next();
    void Close();
    void OnPresented(const Row<BattleMusicData>& music);
    void AskAboutSetList(const BattleMusicData& music);
    void SetAsBossMusic();

    Handle<GetMusicEffect> musicEffect;
    int reviewTriggerMusicId = 1007001;
    FIELDS(musicEffect, reviewTriggerMusicId)

    std::vector<int> musicIds;
    int musicIndex = 0;
    /// A song cannot be left before its question, which would otherwise be asked of the next one.
    bool isPresenting = false;
};

void CommonGetMusicLayer::InitializeOnce()
{
    musicIds = GetProperties()->MusicIds();
    musicEffect->CloseButton()->OnClickUp().Subscribe(this, [this] { Close(); });
    musicEffect->NextButton()->OnClickUp().Subscribe(this, [this] { Next(); });
}

void CommonGetMusicLayer::Play()
{
    // The last song gets the close button: with three ids, index 2 gives 3 >= 3, while 0 and 1
    // give the next button. An empty list gives 1 >= 0, so the view can still be closed.
    musicEffect->ShowButton(musicIndex + 1 >= Count(musicIds));
    const auto music = Table<BattleMusicData>().FirstOrDefaultWithErrorLog(AtOrDefault(musicIds, musicIndex));
    // isPresenting is still false here, so the player can go on past a song that has no row.
    if (!music)
        return;

    isPresenting = true;
    PlayBGMFromResource(ComponentLocator::Get<SoundManager>(), music->SoundName, 0, 0, 0, BgmFadeSeconds,
                        BgmFadeSeconds, music->StartTime, music->EndTime, true);
    // The callback keeps its own copy of the row handle, so the later steps get the song that was
    // presented, whatever the index is by then.
    musicEffect->Setup(music->Id, Owner(this).Guard([this, music] { OnPresented(music); }));
}

void CommonGetMusicLayer::Next()
{
    if (isPresenting)
        return;
    ++musicIndex;
    Play();
}

void CommonGetMusicLayer::Close()
{
    if (isPresenting)
        return;
    RestoreBgm();
    PopView();
}

void CommonGetMusicLayer::OnPresented(const Row<BattleMusicData>& music)
{
    // Lifted again in AskAboutSetList, which the second timer below reaches. The two calls have to
    // stay paired, or touch would remain blocked.
    BlockTouch();
    if (music->Id == reviewTriggerMusicId) {
        const auto review = [] {
            ComponentLocator::Get<StoreReviewManager>()->RequestReview(StoreReviewManager::ShowType::GetMusicStage30);
        };
        // Both timers start from the same moment, so the review request comes after 0.5 seconds
        // and the question after 1, not after 1.5.
        RunAfter(this, ReviewDelaySeconds, review, TimeMode::Real);
    }
    RunAfter(this, QuestionDelaySeconds, [this, music] { AskAboutSetList(*music); }, TimeMode::Real);
}

void CommonGetMusicLayer::AskAboutSetList(const BattleMusicData& music)
{
    isPresenting = false;
    UnblockTouch();

    const auto box = New<CommonDialogProperties>();
    box->SetTitle(LocalizationText::Get("GetMusic-SetListDialog-Title"));
    box->SetMessage(LocalizationText::Format("GetMusic-SetListDialog-Message", music.Title));
    box->SetBackButton(LocalizationText::Get("dialog_button_cancel"));
    box->SetPrimaryButton(LocalizationText::Get("GetMusic-SetListDialog-ToSetListButton"));
    box->SetAnyButton(LocalizationText::Get("dialog_button_ok"));
    Director().Push(ViewNames::CommonDialog, box).OnResult(this, [this](const PopCommonDialogProperties& answer) {
        // The roles are not what the labels suggest at first: Any carries the OK label and edits
        // the set list directly, while Primary leads to the set list screen. A back answer needs
        // no action.
        if (answer.ClickButtonType() == ViewButtonType::Any) {
            SetAsBossMusic();
        } else if (answer.ClickButtonType() == ViewButtonType::Primary) {
            RestoreBgm();
            Director().Push(ViewNames::TownMemberSetListDialog);
        }
    });
}

void CommonGetMusicLayer::SetAsBossMusic()
{
    const auto entry = New<SetListPlayerSetList>();
    entry->game_mode = ToInt(GameMode::boss);
    // Takes the song from the current index, so the index must not have moved since the question
    // was asked.
    entry->music_id = At(musicIds, musicIndex);
    entry->set_list_number = 1;

    SetListEditRequest request;
    request.set_lists = {entry};
    QueueRequest(request, this, [this](const Ref<SetListEditResponse>& response) {
        // The request carries one entry, so only the first one returned is applied. An empty list
        // changes nothing locally and shows no toast.
        if (response->updated_set_lists.empty())
            return;
        const SetListPlayerSetList& updated = *response->updated_set_lists.front();
        EntityRepository::Get<PlayerSetListEntity>()->EditSetList(updated.GameMode(), updated.music_id, 0);
        ShowLocalizedToast(this, "GetMusic-SetListDialog-UpdateToast");
    });
}

REGISTER_COMPONENT(CommonGetMusicLayer);

} // namespace
} // namespace Orvel
