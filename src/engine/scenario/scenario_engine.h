#pragma once

#include "base/colour.h"
#include "engine/reactive/event.h"
#include "engine/scenario/scenario_assets.h"
#include "engine/scenario/scenario_command.h"
#include "engine/scene/component.h"

#include <map>
#include <memory>

namespace Orvel {

class Image;
class ScenarioBacklogManager;
class ScenarioGraphicManager;
class ScenarioMessageWindowManager;
class ScenarioSelectionManager;
class ScenarioSoundManager;

NAMED_ENUM(ScenarioUiStatus, Default, Backlog, HideMessageWindow);
/// Where the page is: typing its text, or showing all of it and waiting for a tap, at the end of the page or within it.
NAMED_ENUM(ScenarioPageStatus, None, Typing, WaitInput, WaitInputInPage);
/// Whether a tap silences the voice that is speaking.
NAMED_ENUM(ScenarioVoiceStopType, OnClick, NoStop);

/// How the player reads: the speed of the text, and the auto and fast modes.
class ScenarioConfig {
public:
    bool IsSkip() const { return isSkip; }
    /// Tells `OnSkipChanged` only when it really changes.
    void SetSkip(bool value);

    bool IsAutoPage = false;
    /// After a page has been typed, in auto mode.
    float AutoPageWaitTime = 1.5f;
    /// Characters a second.
    float MessageSpeed = 40;
    ScenarioVoiceStopType VoiceStopType = ScenarioVoiceStopType::OnClick;
    std::function<void(bool isSkip)> OnSkipChanged;

private:
    bool isSkip = false;
};

/// The text now shown, and who speaks it.
class ScenarioPage {
public:
    ScenarioPageStatus Status = ScenarioPageStatus::None;
    /// The speaker's label, as the rows name her, or empty for narration.
    std::string SpeakerLabel;
    /// What the name plate shows.
    std::string SpeakerName;
    /// The whole page so far, of which `ShownLength` characters are on the screen.
    std::string Text;
    size_t ShownLength = 0;

    /// Typing goes on whatever `Status` others give the page meanwhile.
    bool IsTyping() const { return isTyping; }
    /// In fast mode pages go by as soon as they are typed.
    bool IsSkipping() const { return isSkipping; }
    /// Ends the page at once: what is waiting on it goes on.
    void EndPage() { isEndPageRequested = true; }

    Event<ScenarioPage&> OnBeginPage;
    Event<ScenarioPage&> OnChangeText;

private:
    friend class ScenarioEngine;
    friend class ScenarioTextCommand;

    bool isTyping = false;
    bool isSkipping = false;
    bool isEndPageRequested = false;
    bool isNewPage = true;
    float typed = 0;
    float waited = 0;
};

/// One scene of a book: a sheet, with the labels inside it.
struct ScenarioScenario : Shared {
    std::string Name;
    std::vector<const ScenarioRow*> Rows;
    /// The row that each label is on.
    std::map<std::string, size_t, std::less<>> Labels;
};

/// The settings and scenes of what the engine was booted with. Settings come from sheets named Character, Texture,
/// Sound and Param; every other sheet is a scene, named after it.
class ScenarioData {
public:
    void Load(const ScenarioSet& set);

    const std::map<std::string, Ref<ScenarioScenario>, std::less<>>& Scenarios() const { return scenarios; }
    /// Null when there is none.
    Ref<ScenarioScenario> FindScenario(std::string_view name) const;
    /// A pattern that the sheet lacks falls back to her first row. Null for an unknown label.
    const ScenarioCharacterSettingData* FindCharacter(std::string_view label, std::string_view pattern = {}) const;
    const ScenarioTextureSettingData* FindTexture(std::string_view label) const;
    const ScenarioSoundSettingData* FindSound(std::string_view label) const;
    const std::map<std::string, std::string, std::less<>>& DefaultParameters() const { return parameters; }

private:
    std::vector<std::unique_ptr<ScenarioCharacterSettingData>> characters;
    std::vector<std::unique_ptr<ScenarioTextureSettingData>> textures;
    std::vector<std::unique_ptr<ScenarioSoundSettingData>> sounds;
    std::map<std::string, std::string, std::less<>> parameters;
    std::map<std::string, Ref<ScenarioScenario>, std::less<>> scenarios;
};

/// A page that was read, for the backlog.
struct ScenarioBacklogData : Shared {
    /// Empty for narration.
    std::string MainCharacterName;
    std::string Text;
    std::string IconFileName;
    std::vector<std::string> Voices;
};

class ScenarioBacklog {
public:
    const std::vector<Ref<ScenarioBacklogData>>& Entries() const { return entries; }
    /// Null while there is none.
    Ref<ScenarioBacklogData> LastData() const { return entries.empty() ? nullptr : entries.back(); }
    void AddLogData(std::string text, std::string characterName = {}, std::vector<std::string> voices = {});
    void Clear() { entries.clear(); }

    /// Raised after each entry, which `LastData` then is.
    Event<> OnAddDataAfter;

private:
    std::vector<Ref<ScenarioBacklogData>> entries;
};

/// One answer of a choice.
struct ScenarioSelectionData : Shared {
    std::string Text;
    std::string JumpLabel;
    /// The template of its button, by name; empty for the usual.
    std::string PrefabName;
    std::optional<float> X, Y;
    const ScenarioRow* Row = nullptr;
};

/// Plays the scenes of a set: it runs their rows one by one, types pages into the message window, puts pictures on
/// the graphic manager's layers, plays sound through the sound manager's system, offers choices and keeps a backlog.
///
/// Its parts are components that the layout gives it. A game adds commands through `ScenarioCommandParser`, files
/// through `ScenarioAssetFileManager`'s hooks and screens by deriving from the managers'. There is no saving.
class ScenarioEngine final : public Component {
public:
    /// With an empty label it waits for `JumpScenario`.
    void BootFromScenarios(Ref<ScenarioSet> set, std::string startLabel);
    bool IsBooted() const { return static_cast<bool>(set); }
    /// A scene's name or a label in any scene. An unknown one is logged, and the scene goes on.
    void JumpScenario(std::string label);
    void EndScenario();
    bool IsEndScenario() const { return isEnded; }

    /// Holds the rows where they are; the page stays as it is.
    void PauseScenario() { isPaused = true; }
    void ResumeScenario() { isPaused = false; }
    bool IsPausedScenario() const { return isPaused; }
    /// While the screen fades in or out.
    bool IsFading() const { return fadingCount > 0; }

    /// A tap on the scene: it finishes typing, or turns the page.
    void OnInput();

    ScenarioConfig& Config() { return config; }
    ScenarioPage& Page() { return page; }
    const ScenarioData& Data() const { return data; }
    ScenarioBacklog& Backlog() { return backlog; }
    ScenarioAssetFileManager& AssetFiles() { return assetFiles; }
    /// The answers chosen since the engine woke, by their text.
    const std::vector<std::string>& SelectionHistory() const { return selectionHistory; }

    ScenarioUiStatus UiStatus() const { return uiStatus; }
    void SetUiStatus(ScenarioUiStatus status);
    void ShowMessageWindow();
    void HideMessageWindow();
    bool IsShowingMessageWindow() const;

    void SetParameterString(std::string name, std::string value) { parameters[std::move(name)] = std::move(value); }
    /// "<param=NAME>" in a text becomes the parameter's value.
    std::string ReplaceParameters(std::string_view text) const;

    /// Raised when a command and the commands of its row have finished.
    Event<ScenarioCommand&>& OnEndCommand() { return onEndCommand; }

    /// Offers the answers gathered so far, and waits until one is chosen.
    void AddSelection(Ref<ScenarioSelectionData> selection) { selections.push_back(std::move(selection)); }
    const std::vector<Ref<ScenarioSelectionData>>& Selections() const { return selections; }
    bool IsWaitingSelection() const { return isWaitingSelection; }
    void Select(const Ref<ScenarioSelectionData>& selection);

    Handle<ScenarioGraphicManager> GraphicManager() const { return graphicManager; }
    Handle<ScenarioMessageWindowManager> MessageWindowManager() const { return messageWindowManager; }
    Handle<ScenarioSelectionManager> SelectionManager() const { return selectionManager; }
    Handle<ScenarioBacklogManager> BacklogManager() const { return backlogManager; }
    Handle<ScenarioSoundManager> SoundManager() const { return soundManager; }
    IScenarioSoundSystem& Sound() const;
    bool IsPlayingVoice() const;
    /// A looping voice goes on unless `isCutLoop`.
    void StopVoice(bool isCutLoop = false);

    /// Fades the screen to `color` (out) or from it (in), and answers when that is over.
    Routine FadeScreen(bool isFadeOut, Color color, float seconds);

    void OnWake() override;
    void OnUpdate() override;
    void OnDestroy() override;

private:
    friend class ScenarioTextCommand;

    Routine RunPlayer();
    /// The command of this row, made once.
    Ref<ScenarioCommand> CommandAt(const ScenarioScenario& scenario, size_t index);
    void ShowSelections();
    void UpdatePage(float deltaSeconds);
    void ShowPageText();

    Handle<ScenarioGraphicManager> graphicManager;
    Handle<ScenarioMessageWindowManager> messageWindowManager;
    Handle<ScenarioSelectionManager> selectionManager;
    Handle<ScenarioBacklogManager> backlogManager;
    Handle<ScenarioSoundManager> soundManager;
    /// Covers the screen for fades.
    OptionalHandle<Image> fadeImage;
    FIELDS(graphicManager, messageWindowManager, selectionManager, backlogManager, soundManager, fadeImage)

    ScenarioConfig config;
    ScenarioPage page;
    ScenarioData data;
    ScenarioBacklog backlog;
    ScenarioAssetFileManager assetFiles;
    Ref<ScenarioSet> set;
    std::map<const ScenarioRow*, Ref<ScenarioCommand>> commands;
    std::map<std::string, std::string, std::less<>> parameters;
    std::vector<Ref<ScenarioSelectionData>> selections;
    std::vector<std::string> selectionHistory;
    Event<ScenarioCommand&> onEndCommand;
    ScenarioUiStatus uiStatus = ScenarioUiStatus::Default;

    Ref<ScenarioScenario> currentScenario;
    size_t nextRow = 0;
    std::optional<std::string> jumpRequest;
    bool isEnded = false;
    bool isPaused = false;
    bool isWaitingSelection = false;
    int fadingCount = 0;
    /// Whether the last tap came since the page began waiting.
    bool hasInput = false;
    RoutineHandle player;
};

} // namespace Orvel
