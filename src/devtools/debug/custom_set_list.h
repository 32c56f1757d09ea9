#pragma once

#include "engine/scene/component.h"

namespace Orvel {
class CommonPushButton;
class CommonPushButtonGroup;
class CommonTextField;
class Text;
} // namespace Orvel

namespace Orvel::Development {

/// One place of the stage's set list: the battle music's id, typed, and its title.
class CustomMusicContent final : public Component {
public:
    static constexpr std::string_view UnknownIdText = "マスタに存在しないIDです";

    void OnWake() override;
    void Setup(int battleMusicId, bool isSelected);
    Handle<CommonPushButton> Button() const { return button; }

private:
    void OnEndEdit(const std::string& text);

    Handle<CommonPushButton> button;
    Handle<CommonTextField> inputIdField;
    Handle<Text> musicTitle;
    FIELDS(button, inputIdField, musicTitle)

    int currentBattleMusicId = 0;
};

/// The developers' editor of the stage's set list, and of the place that plays next.
class CustomSetList final : public Component {
public:
    void OnWake() override;
    void Open();
    void Close();
    void UpdateUI();

private:
    Handle<CommonPushButton> closeButton;
    Handle<CommonPushButtonGroup> produceButtonGroup;
    std::vector<Handle<CustomMusicContent>> produceMusicContent;
    FIELDS(closeButton, produceButtonGroup, produceMusicContent)
};

} // namespace Orvel::Development
