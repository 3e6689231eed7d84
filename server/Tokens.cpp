// Random ids and tokens, and the token hash.
#include "server/Tokens.h"

#include <openssl/evp.h>
#include <sys/random.h>

#include <cerrno>
#include <stdexcept>
#include <vector>

namespace klondike_server {

namespace {

// Draws ids and tokens from the kernel's random source and hashes tokens with SHA-256. FillRandom
// either fills the whole buffer or throws, so RandomHex and NewUserId never work on partly filled
// bytes. Hex gives random strings and digests the same lower-case form.
void FillRandom(unsigned char* out, size_t size) {
    size_t done = 0;
    while (done < size) {
        const ssize_t got = getrandom(out + done, size - done, 0);
        if (got < 0) {
            // A signal can interrupt the call before any byte arrives; that is retried, not
            // treated as a failure.
            if (errno == EINTR) continue;
            throw std::runtime_error("getrandom failed");
        }
        done += static_cast<size_t>(got);
    }
}

std::string Hex(const unsigned char* data, size_t size) {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string text;
    text.reserve(size * 2);
    for (size_t i = 0; i < size; ++i) {
        // High half first: byte 0x3f becomes "3f".
        text += kDigits[data[i] >> 4];
        text += kDigits[data[i] & 15];
    }
    return text;
}

}  // namespace

std::string RandomHex(size_t bytes) {
    std::vector<unsigned char> data(bytes);
    FillRandom(data.data(), data.size());
    return Hex(data.data(), data.size());
}

std::string NewUserId() {
    static constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    std::string id;
    // Dropped bytes can leave one round of 32 short of 28 characters, so rounds repeat until the
    // id is full.
    while (id.size() < 28) {
        unsigned char buffer[32];
        FillRandom(buffer, sizeof buffer);
        // 248 = 4 * 62: bytes above it are dropped, so every character is equally likely.
        for (unsigned char b : buffer)
            if (b < 248 && id.size() < 28) id += kAlphabet[b % 62];
    }
    return id;
}

std::string TokenHash(const std::string& token) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int size = 0;
    if (EVP_Digest(token.data(), token.size(), digest, &size, EVP_sha256(), nullptr) != 1)
        throw std::runtime_error("SHA-256 failed");
    return Hex(digest, size);
}

}  // namespace klondike_server
