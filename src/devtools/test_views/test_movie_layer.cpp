/*
 * Lists the movie files found under a content prefix and loops the one that is tapped. A tapped
 * cell publishes its name on the broker; the layer looks the name up, downloads the file if
 * needed, and hands the resulting path to the player. While a movie plays, taps on the screen
 * switch between pausing it with the list shown and resuming it with the menu faded out. The
 * playing and pause flags carry that state from one tap to the next.
 */
#include "base/containers/collections.h"
#include "common/widgets/buttons/common_push_button.h"
#include "content/files/raw_asset.h"
#include "core/objects/component_locator.h"
#include "devtools/test_views/back_key.h"
#include "engine/reactive/broker.h"
#include "engine/scene/component_registry.h"
#include "engine/tween/tween.h"
#include "engine/ui/graphics/canvas.h"
#include "engine/ui/graphics/text.h"
#include "sound/sound_manager.h"
#include "stage/movie/movie_player_base.h"
#include "ui/scroll/infinite_grid_scroll.h"
#include "ui/scroll/scroll_settings.h"
#include "view/overlays/overlay_objects.h"
#include "view/view_layer.h"

#include <filesystem>

namespace Orvel::Test {

// Carries the name shown in the cell and not the path, so the receiver has to look the file up by
// name.
struct ClickMovieCellMessage {
    std::string MovieName;
};

/// One movie of the movie test. A click publishes its name.
class MovieCell final : public InfiniteGridCell {
public:
    void Setup(const std::string& movieName) { movieNameText->SetText(movieName); }

    void OnWake() override
    {
        // The name is read from the text at the moment of the click, so a cell that has been set
        // up again for another movie publishes the new one.
        button->OnClickUp().Subscribe(
            this, [this] { Broker::Publish(ClickMovieCellMessage{std::string(movieNameText->GetText())}); });
    }

private:
    Handle<CommonPushButton> button;
    Handle<Text> movieNameText;
    FIELDS(button, movieNameText)
};

REGISTER_COMPONENT(MovieCell);

namespace {

constexpr float MenuFadeSeconds = 0.3f;

/// Lists every movie of the content, and plays the chosen one in a loop. A tap pauses it and brings the list back.
class TestMovieLayer final : public ViewLayer {
    struct MovieFile {
        std::string Name;
        std::string Path;
    };

    void InitializeOnce() override;
    void OnLayerExit() override;
    void OnClickMovieCell(const std::string& name);
    void PlayMovie(const MovieFile& file);
    void OnClickScreen();
    // The cell's index is a position in movieFiles, so that list must keep its order for as long
    // as the cells are bound.
    void OnUpdatedCell(InfiniteGridCell& cell)
    {
        if (const Handle<MovieCell> movie = cell.GetComponent<MovieCell>())
            movie->Setup(At(movieFiles, cell.Index()).Name);
    }
    void FadeOutMenu() { menuFade = Tweens::Fade(this, canvasGroup, 0, MenuFadeSeconds); }

    std::string moviePrefix = "Movies/";
    Handle<InfiniteGridScroll> scroll;
    Handle<CanvasGroup> canvasGroup;
    Handle<UIMoviePlayer> moviePlayer;
    Handle<CommonPushButton> screenButton;
    Handle<Text> movieName;
    FIELDS(moviePrefix, scroll, canvasGroup, moviePlayer, screenButton, movieName)

    std::vector<MovieFile> movieFiles;
    // Has a meaning only while isPlaying is true, and starts as false with each movie.
    bool isPause = false;
    bool isPlaying = false;
    // True while the layer still has an indicator to hide, either in the download's callback or on
    // exit.
    bool isDownloading = false;
    Tween menuFade;
};

void TestMovieLayer::InitializeOnce()
{
    ComponentLocator::Get<SoundManager>()->StopBGM(SoundManager::AllChannels, 0.5f);
    // The stem drops the folder and the extension: "Movies/opening.mp4" is listed as "opening",
    // and its full path is kept for the download.
    for (const FileEntry& entry : RawAsset::GetFileEntries(moviePrefix))
        movieFiles.push_back({std::filesystem::path(entry.Path).stem().string(), entry.Path});

    scroll->Initialize();
    scroll->BindCells(Count(movieFiles), [this](InfiniteGridCell& cell) { OnUpdatedCell(cell); });
    movieName->SetText("");
    screenButton->OnClickUp().Subscribe(this, [this] { OnClickScreen(); });
    Broker::Receive<ClickMovieCellMessage>().Subscribe(
        this, [this](const ClickMovieCellMessage& message) { OnClickMovieCell(message.MovieName); });
    // The screen has no button of its own to leave by.
    PopOnBackKey(*this);
}

void TestMovieLayer::OnLayerExit()
{
    // A download that is cut short by the closing calls nothing back.
    if (std::exchange(isDownloading, false))
        if (const auto overlay = ComponentLocator::GetOrNull<CommonOverlayObjects>())
            overlay->HideIndicatorOnly(false);
}

void TestMovieLayer::OnClickMovieCell(const std::string& name)
{
    // Two files that differ only by their extensions share a name: the first plays for both.
    const auto file = std::ranges::find(movieFiles, name, &MovieFile::Name);
    if (file != movieFiles.end())
        PlayMovie(*file);
}

void TestMovieLayer::PlayMovie(const MovieFile& file)
{
    moviePlayer->StopMovie();
    // Cleared before the download, so that if no path comes back a tap on the screen only makes
    // the menu visible again and does not touch the player.
    isPlaying = false;
    BlockTouch();
    const auto overlay = ComponentLocator::GetOrNull<CommonOverlayObjects>();
    if (overlay)
        overlay->ShowIndicatorOnly();
    isDownloading = true;
    // The file is captured by value, since the callback may run after the caller's reference has
    // ended.
    RawAsset::DownloadIfNeeded(file.Path, this, [this, file](const std::optional<std::string>& path) {
        isDownloading = false;
        // The overlay is looked up afresh, as it may have gone while the download ran.
        if (const auto still = ComponentLocator::GetOrNull<CommonOverlayObjects>())
            still->HideIndicatorOnly(false);
        // The indicator and the touch block are lifted before the early return below, so a failed
        // download gives control back too.
        UnblockTouch();
        // A file that the index does not list leaves the list as it was.
        if (!moviePlayer || !path)
            return;
        movieName->SetText(file.Name);
        moviePlayer->SetupPlayer(*path, true);
        moviePlayer->Play();
        isPlaying = true;
        isPause = false;
        screenButton->SetStateOn(false, true);
        // The list goes inactive at once, without waiting for the menu's fade to end.
        scroll->SetActive(false);
        FadeOutMenu();
    });
}

void TestMovieLayer::OnClickScreen()
{
    // A fade still under way would go on lowering the alpha that the next line sets to 1.
    menuFade.Kill();
    canvasGroup->SetAlpha(1);
    if (!isPlaying)
        return;
    // The first tap after a start turns false into true: the movie pauses and the list appears.
    // The second resumes it, hides the list and fades the menu.
    isPause = !isPause;
    moviePlayer->PauseOrResume(isPause);
    scroll->SetActive(isPause);
    if (!isPause)
        FadeOutMenu();
}

REGISTER_COMPONENT(TestMovieLayer);

} // namespace
} // namespace Orvel::Test
