/*
 * Answers a request with a file from the directory as a plain octet stream, or with a 404 when its
 * path finds none, and gzips the body when both the switch and the client allow.
 */
#include "tools/standin/content_server.h"

#include "base/io/compression.h"
#include "base/io/files.h"
#include "base/text/text.h"
#include "tools/standin/served_files.h"

namespace Orvel::StandIn {
namespace {

/// A picture of the news is served whatever month stands before its name.
std::string PathOf(const Request& request)
{
    // Twelve characters are cut, prefix and month together, with no check that the month is
    // digits: "/news/202401a.png" becomes "/maintenance/news/a.png".
    constexpr size_t NameStart = std::string_view("/news/yyyymm").size();
    const bool isNews = request.path.starts_with("/news/") && request.path.size() > NameStart;
    return isNews ? "/maintenance/news/" + request.path.substr(NameStart) : request.path;
}

} // namespace

ContentServer::ContentServer(Certificate certificate, std::filesystem::path directory)
    : ScriptedServer(std::move(certificate)), directory(std::move(directory))
{
    Start();
}

ContentServer::~ContentServer()
{
    // Stops here because `directory`, `gzip` and this class's `Answer` are gone by the time the
    // base destructor runs.
    Stop();
}

Reply ContentServer::Answer(const Request& request)
{
    const std::optional<std::filesystem::path> file = FileInside(directory, PathOf(request));
    if (!file)
        return {404, "Not found", "text/plain"};

    Reply reply{.body = ReadFile(*file), .contentType = "application/octet-stream"};
    if (gzip && ContainsText(request.Header("Accept-Encoding").value_or(""), "gzip")) {
        reply.body = GzipCompress(reply.body);
        reply.headers.emplace_back("Content-Encoding", "gzip");
    }
    return reply;
}

} // namespace Orvel::StandIn
