#pragma once

#include "core/tasks/operation.h"
#include "engine/scene/engine_object.h"

#include <deque>

namespace Orvel {

/// Loads object templates from the content and instantiates them: in the order asked, at most three at a time, and
/// starting at most one a frame.
class PrefabSpawner final : public Component {
public:
    static constexpr int32_t LoadCountMax = 3;

    using TemplateLoader = std::function<Ref<Operation<Handle<EngineObject>>>(const std::string& path)>;
    /// Where every spawner gets its templates in place of the content, until the engine shuts down.
    static void SetTemplateLoader(TemplateLoader loader);
    /// The content's loader, which the content registers for the whole process.
    static void SetContentTemplateLoader(TemplateLoader loader);

    /// `onFinish` gets the first `T` in the new instance. That is empty when there is none, when the load failed, or
    /// when `parent` was destroyed meanwhile.
    template <class T>
    void Spawn(std::string path, Handle<Transform> parent, Owner owner, std::function<void(Handle<T>)> onFinish)
    {
        const auto deliver = [onFinish = std::move(onFinish)](Handle<EngineObject> instance) {
            if (onFinish)
                onFinish(instance ? instance->GetComponentInChildren<T>() : nullptr);
        };
        loadQueue.push_back({std::move(path), parent, owner.Guard(deliver)});
    }

    void OnUpdate() override;

private:
    struct LoadInfo {
        std::string Path;
        Handle<Transform> Parent;
        std::function<void(Handle<EngineObject>)> OnFinish;
    };

    Routine LoadAsync(LoadInfo loadInfo);

    std::deque<LoadInfo> loadQueue;
    int32_t currentLoadCount = 0;
};

/// The first element whose key equals `key`, or the default value.
template <class T, class KeyOf, class Key>
T FindEquals(const std::vector<T>& list, KeyOf generateKey, const Key& key)
{
    for (const T& element : list) {
        if (std::invoke(generateKey, element) == key)
            return element;
    }
    return {};
}

} // namespace Orvel
