/*
 * Plays a movie with the background music silenced, and turns the skip button into a question that
 * either resumes the movie or hands over to the subclass's OnSkip. PlayMovie mutes the music, and
 * it comes back on layer exit or when a subclass calls SetBgmVolumeOn sooner; hiding the player
 * does not restore it.
 */
#include "tutorial/movie/tutorial_base_movie_player_layer.h"

#include "common/dialogs/common_dialog_properties.h"
#include "common/widgets/buttons/common_push_button.h"
#include "core/objects/component_locator.h"
#include "masterdata/localization_text.h"
#include "media/movie/common_movie_player.h"
#include "sound/sound_manager.h"

namespace Orvel {

void TutorialMoviePlayerLayerBase::InitializeOnce()
{
    moviePlayer->SetIsPause(false);
    // A tutorial movie is watched through or skipped; it has no seek bar and no pause button.
    moviePlayer->SetTimelineActive(false);
    moviePlayer->FadeOut(true, true);
    skipButton->OnClickUp().Subscribe(this, [this] { OnClickSkip(); });
}

void TutorialMoviePlayerLayerBase::OnLayerExit()
{
    // Restored on leaving, so that a movie cut short does not leave the music at volume 0.
    SetBgmVolumeOn(true);
}

void TutorialMoviePlayerLayerBase::PlayMovie(const std::string& path, std::function<void()> onComplete, bool isFitWidth)
{
    SetBgmVolumeOn(false);
    moviePlayer->SetActive(true);
    moviePlayer->Play(path, false, {.onComplete = std::move(onComplete)});
    moviePlayer->SetFitWidth(isFitWidth);
}

void TutorialMoviePlayerLayerBase::HideMoviePlayer()
{
    moviePlayer->SetActive(false);
}

void TutorialMoviePlayerLayerBase::SetBgmVolumeOn(bool isOn)
{
    // Sets a fixed 100 or 0 and remembers no earlier level, so repeating a call does no harm.
    ComponentLocator::Get<SoundManager>()->SetSubVolume(SoundType::Bgm, isOn ? 100 : 0);
}

void TutorialMoviePlayerLayerBase::OnClickSkip()
{
    moviePlayer->SetIsPause(true);
    const auto box = New<CommonDialogProperties>();
    box->SetTitle(LocalizationText::Get("TutorialMovieLayer-02"));
    box->SetMessage(LocalizationText::Get("TutorialMovieLayer-03"));
    box->SetBackButton(LocalizationText::Get("dialog_button_cancel"));
    box->SetPrimaryButton(LocalizationText::Get("TutorialMovieLayer-04"));
    Director().Push(ViewNames::CommonDialog, box).OnResult(this, [this](const PopCommonDialogProperties& answer) {
        // Back alone resumes the movie; another answer counts as a yes.
        if (answer.ClickButtonType() == ViewButtonType::Back)
            moviePlayer->SetIsPause(false);
        else
            OnSkip();
    });
}

} // namespace Orvel
