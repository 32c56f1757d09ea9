/*
 * Turns scenario rows into command objects and carries out what they ask. Create picks a class by
 * id, asking the game's creators first. The player calls DoCommand, then Wait until it is false;
 * commands that load or fade start a routine in DoCommand and hold a flag that Wait reports and
 * the routine clears. Command objects are kept by row and can run again, so DoCommand has to set
 * their state afresh. Jump, End and Selection just hand the engine a request, which the player
 * acts on after the command returns.
 */
#include "engine/scenario/scenario_command.h"

#include "base/log.h"
#include "base/numbers/numeric.h"
#include "engine/scenario/scenario_engine.h"
#include "engine/scenario/scenario_ui.h"
#include "engine/scene/engine.h"
#include "engine/scene/time.h"

namespace Orvel {
namespace {

std::vector<ScenarioCustomCommandCreator> creators;
const ShutdownHook forgetCreators([] { creators.clear(); });

constexpr float DefaultFadeSeconds = 0.2f;

Vector2 PlaceOf(const ScenarioCommand& command)
{
    return {command.ArgFloat(4, 0), command.ArgFloat(5, 0)};
}

/// Loads a file in the background, so that `Wait` holds the row until it is there.
class LoadingCommand : public ScenarioCommand {
public:
    using ScenarioCommand::ScenarioCommand;

    bool Wait(ScenarioEngine& /*engine*/) override { return isLoading; }

protected:
    // Starts the load and returns without its result; done is called later, and not at all when
    // the load fails. It therefore has to carry its own copies of what DoCommand worked out.
    void Load(ScenarioEngine& engine, ScenarioFileInfo info, const ScenarioSettingData* setting,
              std::function<void(const Ref<ScenarioAssetFile>&)> done)
    {
        // Raised before the routine starts: if a load finished at once it would clear the flag,
        // and setting it afterwards would hold the row for good.
        isLoading = true;
        RunRoutine(&engine, LoadAndCall(Ref<ScenarioCommand>(RefTo(this)), &engine.AssetFiles(), std::move(info),
                                        setting, std::move(done)));
    }

private:
    // Static, with the command passed as a Ref, so that the command stays alive while the load is
    // awaited.
    static Routine LoadAndCall(Ref<ScenarioCommand> self, ScenarioAssetFileManager* files, ScenarioFileInfo info,
                               const ScenarioSettingData* setting,
                               std::function<void(const Ref<ScenarioAssetFile>&)> done)
    {
        const Ref<ScenarioAssetFile> file = co_await files->Load(std::move(info), setting);
        auto& command = static_cast<LoadingCommand&>(*self);
        // Cleared before the result is looked at, so a file that fails to load is logged and the
        // scene goes on.
        command.isLoading = false;
        if (file->IsLoadEnd)
            done(file);
        else
            LogError("{}", command.Row().ErrorText("the file " + file->FileInfo().FileName + " cannot be loaded"));
    }

    bool isLoading = false;
};

/// Bg, Sprite and Effect: a picture or a template on a layer.
class PictureCommand final : public LoadingCommand {
public:
    PictureCommand(const ScenarioRow& row, ScenarioLayerType layerType) : LoadingCommand(row), layerType(layerType) {}

    void DoCommand(ScenarioEngine& engine) override
    {
        const std::string label = Arg(1);
        const ScenarioTextureSettingData* setting = engine.Data().FindTexture(label);
        if (!setting)
            return LogError("{}", Row().ErrorText("there is no picture " + label));
        // Sprite and Effect share this class and layer type; the id decides whether the file is
        // loaded as a texture or as an object to place on the layer.
        const bool isTemplate = Id() == "Effect";
        const std::string layerName = Arg(3).empty() ? DefaultLayer() : Arg(3);
        const Handle<ScenarioGraphicLayer> layer =
            engine.GraphicManager()->FindOrCreateLayer(layerName, layerType, Order());
        const Vector2 place = PlaceOf(*this);
        // A background fades over 0.5 seconds and a sprite over 0.2 unless Arg6 says otherwise. An
        // effect gets no fade, as SetObject is not given one.
        const float fade = ArgFloat(6, layerType == ScenarioLayerType::Bg ? 0.5f : DefaultFadeSeconds);
        Load(engine, {setting->FileName, isTemplate ? ScenarioFileType::EngineObject : ScenarioFileType::Texture},
             setting, [layer, label, place, fade, isTemplate](const Ref<ScenarioAssetFile>& file) {
                 if (isTemplate)
                     layer->SetObject(label, file->LoadedEngineObject, place);
                 else
                     layer->SetPicture(label, file->LoadedTexture, place, fade);
             });
    }

private:
    std::string DefaultLayer() const { return layerType == ScenarioLayerType::Bg ? "Bg Default" : "Sprite Default"; }
    // Backgrounds get order 0 and sprites 20, on either side of the 10 that
    // ScenarioCharacterCommand gives its layers.
    int Order() const { return layerType == ScenarioLayerType::Bg ? 0 : 20; }

    ScenarioLayerType layerType;
};

/// Bgm, Se, Ambience and Voice: Arg1 names a row of [Sound]; Arg6 is a fade-in.
class SoundCommand final : public LoadingCommand {
public:
    SoundCommand(const ScenarioRow& row, ScenarioSoundType type) : LoadingCommand(row), type(type) {}

    void DoCommand(ScenarioEngine& engine) override
    {
        const std::string label = Arg(1);
        const ScenarioSoundSettingData* setting = engine.Data().FindSound(label);
        if (!setting)
            return LogError("{}", Row().ErrorText("there is no sound " + label));
        const float fadeIn = ArgFloat(6, 0);
        Load(engine, {setting->FileName, ScenarioFileType::Sound}, setting,
             [&engine, setting, label, fadeIn, group = SoundGroupName(type)](const Ref<ScenarioAssetFile>& file) {
                 engine.Sound().Play(group, label, {file, setting, setting->IsLoop}, fadeIn, 0.5f);
             });
    }

private:
    ScenarioSoundType type;
};

/// StopBgm, StopSe, StopAmbience, StopVoice and StopSound; Arg6 is the fade.
class StopSoundCommand final : public ScenarioCommand {
public:
    using ScenarioCommand::ScenarioCommand;

    void DoCommand(ScenarioEngine& engine) override
    {
        const float fade = ArgFloat(6, 0.5f);
        const std::string id = Id();
        if (id == "StopSound")
            return engine.Sound().StopAll(fade);
        // Cutting the four letters of "Stop" leaves the group's name: "StopBgm" becomes "Bgm".
        engine.Sound().StopGroup(std::string_view(id).substr(4), fade);
    }
};

/// An answer: "Text" is what it says, Arg1 the label it leads to, Arg2 its template, Arg3 and Arg4 its place.
class SelectionCommand final : public ScenarioCommand {
public:
    using ScenarioCommand::ScenarioCommand;

    void DoCommand(ScenarioEngine& engine) override
    {
        auto selection = New<ScenarioSelectionData>();
        selection->Text = engine.ReplaceParameters(Row().Cell("Text"));
        selection->JumpLabel = Arg(1);
        selection->PrefabName = Arg(2);
        if (!Arg(3).empty() && !Arg(4).empty()) {
            selection->X = ArgFloat(3, 0);
            selection->Y = ArgFloat(4, 0);
        }
        selection->Row = &Row();
        // The choice does not open yet: the player gathers neighbouring answers and shows them
        // after the last one.
        engine.AddSelection(std::move(selection));
    }
};

// Arg1 is a scenario's name or a row's label. The engine notes it, and the player moves once this
// command has returned.
class JumpCommand final : public ScenarioCommand {
public:
    using ScenarioCommand::ScenarioCommand;

    void DoCommand(ScenarioEngine& engine) override { engine.JumpScenario(Arg(1)); }
};

/// Arg1 seconds, which fast mode does not wait.
class WaitCommand final : public ScenarioCommand {
public:
    using ScenarioCommand::ScenarioCommand;

    // The object is reused when the row is played again, so the count starts from zero here.
    void DoCommand(ScenarioEngine& /*engine*/) override { waited = 0; }
    bool Wait(ScenarioEngine& engine) override
    {
        // The frame's time is added before the test: with Arg1 at 0.5 and frames of 0.2 seconds,
        // the sums 0.2 and 0.4 hold the row and 0.6 releases it. While the engine is paused the
        // player does not call Wait, so those frames are not counted.
        waited += Time::Delta();
        return !engine.Config().IsSkip() && waited < ArgFloat(1, 1);
    }

private:
    float waited = 0;
};

/// FadeIn and FadeOut: Arg1 the colour, black unless given, and Arg6 the seconds.
class FadeCommand final : public ScenarioCommand {
public:
    using ScenarioCommand::ScenarioCommand;

    void DoCommand(ScenarioEngine& engine) override
    {
        const Color color = Arg(1).empty() ? Color::Black() : ParseHtmlColor(Arg(1)).value_or(Color::Black());
        isFading = true;
        // Fast mode passes 0 seconds, which makes FadeScreen go straight to its end state.
        RunRoutine(&engine, Run(Ref<ScenarioCommand>(RefTo(this)), &engine, Id() == "FadeOut", color,
                                engine.Config().IsSkip() ? 0 : ArgFloat(6, 1)));
    }
    bool Wait(ScenarioEngine& /*engine*/) override { return isFading; }

private:
    static Routine Run(Ref<ScenarioCommand> self, ScenarioEngine* engine, bool isOut, Color color, float seconds)
    {
        co_await engine->FadeScreen(isOut, color, seconds);
        static_cast<FadeCommand&>(*self).isFading = false;
    }

    bool isFading = false;
};

// Stops the player's loop, where a jump would move it to another row.
class EndCommand final : public ScenarioCommand {
public:
    using ScenarioCommand::ScenarioCommand;

    void DoCommand(ScenarioEngine& engine) override { engine.EndScenario(); }
};

/// Arg1 the name, Arg2 the value.
class ParamCommand final : public ScenarioCommand {
public:
    using ScenarioCommand::ScenarioCommand;

    void DoCommand(ScenarioEngine& engine) override { engine.SetParameterString(Arg(1), Arg(2)); }
};

// Stands in for an id that nobody knows: it logs the row, but the row's text is still shown
// through the extra command.
class UnknownCommand final : public ScenarioCommand {
public:
    using ScenarioCommand::ScenarioCommand;

    void DoCommand(ScenarioEngine& /*engine*/) override
    {
        LogError("{}", Row().ErrorText("there is no command " + Id()));
    }
    std::vector<std::string> GetExtraCommandIdArray(const ScenarioCommand* /*next*/) override
    {
        return Row().Cell("Text").empty() ? std::vector<std::string>{} : std::vector<std::string>{"Text"};
    }
};

} // namespace

std::string ScenarioCommand::Arg(int number) const
{
    return row->Cell("Arg" + std::to_string(number));
}

float ScenarioCommand::ArgFloat(int number, float fallback) const
{
    return TryParseUtils::TryParseToFloat(Arg(number)).value_or(fallback);
}

std::vector<ScenarioCustomCommandCreator>& ScenarioCommandParser::CustomCommandCreators()
{
    return creators;
}

Ref<ScenarioCommand> ScenarioCommandParser::Create(std::string_view id, const ScenarioRow& row,
                                                   const ScenarioData& data)
{
    Ref<ScenarioCommand> custom;
    // Creators come first and can thus replace a built-in command, including the Text that other
    // commands ask for as an extra. One that answers true without setting a command is passed
    // over.
    for (const ScenarioCustomCommandCreator& creator : creators)
        if (creator(id, row, data, custom) && custom)
            return custom;

    // A row without a command is plain speech if it has text; with neither there is nothing to
    // run, and null says so.
    if (id.empty())
        return row.Cell("Text").empty() ? nullptr : Ref<ScenarioCommand>(New<ScenarioTextCommand>(row));
    if (id == "Text")
        return New<ScenarioTextCommand>(row);
    if (id == "Character")
        return New<ScenarioCharacterCommand>(row);
    if (id == "Bg")
        return New<PictureCommand>(row, ScenarioLayerType::Bg);
    if (id == "Sprite" || id == "Effect")
        return New<PictureCommand>(row, ScenarioLayerType::Sprite);
    if (id == "Bgm")
        return New<SoundCommand>(row, ScenarioSoundType::Bgm);
    if (id == "Se")
        return New<SoundCommand>(row, ScenarioSoundType::Se);
    if (id == "Ambience")
        return New<SoundCommand>(row, ScenarioSoundType::Ambience);
    if (id == "Voice")
        return New<SoundCommand>(row, ScenarioSoundType::Voice);
    if (id == "StopBgm" || id == "StopSe" || id == "StopAmbience" || id == "StopVoice" || id == "StopSound")
        return New<StopSoundCommand>(row);
    if (id == "Selection")
        return New<SelectionCommand>(row);
    if (id == "Jump")
        return New<JumpCommand>(row);
    if (id == "Wait")
        return New<WaitCommand>(row);
    if (id == "FadeIn" || id == "FadeOut")
        return New<FadeCommand>(row);
    if (id == "End")
        return New<EndCommand>(row);
    if (id == "Param")
        return New<ParamCommand>(row);
    // Returned instead of null, so that a misspelt id is logged when the row is played.
    return New<UnknownCommand>(row);
}

void ScenarioCharacterCommand::DoCommand(ScenarioEngine& engine)
{
    // A label may be a parameter ("<param=NAME>"), for a scene whose speaker the game decides.
    const std::string label = engine.ReplaceParameters(Arg(1));
    const ScenarioCharacterSettingData* setting = engine.Data().FindCharacter(label, Arg(2));
    // Set before the checks below, so that the text command that follows on this row has its
    // speaker even when the character or her picture is missing.
    if (!Row().Cell("Text").empty())
        engine.Page().SpeakerLabel = label;
    if (!setting)
        return LogError("{}", Row().ErrorText("there is no character " + label));
    // A character without a picture can still speak, and the row has nothing to wait for.
    if (setting->FileName.empty())
        return;

    const Handle<ScenarioGraphicManager> graphics = engine.GraphicManager();
    // Without Arg3 a character stays on the layer where she already is, and goes to the default
    // one if she is on none. With Arg3 the named layer is used, wherever she was.
    Handle<ScenarioGraphicLayer> layer = Arg(3).empty() ? graphics->FindCharacterLayer(label) : nullptr;
    if (!layer)
        layer = graphics->FindOrCreateLayer(Arg(3).empty() ? "Character Default" : Arg(3), ScenarioLayerType::Character,
                                            10);
    const Vector2 place = PlaceOf(*this);
    const float fade = ArgFloat(6, DefaultFadeSeconds);
    isLoading = true;
    // The lambda captures nothing and takes its values as parameters: those are copied into the
    // routine and last across co_await, while captures would end with the temporary lambda.
    RunRoutine(&engine,
               [](Ref<ScenarioCommand> self, ScenarioEngine* engine, const ScenarioCharacterSettingData* setting,
                  Handle<ScenarioGraphicLayer> layer, Vector2 place, float fade) -> Routine {
                   const Ref<ScenarioAssetFile> file =
                       co_await engine->AssetFiles().Load({setting->FileName, ScenarioFileType::Texture}, setting);
                   static_cast<ScenarioCharacterCommand&>(*self).isLoading = false;
                   if (file->IsLoadEnd)
                       layer->SetPicture(setting->Label, file->LoadedTexture, place, fade);
                   else
                       LogError("{}", self->Row().ErrorText("the picture " + setting->FileName + " cannot be loaded"));
               }(Ref<ScenarioCommand>(RefTo(this)), &engine, setting, layer, place, fade));
}

bool ScenarioCharacterCommand::Wait(ScenarioEngine& /*engine*/)
{
    return isLoading;
}

std::vector<std::string> ScenarioCharacterCommand::GetExtraCommandIdArray(const ScenarioCommand* /*next*/)
{
    // The extra Text command runs after Wait has turned false, so the load has ended before she
    // begins to speak.
    return Row().Cell("Text").empty() ? std::vector<std::string>{} : std::vector<std::string>{"Text"};
}

} // namespace Orvel
