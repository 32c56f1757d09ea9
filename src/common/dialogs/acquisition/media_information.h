#pragma once

#include "common/widgets/buttons/touch_buttons.h"

namespace Orvel {

class CommonItemTypeThumbnail;
class Text;
class TimelineDirector;
class UILocalizationText;
class UITextureLoader;
struct ArchivePhotoData;
struct MovieData;

/// Presents a song that the player has obtained.
class GetMusicEffect final : public Component {
public:
    /// `finishCallback` runs when the presentation has played.
    void Setup(int musicId, std::function<void()> finishCallback);
    /// The close button, or else the next button.
    void ShowButton(bool isShowClose);

    Handle<CommonPushButton> CloseButton() const { return closeButton->Button(); }
    Handle<CommonPushButton> NextButton() const { return nextButton->Button(); }

private:
    Handle<TimelineDirector> playableDirector;
    Handle<EngineObject> goCloseButton;
    Handle<CommonTouchCloseButton> closeButton;
    Handle<EngineObject> goNextButton;
    Handle<CommonTouchNextButton> nextButton;
    Handle<CommonItemTypeThumbnail> thumbnail;
    Handle<Text> titleText;
    Handle<Text> numberText;
    FIELDS(playableDirector, goCloseButton, closeButton, goNextButton, nextButton, thumbnail, titleText, numberText)
};

/// A movie's picture, its title and its member.
class MovieInformation final : public Component {
public:
    void Setup(const MovieData& movie, const std::string& characterName);

private:
    Handle<UITextureLoader> thumbnail;
    Handle<Text> movieTitleText;
    Handle<UILocalizationText> characterNameText;
    FIELDS(thumbnail, movieTitleText, characterNameText)
};

/// An archive photo and its title.
class PhotoSelectInformation final : public Component {
public:
    void Setup(const ArchivePhotoData& photo);

private:
    Handle<UITextureLoader> thumbnail;
    Handle<Text> photoTitleText;
    FIELDS(thumbnail, photoTitleText)
};

} // namespace Orvel
