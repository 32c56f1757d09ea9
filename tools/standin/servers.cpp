#include "tools/standin/servers.h"

#include "base/io/files.h"

namespace Orvel::StandIn {
namespace {

std::string Host(std::string_view name, int port)
{
    return fmt::format("{}.localhost:{}", name, port);
}

} // namespace

std::vector<std::pair<std::string, std::string>> ClientSettings(const Ports& ports)
{
    return {
        {"production.api_host", Host("production-app", ports.api)},
        {"production.content_host", Host("production-dlc", ports.content)},
        {"review.api_host", Host("review-app", ports.api)},
        {"review.content_host", Host("review-dlc", ports.content)},
        {"log_collector_url", "https://" + Host("log", ports.log) + "/logs"},
        // The first is `SampleContentKey`, enciphered with the second.
        {"content.key1", "c2FtcGxlLWtleS1ibG9ja4HDShNyzPzfgT+2e7VtYVCTLOngGGUTnDMd2vzmgbka"},
        {"content.key2", "cHJpc20tZW5jb3JlLWtlaw=="},
        {"master_data.stamp", "5a3d1e0f707269736d20656e636f7265"},
        {"store_url", "https://store.example/prism-encore"},
        {"contact_url", "https://support.example/chat?info="},
        {"web_site_url", "https://prism-encore.example"},
    };
}

Servers::Servers(const std::filesystem::path& answersDirectory, const std::filesystem::path& contentDirectory)
    : content(certificate, contentDirectory),
      log(certificate),
      api(certificate, answersDirectory, "https://" + Host("production-dlc", content.Port()))
{
    // Whenever the content changes so does its version, or a client would go on with the index that it has.
    if (const auto version = ReadFileIfExists(contentDirectory / "version"))
        api.EditDocument("api/environment/dlc_version", [&](JsonValue& answer) { answer["dlc_ver"] = *version; });
    // The API's schedule follows the war's day, whose times slide with the game's clock.
    war.OnPhase([this](int phase) {
        api.EditDocument("shared/guild/gvg_schedule", [phase](JsonValue& schedule) {
            const auto set = [&](const char* start, const char* end, const char* from, const char* to) {
                schedule[start] = from;
                schedule[end] = to;
            };
            switch (phase) {
            case WarServer::DeclareWar: set("declare_war_start", "declare_war_end", "$now-1h", "$now+2h"); break;
            case WarServer::PreConquer:
                set("declare_war_start", "declare_war_end", "$now-3h", "$now-1m");
                set("standby_conquer_start", "standby_conquer_end", "$now-1m", "$now+1m");
                set("conquer_start", "conquer_end", "$now+1m", "$now+3m");
                break;
            case WarServer::Conquer:
                set("declare_war_start", "declare_war_end", "$now-4h", "$now-1h");
                set("standby_conquer_start", "standby_conquer_end", "$now-1h", "$now-1m");
                set("conquer_start", "conquer_end", "$now-1m", "$now+2m");
                break;
            default:
                set("conquer_start", "conquer_end", "$now-1h", "$now-1m");
                set("aggregate_start", "aggregate_end", "$now-1m", "$now+1h");
                break;
            }
        });
    });
    api.Serve("/api/gvg/get_server",
              [this](Call& call) { return JsonValue::Parse(war.ServerAnswer(call.body["battle_group_id"].Int())); });
}

void Servers::WriteClientConfiguration(const std::filesystem::path& file) const
{
    const std::filesystem::path certificateFile = file.string() + ".pem";
    ReplaceFile(certificateFile, certificate.certificatePem);

    std::string text = "# Written by the stand-in servers, and good only while they run.\n";
    text += fmt::format("ca_file = {}\n", certificateFile.filename().string());
    for (const auto& [key, value] : ClientSettings({api.Port(), content.Port(), log.Port()}))
        text += fmt::format("{} = {}\n", key, value);
    ReplaceFile(file, text);
}

} // namespace Orvel::StandIn
