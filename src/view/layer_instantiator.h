#pragma once

#include "view/layer.h"

namespace Orvel {

/// Loads layer scenes, catches each layer as it wakes, and keeps it hidden until its view claims them all together.
///
/// A bulk id stands for one load of one view.
class LayerInstantiator {
public:
    explicit LayerInstantiator(Handle<Transform> parent) : parent(parent) {}

    static int UniqueBulkId();

    /// The layer takes `newName`, unless that is empty.
    void InstantiateLayerFromSceneAsync(int bulkId, std::string name, std::string newName, int order,
                                        Ref<Properties> properties);
    void OnLayerInstantiate(Layer& layer);
    bool AreLayersInstantiating(int bulkId) const;
    /// Empty when it has not arrived.
    Handle<Layer> GetWaitingLayer(int bulkId, std::string_view name) const;
    /// In the order asked for, which also becomes their order as siblings.
    std::vector<Handle<Layer>> ClaimInstantiatedLayers(int bulkId);

private:
    struct SceneLayerRequest {
        int BulkId;
        std::string Name;
        std::string NewName;
        int Order;
        Ref<Orvel::Properties> Properties;
    };

    struct WaitingLayer {
        int bulkId;
        Handle<Layer> layer;
        int order;
    };

    void PickLayer(Layer& layer, const SceneLayerRequest& request);

    Handle<Transform> parent;
    std::vector<SceneLayerRequest> layerRequests;
    std::vector<WaitingLayer> waitingLayers;
};

} // namespace Orvel
