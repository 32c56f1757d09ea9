#pragma once

#include "engine/scenario/scenario_command.h"
#include "engine/scenario/scenario_ui.h"
#include "engine/scene/geometry.h"

namespace Orvel {

/// The names of the game's own scenario commands.
namespace CustomCommandIds {
inline constexpr std::string_view CommandId = "Command";
inline constexpr std::string_view PlayMovieId = "PlayMovie";
inline constexpr std::string_view SetBacklogFaceIconId = "SetBacklogFaceIcon";
inline constexpr std::string_view HighlightCommandId = "HighlightCharacter";
inline constexpr std::string_view TitleCommandId = "Title";
inline constexpr std::string_view CreateTelopCommandId = "CreateTelop";
inline constexpr std::string_view ShowTelopCommandId = "ShowTelop";
inline constexpr std::string_view CaptureBlurCommandId = "CaptureBlur";
inline constexpr std::string_view ReparentObjectCommandId = "ReparentObject";
inline constexpr std::string_view DisableFastSkipCommandId = "DisableFastSkip";
inline constexpr std::string_view HighlightAllCommandId = "HighlightAll";
inline constexpr std::string_view GrayoutAllCommandId = "GrayoutAll";
inline constexpr std::string_view PushScreenCommandId = "PushScreen";
inline constexpr std::string_view CreatePrefabCommandId = "CreatePrefab";
} // namespace CustomCommandIds

/// A command that does its work by publishing itself: whoever handles it releases it with `Next`. "Arg6" holding true
/// or false (in any case) makes it wait, or not.
class AdvCommandPublishMessage : public ScenarioCommand {
public:
    explicit AdvCommandPublishMessage(const ScenarioRow& row);

    void DoCommand(ScenarioEngine& engine) override;
    bool Wait(ScenarioEngine& engine) override;
    std::vector<std::string> GetExtraCommandIdArray(const ScenarioCommand* next) override;
    void Next() { isWait = false; }

    bool isWaitCommand = false;
    bool isWait = false;
    std::string Arg1, Arg2, Arg3, Arg4, Arg5;

protected:
    /// Publishes this command under its own class.
    virtual void Publish() = 0;
};

/// A generic command that nothing in the client handles. It never holds the scene, whatever its "Arg6".
class AdvCommandMessage final : public AdvCommandPublishMessage {
public:
    explicit AdvCommandMessage(const ScenarioRow& row);

protected:
    void Publish() override;
};

class AdvCommandPlayMovie final : public AdvCommandPublishMessage {
public:
    explicit AdvCommandPlayMovie(const ScenarioRow& row);
    std::string MoviePath;

protected:
    void Publish() override;
};

class AdvCommandSetBacklogFaceIcon final : public AdvCommandPublishMessage {
public:
    explicit AdvCommandSetBacklogFaceIcon(const ScenarioRow& row);
    std::string CharacterLabelName;

protected:
    void Publish() override;
};

class AdvCommandHighlightCharacter final : public AdvCommandPublishMessage {
public:
    explicit AdvCommandHighlightCharacter(const ScenarioRow& row);
    std::string CharacterLabelName;

protected:
    void Publish() override;
};

class AdvCommandTitle final : public AdvCommandPublishMessage {
public:
    explicit AdvCommandTitle(const ScenarioRow& row);
    std::string Text;
    /// The title's template.
    std::string Path;
    float WaitDuration = 0.2f;

protected:
    void Publish() override;
};

/// The start or end state of a caption's animation, from items such as "x=120", "alpha=0.5" and "time=1".
struct AdvTelopParameter {
    Vector2 AnchoredPosition{};
    float Alpha = 1;
    float Time = 0.2f;
    bool HasPosition = false;
    bool HasAlpha = false;

    bool HasParameter() const { return HasPosition || HasAlpha; }
    static AdvTelopParameter Parse(const std::vector<std::string>& stringValues);
};

class AdvCommandCreateTelop final : public AdvCommandPublishMessage {
public:
    explicit AdvCommandCreateTelop(const ScenarioRow& row);
    void DoCommand(ScenarioEngine& engine) override;

    std::string ObjectLabel;
    std::string Path;
    std::string Text;
    AdvTelopParameter From;
    std::string ParentWindowName;

protected:
    void Publish() override;
};

class AdvCommandShowTelop final : public AdvCommandPublishMessage {
public:
    static constexpr std::string_view All = "all";

    explicit AdvCommandShowTelop(const ScenarioRow& row);
    bool IsAll() const;

    std::string ObjectLabel;
    AdvTelopParameter From;
    AdvTelopParameter To;

protected:
    void Publish() override;
};

class AdvCommandCaptureBlur final : public AdvCommandPublishMessage {
public:
    explicit AdvCommandCaptureBlur(const ScenarioRow& row);

    std::string ObjectLabel;
    std::string Path;
    std::string ParentGraphicLayerName;
    float Scale = 1;
    float ToAlpha = 1;
    float FadeTime = 1;

protected:
    void Publish() override;
};

class AdvCommandReparentObject final : public AdvCommandPublishMessage {
public:
    explicit AdvCommandReparentObject(const ScenarioRow& row);

    std::string TargetObjectPath;
    std::string NewParentPath;
    int SiblingIndex = 0;

protected:
    void Publish() override;
};

class AdvCommandPushScreen final : public AdvCommandPublishMessage {
public:
    explicit AdvCommandPushScreen(const ScenarioRow& row);

protected:
    void Publish() override;
};

class AdvCommandCreatePrefab final : public AdvCommandPublishMessage {
public:
    explicit AdvCommandCreatePrefab(const ScenarioRow& row);
    std::string Path;

protected:
    void Publish() override;
};

/// Switches fast mode off.
class AdvCommandDisableFastSkip final : public ScenarioCommand {
public:
    using ScenarioCommand::ScenarioCommand;
    void DoCommand(ScenarioEngine& engine) override;
};

/// The next text lights every character.
class AdvCommandHighlightAll final : public ScenarioCharacterCommand {
public:
    using ScenarioCharacterCommand::ScenarioCharacterCommand;
    void DoCommand(ScenarioEngine& engine) override;
};

/// The next text greys every character.
class AdvCommandGrayoutAll final : public ScenarioCharacterCommand {
public:
    using ScenarioCharacterCommand::ScenarioCharacterCommand;
    void DoCommand(ScenarioEngine& engine) override;
};

/// Makes the game's commands known to the engine that it is attached to.
class CustomCommandManager final : public ScenarioCustomCommandManager {
public:
    void OnBootInit() override;
    void OnClear() override {}

    /// The command of that id, or null for one that is not the game's.
    static Ref<ScenarioCommand> OnCreateCustomCommandFromID(std::string_view id, const ScenarioRow& row);
};

} // namespace Orvel
