/*
 * Draws the parts of the music select: the scrolling title, the sort triangles, the level meter, a
 * list cell and the detail panel. The three animations each keep one sequence and build it from
 * tweens and callbacks. The cell and the panel hold the model last given to them and copy its
 * flags to their icons. Preview playback is switched by a free function that returns the new state
 * and leaves the model as it was.
 */
#include "town/member/set_list/music_select_widgets.h"

#include "base/numbers/random.h"
#include "common/widgets/buttons/common_push_button.h"
#include "content/index/file_entry.h"
#include "core/objects/component_locator.h"
#include "engine/reactive/broker.h"
#include "engine/scene/component_registry.h"
#include "engine/ui/graphics/text.h"
#include "masterdata/resource_paths.h"
#include "network/entities/player/player_set_list_entity.h"
#include "network/entity_repository.h"
#include "sound/sound_manager.h"
#include "sound/sound_manager_extensions.h"
#include "sound/sound_messages.h"
#include "ui/loaders/ui_texture_loader.h"
#include "ui/text/ui_localization_text.h"

namespace Orvel::MusicSelect {
namespace {

constexpr float PreviewFadeSeconds = 0.5f;
constexpr int FileSizeDecimals = 2;

Ref<PlayerSetListEntity> PlayerSetLists()
{
    return EntityRepository::Get<PlayerSetListEntity>();
}

void ScaleHeight(Sequence& sequence, Owner owner, const Handle<RectTransform>& target, float height, float seconds)
{
    sequence.Append(Tweens::Scale(owner, target, Axis::Vertical, height, seconds).SetEase(Ease::Linear));
}

} // namespace

void TitleAnimation::Set(std::string_view text)
{
    // The old sequence has to stop before the position is reset, or it would go on moving the new
    // title.
    sequence.Kill();
    titleText->SetText(text);
    RectTransform& rect = *titleText->GetRectTransform();
    // Taken on the first call only, before any scrolling. Later calls can find the title halfway
    // through a pass, and its place then would be the wrong one to return to.
    if (!startAnchoredPosition)
        startAnchoredPosition = rect.AnchoredPosition();
    rect.SetAnchoredPosition(*startAnchoredPosition);

    const float width = titleText->PreferredWidth();
    const float maskWidth = mask->Size().x;
    // A title that just fits also stays at rest.
    if (maskWidth - width >= 0)
        return;
    const Handle<RectTransform> target = titleText->GetRectTransform();
    const float startX = startAnchoredPosition->x;
    sequence = Sequence(this);
    sequence.AppendInterval(interval);
    // Both moves divide distance by speed, so the title keeps one pace. With width 300, mask 200,
    // start 0 and speed 50, it rests 3 seconds, takes 6 to reach -300, jumps to 200 and takes 4 to
    // come back to 0.
    sequence.Append(Tweens::AnchoredMove(this, target, Axis::Horizontal, -width, width / speed).SetEase(Ease::Linear));
    sequence.AppendCallback([target, maskWidth] { target->SetAnchoredPosition({maskWidth, 0}); });
    sequence.Append(Tweens::AnchoredMove(this, target, Axis::Horizontal, startX, (maskWidth - startX) / speed)
                        .SetEase(Ease::Linear));
    sequence.SetLoops(Tween::Endless);
}

void SortButtonAnimation::OnStart()
{
    // The down triangle starts flat as well as hidden, so that the first turn to it can grow it
    // from nothing.
    Vector3 scale = downTriangle->LocalScale();
    scale.y = 0;
    downTriangle->SetLocalScale(scale);
    downTriangle->SetActive(false);
}

void SortButtonAnimation::Play(bool isUp)
{
    const Handle<RectTransform> from = isUp ? downTriangle : upTriangle;
    const Handle<RectTransform> to = isUp ? upTriangle : downTriangle;
    sequence.Kill();
    sequence = Sequence(this);
    ScaleHeight(sequence, this, from, 0, speed);
    // The swap sits between the two halves, when the old triangle is flat, so the change is not
    // seen. At 0.1 seconds a half, the whole turn takes 0.2.
    sequence.AppendCallback([from, to] {
        from->SetActive(false);
        to->SetActive(true);
    });
    ScaleHeight(sequence, this, to, 1, speed);
}

void VisualizerAnimation::OnStart()
{
    const int steps = Random::Range(10, 20);
    int level = Random::Range(0, dotMaxCount);
    const float startY = dotSize * static_cast<float>(level);

    sequence = Sequence(this);
    const Handle<RectTransform> bar = visualizer;
    // Each loop begins by putting the bar back at its first height. The downward steps are
    // relative, so without this they would carry over from one loop to the next.
    sequence.AppendCallback([bar, startY] { bar->SetAnchoredPosition({bar->AnchoredPosition().x, startY}); });
    for (int step = 0; step < steps; ++step) {
        const int next = Random::Range(0, dotMaxCount);
        // A lower level sinks the bar by one dot, while a level equal or higher places it there
        // directly. With dots of 7, going from level 8 to 3 moves the bar from 56 to 49. The level
        // falls by at least one whenever the bar falls by one, so the bar never drops below zero.
        if (next < level) {
            const float down = dotSize;
            sequence.AppendCallback(
                [bar, down] { bar->SetAnchoredPosition(bar->AnchoredPosition() - Vector2(0, down)); });
        } else {
            const float y = dotSize * static_cast<float>(next);
            sequence.AppendCallback([bar, y] { bar->SetAnchoredPosition({bar->AnchoredPosition().x, y}); });
        }
        sequence.AppendInterval(speed);
        level = next;
    }
    sequence.SetLoops(Tween::Endless);
}

void MusicCell::OnWake()
{
    cellButton->OnClickUp().Subscribe(this, [this] { ReportTap(); });
    pauseIcon->SetActive(false);
}

void MusicCell::Setup(const Ref<MusicCellModel>& cellModel)
{
    // Each icon is set both ways, so a cell given another model keeps nothing from the one before.
    model = cellModel;
    numberText->SetText(model->NumberText);
    titleText->SetText(model->Title);
    onVocalIcon->SetActive(model->IsVocal);
    offVocalIcon->SetActive(!model->IsVocal);
    selectFrame->SetActive(model->IsSelect);
    ShowPlaying(model->IsPlaying);
    newBadge->SetActive(PlayerSetLists()->IsNewMusic(model->Id));
    deletedIcon->SetActive(!model->HasAssets);
}

// The model is not changed, so the caller has to store the returned state. Stopping fades out all
// channels and also publishes a message for listeners.
bool TogglePreview(const MusicCellModel& model, bool isPlaying)
{
    const auto sound = ComponentLocator::Get<SoundManager>();
    if (isPlaying) {
        sound->StopBGM(SoundManager::AllChannels, PreviewFadeSeconds);
        Broker::Publish(StopBgmMessage{});
    } else {
        PlayBGMFromResource(sound, model.SoundName, 0, 0, 0, PreviewFadeSeconds, PreviewFadeSeconds, model.StartTime,
                            model.EndTime, true);
    }
    return !isPlaying;
}

void MusicCell::ShowPlaying(bool isPlaying)
{
    playIcon->SetActive(!isPlaying);
    pauseIcon->SetActive(isPlaying);
}

void MusicDetail::Show(const Ref<MusicDetailModel>& detailModel)
{
    model = detailModel;
    title->Set(model->Title);
    onVocalIcon->SetActive(model->IsVocal);
    offVocalIcon->SetActive(!model->IsVocal);
    composers->SetText(model->Detail);
    // The jacket is loaded only when its id changes, so showing the same song again costs no load.
    // The remembered id starts at 0.
    if (model->ThumbnailId != thumbnailId) {
        thumbnailId = model->ThumbnailId;
        loader->LoadAssetBundle(ResourcePaths::Format(PathType::JacketThumbnail, thumbnailId), true, true, this);
    }
    ShowSize();
}

// Reads the held model, so `Show` must have run before.
std::string MusicDetail::SizeText() const
{
    return FileEntry::ReadableFormatSize(DetailAssetSize(model->DownloadInformation, model->HasAssets, model->Id),
                                         FileSizeDecimals);
}

void MusicDetail::ShowSize()
{
    deleteAssetsButton->SetInteractable(model->HasAssets);
    deleteAssetsButton->SetColor(model->HasAssets);
    // Without its assets a song still gets a button that can be pressed if its size is above zero
    // bytes. The colour is given `HasAssets` alone.
    if (!model->HasAssets && DetailAssetSize(model->DownloadInformation, false, model->Id) > 0)
        deleteAssetsButton->SetInteractable(true);
    hasAssetsSize->Set(SizeText());
}

REGISTER_COMPONENT_AS(TitleAnimation, "TitleAnimation");
REGISTER_COMPONENT_AS(SortButtonAnimation, "SortButtonAnimation");
REGISTER_COMPONENT_AS(VisualizerAnimation, "VisualizerAnimation");
REGISTER_COMPONENT_AS(MusicCell, "MusicCell");
REGISTER_COMPONENT_AS(MusicDetail, "MusicDetail");

} // namespace Orvel::MusicSelect
