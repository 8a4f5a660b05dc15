#pragma once
// Encrypted image files: the four bytes "CTX1", a 16-byte nonce, then the
// original PNG or JPEG bytes under AES-128 in counter mode (OpenSSL).

#include <array>
#include <cstdint>
#include <optional>
#include <string>

namespace engine {

using ImageKey = std::array<std::uint32_t, 4>;

bool isEncryptedImage(const std::string& bytes);
// The plain image bytes, or nothing when the data is not a whole encrypted file.
std::optional<std::string> decryptImage(const std::string& bytes, const ImageKey& key);
// Encrypts plain image bytes with the given nonce (the build and tests use it).
std::string encryptImage(const std::string& plain, const ImageKey& key,
                         const std::array<std::uint8_t, 16>& nonce);
// Reads a key written as 32 hexadecimal digits (spaces and "0x" allowed).
std::optional<ImageKey> parseImageKey(const std::string& text);

} // namespace engine
