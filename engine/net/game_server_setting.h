#pragma once
#include <string>
#include <string_view>

namespace engine {

// Whether an HTTP address may be used: https anywhere (its certificate and host name are
// verified), plain http only to this machine; otherwise `error` says why.
bool IsAllowedHttpAddress(std::string_view url, std::string& error);

// An HTTP address from an environment variable, for the stand-in servers of local play; empty
// when the variable is unset or empty, or when its address is not allowed (said on stderr).
std::string HttpAddressFromEnvironment(const char* variable);

// The game server's HTTP base from OVERLANE_GAME_SERVER, ending in "/"; empty when not set.
std::string GameServerFromEnvironment();
// The second base (the scripts of referrals, redeems, claims and feedback) from
// OVERLANE_API_URL, ending in "/"; empty when not set.
std::string SecondBaseFromEnvironment();
// The connectivity probe's address from OVERLANE_PROBE_URL; empty when not set.
std::string ProbeFromEnvironment();

}  // namespace engine
