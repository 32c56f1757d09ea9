#pragma once

#include "base/io/files.h"
#include "engine/layout/asset_source.h"
#include "engine/render/picture.h"
#include "engine/services/workers.h"
#include "tests/support/content.h"
#include "tests/support/directories.h"
#include "tests/support/expected_errors.h"
#include "tools/content/build.h"

namespace Orvel {

/// The client and a content server, which serves what the test writes and has the builder build.
class ContentFlow : public SessionFlow {
public:
    static std::string Png(int width, int height) { return Picture(width, height, {255, 0, 0, 255}).EncodePng(); }

    void WriteAsset(const std::string& path, std::string_view bytes) { ReplaceFile(folder / "assets" / path, bytes); }

    /// Builds a new version, and has the client load its index.
    void Publish()
    {
        BuildContent(folder / "assets", folder / "out", folder / "cache");
        Resources::SetDirectory(folder / "out/builtin");
        resolver->version = ReadFile(folder / "out/version");
        Restart();
    }

    void Restart()
    {
        Indexer::SetResolver(resolver);
        RunRoutine(this, Indexer::Ready());
        RunUntil([] { return Indexer::IsReady() && Workers::PendingCount() == 0; });
    }

    template <class T>
    Ref<T> Await(Ref<T> operation)
    {
        return Orvel::Await(*this, std::move(operation));
    }

    TemporaryDirectory folder;
    StandIn::ContentServer content{servers.certificate, folder / "out"};
    Ref<FixedVersionResolver> resolver = New<FixedVersionResolver>(std::nullopt, ContentUrl(content));
};

} // namespace Orvel
