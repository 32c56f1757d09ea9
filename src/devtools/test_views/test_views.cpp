/*
 * Gathers small test screens, each with its own layer: effects, scenarios, skipping timelines, a
 * member drawn into a texture, vibrations and sample components. Each layer wires its controls
 * once and leaves through its back button or the back key, which share the same pop. The effect
 * and scenario layers turn a category and a number into a resource path, keep it, and use it when
 * the tester asks to play. The others act directly on a click or a change of option. The hair
 * lookup and the back key helper have external linkage, so they can serve other code as well.
 */
#include "base/containers/collections.h"
#include "base/log.h"
#include "base/numbers/numeric.h"
#include "common/widgets/buttons/common_push_button.h"
#include "core/objects/component_locator.h"
#include "devtools/test_views/back_key.h"
#include "devtools/test_views/fake_models.h"
#include "engine/reactive/broker.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/time.h"
#include "engine/ui/controls/dropdown.h"
#include "engine/ui/controls/input_field.h"
#include "engine/ui/graphics/text.h"
#include "masterdata/resource_paths.h"
#include "masterdata/table.h"
#include "masterdata/units/avatar.h"
#include "media/scenario/scenario_constants.h"
#include "media/scenario/scenario_properties.h"
#include "messages/back_button_messages.h"
#include "messages/timeline_messages.h"
#include "stage/graphics/rendering_unit_image.h"
#include "stage/graphics/rendering_unit_settings.h"
#include "ui/touch/vibrate_utils.h"
#include "view/overlays/overlay_objects.h"
#include "view/view_layer.h"
#include "view/view_names.h"

namespace Orvel::Test {

// The main-unit table is asked first and wins if both tables hold the id. An id found in neither
// gives 0.
int FakeModels::DefaultHairId(int avatarId)
{
    // A deck's centre is a main-unit avatar, the others sub-unit ones.
    if (const auto main = Table<MainUnitAvatarData>().FirstOrDefault(avatarId))
        return main->DefaultHairId;
    const auto sub = Table<SubUnitAvatarData>().FirstOrDefault(avatarId);
    return sub ? sub->DefaultHairId : 0;
}

void PopOnBackKey(ViewLayer& layer)
{
    // The callback holds a bare reference to the layer, so it may run only while the layer exists;
    // the layer is also passed to Subscribe.
    Broker::Receive<BackButtonMessage>().Subscribe(&layer, [&layer] {
        // The subscription stands while the layer is inactive, so without this test a hidden layer
        // would answer the key too.
        if (layer.IsActiveInHierarchy())
            layer.PopView();
    });
}

namespace {

/// Spawns the numbered effects of a category over the screens, one after the other, at 30 or 60 frames a second.
class TestEffectViewLayer final : public ViewLayer {
public:
    // These texts serve twice: they are the dropdown's options, and the chosen one becomes a part
    // of the effect's name and path.
    static constexpr std::array<std::string_view, 3> PathTypes = {"Common", "Overture_1stAnniv", "Overture_2ndAnniv"};
    static constexpr double SelectSpanSeconds = 0.25;

private:
    // This has to be read before OnChangeFpsPush first sets a rate, or OnDestroy would put back
    // the test's own rate.
    void OnLayerEnter() override { defaultTargetFps = Time::TargetFrameRate(); }
    void OnLayerAppearOnce() override;
    void OnDestroy() override;

    void OnChangeFpsPush(bool isChange);
    void OnChangeCategoryDropdown(int value);
    void OnNextSelect();
    void OnBackSelect();
    void OnPlay(const std::string& editPath);
    void OnRePlay();
    std::string ResolvePath(const std::string& editPath);
    /// Takes only the first click of each quarter second.
    bool IsSelectTaken();
    static Handle<CommonOverlayObjects> Curtain() { return ComponentLocator::GetOrNull<CommonOverlayObjects>(); }

    Handle<Text> effectPathText;
    Handle<CommonPushButton> backSelectButton;
    Handle<CommonPushButton> nextSelectButton;
    Handle<CommonPushButton> replayButton;
    Handle<Dropdown> dropDown;
    Handle<InputField> inputPath;
    Handle<CommonPushButton> backButton;
    Handle<CommonPushButton> changeFps;
    Handle<Text> changeFpsLabel;
    // The highest number that the next button reaches before it starts again at 1.
    int effectIndexMax = 31;
    FIELDS(effectPathText, backSelectButton, nextSelectButton, replayButton, dropDown, inputPath, backButton, changeFps,
           changeFpsLabel, effectIndexMax)

    bool isTarget60fps = false;
    int defaultTargetFps = 30;
    Handle<EffectContainer> effectContainer;
    // 0 means that no number has been chosen in this category yet; from there both select buttons
    // lead to 1.
    int effectIndex = 0;
    // The last path that was resolved, kept so that a replay can spawn it again.
    std::string currentPath;
    std::string currentCategoryPath;
    // Starting one span below zero lets a click at time 0 through: 0 - (-0.25) is 0.25, which is
    // not less than the span.
    double lastSelectAt = -SelectSpanSeconds;
};

void TestEffectViewLayer::OnLayerAppearOnce()
{
    // With false the rate is not switched, only applied, so the screen opens at 30 frames a second
    // with the label to match.
    OnChangeFpsPush(false);
    changeFps->OnClickUp().Subscribe(this, [this] { OnChangeFpsPush(true); });
    backSelectButton->OnClickUp().Subscribe(this, [this] {
        if (IsSelectTaken())
            OnBackSelect();
    });
    nextSelectButton->OnClickUp().Subscribe(this, [this] {
        if (IsSelectTaken())
            OnNextSelect();
    });
    replayButton->OnClickUp().Subscribe(this, [this] { OnRePlay(); });
    inputPath->OnEndEdit().Subscribe(this, [this](const std::string& text) { OnPlay(text); });
    dropDown->SetOptions(Select(PathTypes, [](std::string_view type) { return std::string(type); }));
    dropDown->OnValueChanged().Subscribe(this, [this](int value) { OnChangeCategoryDropdown(value); });
    // The options are set by now, and this first call supplies the category that a path needs even
    // if the tester never touches the dropdown.
    OnChangeCategoryDropdown(dropDown->Value());
    dropDown->Show();
    backButton->OnClickUp().Subscribe(this, [this] { PopView(); });
    PopOnBackKey(*this);
}

bool TestEffectViewLayer::IsSelectTaken()
{
    // The two select buttons share one time mark, which only an accepted click moves. With clicks
    // at 10.00, 10.10 and 10.30 seconds the second is refused, and the third passes because it is
    // measured from 10.00. Unscaled time keeps the span the same when the game's time is slowed or
    // stopped.
    if (Time::UnscaledNow() - lastSelectAt < SelectSpanSeconds)
        return false;
    lastSelectAt = Time::UnscaledNow();
    return true;
}

void TestEffectViewLayer::OnChangeFpsPush(bool isChange)
{
    if (isChange)
        isTarget60fps = !isTarget60fps;
    Time::SetTargetFrameRate(isTarget60fps ? 60 : 30);
    changeFpsLabel->SetText(isTarget60fps ? "60fps" : "30fps");
}

void TestEffectViewLayer::OnChangeCategoryDropdown(int value)
{
    const std::string chosen(At(PathTypes, value));
    // Another category starts its numbering over, so the next button begins with 1. Choosing the
    // same one again keeps the place.
    if (chosen != currentCategoryPath)
        effectIndex = 0;
    currentCategoryPath = chosen;
}

void TestEffectViewLayer::OnNextSelect()
{
    // With a maximum of 31, 30 is followed by 31, and 31 by 1.
    effectIndex = effectIndex + 1 > effectIndexMax ? 1 : effectIndex + 1;
    // An empty text asks ResolvePath for the name made from the category and the number.
    OnPlay("");
}

void TestEffectViewLayer::OnBackSelect()
{
    // Going back does not wrap round: 2 gives 1, and 1 stays at 1.
    effectIndex = std::max(1, effectIndex - 1);
    OnPlay("");
}

std::string TestEffectViewLayer::ResolvePath(const std::string& editPath)
{
    // The number is padded to three digits: category "Common" with index 7 gives "Eff_Common_007".
    const std::string name = fmt::format("Eff_{}_{:03}", currentCategoryPath, effectIndex);
    // A typed name replaces the numbered one, but the category passed to the path still comes from
    // the dropdown.
    const std::string& shown = editPath.empty() ? name : editPath;
    effectPathText->SetText(shown);
    return ResourcePaths::Format(PathType::Effects, currentCategoryPath, shown, shown);
}

void TestEffectViewLayer::OnPlay(const std::string& editPath)
{
    // The path and its label are updated even when no overlay is there to spawn the effect.
    currentPath = ResolvePath(editPath);
    if (const auto curtain = Curtain())
        effectContainer =
            curtain->SpawnEffect(currentPath, true, "FrontTop", EffectContainer::HandleType::OneshotToggle);
}

void TestEffectViewLayer::OnRePlay()
{
    // Nothing has been played yet, so there is nothing to repeat. Otherwise the stored path is
    // used as it stands, even if the category has been changed since.
    if (currentPath.empty())
        return;
    if (const auto curtain = Curtain())
        effectContainer =
            curtain->SpawnEffect(currentPath, true, "FrontTop", EffectContainer::HandleType::OneshotToggle);
}

void TestEffectViewLayer::OnDestroy()
{
    ViewLayer::OnDestroy();
    // The frame rate belongs to the whole application and would outlast the screen if it were not
    // put back here.
    Time::SetTargetFrameRate(defaultTargetFps);
    // The handle is empty when no effect was ever spawned.
    if (effectContainer)
        effectContainer->ClearAll();
}

REGISTER_COMPONENT(TestEffectViewLayer);

/// Plays a scenario chosen by its category and number.
class TestAdvViewLayer final : public ViewLayer {
    void OnLayerAppearOnce() override;

    void ResolvePath();
    void OnChangeCategoryDropdown(int value);
    void OnEndEdit(const std::string& text);
    void OnPlay();

    Handle<Text> scenarioPathText;
    Handle<CommonPushButton> playButton;
    Handle<Dropdown> dropDown;
    Handle<InputField> inputPath;
    Handle<CommonPushButton> backButton;
    int advId = 1;
    FIELDS(scenarioPathText, playButton, dropDown, inputPath, backButton, advId)

    std::string currentCategoryPath;
    /// Handed to every scenario that it opens.
    const Ref<ScenarioProperties> prop = New<ScenarioProperties>();
};

void TestAdvViewLayer::OnLayerAppearOnce()
{
    playButton->OnClickUp().Subscribe(this, [this] { OnPlay(); });
    inputPath->OnEndEdit().Subscribe(this, [this](const std::string& text) { OnEndEdit(text); });
    dropDown->SetOptions(
        Select(ScenarioConstants::ScenarioCategoryTypes, [](std::string_view type) { return std::string(type); }));
    dropDown->OnValueChanged().Subscribe(this, [this](int value) { OnChangeCategoryDropdown(value); });
    OnChangeCategoryDropdown(dropDown->Value());
    dropDown->Show();
    backButton->OnClickUp().Subscribe(this, [this] { PopView(); });
    PopOnBackKey(*this);
    ResolvePath();
}

void TestAdvViewLayer::ResolvePath()
{
    // The category and the number are joined without a separator, and the number has at least
    // three digits: 12 becomes 012, while 1234 stays whole.
    const std::string name = fmt::format("{}{:03}", currentCategoryPath, advId);
    // The path is written into the shared properties, and OnPlay pushes them without resolving
    // anything again.
    prop->SetFileName(ResourcePaths::Format(PathType::AdvFile, name));
    scenarioPathText->SetText(prop->FileName());
}

void TestAdvViewLayer::OnChangeCategoryDropdown(int value)
{
    currentCategoryPath = AtOrDefault(dropDown->Options(), value);
    ResolvePath();
}

void TestAdvViewLayer::OnEndEdit(const std::string& text)
{
    // The shown path stays as it was until the next resolution.
    const std::optional<int> number = TryParseInt(text);
    // Text that is not an integer sets the number to 0, so a change of category after it resolves
    // to a name ending in 000.
    advId = number.value_or(0);
    if (number)
        ResolvePath();
}

void TestAdvViewLayer::OnPlay()
{
    // Stops before the scenario view is pushed with properties that name no file.
    if (prop->FileName().empty()) {
        LogError("No AdvFileName is given.");
        return;
    }
    Director().Push(ViewNames::Scenario, prop);
}

REGISTER_COMPONENT(TestAdvViewLayer);

/// Asks the timelines that are playing to skip.
class TestTimelineViewLayer final : public ViewLayer {
    void InitializeOnce() override
    {
        // The message carries no data and names no timeline, so it is up to the receivers to act
        // on it.
        skipButton->OnClickUp().Subscribe(this, [] { Broker::Publish(SkipTimelineMessage{}); });
        backButton->OnClickUp().Subscribe(this, [this] { PopView(); });
        PopOnBackKey(*this);
    }

    Handle<CommonPushButton> skipButton;
    Handle<CommonPushButton> backButton;
    FIELDS(skipButton, backButton)
};

REGISTER_COMPONENT(TestTimelineViewLayer);

/// One member drawn into a texture, in the test costume, chosen among all the avatars.
class TestRenderingTextureViewLayer final : public ViewLayer {
    void OnLayerAppearOnce() override { Setup(); }
    // With a view around it, the layer leaves the work to OnLayerAppearOnce. Setup adds
    // subscriptions, so a second run would make each handler answer twice.
    void OnStart() override
    {
        ViewLayer::OnStart();
        // The layer run on its own, with no screens around it.
        if (!GetView())
            Setup();
    }

    void Setup();
    void SetupRenderingUnit();

    Handle<RenderingUnitImage> renderingUnitImage;
    Handle<Dropdown> dropDown;
    Handle<CommonPushButton> backButton;
    FIELDS(renderingUnitImage, dropDown, backButton)
};

void TestRenderingTextureViewLayer::Setup()
{
    std::vector<std::string> options;
    // The options are the ids themselves written as text, so SetupRenderingUnit can read the id
    // back from the chosen option without a second list.
    for (const SubUnitAvatarData& avatar : Table<SubUnitAvatarData>())
        options.push_back(std::to_string(avatar.Id));
    dropDown->SetOptions(std::move(options));
    dropDown->OnValueChanged().Subscribe(this, [this](int) { SetupRenderingUnit(); });
    backButton->OnClickUp().Subscribe(this, [this] { PopView(); });
    PopOnBackKey(*this);
    // Draws the first avatar at once, as the subscription above answers only to a later change.
    SetupRenderingUnit();
}

void TestRenderingTextureViewLayer::SetupRenderingUnit()
{
    const std::optional<int> avatarId = TryParseInt(AtOrDefault(dropDown->Options(), dropDown->Value()));
    // An option that does not parse as an integer leaves the image as it is.
    if (!avatarId)
        return;
    // The costume is the same for each avatar, while the hair is looked up by id. The options come
    // from the sub-unit table, yet DefaultHairId asks the main-unit table first.
    renderingUnitImage->Setup(New<RenderingUnitInfo>(*avatarId, FakeModels::TestCostumeId,
                                                     FakeModels::DefaultHairId(*avatarId), true, "", true));
}

REGISTER_COMPONENT(TestRenderingTextureViewLayer);

/// The weak and the strong vibration.
class TestVibrateLayer final : public ViewLayer {
    void InitializeOnce() override
    {
        // The handlers capture nothing of the layer: each click simply asks for one vibration of
        // its strength.
        weakSelectButton->OnClickUp().Subscribe(this, [] { VibrateUtils::Execute(VibrateType::Weak); });
        strongSelectButton->OnClickUp().Subscribe(this, [] { VibrateUtils::Execute(VibrateType::Strong); });
        backButton->OnClickUp().Subscribe(this, [this] { PopView(); });
        PopOnBackKey(*this);
    }

    Handle<CommonPushButton> weakSelectButton;
    Handle<CommonPushButton> strongSelectButton;
    Handle<CommonPushButton> backButton;
    FIELDS(weakSelectButton, strongSelectButton, backButton)
};

REGISTER_COMPONENT(TestVibrateLayer);

/// The sample components and the notice dialog, each in the layout as its users would hold it.
class TestSamplesLayer final : public ViewLayer {
    void InitializeOnce() override
    {
        // Leaving is the only behaviour wired here.
        backButton->OnClickUp().Subscribe(this, [this] { PopView(); });
        PopOnBackKey(*this);
    }

    Handle<CommonPushButton> backButton;
    FIELDS(backButton)
};

REGISTER_COMPONENT(TestSamplesLayer);

} // namespace
} // namespace Orvel::Test
