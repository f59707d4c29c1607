// What the headless stand-ins of the outside services were sent, as scripts check it.
#pragma once

#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

namespace tp {

// kind: "event" (attribution; name: the event, detail: its parameters), "address" (opened in
// the browser), "permission" (requested), "capture" (name: WIDTHxHEIGHT), "signin" (name:
// "started", one a sign-in begun), "achievement" (name: the identifier, detail: the progress),
// "score" (name: the leaderboard, detail: the score), "screen" (name: "leaderboards" or
// "achievements"). A stand-in that a front end replaced records nothing.
struct SentRecord {
    std::string kind;
    std::string name;
    nlohmann::json detail;
};

bool isSentKind(std::string_view kind);
// "event, address, ... or screen", for messages.
std::string sentKindsListed();

// Grouped by kind in the order above, each group in the order sent.
std::vector<SentRecord> sentRecords();
// How many records of the kind carry the name; "*" counts them all.
int64_t countSent(std::string_view kind, std::string_view name);

// One JSON object a line: {"kind": ..., "name": ..., "detail": ...}, then a last line with the
// network state: {"kind": "network", "name": "not reachable" | ...}.
std::string dumpServices();

} // namespace tp
