/*
 * Answers API requests during the tutorial from text assets instead of the network. Execute starts
 * a load, and Load finds the asset, drops its first line, parses the rest and leaves the outcome
 * in `state`: Ok lets OnSuccess hand the response on, ErrorHandle lets Retry load again.
 * TutorialRequestTask supplies the path and the parsing for each request type.
 */
#include "tutorial/tasks/tutorial_request_task.h"

#include "base/json/json_value.h"
#include "base/log.h"
#include "content/bundles/asset_bundle_spawner.h"
#include "core/objects/component_locator.h"
#include "masterdata/path_type.h"
#include "masterdata/resource_paths.h"
#include "network/apis/player/initialize.h"
#include "network/apis/player/sign_in.h"
#include "network/apis/units/unit.h"
#include "network/endpoint.h"
#include "view/overlays/overlay_objects.h"

#include <map>
#include <typeindex>

namespace Orvel {

std::string_view CannedResponseBody(std::string_view text)
{
    // The first line is not part of the body: "x\n{}" gives "{}". Text without a line break gives
    // an empty body. The result is a view, so the text must outlive it.
    const size_t lineBreak = text.find('\n');
    return lineBreak == std::string_view::npos ? std::string_view() : text.substr(lineBreak + 1);
}

void TutorialTask::Execute()
{
    if (state == State::Initial)
        StartLoad();
}

void TutorialTask::Retry()
{
    // Only a failed load can be repeated; a call during a load or after a success changes nothing.
    if (state != State::ErrorHandle)
        return;
    isDone = false;
    StartLoad();
}

void TutorialTask::OnSuccess()
{
    if (state != State::Ok)
        return;
    if (onSuccessResponse)
        onSuccessResponse(response);
    loading.Stop();
}

void TutorialTask::StartLoad()
{
    // Leaving Initial and ErrorHandle makes further calls of Execute and Retry do nothing until
    // Load has set the outcome.
    state = State::Requesting;
    if (const auto overlay = ComponentLocator::GetOrNull<CommonOverlayObjects>()) {
        overlay->SetTapBlock(true);
        overlay->ShowIndicatorOnly();
    }
    loading.Stop();
    loading = CoroutineRunner::Run(Load());
}

Routine TutorialTask::Load()
{
    const std::string assetPath = AssetPath();
    if (!assetPath.empty()) {
        const auto asset = AssetBundleSpawner::LoadAsync<TextAsset>(assetPath);
        co_await asset;
        if (!asset->Result) {
            state = State::ErrorHandle;
            LogError("Could not read: {}", assetPath);
        } else {
            // Parsing and adjusting may throw. Caught here, a failure still reaches the lines
            // below that set isDone and free the taps. `state` becomes Ok after `response` is
            // filled, so Ok means that there is one.
            try {
                response = Parse(CannedResponseBody(asset->Result->text));
                state = State::Ok;
            } catch (const std::exception& error) {
                state = State::ErrorHandle;
                LogError("Could not parse: {} ({})", assetPath, error.what());
            }
        }
    } else {
        // An empty path means an unregistered request, which AssetPath has already logged.
        state = State::ErrorHandle;
    }
    // Set on failure as well; `state` tells the two apart.
    isDone = true;
    if (const auto overlay = ComponentLocator::GetOrNull<CommonOverlayObjects>()) {
        overlay->SetTapBlock(false);
        overlay->HideIndicatorOnly(false);
    }
}

std::optional<PathType> TutorialRequestTask::PathTypeOf(const std::type_info& requestType)
{
    // Looked up by exact type. A request that is not listed here gets no path, and its task ends
    // in ErrorHandle.
    static const std::map<std::type_index, PathType> pathTypes{
        {typeid(PlayerSigninRequest), PathType::TutorialPlayerSignin},
        {typeid(PlayerInitializeRequest), PathType::TutorialPlayerInitialize},
        {typeid(UnitOpenUnitRequest), PathType::TutorialOpenUnit},
        {typeid(UnitEquipmentSetRequest), PathType::TutorialUnitEquipmentSet},
    };
    const auto found = pathTypes.find(requestType);
    return found == pathTypes.end() ? std::nullopt : std::optional(found->second);
}

TutorialRequestTask::TutorialRequestTask(const std::type_info& requestType, std::string fileName)
    : requestType(requestType), fileName(std::move(fileName))
{
}

std::string TutorialRequestTask::ToString() const
{
    const Endpoint& endpoint = Endpoint::OfRequest(requestType);
    return fmt::format("Orvel.TutorialRequestTask[Orvel.{},Orvel.{}]", TypeName(*endpoint.requestType->id),
                       TypeName(*endpoint.responseType->id));
}

std::string TutorialRequestTask::AssetPath() const
{
    const std::optional<PathType> pathType = PathTypeOf(requestType);
    if (!pathType) {
        LogError("Request not registered: {}", TypeName(requestType));
        return {};
    }
    return ResourcePaths::Format(*pathType, fileName);
}

std::shared_ptr<void> TutorialRequestTask::Parse(std::string_view body) const
{
    // Declared outside the `if` because `body` becomes a view of it and is still read by
    // ReadResponse afterwards. Without an adjustment the body goes to the reader as it came.
    std::string adjusted;
    if (adjust) {
        JsonValue document = JsonValue::Parse(body);
        adjust(document);
        adjusted = document.ToJson();
        body = adjusted;
    }
    const Ref<ApiResponse> parsed = Endpoint::OfRequest(requestType).ReadResponse(body);
    // The typed task casts back from the complete object, which need not start where its `ApiResponse` does.
    return std::shared_ptr<void>(parsed.Pointer(), dynamic_cast<void*>(parsed.Pointer().get()));
}

} // namespace Orvel
