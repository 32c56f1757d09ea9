/*
 * Prepares and plays the opening, and hands control to the title's buttons when it ends.
 * Initialize picks a movie and the member's row, then downloads their files unless the title is
 * restored, and PlayStart may run only once isInitialized is set. The opening ends through the
 * timeline's own callback or through OnSkip, and both meet in OnCompleted, which lets only the
 * first through. Two fields double as state: a non-empty currentBgmName means that the opening has
 * started, and an inactive skip button means that it is over.
 */
#include "title/title_effector.h"

#include "base/containers/collections.h"
#include "base/log.h"
#include "base/numbers/random.h"
#include "content/files/raw_asset.h"
#include "content/index/indexer.h"
#include "core/tasks/coroutine_runner.h"
#include "engine/reactive/timers.h"
#include "engine/scene/component_registry.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/graphics/canvas.h"
#include "masterdata/resource_paths.h"
#include "masterdata/tables/media/title.h"
#include "sound/sound_manager_extensions.h"
#include "stage/movie/movie_player_base.h"
#include "stage/timeline/timeline_player.h"
#include "ui/effects/separation_transition.h"
#include "ui/loaders/ui_texture_loader.h"
#include "view/bgm_switcher.h"
#include "view/view_names.h"

namespace Orvel {
namespace {

constexpr float BgmFadeSeconds = 0.5f;

/// The member's row for this season, or else her usual one.
Row<TitleTopCharacterData> FindModel(int characterId)
{
    // A row that is valid now and not a default wins over the default one. With several such rows,
    // the first in the table's order is taken. The result is null if the member has neither kind.
    const auto rows = Table<TitleTopCharacterData>().Where(&TitleTopCharacterData::CharacterId, characterId);
    const auto seasonal = FirstOrDefault(rows, [](const auto& row) { return row->IsValid() && !row->IsDefault(); });
    return seasonal ? seasonal : FirstOrDefault(rows, [](const auto& row) { return row->IsDefault(); });
}

/// A dialog's backdrop is a picture of the title, which must be whole again the moment that it closes.
void LoadAndKeep(UITextureLoader& loader, const std::string& path)
{
    loader.LoadAssetBundle(path, false);
}

} // namespace

REGISTER_COMPONENT(TitleCharacter);
REGISTER_COMPONENT(TitleEffector);

void TitleCharacter::Setup(const std::string& path)
{
    LoadAndKeep(*character, path);
    LoadAndKeep(*characterBlurBase, path);
}

void TitleCharacter::Skip()
{
    bgTransition->Complete();
}

void TitleEffector::OnWake()
{
    // The buttons stay invisible until PlayStart and untouchable until OnCompleted, so a tap
    // during the opening can only reach the skip button.
    uiCanvasGroup->SetAlpha(0);
    uiCanvasGroup->SetInteractable(false);
    uiCanvasGroup->SetBlocksRaycasts(false);
    skipButton->OnClick().Subscribe(this, [this] { OnSkip(false); });
}

// A dialog that covers the title stops its timeline, and would leave the opening half played.
void TitleEffector::OnEnable()
{
    // Does nothing before PlayStart, when currentBgmName is still empty, nor after the end.
    if (!currentBgmName.empty() && !IsCompleted())
        RunNextFrame(this, [this] { OnSkip(false); });
}

void TitleEffector::Initialize(int characterId, bool isRestored)
{
    // Chosen once and kept, because MoviePath is used both for the download and for playing, and
    // the two must name the same movie.
    currentMovieIndex = Random::Range(1, movieMax + 1);
    // isInitialized becomes true only when a row was found, so the methods behind that check may
    // use currentModel without testing it.
    currentModel = FindModel(characterId);
    if (!currentModel)
        LogError("NotFound TitleTopCharacter {0}", characterId);
    else if (isRestored)
        isInitialized = true;
    else
        CoroutineRunner::Run(PreDownload());
}

std::string TitleEffector::MoviePath() const
{
    return ResourcePaths::Format(PathType::TitleMovie, currentMovieIndex);
}

Routine TitleEffector::PreDownload()
{
    const int id = currentModel->CharacterId;
    const std::string voiceBank =
        Format("{0}/{1}.*", SoundManager::DlcBasePath, ResourcePaths::Get(PathType::TitleVoice));
    Indexer::Download(std::vector{voiceBank, MoviePath()}, AssetType::RawAsset);
    Indexer::Download(std::vector{ResourcePaths::Format(PathType::TitleCharacterBG, id),
                                  ResourcePaths::Format(PathType::TitleCharacter, id)},
                      AssetType::AssetInBundle);
    // The downloads above are only started there. IsInitialized keeps answering false until the
    // downloader is idle.
    co_await WaitWhile(Downloader::IsRunning);
    isInitialized = true;
}

void TitleEffector::PlayStart(bool isRestored)
{
    if (!isInitialized) {
        LogWarning("TitleEffector has not finished setting up.");
        return;
    }
    uiCanvasGroup->SetAlpha(1);
    // Must come before the timeline starts, because it writes the TrackGroupName that is passed to
    // PlayWithMute.
    SetupCharacter();
    PlayMovie();
    TimelinePlayer::PlayWithMute(director, {requiredTrackName, currentModel->TrackGroupName}, [this] {
        // A timeline that stops because the title was hidden has not ended. OnEnable finishes that
        // opening when the title returns.
        if (director->IsActiveInHierarchy())
            OnCompleted(false);
    });
    currentBgmName = ComponentLocator::Get<BgmSwitcher>()->SetupBgm(ViewNames::TitleTop);
    // OnSkip ignores calls while currentBgmName is empty, so this has to follow the line that sets
    // it.
    if (isRestored)
        OnSkip(true);
}

void TitleEffector::SetupCharacter()
{
    const TitleTopCharacterData& model = *currentModel;
    LoadAndKeep(*characterBg, ResourcePaths::Format(PathType::TitleCharacterBG, model.CharacterId));
    if (Count(trackTargets) < model.TrackIndex) {
        LogError("The effect's track index is not valid => index: {0}", model.TrackIndex);
        return;
    }

    int position = 0;
    for (const Handle<TitleCharacter>& slot : trackTargets) {
        if (!slot) {
            LogError("No trackTargets reference. index: {0}", position);
            continue;
        }
        // TrackIndex counts from 1: with three places and an index of 2, the second is shown and
        // the other two are hidden.
        const bool isHers = ++position == model.TrackIndex;
        slot->SetActive(isHers);
        if (isHers) {
            currentSlot = slot;
            model.TrackGroupName = slot->ObjectName();
            slot->Setup(ResourcePaths::Format(PathType::TitleCharacter, model.CharacterId));
        }
    }

    logoImage->SetSprite(model.IsBlackLogo ? logoBlack : logoWhite);
    logoRoot->SetLocalPosition({model.LogoPositionX, model.LogoPositionY, 0});
}

void TitleEffector::PlayMovie()
{
    RawAsset::DownloadIfNeeded(MoviePath(), this, [this](const std::optional<std::string>& devicePath) {
        // The file may arrive after a skip. Playing it then would start a movie that OnCompleted
        // has already stopped.
        if (!devicePath || IsCompleted())
            return;
        moviePlayer->SetupPlayer(*devicePath, false);
        moviePlayer->Play();
    });
}

void TitleEffector::OnSkip(bool isSkipVoice)
{
    if (!isInitialized || currentBgmName.empty() || IsCompleted())
        return;
    // Setting the time alone would not redraw the scene, so Evaluate applies the state at
    // skipTime. The music is then restarted at the same second to stay in step with the picture.
    director->SetTime(skipTime);
    director->Evaluate();

    const auto sound = ComponentLocator::Get<SoundManager>();
    sound->StopBGM(SoundManager::AllChannels, BgmFadeSeconds);
    PlayBGMFromResource(sound, currentBgmName, 0, 0, 0, BgmFadeSeconds, BgmFadeSeconds, skipTime);

    OnCompleted(isSkipVoice);
    if (currentSlot)
        currentSlot->Skip();
    logoTransition->Complete();
}

bool TitleEffector::IsCompleted() const
{
    return !skipButton->IsActiveSelf();
}

void TitleEffector::OnCompleted(bool isSkipVoice)
{
    if (IsCompleted())
        return;
    // Comes first because IsCompleted reads this button. A handler of the event below that calls
    // back in, or the timeline's later end, then finds the opening over and returns.
    skipButton->SetActive(false);
    uiCanvasGroup->SetInteractable(true);
    uiCanvasGroup->SetBlocksRaycasts(true);
    moviePlayer->StopMovie();
    CompletedHandler.Invoke();
    if (!isSkipVoice)
        ComponentLocator::Get<SoundManager>()->PlayVoice(ResourcePaths::Get(PathType::TitleVoice),
                                                         currentModel->VoiceName());
}

} // namespace Orvel
