#pragma once
#include <string>
#include <string_view>

namespace engine {

// The MD5 digest of the bytes (UTF-8 for text) as 32 lowercase hexadecimal digits; empty
// only if the digest could not be computed.
std::string Md5Hex(std::string_view bytes);

}  // namespace engine
