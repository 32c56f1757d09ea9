/*
 * Matches layers that wake in freshly loaded scenes to the requests that asked for them. A request
 * is queued and its scene load started; when the layer wakes, the request is removed and the layer
 * is hidden and put on the waiting list. The view then claims the layers of its bulk id together,
 * which takes them off that list.
 */
#include "view/layer_instantiator.h"

#include "base/containers/collections.h"
#include "base/log.h"
#include "content/bundles/asset_bundle_spawner.h"
#include "engine/layout/asset_source.h"
#include "engine/scene/scene.h"

namespace Orvel {
namespace {

Routine LoadLayerScene(std::string name)
{
    // A built-in layer must be able to show before there is a content index. Any other holds its bundles until it is
    // up.
    Ref<Wait> bundles;
    if (!Resources::Source().FindLayout(name)) {
        bundles = AssetBundleSpawner::PrepareSceneAsync(name);
        co_await bundles;
    }
    co_await Scenes::LoadAsync(name, SceneLoadMode::Additive);
}

} // namespace

int LayerInstantiator::UniqueBulkId()
{
    static int bulkSerial = 0;
    return ++bulkSerial;
}

void LayerInstantiator::InstantiateLayerFromSceneAsync(int bulkId, std::string name, std::string newName, int order,
                                                       Ref<Properties> properties)
{
    // Queued before the load starts, so that the request is there whenever the layer wakes. `name`
    // is copied because the load needs it too.
    layerRequests.push_back({bulkId, name, std::move(newName), order, std::move(properties)});
    CoroutineRunner::Run(LoadLayerScene(name));
}

void LayerInstantiator::OnLayerInstantiate(Layer& layer)
{
    // With nothing requested, a waking layer is left as it is, without an error.
    if (layerRequests.empty())
        return;

    // The match is by name alone, so two requests for one name are served in the order they were
    // made, whatever their bulk ids.
    const int index = FindIndex(layerRequests, [&](const auto& request) { return request.Name == layer.ObjectName(); });
    if (index < 0) {
        std::string names;
        for (const SceneLayerRequest& request : layerRequests)
            names += (names.empty() ? "" : ",") + request.Name;
        LogError("unexpected layer name={}. requests={}", layer.ObjectName(), names);
        return;
    }

    // A copy, since the erase below would leave a reference pointing at another element or past
    // the end.
    const SceneLayerRequest request = layerRequests[index];
    layerRequests.erase(layerRequests.begin() + index);
    PickLayer(layer, request);
}

void LayerInstantiator::PickLayer(Layer& layer, const SceneLayerRequest& request)
{
    if (!request.NewName.empty())
        layer.GetObject()->SetName(request.NewName);
    layer.SetProperties(request.Properties);
    layer.SetActive(false);

    // Whatever else its scene holds goes with the scene.
    if (!layer.IsAdditiveSceneLayer()) {
        // The scene is read before the layer moves out of it, and unloaded after, so that the
        // layer does not go with it.
        const Handle<Scene> scene = layer.GetObject()->GetScene();
        layer.GetTransform()->SetParent(parent);
        Scenes::UnloadAsync(scene);
    }
    waitingLayers.push_back({request.BulkId, &layer, request.Order});
}

bool LayerInstantiator::AreLayersInstantiating(int bulkId) const
{
    // Turns false once the last layer of the bulk is picked up, even if none has been claimed yet.
    return AnyEquals(layerRequests, &SceneLayerRequest::BulkId, bulkId);
}

Handle<Layer> LayerInstantiator::GetWaitingLayer(int bulkId, std::string_view name) const
{
    const auto isIt = [&](const WaitingLayer& waiting) {
        // The name compared is the one the layer has now, so a renamed layer is found by its new
        // name.
        return waiting.bulkId == bulkId && waiting.layer && waiting.layer->ObjectName() == name;
    };
    return FirstOrDefault(waitingLayers, isIt).layer;
}

std::vector<Handle<Layer>> LayerInstantiator::ClaimInstantiatedLayers(int bulkId)
{
    const auto isOfBulk = [bulkId](const WaitingLayer& waiting) { return waiting.bulkId == bulkId; };
    const auto layers = Select(OrderBy(Where(waitingLayers, isOfBulk), &WaitingLayer::order), &WaitingLayer::layer);
    std::erase_if(waitingLayers, isOfBulk);

    if (!layers.empty()) {
        // The layers are packed together from the lowest place that one of them holds: places 4, 2
        // and 5 become 2, 3 and 4.
        int index = MinOf(layers, [](const Handle<Layer>& layer) { return layer->GetTransform()->SiblingIndex(); });
        for (const Handle<Layer>& layer : layers)
            layer->GetTransform()->SetSiblingIndex(index++);
    }
    return layers;
}

} // namespace Orvel
