#pragma once

#include "engine/tween/tween.h"
#include "town/member/set_list/music_select_models.h"
#include "ui/scroll/scroll_settings.h"

namespace Orvel {

class CommonPushButton;
class Image;
class RectMask;
class Text;
class UILocalizationText;
class UITextureLoader;

namespace MusicSelect {

/// A title that scrolls out to the left and back in from the right, over and over, when its mask is too narrow for it.
class TitleAnimation final : public Component {
public:
    void Set(std::string_view title);

    void OnDestroy() override { sequence.Kill(); }

private:
    Handle<Text> titleText;
    /// What is seen of the title.
    Handle<RectTransform> mask;
    /// Units per second.
    float speed = 50;
    /// Seconds at rest before each pass.
    float interval = 3;
    FIELDS(titleText, mask, speed, interval)

    std::optional<Vector2> startAnchoredPosition;
    Sequence sequence;
};

/// The two triangles of a sort button, of which one stands for the direction.
class SortButtonAnimation final : public Component {
public:
    /// Turns the shown triangle into the other one.
    void Play(bool isUp);

    void OnStart() override;

private:
    Handle<RectTransform> upTriangle;
    Handle<RectTransform> downTriangle;
    /// Seconds for each half of the turn.
    float speed = 0.1f;
    FIELDS(upTriangle, downTriangle, speed)

    Sequence sequence;
};

/// A bar of the playing song's level meter, which steps between random levels on a loop drawn once.
class VisualizerAnimation final : public Component {
public:
    void OnStart() override;
    void OnDestroy() override { sequence.Kill(); }

private:
    Handle<RectTransform> visualizer;
    int dotMaxCount = 13;
    float dotSize = 7;
    /// Seconds of each step.
    float speed = 0.1f;
    FIELDS(visualizer, dotMaxCount, dotSize, speed)

    Sequence sequence;
};

/// A song of the list. A tap selects it, and a tap on the selected one starts or stops its preview.
class MusicCell final : public InfiniteGridCell {
public:
    void Setup(const Ref<MusicCellModel>& model);

    void OnWake() override;

private:
    void ShowPlaying(bool isPlaying);

    Handle<CommonPushButton> cellButton;
    Handle<Text> numberText;
    Handle<Text> titleText;
    Handle<EngineObject> onVocalIcon;
    Handle<EngineObject> offVocalIcon;
    Handle<EngineObject> selectFrame;
    Handle<EngineObject> playIcon;
    Handle<EngineObject> pauseIcon;
    Handle<EngineObject> newBadge;
    Handle<EngineObject> deletedIcon;
    FIELDS(cellButton, numberText, titleText, onVocalIcon, offVocalIcon, selectFrame, playIcon, pauseIcon, newBadge,
           deletedIcon)

    Ref<MusicCellModel> model;
};

/// Stops the song's preview if it plays, or plays it in place of any other; gives whether it plays now.
bool TogglePreview(const MusicCellModel& model, bool isPlaying);

/// The selected song's jacket, title, credits and downloaded size, and the button that deletes its files.
class MusicDetail final : public Component {
public:
    void Show(const Ref<MusicDetailModel>& model);
    Handle<CommonPushButton> DeleteButton() const { return deleteAssetsButton; }
    /// What the size line says.
    std::string SizeText() const;

private:
    void ShowSize();

    Handle<UITextureLoader> loader;
    Handle<TitleAnimation> title;
    Handle<EngineObject> onVocalIcon;
    Handle<EngineObject> offVocalIcon;
    Handle<Text> composers;
    Handle<UILocalizationText> hasAssetsSize;
    Handle<CommonPushButton> deleteAssetsButton;
    FIELDS(loader, title, onVocalIcon, offVocalIcon, composers, hasAssetsSize, deleteAssetsButton)

    int thumbnailId = 0;
    Ref<MusicDetailModel> model;
};

} // namespace MusicSelect

} // namespace Orvel
