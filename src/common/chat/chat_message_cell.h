#pragma once

#include "base/colour.h"
#include "ui/scroll/scroll_settings.h"

namespace Orvel {

class ChatStamp;
class Icon;
class ProfileEmblem;
class ProfileThumbnail;
class Shape;
struct ChatMessage;

namespace Chat {

/// One look of a message: the player's own, another's, or a pinned one, which has only a time and a text.
class MessageContent final : public Component {
public:
    /// How the name of one of the arena's top players is set off.
    struct NameBaseColorParameter {
        int fromRanking = 0;
        int toRanking = 0;
        Color color1;
        Color color2;
        std::string icon;
        FIELDS(fromRanking, toRanking, color1, color2, icon)

        bool IsWithinRanking(int ranking) const { return fromRanking <= ranking && ranking <= toRanking; }
    };

    void Setup(const Ref<ChatMessage>& shown);

    void OnWake() override;

private:
    void SetupSender(const Ref<ChatMessage>& shown);
    void SetupPvpExTitle(const ChatMessage& shown);

    OptionalHandle<EngineObject> informationThumbnail;
    OptionalHandle<ProfileThumbnail> playerThumbnail;
    OptionalHandle<ProfileEmblem> playerEmblem;
    OptionalHandle<Text> playerName;
    OptionalHandle<Text> serverName;
    /// For the system's messages.
    Color overrideColor = Color::Clear();
    OptionalHandle<Shape> baseColorImage;
    Color defaultNameBaseGradientColor1;
    Color defaultNameBaseGradientColor2;
    OptionalHandle<Icon> pvpExTitleImage;
    OptionalHandle<Shape> nameBaseGradient;
    std::vector<NameBaseColorParameter> nameBaseColorParameters;
    Handle<Text> postDateTime;
    Handle<Text> message;
    Handle<EngineObject> messageBase;
    OptionalHandle<ChatStamp> stamp;
    FIELDS(informationThumbnail, playerThumbnail, playerEmblem, playerName, serverName, overrideColor, baseColorImage,
           defaultNameBaseGradientColor1, defaultNameBaseGradientColor2, pvpExTitleImage, nameBaseGradient,
           nameBaseColorParameters, postDateTime, message, messageBase, stamp)

    Color baseColor;
};

class ChatMessageCell final : public VariableScrollSizeCell {
public:
    void Show(const Ref<ChatMessage>& message);
    void SetSize(Vector2 size) override;

private:
    Handle<EngineObject> dateTimeHeader;
    Handle<Text> dateTimeLabel;
    Handle<MessageContent> myselfMessage;
    Handle<MessageContent> othersInfomationMessage;
    Handle<MessageContent> fixedMessage;
    std::string dayOfWeekFormatKey;
    FIELDS(dateTimeHeader, dateTimeLabel, myselfMessage, othersInfomationMessage, fixedMessage, dayOfWeekFormatKey)
};

} // namespace Chat
} // namespace Orvel
