#pragma once

#include "engine/scene/component.h"

namespace Orvel {

class GuildThumbnail;
class Image;
class Text;
class UILocalizationText;
struct GuildDetailResponse;
struct GuildGuildInfo;

namespace Guild {

/// A guild's block of information: its name, icon, leader, members, points, ID, level, experience and message.
class GuildInformationParts final : public Component {
public:
    /// The player's own guild, from the cache. Before its information has been fetched, only what the membership says.
    void SetupMyGuild();
    void Setup(const GuildGuildInfo& guild);
    /// As a guild looking for members shows itself.
    void Setup(const GuildDetailResponse& detail);

    /// How far the guild has come from its level towards the next, from 0 to 1.
    static float ExpRate(const GuildGuildInfo& guild);

private:
    void SetDetailsShown(bool isShown);
    void ShowExp(int exp, int next, float rate);

    Handle<Text> nameText;
    Handle<GuildThumbnail> guildThumbnail;
    Handle<Text> leaderNameText;
    Handle<UILocalizationText> memberCountText;
    Handle<UILocalizationText> guildPointText;
    Handle<UILocalizationText> idText;
    Handle<UILocalizationText> levelText;
    Handle<UILocalizationText> expText;
    Handle<UILocalizationText> nextExpText;
    Handle<Image> expSlider;
    Handle<Text> messageText;
    /// What is hidden until the guild's information is known.
    std::vector<Handle<EngineObject>> detailObjects;
    FIELDS(nameText, guildThumbnail, leaderNameText, memberCountText, guildPointText, idText, levelText, expText,
           nextExpText, expSlider, messageText, detailObjects)
};

} // namespace Guild
} // namespace Orvel
