#include "base/io/files.h"
#include "base/json/json.h"
#include "base/log.h"
#include "core/system/server_date_time.h"
#include "network/endpoint.h"
#include "tests/support/api_test.h"
#include "tests/support/expected_errors.h"
#include "tools/standin/handler.h"

#include <re2/re2.h>

namespace Orvel {
namespace {

namespace fs = std::filesystem;

using EveryEndpoint = ApiTest;

TEST_F(EveryEndpoint, HasAPathOfItsOwnAndIsRegistered)
{
    std::set<std::string> registered;
    for (const Endpoint* endpoint : Endpoint::All()) {
        EXPECT_TRUE(endpoint->path.starts_with('/')) << endpoint->path;
        EXPECT_TRUE(registered.emplace(endpoint->path).second) << endpoint->path << " is taken twice";
    }

    // The `\s*` also spans a line break, so a path that is wrapped onto the line after the equals
    // sign is found too.
    const RE2 declaration(R"re(string_view Path =\s*"([^"]+)")re");
    std::set<std::string> declared;
    for (const fs::path& file : fs::recursive_directory_iterator(SourceDirectory() / "src/network/apis")) {
        const std::string source = file.extension() == ".h" ? ReadFile(file) : "";
        // FindAndConsume moves `rest` past each match, which finds several declarations in one
        // header. `rest` only points into `source`, so that string has to outlive the loop.
        re2::StringPiece rest = source;
        for (std::string path; RE2::FindAndConsume(&rest, declaration, &path);) {
            declared.insert(path);
            EXPECT_TRUE(registered.contains(path)) << path << " lacks its REGISTER_ENDPOINT";
        }
    }
    // Without this, a pattern that no longer fits the headers would match nothing and the test
    // would pass unnoticed.
    EXPECT_FALSE(declared.empty());
}

TEST_F(EveryEndpoint, WritesADefaultRequestWithAllItsFields)
{
    SignInSamplePlayer();
    for (const Endpoint* endpoint : Endpoint::All()) {
        SCOPED_TRACE(endpoint->path);
        if (!endpoint->newRequest) {
            ADD_FAILURE() << "The request cannot be made without arguments";
            continue;
        }
        const std::unique_ptr<IRequest> request(endpoint->newRequest());
        const JsonValue body = JsonValue::Parse(request->GetPayload());
        EXPECT_TRUE(body.IsObject());
        // The cast to void* gives the address of the whole object, whatever the place of its
        // IRequest base.
        EXPECT_EQ(body.Members().size(), endpoint->requestType->fields(dynamic_cast<void*>(request.get())).size());
    }
}

TEST_F(EveryEndpoint, SurvivesAnEmptyObjectWithAndWithoutAPlayer)
{
    SignInSamplePlayer();
    // An applier may well fail on such a body, so long as it fails by throwing.
    const ExpectedErrors anyErrors("");
    for (const bool hasPlayer : {true, false}) {
        for (const Endpoint* endpoint : Endpoint::All()) {
            if (!hasPlayer)
                EntityRepository::ClearAll();
            // The repository is emptied before each endpoint of the second round, not once, since
            // an earlier answer may have registered entities.
            RunGuarded(endpoint->path, [&] { endpoint->ReadResponse("{}"); });
        }
    }
}

TEST_F(EveryEndpoint, KnowsEveryKeyOfItsSampleAnswer)
{
    SignInSamplePlayer();
    // A new account is answered from the same files, with those under "beginner/" in place of the sample player's.
    StandIn::Player beginner{AnswersDirectory()};
    beginner.StartNew();
    for (const fs::path& file : fs::recursive_directory_iterator(AnswersDirectory())) {
        const fs::path name = "/" / fs::relative(file, AnswersDirectory()).replace_extension();
        const bool isBeginners = name.string().starts_with("/beginner/");
        if (file.extension() != ".json" || name.string().starts_with("/shared/") || isBeginners)
            continue;
        SCOPED_TRACE(file.string());
        const Endpoint* endpoint = FindEndpoint(name.string());
        // A path that ends in a slash has its file named "index": "/a/b/index" is looked up as it
        // stands, then as "/a/b/".
        if (!endpoint && name.filename() == "index")
            endpoint = FindEndpoint(name.parent_path().string() + "/");
        if (!endpoint) {
            ADD_FAILURE() << "No endpoint has this path";
            continue;
        }

        // Without the applier, which may need what some other answer brings.
        ValueType keysOnly = *endpoint->responseType;
        // Only this copy of the type loses its applier; the registered one stays as it was.
        keysOnly.afterRead = nullptr;
        for (StandIn::Player* player : {&samplePlayer, &beginner}) {
            SCOPED_TRACE(player == &beginner ? "a new account" : "the sample player");
            const std::unique_ptr<ApiResponse> response(endpoint->newResponse());
            const std::string answer = player->Expand(player->Document(name.string()), ServerDateTime::Now()).ToJson();
            EXPECT_NO_THROW(ReadJson(answer, keysOnly, dynamic_cast<void*>(response.get())));
        }
    }
}

TEST_F(EveryEndpoint, IsWhatEachHandlerOfTheStandInAnswers)
{
    // A handler of a path that ends in a slash is registered under its "index", as its file is named.
    for (const std::string_view path : StandIn::Routes::Paths()) {
        const bool isIndex = path.ends_with("/index");
        // Dropping the five letters of "index" keeps the slash before them.
        EXPECT_TRUE(FindEndpoint(path) || (isIndex && FindEndpoint(path.substr(0, path.size() - 5)))) << path;
    }
}

} // namespace
} // namespace Orvel
