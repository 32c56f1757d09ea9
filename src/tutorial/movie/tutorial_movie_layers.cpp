/*
 * Keeps the player's answer about tutorial movies in the stored settings, and supplies the dialog
 * that asks for it and a screen that plays a single movie. The dialog stores the answer before it
 * starts to close, and its view is popped from the closed event. The movie screen leaves the same
 * way whether the movie ends or is skipped.
 */
#include "common/arguments/tutorial_properties.h"
#include "common/widgets/dialogs/dialog_frame.h"
#include "core/settings/stored_settings_keys.h"
#include "engine/scene/component_registry.h"
#include "engine/storage/stored_settings.h"
#include "engine/ui/graphics/text.h"
#include "masterdata/localization_text.h"
#include "tutorial/movie/movie_skip_state.h"
#include "tutorial/movie/tutorial_base_movie_player_layer.h"

namespace Orvel {

MovieSkipState MovieSkipStates::Current()
{
    // The stored integer is the enum's own number, 1 for Skip and 2 for Play, so renumbering the
    // enum would change the meaning of answers already saved.
    return MovieSkipState(StoredSettings::GetInt(StoredSettingsKeys::CanSkipAllTutorialMovies()));
}

void MovieSkipStates::SetCurrent(MovieSkipState state)
{
    StoredSettings::SetInt(StoredSettingsKeys::CanSkipAllTutorialMovies(), ToInt(state));
    StoredSettings::Save();
}

namespace {

/// Asks once in each world whether the tutorials' movies are to be played, and remembers the answer.
class TutorialMoviePlaybackConfirmDialogLayer final : public ViewLayer {
    void OnLayerAppearOnce() override
    {
        dialog->OnClickButton().Subscribe(this, [this](ButtonType type) { OnClick(type); });
        dialog->SetActive(true);
        auto& parameters = dialog->CurrentParameters();
        parameters.title = LocalizationText::Get("TutorialMoviePlaybackConfirmDialogLayer-01");
        parameters.buttonParameters = {
            {ButtonType::Back, LocalizationText::Get("TutorialMoviePlaybackConfirmDialogLayer-02")},
            {ButtonType::Normal1, LocalizationText::Get("dialog_button_ok")},
        };
        dialogMessage->SetText(LocalizationText::Get("TutorialMoviePlaybackConfirmDialogLayer-03"));
        dialog->IsDisableBgButton = true;
        dialog->OnClosed().Subscribe(this, [this] { PopOwnView(); });
        dialog->Open();
    }

    void OnClick(ButtonType type)
    {
        // Back is an answer here and not a cancel: it stores Skip, so the state is no longer None
        // afterwards. A type other than these two closes the dialog and leaves the stored state
        // alone.
        if (type == ButtonType::Normal1)
            MovieSkipStates::SetCurrent(MovieSkipState::Play);
        else if (type == ButtonType::Back)
            MovieSkipStates::SetCurrent(MovieSkipState::Skip);
        dialog->Close();
    }

    Handle<CommonUniqueDialog> dialog;
    Handle<Text> dialogMessage;
    FIELDS(dialog, dialogMessage)
};

/// Plays one tutorial movie on the whole screen, and closes when it is over or skipped.
class TutorialMoviePlayerLayer final : public TutorialBaseMoviePlayerLayer<TutorialMoviePlayerProperties> {
    void OnLayerAppearOnce() override
    {
        PlayMovie(GetProperties()->MovieRealPath(), [this] { PopView(); }, false);
    }

    // The music needs no call here, because the base class restores it in OnLayerExit.
    void OnSkip() override { PopView(); }
};

REGISTER_COMPONENT(TutorialMoviePlaybackConfirmDialogLayer);
REGISTER_COMPONENT(TutorialMoviePlayerLayer);

} // namespace
} // namespace Orvel
