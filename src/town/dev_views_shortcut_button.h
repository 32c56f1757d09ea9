#pragma once

#include "engine/scene/component.h"

namespace Orvel {
class CommonPushButton;
class Text;
} // namespace Orvel

namespace Orvel::Town::Presenters {

/// One shortcut of the developers' screen list: a button with a title, cloned once per shortcut.
class DevViewsShortcutButton final : public Component {
public:
    void SetTitle(std::string_view title);
    Handle<CommonPushButton> Button() const { return button; }

private:
    Handle<CommonPushButton> button;
    Handle<Text> titleText;
    FIELDS(button, titleText)
};

} // namespace Orvel::Town::Presenters
