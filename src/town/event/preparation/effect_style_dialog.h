#pragma once

#include "engine/scene/component.h"

namespace Orvel {

class MemberStyleThumbnail;
class RaidCostumeBonusModel;
class RaidCostumeThemeModel;
class Text;
class UILocalizationText;

/// One line of costumes that earns an event's style bonus, with how many of its costumes the members own.
class RaidCostumeTheme final : public Component {
public:
    void Setup(const RaidCostumeThemeModel& model);

private:
    Handle<Text> themeNameText;
    Handle<UILocalizationText> possesionText;
    Handle<MemberStyleThumbnail> thumbnail;
    FIELDS(themeNameText, possesionText, thumbnail)
};

/// The bonus of each owned costume, and a row for every line of costumes that counts.
class RaidCostumeBonusTheme final : public Component {
public:
    void Setup(const RaidCostumeBonusModel& model);

private:
    Handle<UILocalizationText> title;
    Handle<RaidCostumeTheme> template_;
    FIELDS(title, template_)
};

/// The line of costumes that raises an encore's attack, and by how much.
class EncoreEventCostumeBonusTheme final : public Component {
public:
    void Setup(const RaidCostumeThemeModel& theme, float attackRate);

private:
    Handle<Text> nameText;
    Handle<MemberStyleThumbnail> thumbnail;
    Handle<UILocalizationText> attackUpText;
    FIELDS(nameText, thumbnail, attackUpText)
};

} // namespace Orvel
