/*
 * Colours the character layers of a scenario stage by who is speaking. Each page start records who
 * is already on stage; a text change then weighs each layer against the speaker, that record and
 * the exempt names to pick the lit or the grey colour. Commands arrive through the broker:
 * lighting one character acts at once, while lighting or greying everyone only raises a flag that
 * a later text change uses up. Colours move through a fade per picture, and sorting orders are
 * raised from a remembered base.
 */
#include "media/scenario/character_highlighting.h"

#include "engine/reactive/broker.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/engine_object.h"
#include "engine/scene/time.h"
#include "media/scenario/custom_commands.h"
#include "media/scenario/scenario_messages.h"

namespace Orvel {

REGISTER_COMPONENT(AdvCharacterGrayOutControllerEx);
REGISTER_COMPONENT(CharacterEventReceiver);

namespace {

std::string NameOf(const ScenarioGraphicLayer& layer)
{
    return layer.DefaultObject() ? layer.DefaultObject()->Name() : std::string();
}

bool Contains(const std::vector<std::string>& names, const std::string& name)
{
    return std::ranges::find(names, name) != names.end();
}

} // namespace

void AdvCharacterGrayOutControllerEx::OnWake()
{
    engine->Page().OnBeginPage.Subscribe(this, [this](ScenarioPage& page) { OnBeginPage(page); });
    engine->Page().OnChangeText.Subscribe(this, [this](ScenarioPage& page) { OnChangeText(page); });
}

std::vector<Handle<ScenarioGraphicLayer>> AdvCharacterGrayOutControllerEx::CharacterLayers() const
{
    return engine->GraphicManager()->Layers(ScenarioLayerType::Character);
}

void AdvCharacterGrayOutControllerEx::OnBeginPage(ScenarioPage& /*page*/)
{
    // The record must be renewed before the page's text changes, because IsLightingCharacter takes
    // a name missing from it as new on this page.
    pageBeginLayer.clear();
    for (const Handle<ScenarioGraphicLayer>& layer : CharacterLayers())
        pageBeginLayer.push_back(NameOf(*layer));
    // Once the mask is cleared, text changes no longer recolour anyone, so the main colour is put
    // back here. The exchange makes that happen once, and isChanged is left alone while the mask
    // is set.
    if (mask == 0 && std::exchange(isChanged, false))
        for (const Handle<ScenarioGraphicLayer>& layer : CharacterLayers())
            ChangeColor(layer, mainColor);
}

void AdvCharacterGrayOutControllerEx::OnChangeText(ScenarioPage& page)
{
    if (mask == 0)
        return;
    isChanged = true;
    // With this bit set, a text without a speaker leaves the colours as they are. Returning here,
    // or below for an ignored name, also keeps a pending highlight-all or grey-all flag for a
    // later text change.
    if (page.SpeakerLabel.empty() && Has(LightingMask::NoChanageIfTextOnly))
        return;
    if (Contains(IgnoreGrayoutNames, page.SpeakerLabel))
        return;
    for (const Handle<ScenarioGraphicLayer>& layer : CharacterLayers()) {
        // Lighting everyone wins if both flags are set. Neither of these two branches touches the
        // sorting order.
        if (isHighlightAll) {
            ChangeColor(layer, mainColor);
        } else if (isGrayoutAll) {
            ChangeColor(layer, subColor);
        } else {
            const bool isLit = IsLightingCharacter(page, *layer);
            ChangeColor(layer, isLit ? mainColor : subColor);
            ChangeOrder(layer, isLit);
        }
    }
    isHighlightAll = isGrayoutAll = false;
}

bool AdvCharacterGrayOutControllerEx::IsLightingCharacter(const ScenarioPage& page,
                                                          const ScenarioGraphicLayer& layer) const
{
    const std::string name = NameOf(layer);
    if (Has(LightingMask::Talking) && name == page.SpeakerLabel)
        return true;
    if (Has(LightingMask::NewCharacerInPage) && !Contains(pageBeginLayer, name))
        return true;
    return Contains(noGrayoutCharacters, name);
}

void AdvCharacterGrayOutControllerEx::Highlight(const std::string& characterLabel)
{
    for (const Handle<ScenarioGraphicLayer>& layer : CharacterLayers()) {
        const bool isLit = NameOf(*layer) == characterLabel;
        ChangeColor(layer, isLit ? mainColor : subColor);
        ChangeOrder(layer, isLit);
    }
}

void AdvCharacterGrayOutControllerEx::FadeOutAll(float seconds)
{
    engine->GraphicManager()->FadeOutAll(seconds);
}

void AdvCharacterGrayOutControllerEx::ChangeColor(const Handle<ScenarioGraphicLayer>& layer, Color color)
{
    for (const Handle<EngineObject>& picture : layer->Pictures()) {
        const Handle<ScenarioColorEffect> effect = picture->GetComponent<ScenarioColorEffect>();
        if (!effect)
            continue;
        // Fade divides by the duration, so a time of zero or less must take the direct path.
        if (fadeTime > 0)
            RunRoutine(this, Fade(effect, effect->CustomColor(), color, fadeTime));
        else
            effect->SetCustomColor(color);
    }
}

// Moves the colour linearly, one step per frame. With 0.2 seconds from 1 to 0.5, a channel stands
// at 0.875 after 0.05 seconds. The arguments are taken by value because the routine outlives the
// call that starts it.
Routine AdvCharacterGrayOutControllerEx::Fade(Handle<ScenarioColorEffect> effect, Color from, Color to, float seconds)
{
    float elapsed = 0;
    while (effect) {
        co_await EndOfFrame();
        // The effect may have gone while the routine waited for the frame, so the loop's own test
        // is not enough.
        if (!effect)
            co_return;
        elapsed = std::min(seconds, elapsed + Time::Delta());
        const float t = std::clamp(elapsed / seconds, 0.0f, 1.0f);
        effect->SetCustomColor(Color(from.r + (to.r - from.r) * t, from.g + (to.g - from.g) * t,
                                     from.b + (to.b - from.b) * t, from.a + (to.a - from.a) * t));
        if (elapsed >= seconds)
            co_return;
    }
}

void AdvCharacterGrayOutControllerEx::ChangeOrder(const Handle<ScenarioGraphicLayer>& layer, bool isLit)
{
    if (!enableChangeOrder)
        return;
    // Only the first call for a layer stores its order. With a first order of 5 and an offset of
    // 100, a lit layer gets 105 however often it is lit, and 5 again when greyed.
    const auto [remembered, isNew] = defaultOrders.try_emplace(layer.Get(), layer->SortingOrder());
    layer->SetSortingOrder(remembered->second + (isLit ? orderOffset : 0));
}

void CharacterEventReceiver::OnWake()
{
    Broker::Receive<Ref<AdvCommandHighlightCharacter>>().Subscribe(
        this, [this](const Ref<AdvCommandHighlightCharacter>& command) {
            controller->Highlight(command->CharacterLabelName);
        });
    Broker::Receive<FadeOutAllMessage>().Subscribe(this, [this] { controller->FadeOutAll(fadeOutAllTime); });
    Broker::Receive<Ref<AdvCommandHighlightAll>>().Subscribe(this, [this] { controller->HighlightAll(); });
    Broker::Receive<Ref<AdvCommandGrayoutAll>>().Subscribe(this, [this] { controller->GrayoutAll(); });
}

} // namespace Orvel
