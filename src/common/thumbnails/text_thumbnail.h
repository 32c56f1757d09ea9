#pragma once

#include "engine/scene/component.h"

namespace Orvel {

class CommonBadge;
class CommonPushButton;
class UILocalizationText;

/// A tile for something with a title and no picture, such as a voice. Its owner fills it.
class TextThumbnail final : public Component {
public:
    Handle<CommonPushButton> PlayButton() const { return playButton; }
    Handle<CommonBadge> Badge() const { return badge; }
    /// Its format takes a number and a name.
    Handle<UILocalizationText> TitleText() const { return titleText; }

private:
    Handle<CommonPushButton> playButton;
    Handle<CommonBadge> badge;
    Handle<UILocalizationText> titleText;
    FIELDS(playButton, badge, titleText)
};

} // namespace Orvel
