/*
 * Turns rows of a scenario sheet into the game's own commands and sends them out through the
 * broker. A creator registered at boot maps a row's id to a command class, whose constructor reads
 * the arguments; running the command publishes the command itself as the message. Whether the
 * scenario then waits depends on two flags which both must be set. The shared base reads them from
 * the sixth argument, and many subclasses overwrite them in their own constructors.
 */
#include "media/scenario/custom_commands.h"

#include "base/numbers/numeric.h"
#include "base/text/text.h"
#include "engine/reactive/broker.h"
#include "engine/scenario/scenario_engine.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/engine.h"

namespace Orvel {
namespace {

/// A cell of items, as "x=10, alpha=0.5".
std::vector<std::string> ListCell(const std::string& cell)
{
    std::vector<std::string> items;
    // Blank items are dropped, so a trailing comma or an empty cell adds nothing.
    for (const std::string& item : Split(cell, ','))
        if (std::string trimmed = Trim(item); !trimmed.empty())
            items.push_back(std::move(trimmed));
    return items;
}

float FloatOr(const std::string& text, float fallback)
{
    return TryParseUtils::TryParseToFloat(text).value_or(fallback);
}

// Guards against adding the creator twice. The hook clears it at shutdown so that a later boot
// registers again.
bool isCreatorAdded = false;
const ShutdownHook forgetCreator([] { isCreatorAdded = false; });

// The message type is the static type T, and receivers subscribe to Ref of one exact command
// class. Each class therefore calls this from its own override; a call from the shared base would
// publish under the base type.
template <class T>
void PublishSelf(T* command)
{
    Broker::Publish(Ref<T>(RefTo(command)));
}

} // namespace

REGISTER_COMPONENT(CustomCommandManager);

AdvCommandPublishMessage::AdvCommandPublishMessage(const ScenarioRow& row)
    : ScenarioCommand(row), Arg1(Arg(1)), Arg2(Arg(2)), Arg3(Arg(3)), Arg4(Arg(4)), Arg5(Arg(5))
{
    // The sixth argument is optional. "true" sets both flags and makes the command wait, "false"
    // leaves isWaitCommand off, and text that is no boolean changes neither flag.
    if (const std::optional<bool> waits = TryParseBool(ToLower(Arg(6)))) {
        isWait = true;
        isWaitCommand = *waits;
    }
}

void AdvCommandPublishMessage::DoCommand(ScenarioEngine& /*engine*/)
{
    Publish();
}

bool AdvCommandPublishMessage::Wait(ScenarioEngine& /*engine*/)
{
    // isWaitCommand says whether the command waits at all, and isWait whether it is still waiting,
    // so clearing isWait on the published command lets the scenario go on.
    return isWaitCommand && isWait;
}

std::vector<std::string> AdvCommandPublishMessage::GetExtraCommandIdArray(const ScenarioCommand* /*next*/)
{
    // A row can carry dialogue besides its command. If the text or the page control is filled in,
    // a "Text" command is asked for too, as otherwise that part of the row would be lost.
    if (Row().Cell("Text").empty() && Row().Cell("PageCtrl").empty())
        return {};
    return {"Text"};
}

AdvCommandMessage::AdvCommandMessage(const ScenarioRow& row) : AdvCommandPublishMessage(row)
{
    // Nothing in the client releases it, so it must not hold the scene.
    isWaitCommand = false;
}

void AdvCommandMessage::Publish()
{
    PublishSelf(this);
}

AdvCommandPlayMovie::AdvCommandPlayMovie(const ScenarioRow& row) : AdvCommandPublishMessage(row), MoviePath(Arg1)
{
    // Set after the base constructor has run, so the sixth argument has no say here.
    isWaitCommand = isWait = true;
}

void AdvCommandPlayMovie::Publish()
{
    PublishSelf(this);
}

AdvCommandSetBacklogFaceIcon::AdvCommandSetBacklogFaceIcon(const ScenarioRow& row)
    : AdvCommandPublishMessage(row), CharacterLabelName(Arg1)
{
}

void AdvCommandSetBacklogFaceIcon::Publish()
{
    PublishSelf(this);
}

AdvCommandHighlightCharacter::AdvCommandHighlightCharacter(const ScenarioRow& row)
    : AdvCommandPublishMessage(row), CharacterLabelName(Arg1)
{
}

void AdvCommandHighlightCharacter::Publish()
{
    PublishSelf(this);
}

AdvCommandTitle::AdvCommandTitle(const ScenarioRow& row)
    : AdvCommandPublishMessage(row), Text(Arg1), Path(Arg2), WaitDuration(FloatOr(Arg3, 0.2f))
{
    isWait = true;
    // An empty or unreadable duration becomes 0.2 and waits; an explicit 0 makes the title go by
    // without waiting.
    isWaitCommand = WaitDuration > 0;
}

void AdvCommandTitle::Publish()
{
    PublishSelf(this);
}

// Reads items of the form key=value. "x=10" with "alpha=0.5" gives the position (10, 0),
// HasPosition and HasAlpha, while Time keeps its default. Items without exactly one value, with an
// unreadable number or with an unknown key are skipped, and a repeated key takes the last value.
AdvTelopParameter AdvTelopParameter::Parse(const std::vector<std::string>& stringValues)
{
    AdvTelopParameter parameter;
    float x = 0;
    float y = 0;
    for (const std::string& item : stringValues) {
        const std::vector<std::string> parts = Split(item, '=');
        if (parts.size() != 2)
            continue;
        const std::optional<float> value = TryParseUtils::TryParseToFloat(parts[1]);
        if (!value)
            continue;
        if (parts[0] == "x") {
            x = *value;
            // One coordinate is enough to set the flag; the other then counts as 0, not as
            // unchanged.
            parameter.HasPosition = true;
        } else if (parts[0] == "y") {
            y = *value;
            parameter.HasPosition = true;
        } else if (parts[0] == "alpha") {
            parameter.Alpha = *value;
            parameter.HasAlpha = true;
        } else if (parts[0] == "time") {
            parameter.Time = *value;
        }
    }
    parameter.AnchoredPosition = {x, y};
    return parameter;
}

AdvCommandCreateTelop::AdvCommandCreateTelop(const ScenarioRow& row)
    : AdvCommandPublishMessage(row),
      ObjectLabel(Arg1),
      Path(Arg2),
      Text(Arg3),
      From(AdvTelopParameter::Parse(ListCell(Arg4))),
      ParentWindowName(Arg5)
{
    isWaitCommand = isWait = true;
}

void AdvCommandCreateTelop::DoCommand(ScenarioEngine& engine)
{
    Publish();
    // A caption is not page text, so its words are entered into the backlog here.
    engine.Backlog().AddLogData(Text);
}

void AdvCommandCreateTelop::Publish()
{
    PublishSelf(this);
}

// Leaves the wait flags as the base set them, so here the sixth argument decides whether the
// scenario waits.
AdvCommandShowTelop::AdvCommandShowTelop(const ScenarioRow& row)
    : AdvCommandPublishMessage(row),
      ObjectLabel(Arg1),
      From(AdvTelopParameter::Parse(ListCell(Arg2))),
      To(AdvTelopParameter::Parse(ListCell(Arg3)))
{
}

bool AdvCommandShowTelop::IsAll() const
{
    // Only the argument is lowered, so the constant has to be lower case itself; the sheet may
    // write it in any case.
    return ToLower(Arg1) == All;
}

void AdvCommandShowTelop::Publish()
{
    PublishSelf(this);
}

AdvCommandCaptureBlur::AdvCommandCaptureBlur(const ScenarioRow& row)
    : AdvCommandPublishMessage(row),
      ObjectLabel(Arg1),
      Path(Arg2),
      ParentGraphicLayerName(Arg3),
      Scale(FloatOr(Arg4, 1)),
      ToAlpha(FloatOr(Arg5, 1)),
      FadeTime(FloatOr(Arg(6), 1))
{
    isWaitCommand = isWait = true;
}

void AdvCommandCaptureBlur::Publish()
{
    PublishSelf(this);
}

AdvCommandReparentObject::AdvCommandReparentObject(const ScenarioRow& row)
    : AdvCommandPublishMessage(row),
      TargetObjectPath(Arg1),
      NewParentPath(Arg2),
      SiblingIndex(TryParseInt(Arg3).value_or(0))
{
}

void AdvCommandReparentObject::Publish()
{
    PublishSelf(this);
}

AdvCommandPushScreen::AdvCommandPushScreen(const ScenarioRow& row) : AdvCommandPublishMessage(row) {}

void AdvCommandPushScreen::Publish()
{
    PublishSelf(this);
}

AdvCommandCreatePrefab::AdvCommandCreatePrefab(const ScenarioRow& row) : AdvCommandPublishMessage(row), Path(Arg1)
{
    // Clears whatever the sixth argument set, so the scenario goes on without waiting for the
    // prefab.
    isWaitCommand = isWait = false;
}

void AdvCommandCreatePrefab::Publish()
{
    PublishSelf(this);
}

void AdvCommandDisableFastSkip::DoCommand(ScenarioEngine& /*engine*/)
{
    PublishSelf(this);
}

void AdvCommandHighlightAll::DoCommand(ScenarioEngine& engine)
{
    // The base command runs first, and the message follows once it has returned.
    ScenarioCharacterCommand::DoCommand(engine);
    PublishSelf(this);
}

void AdvCommandGrayoutAll::DoCommand(ScenarioEngine& engine)
{
    ScenarioCharacterCommand::DoCommand(engine);
    PublishSelf(this);
}

void CustomCommandManager::OnBootInit()
{
    if (std::exchange(isCreatorAdded, true))
        return;
    ScenarioCommandParser::CustomCommandCreators().push_back(
        [](std::string_view id, const ScenarioRow& row, const ScenarioData& /*data*/, Ref<ScenarioCommand>& command) {
            // The command is replaced only if the id is one of ours. One that was already filled
            // in stays, and the result is then true as well.
            if (Ref<ScenarioCommand> created = OnCreateCustomCommandFromID(id, row))
                command = std::move(created);
            return static_cast<bool>(command);
        });
}

// Compares ids exactly, including case. An unknown id gives null, which tells the creator to leave
// the command alone; a new command class needs its branch here to be created.
Ref<ScenarioCommand> CustomCommandManager::OnCreateCustomCommandFromID(std::string_view id, const ScenarioRow& row)
{
    using namespace CustomCommandIds;
    if (id == CommandId)
        return New<AdvCommandMessage>(row);
    if (id == PlayMovieId)
        return New<AdvCommandPlayMovie>(row);
    if (id == SetBacklogFaceIconId)
        return New<AdvCommandSetBacklogFaceIcon>(row);
    if (id == HighlightCommandId)
        return New<AdvCommandHighlightCharacter>(row);
    if (id == TitleCommandId)
        return New<AdvCommandTitle>(row);
    if (id == CreateTelopCommandId)
        return New<AdvCommandCreateTelop>(row);
    if (id == ShowTelopCommandId)
        return New<AdvCommandShowTelop>(row);
    if (id == CaptureBlurCommandId)
        return New<AdvCommandCaptureBlur>(row);
    if (id == ReparentObjectCommandId)
        return New<AdvCommandReparentObject>(row);
    if (id == DisableFastSkipCommandId)
        return New<AdvCommandDisableFastSkip>(row);
    if (id == HighlightAllCommandId)
        return New<AdvCommandHighlightAll>(row);
    if (id == GrayoutAllCommandId)
        return New<AdvCommandGrayoutAll>(row);
    if (id == PushScreenCommandId)
        return New<AdvCommandPushScreen>(row);
    if (id == CreatePrefabCommandId)
        return New<AdvCommandCreatePrefab>(row);
    return nullptr;
}

} // namespace Orvel
