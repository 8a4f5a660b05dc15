/*
 * Wraps and unwraps image bytes in a 20-byte header followed by an AES body. Both directions run
 * through aesCtr, since counter mode XORs the same key stream to encrypt and to decrypt. The nonce
 * travels in the header, so decryptImage needs only the file and the key, which parseImageKey can
 * read from text.
 */
#include "engine/ImageCipher.h"

#include <openssl/evp.h>

#include <cctype>
#include <memory>

namespace engine {

namespace {
constexpr char kMagic[] = "CTX1";
// The literal also holds a terminating zero, so this length keeps that fifth byte out of
// comparisons and output.
constexpr std::size_t kMagicSize = 4;
constexpr std::size_t kNonceSize = 16;

std::array<unsigned char, 16> keyBytes(const ImageKey& key) {
    std::array<unsigned char, 16> bytes{};
    for (std::size_t word = 0; word < 4; ++word) {
        for (std::size_t b = 0; b < 4; ++b) {
            // Highest byte first, whatever the machine's byte order: 0x01020304 becomes 1, 2, 3,
            // 4.
            bytes[word * 4 + b] = static_cast<unsigned char>(key[word] >> (24 - 8 * b));
        }
    }
    return bytes;
}

std::optional<std::string> aesCtr(const std::string& input, const ImageKey& key, const unsigned char* nonce) {
    // The smart pointer frees the context on every return path.
    std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)> context(EVP_CIPHER_CTX_new(),
                                                                            EVP_CIPHER_CTX_free);
    auto bytes = keyBytes(key);
    // OpenSSL reads 16 bytes at nonce as the starting counter block, so the caller must supply
    // that many.
    if (!context || EVP_EncryptInit_ex(context.get(), EVP_aes_128_ctr(), nullptr, bytes.data(), nonce) != 1) {
        return std::nullopt;
    }
    std::string output(input.size(), '\0');
    int written = 0;
    if (!input.empty() && EVP_EncryptUpdate(context.get(), reinterpret_cast<unsigned char*>(output.data()),
                                            &written, reinterpret_cast<const unsigned char*>(input.data()),
                                            static_cast<int>(input.size())) != 1) {
        return std::nullopt;
    }
    // Counter mode adds no padding: the output is as long as the input and the final step adds no
    // bytes.
    int tail = 0;
    EVP_EncryptFinal_ex(context.get(), reinterpret_cast<unsigned char*>(output.data()) + written, &tail);
    return output;
}
} // namespace

bool isEncryptedImage(const std::string& bytes) {
    // For input under four bytes, compare takes what there is and finds it unequal, so short or
    // empty data is simply not encrypted.
    return bytes.compare(0, kMagicSize, kMagic) == 0;
}

std::optional<std::string> decryptImage(const std::string& bytes, const ImageKey& key) {
    // The length check comes before the nonce is read; exactly 20 bytes pass and decrypt to an
    // empty string.
    if (!isEncryptedImage(bytes) || bytes.size() < kMagicSize + kNonceSize) {
        return std::nullopt;
    }
    auto nonce = reinterpret_cast<const unsigned char*>(bytes.data() + kMagicSize);
    return aesCtr(bytes.substr(kMagicSize + kNonceSize), key, nonce);
}

std::string encryptImage(const std::string& plain, const ImageKey& key,
                         const std::array<std::uint8_t, 16>& nonce) {
    auto body = aesCtr(plain, key, nonce.data());
    return std::string(kMagic, kMagicSize) + std::string(nonce.begin(), nonce.end()) +
           body.value_or(std::string{});
}

std::optional<ImageKey> parseImageKey(const std::string& text) {
    std::string digits;
    for (std::size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        // Skips the 0 together with its x, or that 0 would count as a key digit.
        if (c == '0' && i + 1 < text.size() && (text[i + 1] == 'x' || text[i + 1] == 'X')) {
            ++i;
            continue;
        }
        if (std::isxdigit(static_cast<unsigned char>(c))) {
            digits += c;
        } else if (!std::isspace(static_cast<unsigned char>(c)) && c != ',') {
            return std::nullopt;
        }
    }
    // Leading zeros must be written out, as 0x1 supplies one digit, not eight.
    if (digits.size() != 32) {
        return std::nullopt;
    }
    ImageKey key{};
    for (std::size_t word = 0; word < 4; ++word) {
        key[word] = static_cast<std::uint32_t>(std::stoul(digits.substr(word * 8, 8), nullptr, 16));
    }
    return key;
}

} // namespace engine
