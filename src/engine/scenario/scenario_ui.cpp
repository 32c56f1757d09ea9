/*
 * Puts a scenario's state on the screen: layers of pictures, the message window, the answers of a
 * choice, the backlog and the sound system. The graphic manager finds or makes layers by name, and
 * each layer holds one current picture while earlier ones may still be fading out beneath it. The
 * selection manager copies a template for each answer the engine holds, and a tap travels from the
 * item through its callback to the manager, its listeners and then the engine. The selection and
 * backlog managers read the engine through a handle, so `SetEngine` must come before `Open`.
 */
#include "engine/scenario/scenario_ui.h"

#include "base/containers/collections.h"
#include "base/log.h"
#include "engine/scenario/scenario_engine.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/engine_object.h"
#include "engine/tween/tween.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/graphics/canvas.h"
#include "engine/ui/graphics/image.h"
#include "engine/ui/graphics/text.h"

namespace Orvel {
namespace {

/// The silence that an engine has until a game gives it a sound system.
class SilentSoundSystem final : public IScenarioSoundSystem {
public:
    void Init(ScenarioSoundManager&, const std::vector<std::string>&) override {}
    void Play(std::string_view, std::string_view, const ScenarioSoundData&, float, float) override {}
    void Stop(std::string_view, std::string_view, float) override {}
    void StopGroup(std::string_view, float) override {}
    void StopGroupIgnoreLoop(std::string_view, float) override {}
    void StopAll(float) override {}
    void StopAllLoop(float) override {}
    // The handle is empty, so a caller that wants the source has to test it first.
    Handle<Component> GetAudioSource(std::string_view, std::string_view) override { return {}; }
};

// Anchors at opposite corners with zero offsets make the new rect fill its parent and follow the
// parent's size.
Handle<EngineObject> MakeStretched(std::string name, Handle<Transform> parent)
{
    const Handle<EngineObject> object = EngineObject::CreateRect(std::move(name), parent);
    const Handle<RectTransform> rect = object->GetRectTransform();
    rect->SetAnchors({0, 0}, {1, 1});
    rect->SetOffsets({0, 0}, {0, 0});
    return object;
}

} // namespace

REGISTER_COMPONENT(ScenarioColorEffect);
REGISTER_COMPONENT(ScenarioGraphicLayer);
REGISTER_COMPONENT(ScenarioGraphicManager);
REGISTER_COMPONENT(ScenarioMessageWindow);
REGISTER_COMPONENT(ScenarioMessageWindowManager);
REGISTER_COMPONENT(ScenarioSelectionItem);
REGISTER_METHOD(ScenarioSelectionItem, Choose);
REGISTER_COMPONENT(ScenarioSelectionManager);
REGISTER_COMPONENT(ScenarioBacklogManager);
REGISTER_COMPONENT(ScenarioMainGameScreen);
REGISTER_COMPONENT(ScenarioSoundManager);

// Tints only the graphics that exist below it now. One added later keeps its own tint until this
// is called again, which is why the value is kept.
void ScenarioColorEffect::SetCustomColor(Color value)
{
    customColor = value;
    for (const Handle<Graphic>& graphic : GetComponentsInChildren<Graphic>(Inactive::Include))
        graphic->SetTint(value);
}

// The new order is stored before the sort, so this layer is sorted by it too. The layer must have
// a parent.
void ScenarioGraphicLayer::SetSortingOrder(int order)
{
    sortingOrder = order;
    std::vector<Handle<ScenarioGraphicLayer>> layers;
    for (const Handle<Transform>& sibling : GetTransform()->Parent()->Children())
        if (const Handle<ScenarioGraphicLayer> layer = sibling->GetComponent<ScenarioGraphicLayer>())
            layers.push_back(layer);
    layers = OrderBy(layers, [](const Handle<ScenarioGraphicLayer>& layer) { return layer->SortingOrder(); });
    // Counts the children that are not layers, to leave room for them in front. With 5 children of
    // which 3 are layers it is 2, and the layers are sent to indices 2, 3 and 4.
    const int first = static_cast<int>(GetTransform()->Parent()->Children().size() - layers.size());
    for (size_t at = 0; at < layers.size(); ++at)
        layers[at]->GetTransform()->SetSiblingIndex(first + static_cast<int>(at));
}

std::vector<Handle<EngineObject>> ScenarioGraphicLayer::Pictures() const
{
    std::vector<Handle<EngineObject>> pictures;
    for (const Handle<Transform>& child : GetTransform()->Children())
        pictures.push_back(child->GetObject());
    return pictures;
}

// The old picture stays a child of the layer until its fade ends, but `defaultObject` already
// means the new one.
Handle<EngineObject> ScenarioGraphicLayer::Replace(std::string label, float fadeSeconds)
{
    if (defaultObject)
        FadeOut(fadeSeconds);
    defaultObject = MakeStretched(std::move(label), GetTransform());
    return defaultObject;
}

void ScenarioGraphicLayer::SetPicture(std::string label, Ref<Texture> texture, Vector2 position, float fadeSeconds)
{
    const Handle<EngineObject> picture = Replace(std::move(label), fadeSeconds);
    const Handle<RawImage> image = picture->AddComponent<RawImage>();
    image->SetTexture(std::move(texture));
    image->SetRaycastTarget(false);
    const Handle<RectTransform> rect = picture->GetRectTransform();
    // A background stays stretched over the layer and ignores `position`. Other pictures hang from
    // a single anchor point, so their native size does not depend on the layer's, and a position
    // of (0, 0) sets pivot on anchor, centred across the layer.
    if (type != ScenarioLayerType::Bg) {
        rect->SetAnchors({0.5f, 0}, {0.5f, 0});
        rect->SetPivot({0.5f, 0});
        image->SetNativeSize();
        rect->SetAnchoredPosition(position);
    }
    // Added after the image, because the effect tints on waking what it finds there.
    picture->AddComponent<ScenarioColorEffect>();
    if (fadeSeconds > 0) {
        image->SetAlpha(0);
        Tweens::Fade(this, image, 1, fadeSeconds);
    }
}

void ScenarioGraphicLayer::SetObject(std::string label, Handle<EngineObject> prototype, Vector2 position)
{
    // The old picture goes at once, without a fade. The label names the holder and not the
    // instance inside it, so a search by label still finds the layer.
    const Handle<EngineObject> holder = Replace(std::move(label), 0);
    // Without a template the empty holder remains, and the layer counts as showing that label.
    if (!prototype)
        return;
    const Handle<EngineObject> instance = Instantiate(prototype, holder->GetTransform());
    if (const Handle<RectTransform> rect = instance->GetRectTransform())
        rect->SetAnchoredPosition(position);
}

void ScenarioGraphicLayer::FadeOut(float seconds)
{
    // Clearing the member first makes the layer empty at once: a second call during the fade does
    // nothing, and `FindCharacterLayer` no longer matches the leaving picture.
    const Handle<EngineObject> leaving = std::exchange(defaultObject, {});
    if (!leaving)
        return;
    if (seconds <= 0)
        return Destroy(leaving);
    for (const Handle<Graphic>& graphic : leaving->GetComponentsInChildren<Graphic>())
        Tweens::Fade(this, graphic, 0, seconds);
    // The delay equals the length of the tweens, so the object lasts until they have run.
    Destroy(leaving, seconds);
}

Handle<ScenarioGraphicLayer> ScenarioGraphicManager::FindLayer(std::string_view name) const
{
    for (const Handle<ScenarioGraphicLayer>& layer : GetComponentsInChildren<ScenarioGraphicLayer>(Inactive::Include))
        if (layer->GetObject()->Name() == name)
            return layer;
    return {};
}

Handle<ScenarioGraphicLayer> ScenarioGraphicManager::FindOrCreateLayer(std::string_view name, ScenarioLayerType type,
                                                                       int sortingOrder)
{
    // The name alone decides. A layer that exists keeps its own type and sorting order, whatever
    // was asked for.
    if (const Handle<ScenarioGraphicLayer> layer = FindLayer(name))
        return layer;
    const Handle<ScenarioGraphicLayer> layer =
        MakeStretched(std::string(name), GetTransform())->AddComponent<ScenarioGraphicLayer>();
    layer->SetType(type);
    // The component is already on the object here, so the layer finds itself among its siblings
    // when they are sorted.
    layer->SetSortingOrder(sortingOrder);
    return layer;
}

std::vector<Handle<ScenarioGraphicLayer>> ScenarioGraphicManager::Layers(ScenarioLayerType type) const
{
    std::vector<Handle<ScenarioGraphicLayer>> layers;
    for (const Handle<ScenarioGraphicLayer>& layer : GetComponentsInChildren<ScenarioGraphicLayer>(Inactive::Include))
        if (layer->Type() == type)
            layers.push_back(layer);
    return layers;
}

Handle<ScenarioGraphicLayer> ScenarioGraphicManager::FindCharacterLayer(std::string_view characterLabel) const
{
    for (const Handle<ScenarioGraphicLayer>& layer : Layers(ScenarioLayerType::Character))
        if (layer->DefaultObject() && layer->DefaultObject()->Name() == characterLabel)
            return layer;
    return {};
}

void ScenarioGraphicManager::FadeOutAll(float seconds)
{
    for (const Handle<ScenarioGraphicLayer>& layer : GetComponentsInChildren<ScenarioGraphicLayer>(Inactive::Include))
        layer->FadeOut(seconds);
}

void ScenarioMessageWindow::SetName(const std::string& name)
{
    if (nameRoot)
        nameRoot->SetActive(!name.empty());
    if (nameText->GetText() != name)
        nameText->SetText(name);
    // Comes after the text is set, since the frame is judged by what the two texts now hold.
    UpdateFrame();
}

void ScenarioMessageWindow::SetText(const std::string& text)
{
    if (messageText->GetText() != text)
        messageText->SetText(text);
    UpdateFrame();
}

void ScenarioMessageWindow::UpdateFrame()
{
    // Either text is enough: narration has an empty name, yet its line keeps the frame up.
    const bool isShown = !nameText->GetText().empty() || !messageText->GetText().empty();
    if (frame && frame->IsActiveSelf() != isShown)
        frame->SetActive(isShown);
}

void ScenarioMessageWindow::SetWaitIcon(bool isShown)
{
    if (pageWaitIcon && pageWaitIcon->IsActiveSelf() != isShown)
        pageWaitIcon->SetActive(isShown);
}

std::vector<Handle<ScenarioMessageWindow>> ScenarioMessageWindowManager::Windows() const
{
    // Inactive windows are included, or `SetVisible` could not find again those it had hidden.
    return GetComponentsInChildren<ScenarioMessageWindow>(Inactive::Include);
}

Handle<ScenarioMessageWindow> ScenarioMessageWindowManager::Current() const
{
    const auto windows = Windows();
    return windows.empty() ? Handle<ScenarioMessageWindow>() : windows.front();
}

void ScenarioMessageWindowManager::SetVisible(bool isShown)
{
    isVisible = isShown;
    for (const Handle<ScenarioMessageWindow>& window : Windows())
        window->SetActive(isShown);
}

void ScenarioSelectionItem::OnWake()
{
    if (button)
        button->OnClick().Subscribe(this, [this] { Choose(); });
}

void ScenarioSelectionItem::Choose()
{
    // Does nothing until `Init` has given it both an answer and a callback.
    if (onTapped && data)
        onTapped(data);
}

void ScenarioSelectionItem::Init(Ref<ScenarioSelectionData> selection,
                                 std::function<void(Ref<ScenarioSelectionData>)> onTap)
{
    data = std::move(selection);
    onTapped = std::move(onTap);
    // Reads from `data`, as `selection` has been moved from by now. The answer must not be null.
    text->SetText(data->Text);
}

void ScenarioSelectionManager::Open()
{
    // Removes the copies of an earlier opening, so that answers do not appear twice.
    ClearAll();
    SetActive(true);
    CreateItems();
}

void ScenarioSelectionManager::Close()
{
    ClearAll();
    SetActive(false);
}

Handle<EngineObject> ScenarioSelectionManager::GetPrefab(const ScenarioSelectionData& selection)
{
    if (!selection.PrefabName.empty()) {
        for (const Handle<EngineObject>& prefab : prefabList)
            if (prefab->Name() == selection.PrefabName)
                return prefab;
        // An unknown name is logged and the first template is used instead. Only an empty list
        // gives an empty handle, and `CreateItems` then leaves that answer out.
        LogError("Not found Selection Prefab : {}", selection.PrefabName);
    }
    return prefabList.empty() ? Handle<EngineObject>() : prefabList.front();
}

void ScenarioSelectionManager::CreateItems()
{
    for (const Ref<ScenarioSelectionData>& selection : engine->Selections()) {
        const Handle<EngineObject> prefab = GetPrefab(*selection);
        if (!prefab)
            continue;
        const Handle<EngineObject> item = Instantiate(prefab, itemsRoot);
        // The template may itself be inactive, so the copy is switched on explicitly.
        item->SetActive(true);
        if (const Handle<ScenarioSelectionItem> component = item->GetComponent<ScenarioSelectionItem>())
            component->Init(selection, [this](Ref<ScenarioSelectionData> chosen) { OnTap(std::move(chosen)); });
        items.push_back(item);
    }
}

void ScenarioSelectionManager::ClearAll()
{
    for (const Handle<EngineObject>& item : items)
        Destroy(item);
    items.clear();
}

void ScenarioSelectionManager::OnTap(Ref<ScenarioSelectionData> selection)
{
    // The order matters: listeners read `Selected` during the event, the engine acts on the choice
    // after them, and the answer is then dropped. The parameter holds its own reference
    // throughout.
    selected = selection;
    onSelected.Invoke(*this);
    engine->Select(selection);
    selected = nullptr;
}

void ScenarioBacklogManager::Open()
{
    SetActive(true);
    // The text is built on each opening; pages logged while it is open are not added here.
    InitialzeAsMessageWindow();
}

void ScenarioBacklogManager::Close()
{
    if (logText)
        logText->SetText({});
    SetActive(false);
}

void ScenarioBacklogManager::InitialzeAsMessageWindow()
{
    if (!logText)
        return;
    std::string all;
    for (const Ref<ScenarioBacklogData>& entry : engine->Backlog().Entries()) {
        if (!entry->MainCharacterName.empty())
            all += entry->MainCharacterName + "\n";
        // A spoken entry becomes a name line, a text line and a blank line; narration has no name
        // line.
        all += entry->Text + "\n\n";
    }
    logText->SetText(all);
}

void ScenarioMainGameScreen::OnTapSkip(bool isOn)
{
    // Fast mode goes through a setter because a change has to be announced; auto mode is a plain
    // field.
    engine->Config().SetSkip(isOn);
}

void ScenarioMainGameScreen::OnTapAuto(bool isOn)
{
    engine->Config().IsAutoPage = isOn;
}

void ScenarioSoundManager::OnWake()
{
    // Listeners get their chance to set a system first. `System` then falls back to silence if
    // none did, and whichever is in place is initialised. One set after this is not initialised
    // here.
    onCreateSoundSystem.Invoke(*this);
    System().Init(*this, {});
}

// Made on first need, so the reference is valid even before waking. It stays so until
// `SetSoundSystem` replaces the system.
IScenarioSoundSystem& ScenarioSoundManager::System()
{
    if (!system)
        system = std::make_unique<SilentSoundSystem>();
    return *system;
}

void ScenarioSoundManager::SetSoundSystem(std::unique_ptr<IScenarioSoundSystem> value)
{
    // Destroys the system held before. After a null value the next call of `System` makes a silent
    // one.
    system = std::move(value);
}

} // namespace Orvel
