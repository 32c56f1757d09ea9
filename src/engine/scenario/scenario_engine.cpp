/*
 * Plays a scenario and keeps the page of text that goes with it. BootFromScenarios reads the set
 * into ScenarioData and starts RunPlayer, a routine that takes rows in order, runs their commands
 * and waits on them. Beside it OnUpdate calls UpdatePage, which types the text, decides when a
 * page counts as tapped and passes the result to the window. The two meet in shared state: text
 * commands fill the page and consume hasInput, while JumpScenario, EndScenario and Select leave
 * requests or flags that the player picks up. Settings and commands point into the rows of the
 * set, which the engine therefore holds.
 */
#include "engine/scenario/scenario_engine.h"

#include "base/log.h"
#include "base/numbers/numeric.h"
#include "engine/scenario/scenario_ui.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/engine_object.h"
#include "engine/scene/time.h"
#include "engine/tween/tween.h"
#include "engine/ui/graphics/image.h"

namespace Orvel {
namespace {

constexpr std::string_view SettingSheets[] = {"Character", "Texture", "Sound", "Param", "Layer"};

/// The byte at which the first `count` characters of UTF-8 text end.
size_t ByteOfCharacter(std::string_view text, size_t count)
{
    size_t at = 0;
    for (size_t seen = 0; at < text.size() && seen < count; ++seen) {
        ++at;
        // Bytes of the form 10xxxxxx continue a character, so they are passed together with its
        // first byte and a cut does not fall inside one. For "é!" and a count of 1 the answer is
        // 2.
        while (at < text.size() && (static_cast<unsigned char>(text[at]) & 0xC0) == 0x80)
            ++at;
    }
    return at;
}

// Counts the bytes that start a character, in step with ByteOfCharacter, so that this total as a
// ShownLength shows the whole text.
size_t CharacterCount(std::string_view text)
{
    return static_cast<size_t>(
        std::ranges::count_if(text, [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

// Appends an entry for the rows that have a label, setting the common fields and leaving the rest
// to the callback. Entries are allocated one by one, so pointers handed out by the Find methods
// stay good while the vector grows.
template <class T>
void ReadSettings(const ScenarioSheet& sheet, std::vector<std::unique_ptr<T>>& into,
                  const std::function<void(const ScenarioRow&, T&)>& fill)
{
    for (const ScenarioRow& row : sheet.Rows()) {
        if (row.IsEmpty() || row.Cell("Label").empty())
            continue;
        auto setting = std::make_unique<T>();
        setting->Row = &row;
        setting->Label = row.Cell("Label");
        setting->FileName = row.Cell("FileName");
        fill(row, *setting);
        into.push_back(std::move(setting));
    }
}

} // namespace

REGISTER_COMPONENT(ScenarioEngine);

void ScenarioConfig::SetSkip(bool value)
{
    if (std::exchange(isSkip, value) != value && OnSkipChanged)
        OnSkipChanged(value);
}

// Settings from several books add up; for parameters and scenarios with the same name, the later
// one replaces the earlier.
void ScenarioData::Load(const ScenarioSet& set)
{
    for (const Ref<ScenarioChapter>& chapter : set.Chapters) {
        for (const Ref<ScenarioBook>& book : chapter->Books) {
            for (const Ref<ScenarioSheet>& sheet : book->Sheets()) {
                const std::string& name = sheet->Name();
                if (name == "Character") {
                    ReadSettings<ScenarioCharacterSettingData>(*sheet, characters, [](const auto& row, auto& setting) {
                        setting.NameText = row.Cell("NameText");
                        setting.Pattern = row.Cell("Pattern");
                        setting.Icon = row.Cell("Icon");
                    });
                } else if (name == "Texture") {
                    ReadSettings<ScenarioTextureSettingData>(
                        *sheet, textures, [](const auto& row, auto& setting) { setting.Type = row.Cell("Type"); });
                } else if (name == "Sound") {
                    ReadSettings<ScenarioSoundSettingData>(*sheet, sounds, [](const auto& row, auto& setting) {
                        setting.Type = ParseEnum<ScenarioSoundType>(row.Cell("Type")).value_or(ScenarioSoundType::Se);
                        setting.IsLoop = TryParseBool(row.Cell("Loop")).value_or(false);
                    });
                } else if (name == "Param") {
                    for (const ScenarioRow& row : sheet->Rows())
                        if (!row.Cell("Label").empty())
                            parameters[row.Cell("Label")] = row.Cell("Value");
                } else if (std::ranges::find(SettingSheets, std::string_view(name)) == std::end(SettingSheets)) {
                    auto scenario = New<ScenarioScenario>();
                    scenario->Name = name;
                    for (const ScenarioRow& row : sheet->Rows()) {
                        // The size before the push is this row's index: a label on the third row
                        // maps to 2. Of two equal labels, emplace keeps the first.
                        if (const std::string label = row.Cell("Label"); !label.empty())
                            scenario->Labels.emplace(label, scenario->Rows.size());
                        scenario->Rows.push_back(&row);
                    }
                    scenarios[name] = std::move(scenario);
                }
            }
        }
    }
}

Ref<ScenarioScenario> ScenarioData::FindScenario(std::string_view name) const
{
    const auto found = scenarios.find(name);
    return found == scenarios.end() ? nullptr : found->second;
}

// An exact pattern wins; failing that, the label's first entry is used. With entries "smile" and
// "sad", in that order, asking for "angry" gives "smile". Null means that the label itself is
// unknown.
const ScenarioCharacterSettingData* ScenarioData::FindCharacter(std::string_view label, std::string_view pattern) const
{
    const ScenarioCharacterSettingData* first = nullptr;
    for (const auto& character : characters) {
        if (character->Label != label)
            continue;
        if (character->Pattern == pattern)
            return character.get();
        if (!first)
            first = character.get();
    }
    return first;
}

const ScenarioTextureSettingData* ScenarioData::FindTexture(std::string_view label) const
{
    const auto found = std::ranges::find(textures, label, [](const auto& texture) { return texture->Label; });
    return found == textures.end() ? nullptr : found->get();
}

const ScenarioSoundSettingData* ScenarioData::FindSound(std::string_view label) const
{
    const auto found = std::ranges::find(sounds, label, [](const auto& sound) { return sound->Label; });
    return found == sounds.end() ? nullptr : found->get();
}

void ScenarioBacklog::AddLogData(std::string text, std::string characterName, std::vector<std::string> voices)
{
    auto entry = New<ScenarioBacklogData>();
    entry->Text = std::move(text);
    entry->MainCharacterName = std::move(characterName);
    entry->Voices = std::move(voices);
    entries.push_back(std::move(entry));
    OnAddDataAfter.Invoke();
}

void ScenarioEngine::OnWake()
{
    selectionManager->SetEngine(this);
    backlogManager->SetEngine(this);
    if (fadeImage)
        fadeImage->SetActive(false);
}

// Starts over with a new set. The order matters: data and commands refer to rows, so both are
// renewed after the set changes, and the managers are set up before a row is played.
void ScenarioEngine::BootFromScenarios(Ref<ScenarioSet> newSet, std::string startLabel)
{
    set = std::move(newSet);
    data = {};
    data.Load(*set);
    // Keyed by row address. Old entries would refer to rows of the former set, and a new row could
    // turn up at an old address.
    commands.clear();
    parameters = data.DefaultParameters();
    isEnded = false;
    currentScenario = nullptr;
    for (const Handle<ScenarioCustomCommandManager>& manager :
         GetComponentsInChildren<ScenarioCustomCommandManager>(Inactive::Include))
        manager->OnBootInit();
    if (!startLabel.empty())
        JumpScenario(std::move(startLabel));
    // Two players would share nextRow and the page, so the old one is stopped first.
    player.Stop();
    player = StartRoutine(RunPlayer());
}

void ScenarioEngine::JumpScenario(std::string label)
{
    // Just a note for RunPlayer, where it also breaks off the current command's wait. A second
    // call before it is read replaces the first.
    jumpRequest = std::move(label);
}

void ScenarioEngine::EndScenario()
{
    isEnded = true;
    page.isEndPageRequested = true;
}

void ScenarioEngine::OnInput()
{
    // The first tap completes the typing and is used up by that; UpdatePage then sees the full
    // length and starts waiting, and the next tap turns the page.
    if (page.IsTyping())
        page.ShownLength = CharacterCount(page.Text);
    else
        hasInput = true;
    if (config.VoiceStopType == ScenarioVoiceStopType::OnClick && IsPlayingVoice())
        StopVoice();
}

void ScenarioEngine::SetUiStatus(ScenarioUiStatus status)
{
    const ScenarioUiStatus was = std::exchange(uiStatus, status);
    if (was == ScenarioUiStatus::Backlog && status != ScenarioUiStatus::Backlog)
        backlogManager->Close();
    messageWindowManager->SetVisible(status == ScenarioUiStatus::Default);
    if (status == ScenarioUiStatus::Backlog && was != ScenarioUiStatus::Backlog)
        backlogManager->Open();
}

void ScenarioEngine::ShowMessageWindow()
{
    messageWindowManager->SetVisible(true);
}

void ScenarioEngine::HideMessageWindow()
{
    messageWindowManager->SetVisible(false);
}

bool ScenarioEngine::IsShowingMessageWindow() const
{
    return messageWindowManager->IsVisible();
}

std::string ScenarioEngine::ReplaceParameters(std::string_view text) const
{
    std::string result;
    constexpr std::string_view open = "<param=";
    while (true) {
        const size_t start = text.find(open);
        const size_t end = start == std::string_view::npos ? start : text.find('>', start);
        if (end == std::string_view::npos) {
            result += text;
            return result;
        }
        result += text.substr(0, start);
        const std::string_view name = text.substr(start + open.size(), end - start - open.size());
        // An unknown name is logged and leaves nothing in its place. A value is added as it is,
        // without being searched for parameters itself.
        if (const auto value = parameters.find(name); value != parameters.end())
            result += value->second;
        else
            LogError("There is no scenario parameter {}", name);
        text.remove_prefix(end + 1);
    }
}

void ScenarioEngine::Select(const Ref<ScenarioSelectionData>& selection)
{
    if (!isWaitingSelection)
        return;
    selectionHistory.push_back(selection->Text);
    selections.clear();
    isWaitingSelection = false;
    selectionManager->Close();
    JumpScenario(selection->JumpLabel);
}

IScenarioSoundSystem& ScenarioEngine::Sound() const
{
    return soundManager->System();
}

bool ScenarioEngine::IsPlayingVoice() const
{
    return Sound().IsPlaying("Voice", {});
}

void ScenarioEngine::StopVoice(bool isCutLoop)
{
    if (isCutLoop)
        Sound().StopGroup("Voice", 0.1f);
    else
        Sound().StopGroupIgnoreLoop("Voice", 0.1f);
}

Routine ScenarioEngine::FadeScreen(bool isFadeOut, Color color, float seconds)
{
    if (!fadeImage)
        co_return;
    ++fadingCount;
    fadeImage->SetActive(true);
    fadeImage->SetColor(color.WithAlpha(isFadeOut ? 0 : 1));
    if (seconds > 0)
        co_await Tweens::Fade(this, fadeImage, isFadeOut ? 1 : 0, seconds);
    // Set outright, so that 0 seconds ends in the same state as a full fade. After fading out the
    // image stays active and covers the scene; after fading in it is switched off.
    fadeImage->SetColor(color.WithAlpha(isFadeOut ? 1 : 0));
    fadeImage->SetActive(isFadeOut);
    --fadingCount;
}

Ref<ScenarioCommand> ScenarioEngine::CommandAt(const ScenarioScenario& scenario, size_t index)
{
    const ScenarioRow* row = scenario.Rows.at(index);
    // A row with nothing beyond its first cell and no text, such as a bare label, has no command.
    if (row->Cells().size() <= 1 && row->Cell("Text").empty())
        return nullptr;
    const auto known = commands.find(row);
    if (known != commands.end())
        return known->second;
    Ref<ScenarioCommand> command = ScenarioCommandParser::Create(row->Command(), *row, data);
    commands.emplace(row, command);
    return command;
}

Routine ScenarioEngine::RunPlayer()
{
    const auto runOne = [](ScenarioEngine* engine, Ref<ScenarioCommand> command) -> Routine {
        command->DoCommand(*engine);
        // An end or a jump cuts the wait short. While paused, Wait is not called, so a command
        // does not count that time.
        while (!engine->isEnded && !engine->jumpRequest && (engine->isPaused || command->Wait(*engine)))
            co_await NextFrame();
    };

    while (!isEnded) {
        if (jumpRequest) {
            // Taken out before the search, so a label that is not found is reported once and play
            // goes on with the next row.
            const std::string label = *std::exchange(jumpRequest, std::nullopt);
            page.isEndPageRequested = false;
            // A scenario's name wins over a label of the same text, and labels of the whole set
            // are searched, not just those of the current scenario.
            if (const Ref<ScenarioScenario> scenario = data.FindScenario(label)) {
                currentScenario = scenario;
                nextRow = 0;
            } else if (const auto owner = std::ranges::find_if(
                           data.Scenarios(), [&](const auto& entry) { return entry.second->Labels.contains(label); });
                       owner != data.Scenarios().end()) {
                currentScenario = owner->second;
                nextRow = owner->second->Labels.find(label)->second;
            } else if (currentScenario && nextRow > 0) {
                LogError("{}", currentScenario->Rows[nextRow - 1]->ErrorText("there is no label " + label));
            } else {
                LogError("There is no scenario or label {}", label);
            }
        }
        if (!currentScenario || isPaused) {
            co_await NextFrame();
            continue;
        }
        if (nextRow >= currentScenario->Rows.size()) {
            EndScenario();
            break;
        }

        const size_t index = nextRow++;
        const Ref<ScenarioCommand> command = CommandAt(*currentScenario, index);
        if (!command)
            continue;
        const Ref<ScenarioCommand> next =
            nextRow < currentScenario->Rows.size() ? CommandAt(*currentScenario, nextRow) : nullptr;
        co_await runOne(this, command);
        // Extras are made afresh, because the cache holds one command per row and that place is
        // taken by the main one.
        for (const std::string& id : command->GetExtraCommandIdArray(next.Get())) {
            if (isEnded || jumpRequest)
                break;
            if (const Ref<ScenarioCommand> extra = ScenarioCommandParser::Create(id, command->Row(), data))
                co_await runOne(this, extra);
        }
        onEndCommand.Invoke(*command);

        // Answers pile up over consecutive Selection rows and open when the next row is something
        // else or the scenario is at its end: of three answers followed by a Bg, the third opens
        // them.
        const bool isNextAnswer = next && next->Id() == "Selection";
        if (!selections.empty() && !isNextAnswer && !isEnded && !jumpRequest) {
            ShowSelections();
            while (isWaitingSelection && !isEnded)
                co_await NextFrame();
        }
    }
    page.Status = ScenarioPageStatus::None;
    page.isTyping = false;
}

void ScenarioEngine::ShowSelections()
{
    isWaitingSelection = true;
    config.SetSkip(false);
    selectionManager->Open();
}

void ScenarioEngine::OnUpdate()
{
    if (set)
        UpdatePage(Time::Delta());
}

void ScenarioEngine::UpdatePage(float deltaSeconds)
{
    const size_t total = CharacterCount(page.Text);
    page.isSkipping = config.IsSkip();
    if (page.isEndPageRequested) {
        page.ShownLength = total;
        hasInput = true;
    }
    if (page.isTyping) {
        // MessageSpeed is in characters per second: at 30, a frame of 0.1 seconds adds 3. The sum
        // is a float, so that parts of a character carry over to the next frame.
        page.typed += deltaSeconds * config.MessageSpeed;
        if (page.isSkipping)
            page.ShownLength = total;
        // The larger value keeps what a tap or an earlier line has already shown; the smaller
        // keeps the length within the text.
        page.ShownLength = std::min(total, std::max(page.ShownLength, static_cast<size_t>(page.typed)));
        if (page.ShownLength >= total) {
            page.isTyping = false;
            page.Status = ScenarioPageStatus::WaitInput;
            page.waited = 0;
        }
    } else if (page.Status == ScenarioPageStatus::WaitInput || page.Status == ScenarioPageStatus::WaitInputInPage) {
        if (page.isSkipping) {
            hasInput = true;
        } else if (config.IsAutoPage && !IsPlayingVoice()) {
            // The time before an automatic turn is counted while no voice is playing, starting
            // after the typing has ended.
            page.waited += deltaSeconds;
            if (page.waited >= config.AutoPageWaitTime)
                hasInput = true;
        }
    }
    ShowPageText();
}

void ScenarioEngine::ShowPageText()
{
    const Handle<ScenarioMessageWindow> window = messageWindowManager->Current();
    if (!window)
        return;
    window->SetName(page.SpeakerName);
    window->SetText(page.Text.substr(0, ByteOfCharacter(page.Text, page.ShownLength)));
    window->SetWaitIcon(page.Status == ScenarioPageStatus::WaitInput ||
                        page.Status == ScenarioPageStatus::WaitInputInPage);
}

void ScenarioEngine::OnDestroy()
{
    for (const Handle<ScenarioCustomCommandManager>& manager :
         GetComponentsInChildren<ScenarioCustomCommandManager>(Inactive::Include))
        manager->OnClear();
    assetFiles.UnloadAll();
}

void ScenarioTextCommand::DoCommand(ScenarioEngine& engine)
{
    ScenarioPage& page = engine.page;
    // A row with a command keeps the speaker on the page, whom ScenarioCharacterCommand may just
    // have set; on a plain row Arg1 names the speaker.
    const std::string label = Row().Command().empty() ? engine.ReplaceParameters(Arg(1)) : page.SpeakerLabel;
    if (page.isNewPage) {
        page.isNewPage = false;
        page.Text.clear();
        page.ShownLength = 0;
        page.typed = 0;
        page.SpeakerLabel = label;
        const ScenarioCharacterSettingData* speaker = engine.Data().FindCharacter(label);
        page.SpeakerName = speaker && !speaker->NameText.empty() ? engine.ReplaceParameters(speaker->NameText) : label;
        page.OnBeginPage.Invoke(page);
    } else if (!page.Text.empty()) {
        page.Text += '\n';
        // Typing resumes from what is shown. After "Hello", 5 characters, the line "Bye" brings
        // the text to 9, and typed starts at 5 so that the first line is not typed again.
        page.typed = static_cast<float>(page.ShownLength);
    }
    page.Text += engine.ReplaceParameters(Row().Cell("Text"));
    page.Status = ScenarioPageStatus::Typing;
    page.isTyping = true;
    // Drops a tap made earlier, which would otherwise turn this page as soon as it is typed.
    engine.hasInput = false;

    if (const std::string voice = Row().Cell("Voice"); !voice.empty()) {
        voices.push_back(voice);
        if (const ScenarioSoundSettingData* setting = engine.Data().FindSound(voice)) {
            // Not awaited: the text goes on typing while the voice loads.
            RunRoutine(&engine, [](ScenarioEngine* engine, const ScenarioSoundSettingData* setting) -> Routine {
                const Ref<ScenarioAssetFile> file =
                    co_await engine->AssetFiles().Load({setting->FileName, ScenarioFileType::Sound}, setting);
                if (file->IsLoadEnd)
                    engine->Sound().Play("Voice", setting->Label, {file, setting, false}, 0, 0);
            }(&engine, setting));
        } else {
            LogError("{}", Row().ErrorText("there is no voice " + voice));
        }
    }
    page.OnChangeText.Invoke(page);
}

bool ScenarioTextCommand::Wait(ScenarioEngine& engine)
{
    ScenarioPage& page = engine.page;
    if (page.IsTyping())
        return true;
    const bool isBreak = Row().Cell("PageCtrl") == "Br";
    // Taking the tap resets it, so one tap turns one page. A Br row goes on without one.
    if (!isBreak && !std::exchange(engine.hasInput, false))
        return true;
    if (!isBreak) {
        // The page's text includes lines added by earlier Br rows, so the backlog gets the page as
        // one entry.
        engine.Backlog().AddLogData(page.Text, page.SpeakerLabel.empty() ? std::string() : page.SpeakerName,
                                    std::exchange(voices, {}));
        // The text stays on the page until the next text command sees this and clears it.
        page.isNewPage = true;
        page.Status = ScenarioPageStatus::None;
    }
    return false;
}

} // namespace Orvel
