/*
 * Shows a scene's answers and its backlog. Answers are created from the engine's selections and
 * placed either at their own coordinates or in a grid whose incomplete last row sits in a second
 * group. The backlog list computes one cell size per entry and fills cells by index, so sizes and
 * entries must keep the same order. A separate handler gives new entries their face icon and
 * writes the chosen answer with a marker, by which the list later recognises it and uses the
 * smaller cell.
 */
#include "media/scenario/choices_and_backlog.h"

#include "base/log.h"
#include "base/numbers/numeric.h"
#include "common/widgets/buttons/common_push_button.h"
#include "engine/reactive/broker.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/engine_object.h"
#include "engine/ui/arrangement.h"
#include "engine/ui/graphics/image.h"
#include "engine/ui/graphics/text.h"
#include "masterdata/localization_text.h"
#include "media/scenario/custom_commands.h"
#include "media/scenario/scenario_constants.h"
#include "ui/loaders/ui_texture_loader.h"
#include "ui/scroll/infinite_grid_scroll.h"

namespace Orvel {

REGISTER_COMPONENT(AdvSelectionGrid);
REGISTER_COMPONENT(CustomAdvUguiSelectionManager);
REGISTER_COMPONENT(AdvSelectionButton);
REGISTER_COMPONENT(CustomAdvUguiBacklog);
REGISTER_COMPONENT(AdvUguiBacklogCell);
REGISTER_COMPONENT(CustomAdvUguiBacklogManager);
REGISTER_COMPONENT(CustomSelectedHandler);

int AdvSelectionGrid::Columns() const
{
    // At least 1, because the callers divide by it and take remainders.
    return std::max(1, gridChildTop->Columns());
}

// Must run before AddItem, which splits the items by the total set here.
void AdvSelectionGrid::Initialize(int itemCount)
{
    totalItemCount = itemCount;
    const int remainder = totalItemCount % Columns();
    gridChildBottom->SetColumns(remainder);
    if (remainder == 0)
        return;
    const int rows = totalItemCount / Columns();
    Padding padding = gridChildBottom->GetPadding();
    // Pushes the bottom group below the full rows. Seven items in three columns leave two full
    // rows, so with cells 100 high and a spacing of 10 the padding is 220.
    padding.top = std::nearbyint(static_cast<float>(rows) * (gridChildTop->CellSize().y + gridChildTop->Spacing()));
    gridChildBottom->SetPadding(padding);
}

void AdvSelectionGrid::AddItem(Handle<EngineObject> instance)
{
    // With seven items in three columns, fullRows is 6: the first six go to the top group and the
    // seventh to the bottom one. With fewer items than columns it is 0, so the bottom group takes
    // them all.
    const int fullRows = totalItemCount - totalItemCount % Columns();
    const bool isTopFull = static_cast<int>(gridChildTop->GetTransform()->Children().size()) >= fullRows;
    const Handle<GridGroup> parent = !IsDivisible() && isTopFull ? gridChildBottom : gridChildTop;
    instance->GetTransform()->SetParent(parent->GetTransform());
    // Reset after the change of parent, so that the item is not drawn at a scale carried over from
    // its former parent.
    instance->GetTransform()->SetLocalScale(Vector3(1));
}

void AdvSelectionGrid::ClearAll()
{
    for (const Handle<Transform>& child : gridChildTop->GetTransform()->Children())
        Destroy(child->GetObject());
    for (const Handle<Transform>& child : gridChildBottom->GetTransform()->Children())
        Destroy(child->GetObject());
}

void CustomAdvUguiSelectionManager::ClearAll()
{
    selectionGrid->ClearAll();
    items.clear();
}

void CustomAdvUguiSelectionManager::CreateItems()
{
    const auto& selections = engine->Selections();
    selectionGrid->Initialize(static_cast<int>(selections.size()));
    for (const Ref<ScenarioSelectionData>& selection : selections) {
        const Handle<EngineObject> prefab = GetPrefab(*selection);
        // GetPrefab gives null when the list is empty and there is no fallback prefab; the answer
        // is then left out.
        if (!prefab)
            continue;
        const Handle<EngineObject> instance = Instantiate(prefab, GetTransform());
        instance->SetActive(true);
        if (const Handle<ScenarioSelectionItem> item = instance->GetComponent<ScenarioSelectionItem>())
            item->Init(selection, [this](Ref<ScenarioSelectionData> chosen) { OnTap(std::move(chosen)); });
        const auto& history = engine->SelectionHistory();
        // Earlier choices are recognised by their text alone, so two answers with the same wording
        // are both tinted once one of them is in the history.
        if (selectedColorMode == SelectedColorMode::Change &&
            std::ranges::find(history, selection->Text) != history.end())
            for (const Handle<Text>& text : instance->GetComponentsInChildren<Text>())
                text->SetColor(selectedColor);
        items.push_back(instance);
        // Both coordinates are needed for a free position; an answer with only one of them goes
        // into the grid.
        if (selection->X && selection->Y)
            instance->GetTransform()->SetLocalPosition({*selection->X, *selection->Y, 0});
        else
            selectionGrid->AddItem(instance);
    }
}

// Looks for the prefab by the name in the scenario. An unknown name is logged and then treated
// like an empty one: the first prefab of the list is used, or itemPrefab if the list is empty.
Handle<EngineObject> CustomAdvUguiSelectionManager::GetPrefab(const ScenarioSelectionData& selection)
{
    if (!selection.PrefabName.empty()) {
        for (const Handle<EngineObject>& prefab : prefabList)
            if (prefab->Name() == selection.PrefabName)
                return prefab;
        LogError("Not found Selection Prefab : {}", selection.PrefabName);
    }
    if (prefabList.empty())
        return itemPrefab ? Handle<EngineObject>(itemPrefab) : Handle<EngineObject>();
    return prefabList.front();
}

// Remembers the resting sprite, colour and text position, to which OnCancelled returns. This has
// to happen before the first press changes them.
void AdvSelectionButton::OnWake()
{
    defaultBackground = buttonBackground ? buttonBackground->GetSprite() : nullptr;
    button->OnClickDown().Subscribe(this, [this] { OnPressed(); });
    button->OnClickCancel().Subscribe(this, [this] { OnCancelled(); });
    button->OnClickUp().Subscribe(this, [this] {
        // The resting look comes back before the choice is passed on, so a released button does
        // not stay pressed.
        OnCancelled();
        if (const Handle<ScenarioSelectionItem> item = GetComponent<ScenarioSelectionItem>())
            item->Choose();
    });
    defaultColor = selectionText->GetColor();
    defaultSelectionTextRootPosition = selectionTextRoot->AnchoredPosition();
}

void AdvSelectionButton::OnPressed()
{
    ChangeButtonImage(true);
    selectionTextRoot->SetAnchoredPosition({defaultSelectionTextRootPosition.x, button->DownDeltaY()});
    selectionText->SetColor(pushedButonTextColor);
}

void AdvSelectionButton::OnCancelled()
{
    ChangeButtonImage(false);
    selectionTextRoot->SetAnchoredPosition(defaultSelectionTextRootPosition);
    selectionText->SetColor(defaultColor);
}

void AdvSelectionButton::ChangeButtonImage(bool isPushed)
{
    // The picture changes only if both sprites exist. Without a background image defaultBackground
    // is null, so this test also keeps the optional handle from being used.
    if (defaultBackground && pushedBackgrond)
        buttonBackground->SetSprite(isPushed ? pushedBackgrond : defaultBackground);
}

void CustomAdvUguiBacklog::Init(const ScenarioBacklogData& data)
{
    text->SetText(data.Text);
    if (characterName)
        characterName->SetText(data.MainCharacterName);
    if (icon) {
        // Cells are filled again with other entries, so the icon must be switched both ways, not
        // just on.
        icon->GetObject()->SetActive(!data.IconFileName.empty());
        if (!data.IconFileName.empty())
            icon->LoadAssetBundle(data.IconFileName);
    }
    const bool hasVoice = !data.Voices.empty();
    if (soundIcon)
        soundIcon->SetActive(hasVoice);
    if (voiceButton)
        voiceButton->SetInteractable(hasVoice);
}

// Chooses between two text fields: an entry without a speaker's name is shown in noNameText, any
// other in text. The backlog part is filled in both cases, which also sets the icon and the voice
// button.
void AdvUguiBacklogCell::Set(const ScenarioBacklogData& logData)
{
    const bool hasName = !logData.MainCharacterName.empty();
    noNameText->GetObject()->SetActive(!hasName);
    text->GetObject()->SetActive(hasName);
    if (!hasName)
        noNameText->SetText(logData.Text);
    backlog->Init(logData);
}

void AdvUguiBacklogCell::SetSize(Vector2 size)
{
    GetRectTransform()->SetSize(size);
}

void CustomAdvUguiBacklogManager::OnTapClose()
{
    engine->SetUiStatus(ScenarioUiStatus::Default);
}

void CustomAdvUguiBacklogManager::OnWake()
{
    button->OnClickUp().Subscribe(this, [this] { OnTapClose(); });
    infiniteGridScroll->Initialize();
}

// InitialzeAsMessageWindow only sets the flag, and the list is built here on the next update. The
// exchange keeps it from being built again each frame.
void CustomAdvUguiBacklogManager::OnUpdate()
{
    if (std::exchange(isInitPending, false))
        InitScrollView();
}

void CustomAdvUguiBacklogManager::InitScrollView()
{
    const float width = targetPrototypeText->GetRectTransform()->Size().x;
    std::vector<Vector2> sizes;
    for (const Ref<ScenarioBacklogData>& entry : engine->Backlog().Entries()) {
        // Entries that hold the marker written by OnSelected are chosen answers and get a fixed
        // size, without any measuring of their text.
        if (entry->Text.find(ScenarioConstants::BacklogSelect) != std::string::npos) {
            sizes.push_back(selectionCellSize);
            continue;
        }
        const float extra = VariableScrollUtils::GetPreCalcTextHeightDiff(entry->Text, VariableLine, lineHeightDiff,
                                                                          *targetPrototypeText, width);
        // Only the height grows: if the helper returns 50, a base cell of 920 by 100 becomes 920
        // by 150.
        sizes.push_back({baseCellSize.x, baseCellSize.y + extra});
    }
    infiniteGridScroll->BindCells(sizes, [this](InfiniteGridCell& cell) { OnUpdateCell(cell); });
    infiniteGridScroll->Refresh(true);
    // Done last, since the position depends on the cells bound above; a list that does not scroll
    // is left where it is.
    if (infiniteGridScroll->IsScroll())
        infiniteGridScroll->ScrollToBottom();
}

void CustomAdvUguiBacklogManager::OnUpdateCell(InfiniteGridCell& cell)
{
    const auto& entries = engine->Backlog().Entries();
    // The index is checked against the entries as they are now, not as they were when the sizes
    // were computed. The cast throws if the grid holds a cell of another type.
    if (cell.Index() >= 0 && cell.Index() < static_cast<int>(entries.size()))
        dynamic_cast<AdvUguiBacklogCell&>(cell).Set(*entries[static_cast<size_t>(cell.Index())]);
}

void CustomAdvUguiBacklogManager::Close()
{
    infiniteGridScroll->Clear();
    ScenarioBacklogManager::Close();
}

void CustomSelectedHandler::OnWake()
{
    Broker::Receive<Ref<AdvCommandSetBacklogFaceIcon>>().Subscribe(
        this, [this](const Ref<AdvCommandSetBacklogFaceIcon>& command) { setBacklogFaceIconMessage = command; });
    engine->Backlog().OnAddDataAfter.Subscribe(this, [this] { OverwriteLastBacklogFaceIcon(); });
    engine->SelectionManager()->OnSelected().Subscribe(
        this, [this](ScenarioSelectionManager& manager) { OnSelected(manager); });
}

// Runs after an entry was added and changes the last one. Without a pending command the icon is
// that of the page's speaker, or empty if the speaker is unknown. A command that names a character
// is used for one entry and then dropped; one with an empty name leaves the icon empty.
void CustomSelectedHandler::OverwriteLastBacklogFaceIcon()
{
    std::string icon;
    if (!setBacklogFaceIconMessage) {
        const ScenarioPage& page = engine->Page();
        if (const ScenarioCharacterSettingData* speaker = engine->Data().FindCharacter(page.SpeakerLabel))
            icon = speaker->Icon;
    } else if (!setBacklogFaceIconMessage->CharacterLabelName.empty()) {
        icon = FindIconNameByCharacterLabel(setBacklogFaceIconMessage->CharacterLabelName);
        setBacklogFaceIconMessage = nullptr;
    }
    if (const Ref<ScenarioBacklogData> last = engine->Backlog().LastData())
        last->IconFileName = icon;
}

std::string CustomSelectedHandler::FindIconNameByCharacterLabel(const std::string& characterLabel) const
{
    if (const ScenarioCharacterSettingData* character = engine->Data().FindCharacter(characterLabel))
        return character->Icon;
    LogError("No character for character label {}.", characterLabel);
    return {};
}

void CustomSelectedHandler::OnSelected(ScenarioSelectionManager& selectionManager)
{
    // The marker goes in as the first format argument. The localized format must keep it in the
    // line, or InitScrollView will size the answer like ordinary text.
    const std::string line = LocalizationText::Format(backLogSelectTextFormatKey, ScenarioConstants::BacklogSelect,
                                                      selectionManager.Selected()->Text);
    engine->Backlog().AddLogData(line);
}

} // namespace Orvel
