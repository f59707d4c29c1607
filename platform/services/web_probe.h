// A blocking probe of a web address: whether a read of it opens.
#pragma once

#include <chrono>
#include <string>

namespace tp {

// True when the address ("http://host[:port]/path" or "https://...") resolves, a connection is
// made within `timeout` and, for http, the server's status is below 400; an https address
// counts as open once connected (no TLS is spoken here). Every failure, a malformed address
// included, gives false; nothing throws. Blocks the caller: keep it off the frame loop.
bool webAddressOpens(const std::string& address, std::chrono::milliseconds timeout);

} // namespace tp
