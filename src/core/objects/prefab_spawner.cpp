/*
 * Queues requests for templates and turns them into instances. Each update takes at most one
 * request off the front and starts a coroutine for it, which waits for the loader, instantiates
 * the result and hands it to the request's callback. The count of running loads is shared between
 * the update and these coroutines, and holds back new starts at the limit.
 */
#include "core/objects/prefab_spawner.h"

#include "base/log.h"
#include "core/tasks/coroutine_runner.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/engine.h"

namespace Orvel {
namespace {

PrefabSpawner::TemplateLoader templateLoader;

// Being local to the function, the loader is built on first use, so another file may register
// during static initialisation.
PrefabSpawner::TemplateLoader& ContentLoader()
{
    static PrefabSpawner::TemplateLoader loader;
    return loader;
}

const ShutdownHook forgetLoader([] { templateLoader = nullptr; });

RoutineOf<Handle<EngineObject>> LoadTemplate(std::string path)
{
    Ref<Operation<Handle<EngineObject>>> operation;
    const auto start = [&] {
        if (!templateLoader && !ContentLoader())
            throw std::logic_error("No loader of templates is registered: the content registers one");
        operation = templateLoader ? templateLoader(path) : ContentLoader()(path);
    };
    if (!RunGuarded("Loading a template", start))
        co_return nullptr;
    co_await operation;
    co_return operation->IsError ? nullptr : operation->Result;
}

} // namespace

REGISTER_COMPONENT(PrefabSpawner);

void PrefabSpawner::SetTemplateLoader(TemplateLoader loader)
{
    templateLoader = std::move(loader);
}

void PrefabSpawner::SetContentTemplateLoader(TemplateLoader loader)
{
    ContentLoader() = std::move(loader);
}

void PrefabSpawner::OnUpdate()
{
    if (loadQueue.empty() || currentLoadCount >= LoadCountMax)
        return;
    LoadInfo next = std::move(loadQueue.front());
    loadQueue.pop_front();
    CoroutineRunner::Run(LoadAsync(std::move(next)));
}

Routine PrefabSpawner::LoadAsync(LoadInfo loadInfo)
{
    ++currentLoadCount;
    const Handle<EngineObject> prefab = co_await LoadTemplate(loadInfo.Path);
    --currentLoadCount;

    if (!prefab)
        LogError("Failed to load Prefab (EngineObject):\n {}", loadInfo.Path);
    // A handle that is empty yet has an identity once had a parent that is now gone. A request
    // made without a parent has no identity and is still instantiated.
    const bool hasLostParent = !loadInfo.Parent && loadInfo.Parent.Identity();
    loadInfo.OnFinish(prefab && !hasLostParent ? Instantiate(prefab, loadInfo.Parent) : nullptr);
}

} // namespace Orvel
