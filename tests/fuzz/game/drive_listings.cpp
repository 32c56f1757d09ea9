#include "base/numbers/numeric.h"
#include "base/text/text.h"
#include "devtools/drive/drive_handler.h"
#include "engine/scene/engine.h"
#include "engine/scene/engine_object.h"
#include "engine/services/config_file.h"
#include "engine/services/workers.h"
#include "tests/fuzz/fuzz_target.h"

#include <cstdlib>

namespace Orvel {
namespace {

/// A shared drive named "Team" whose files are the listing it was given. It answers on the next frame, a page of four
/// at a time, as the service does.
class ListedDrive final : public DriveService {
public:
    static constexpr size_t PageSize = 4;

    std::vector<DriveFile> files;

private:
    template <class T>
    static std::pair<std::vector<T>, std::string> Page(const std::vector<T>& all, const std::string& token)
    {
        const size_t first = std::min(all.size(), static_cast<size_t>(TryParseInt(token).value_or(0)));
        const size_t end = std::min(all.size(), first + PageSize);
        return {{all.begin() + static_cast<ptrdiff_t>(first), all.begin() + static_cast<ptrdiff_t>(end)},
                end < all.size() ? std::to_string(end) : std::string()};
    }

    template <class Callback, class... Args>
    static void Answer(Owner owner, Callback done, Args... args)
    {
        PostToMainThread(owner.Guard([done = std::move(done), args...] { done(args...); }));
    }

    void
    ListDrives(const std::string&, Owner owner,
               std::function<void(const Error&, const std::vector<SharedDrive>&, const std::string&)> done) override
    {
        Answer(owner, std::move(done), Error(), std::vector<SharedDrive>{{"team", "Team"}}, std::string());
    }

    void ListFiles(const DriveQuery& query, Owner owner,
                   std::function<void(const Error&, const std::vector<DriveFile>&, const std::string&)> done) override
    {
        // "name = '<name>' and trashed = false" or "'<id>' in parents and trashed = false".
        const std::string_view text = query.query;
        const size_t open = text.find('\'');
        const size_t close = text.find('\'', open + 1);
        const std::string quoted(text.substr(open + 1, close - open - 1));
        const bool isByName = text.starts_with("name");
        std::vector<DriveFile> found;
        for (const DriveFile& file : files) {
            if (isByName ? file.name == quoted : std::ranges::find(file.parents, quoted) != file.parents.end())
                found.push_back(file);
        }
        auto [page, next] = Page(found, query.pageToken);
        Answer(owner, std::move(done), Error(), page, next);
    }

    void Create(const DriveFile& file, Owner owner, std::function<void(const Error&, const DriveFile&)> done) override
    {
        DriveFile created = file;
        created.id = "created" + std::to_string(files.size());
        created.content.clear();
        files.push_back(created);
        Answer(owner, std::move(done), Error(), created);
    }

    void Update(const std::string&, const std::string&, Owner owner, ServiceCallback done) override
    {
        Answer(owner, std::move(done), Error());
    }

    void Download(const std::string& id, Owner owner, std::function<void(const Error&, const DriveFile&)> done) override
    {
        const auto file = std::ranges::find(files, id, &DriveFile::id);
        if (file == files.end())
            Answer(owner, std::move(done), Error("File not found: " + id), DriveFile());
        else
            Answer(owner, std::move(done), Error(), *file);
    }
};

/// A line a file: its id, name, "folder" or another kind, and its parents' ids, with tabs between and commas between
/// the parents. Only the first 64 lines count: a listing is as long as the service's pages make it.
std::vector<DriveFile> ReadListing(std::string_view bytes)
{
    std::vector<DriveFile> files;
    for (const std::string& line : Split(bytes, '\n')) {
        if (files.size() == 64)
            break;
        const std::vector<std::string> fields = Split(line, '\t');
        DriveFile& file = files.emplace_back();
        file.id = fields.size() > 0 ? fields[0] : "";
        file.name = fields.size() > 1 ? fields[1] : "";
        file.mimeType = fields.size() > 2 && fields[2] == "folder" ? std::string(DriveFile::FolderType) : "text/plain";
        if (fields.size() > 3)
            file.parents = Split(fields[3], ',', SplitOptions::RemoveEmptyEntries);
        file.content = "content of " + file.name;
    }
    return files;
}

/// Steps frames until the condition holds. A drive of 64 files is listed, uploaded to and downloaded from in far
/// fewer; a handler that is still busy then never stops.
void StepUntil(const std::function<bool()>& condition, std::string_view what)
{
    for (int frame = 0; !condition(); ++frame) {
        if (frame == 20'000) {
            fmt::print(stderr, "The drive handler is still {} after {} frames\n", what, frame);
            std::abort();
        }
        Engine::Step(1.0 / 60);
    }
}

} // namespace
} // namespace Orvel

// A shared drive's listing, which the developer tools' drive handler scans once, and by which it resolves the paths
// that it uploads to and downloads from. The handler logs what fails and answers failure, so nothing may escape it.
FUZZ_TARGET({
    .name = "drive_listings",
    .run =
        [](std::string_view bytes) {
            using namespace Orvel;
            const auto drive = New<ListedDrive>();
            drive->files = ReadListing(bytes);
            Platform::Current().drive = drive;
            const Handle<EngineObject> object = EngineObject::Create("Drive");
            const Handle<Drive::GoogleDriveHandler> handler = object->AddComponent<Drive::GoogleDriveHandler>();

            handler->Initialize();
            StepUntil(
                [&] { return handler->CurrentInitializeState() != Drive::GoogleDriveHandler::InitializeState::During; },
                "listing");
            std::optional<bool> uploaded;
            handler->UploadFile("Dev/Profiler/pc_ProfilerData.txt.raw", std::string("bytes"),
                                [&](bool isSuccess) { uploaded = isSuccess; });
            StepUntil([&] { return uploaded.has_value(); }, "uploading");
            std::optional<bool> downloaded;
            handler->DownloadFile("Dev/Aging/walk.json",
                                  [&](bool isSuccess, const std::optional<std::string>&) { downloaded = isSuccess; });
            StepUntil([&] { return downloaded.has_value(); }, "downloading");
            for (const DriveFile& file : drive->files) {
                handler->ToDirectory(file.name);
                handler->GetFilesInFolder(file.name);
            }
            Destroy(object);
            Engine::Step(1.0 / 60);
        },
    .seeds =
        [](Orvel::Seeds& seeds) {
            seeds.Add("dev\tDev\tfolder\tteam\naging\tAging\tfolder\tdev\nwalk\twalk.json\tfile\taging\n"
                      "prof\tProfiler\tfolder\tdev\nraw\tpc_ProfilerData.txt.raw\tfile\tprof\n");
            seeds.Add("dev\tDev\tfolder\tteam\na\tAging\tfolder\tdev\nb\tAging\tfolder\tdev,a\n"
                      "w1\twalk.json\tfile\ta\nw2\twalk.json\tfile\tb\nother\tOther\tfolder\n");
            std::string many = "dev\tDev\tfolder\tteam\n";
            for (int n = 1; n <= 12; ++n)
                many += fmt::format("r{0}\trecord{0}.json\tfile\tdev\n", n);
            seeds.Add(many);
        },
    .setUp =
        [] {
            Orvel::ConfigFile::Set("devtools.drive_name", "Team");
            Orvel::ConfigFile::Set("devtools.drive_folder", "Dev");
        },
});
