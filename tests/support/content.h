#pragma once

#include "content/index/indexer.h"
#include "tests/driver/ui_driver.h"
#include "tests/support/session_flow.h"

namespace Orvel {

/// Resolves to the version that it was given.
class FixedVersionResolver final : public IIndexVersionResolver {
public:
    FixedVersionResolver(std::optional<std::string> version, std::string url)
        : version(std::move(version)), url(std::move(url))
    {
    }

    std::optional<std::string> Version() const override { return version; }
    std::string HostingURL() const override { return url; }
    Routine Resolve() override { return {}; }
    void ResetStart() override {}

    std::optional<std::string> version;
    std::string url;
};

/// Has every load go to the built-in resources. It needs no server.
void UseBuiltInContentOnly();

/// The address of a stand-in's content, with its slash.
std::string ContentUrl(const StandIn::ContentServer& server);

/// Loads the index of the sample content from the flow's stand-in, which then serves whatever is asked for.
void ReadySampleContent(SessionFlow& flow);

/// Runs frames until downloads and loads have come to rest, which leaves pictures shown but not yet faded in.
void FinishLoading(SessionFlow& flow);

/// Runs frames until an operation or a download has ended, and hands it back.
template <class T>
Ref<T> Await(SessionFlow& flow, Ref<T> operation)
{
    flow.RunUntil([&] { return !operation->KeepWaiting(); });
    return operation;
}

/// `SessionFlow` with the built-in resources, and the index of the sample content loaded.
class SampleContentFlow : public SessionFlow {
public:
    SampleContentFlow() { ReadySampleContent(*this); }

    template <class T>
    Ref<T> Await(Ref<T> operation)
    {
        return Orvel::Await(*this, std::move(operation));
    }
};

/// The screen and canvas of `UiTest` over the sample content, for a widget whose pictures come from it: a member's
/// portrait, an item's icon.
class ContentUiTest : public SampleContentFlow {
public:
    ContentUiTest();

    /// Puts a layout, written in the test, on the canvas, and runs a frame.
    Handle<EngineObject> Show(std::string_view xml);

    /// Saves the screen as "build/screens/<name>.png", once its pictures have loaded and faded in.
    void SavePicture(std::string_view name);

    Handle<RectTransform> canvas;
    UiDriver ui;
};

} // namespace Orvel
