// The record of what the outside services' stand-ins were sent.
#include <platform/headless/service_records.h>
#include <platform/services/headless_attribution_service.h>
#include <platform/services/headless_games_service.h>
#include <platform/services/network_reachability.h>
#include <platform/services/permission_plugin.h>
#include <platform/services/screen_capture.h>
#include <platform/services/web_browser.h>

#include <array>

namespace tp {

namespace {

constexpr std::array<std::string_view, 8> kKinds = {
    "event", "address", "permission", "capture", "signin", "achievement", "score", "screen"};

// Keys in the order written: kind, name, detail.
std::string line(const nlohmann::ordered_json& value) {
    // Indent -1 keeps the object on one line. The replace handler turns invalid UTF-8 into U+FFFD,
    // where the default handler would throw and lose the whole dump.
    return value.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace) + "\n";
}

} // namespace

bool isSentKind(std::string_view kind) {
    for (const std::string_view known : kKinds)
        if (kind == known)
            return true;
    return false;
}

std::string sentKindsListed() {
    std::string listed;
    // With eight kinds, index 0 gets no separator, 1 to 6 get a comma and 7 gets " or ", so the
    // text ends in "score or screen".
    for (size_t i = 0; i < kKinds.size(); ++i)
        listed += std::string(i == 0                   ? ""
                              : i + 1 == kKinds.size() ? " or "
                                                       : ", ") +
                  std::string(kKinds[i]);
    return listed;
}

std::vector<SentRecord> sentRecords() {
    std::vector<SentRecord> records;
    if (const HeadlessAttributionService* attribution = headlessAttributionService())
        for (const auto& event : attribution->sent())
            records.push_back({"event", event.name, event.parameters});
    if (const HeadlessWebBrowser* browser = headlessWebBrowser())
        for (const auto& address : browser->opened())
            records.push_back({"address", address, nullptr});
    if (const HeadlessPermissionPlugin* plugin = headlessPermissionPlugin())
        for (const auto& permission : plugin->requests())
            records.push_back({"permission", permission, nullptr});
    for (const CaptureTaken& capture : capturesTaken())
        records.push_back({"capture",
                           std::to_string(capture.width) + "x" + std::to_string(capture.height),
                           nullptr});
    if (const HeadlessGamesService* games = headlessGamesService()) {
        // Sign-ins are known only as a number, so each becomes an identical record and countSent
        // still gives the right total.
        for (int32_t i = 0; i < games->signInsStarted(); ++i)
            records.push_back({"signin", "started", nullptr});
        for (const auto& report : games->achievementReports())
            records.push_back({"achievement", report.achievement, report.progress});
        for (const auto& post : games->scorePosts())
            records.push_back({"score", post.leaderboard, post.score});
        for (const auto screen : games->screensShown())
            records.push_back({"screen", std::string(screenName(screen)), nullptr});
    }
    return records;
}

int64_t countSent(std::string_view kind, std::string_view name) {
    int64_t count = 0;
    // A kind that isn't in kKinds matches nothing and counts 0 rather than failing, so a misspelt
    // one has to be caught with isSentKind.
    for (const SentRecord& record : sentRecords())
        if (record.kind == kind && (name == "*" || record.name == name))
            ++count;
    return count;
}

std::string dumpServices() {
    std::string out;
    for (const SentRecord& record : sentRecords())
        out += line({{"kind", record.kind}, {"name", record.name}, {"detail", record.detail}});
    // Written even when nothing was sent, and without a "detail" key, unlike the record lines.
    out += line({{"kind", "network"}, {"name", reachabilityName(networkReachability())}});
    return out;
}

} // namespace tp
