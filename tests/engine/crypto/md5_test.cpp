/*
 * Compares Md5Hex with known digests for inputs of 0 to 80 bytes, then checks that a zero byte
 * inside the input is hashed too.
 */
#include <gtest/gtest.h>

#include "engine/crypto/md5.h"

using engine::Md5Hex;

// The test suite of the MD5 standard (RFC 1321, appendix A.5).
TEST(Md5Hex, MatchesTheStandardsTestSuite) {
    struct Case {
        const char* text;
        // Lowercase hex, since the comparison is case-sensitive.
        const char* digest;
    };
    const Case cases[] = {
        {"", "d41d8cd98f00b204e9800998ecf8427e"},
        {"a", "0cc175b9c0f1b6a831c399e269772661"},
        {"abc", "900150983cd24fb0d6963f7d28e17f72"},
        {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
        {"abcdefghijklmnopqrstuvwxyz", "c3fcd3d76192e4007dfb496cca67e13b"},
        {"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789", "d174ab98d277d9f5a5611c2c9f419d9f"},
        {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
         "57edf4a22be3c955ac49da2e2107b67a"},
    };
    for (const Case& c : cases) EXPECT_EQ(Md5Hex(c.text), c.digest) << '"' << c.text << '"';
}

TEST(Md5Hex, DigestsEveryByteIncludingZeros) {
    using namespace std::string_view_literals;
    // The sv suffix keeps the literal's full length, 3 bytes; read as a C string it would stop at
    // the zero and match "a".
    EXPECT_NE(Md5Hex("a\0b"sv), Md5Hex("a"));
    EXPECT_EQ(Md5Hex("a\0b"sv).size(), 32u);
}
