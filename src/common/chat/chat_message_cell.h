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

    void OnCloned(const Component& original) override;

private:
    /// The look made from this layout, made under the header the first time that the cell needs it.
    Handle<MessageContent> LookFrom(const Handle<EngineObject>& layout);

    Handle<EngineObject> dateTimeHeader;
    Handle<Text> dateTimeLabel;
    /// The layouts of the player's own messages and of the others': a list's cells are kept for as long as the chat,
    /// which the town keeps for its life, and most show one of the two looks, or only pinned messages.
    Handle<EngineObject> myselfMessage;
    Handle<EngineObject> othersInfomationMessage;
    Handle<MessageContent> fixedMessage;
    std::string dayOfWeekFormatKey;
    FIELDS(dateTimeHeader, dateTimeLabel, myselfMessage, othersInfomationMessage, fixedMessage, dayOfWeekFormatKey)

    /// The looks made so far, by the layout they were made from.
    std::vector<std::pair<Handle<EngineObject>, Handle<MessageContent>>> looks;
};

} // namespace Chat
} // namespace Orvel
