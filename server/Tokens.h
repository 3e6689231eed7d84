// The secrets of anonymous sign-in: user ids and tokens drawn from the system's CSPRNG, and the
// hash under which a token is stored (the server never keeps a token itself).
#pragma once

#include <string>

namespace klondike_server {

// `bytes` random bytes from getrandom(2), as lower-case hex.
std::string RandomHex(size_t bytes);

// A new user id: 28 characters of [A-Za-z0-9], like the ids the game already shows.
std::string NewUserId();

// SHA-256 of the token, lower-case hex. Tokens carry 256 random bits, so a fast hash suffices:
// there is nothing to guess that a slow one would protect.
std::string TokenHash(const std::string& token);

}  // namespace klondike_server
