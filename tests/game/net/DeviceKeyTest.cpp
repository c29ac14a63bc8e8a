/*
 * Checks device keys on real files in scratch folders: a key is made, read back by a second object
 * on the same path, made anew where the file holds something else, and used with no file at all.
 * The hex helpers turn keys and signatures back into bytes and let OpenSSL judge them, so a
 * signature is never checked by the class that made it.
 */
#include <gtest/gtest.h>
#include <openssl/evp.h>
#include <sys/stat.h>

#include <fstream>
#include <memory>

#include "engine/resources/Resources.h"
#include "game/net/DeviceKey.h"
#include "tests/game/net/OnlineFixture.h"

namespace game::test {
namespace {

std::vector<unsigned char> FromHex(const std::string& hex) {
    std::vector<unsigned char> bytes;
    // Takes two digits at a time, so "0aff" gives the bytes 10 and 255, and an odd digit at the
    // end is dropped.
    for (std::size_t i = 0; i + 1 < hex.size(); i += 2)
        bytes.push_back(static_cast<unsigned char>(std::stoi(hex.substr(i, 2), nullptr, 16)));
    return bytes;
}

// Checked with OpenSSL's own verification from the public key alone, as the server checks it.
bool Verifies(const std::string& publicHex, const std::string& signatureHex, const std::string& message) {
    const auto key = FromHex(publicHex);
    const auto signature = FromHex(signatureHex);
    std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)> publicKey(
        EVP_PKEY_new_raw_public_key(EVP_PKEY_ED25519, nullptr, key.data(), key.size()), &EVP_PKEY_free);
    std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> context(EVP_MD_CTX_new(), &EVP_MD_CTX_free);
    // A key of the wrong length gives a null publicKey, and the && stops before it is used.
    // OpenSSL returns 0 or a negative number on failure, so each call is compared with 1. Ed25519
    // hashes the message itself, hence the null digest.
    return publicKey && EVP_DigestVerifyInit(context.get(), nullptr, nullptr, nullptr, publicKey.get()) == 1 &&
           EVP_DigestVerify(context.get(), signature.data(), signature.size(),
                            reinterpret_cast<const unsigned char*>(message.data()), message.size()) == 1;
}

TEST(DeviceKey, MadeOnceOwnerOnlyKeptAcrossStartsAndItsSignaturesVerify) {
    ScratchDir dir;
    const fs::path file = dir.Path() / DeviceKey::FILE_NAME;
    std::string publicHex;
    {
        DeviceKey key(file);
        publicHex = key.PublicHex();
        // An Ed25519 public key is 32 bytes and a signature 64, so in hex they are 64 and 128
        // digits.
        ASSERT_EQ(publicHex.size(), 64u);
        const std::string signature = key.Sign("POST /v1/harrowend/post\n");
        EXPECT_EQ(signature.size(), 128u);
        EXPECT_TRUE(Verifies(publicHex, signature, "POST /v1/harrowend/post\n"));
        EXPECT_FALSE(Verifies(publicHex, signature, "POST /v1/harrowend/get\n"));
    }
    struct stat info {};
    ASSERT_EQ(::stat(file.c_str(), &info), 0);
    // The mask drops the file type bits, leaving the permissions: read and write for the owner,
    // nothing for others.
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    EXPECT_EQ(DeviceKey(file).PublicHex(), publicHex);
    EXPECT_NE(DeviceKey(dir.Path() / "another.key").PublicHex(), publicHex);
    EXPECT_FALSE(fs::exists(file.string() + ".new"));
}

TEST(DeviceKey, AFileThatHoldsNoKeyIsKeptAsideAndANewKeyTakesItsPlace) {
    ScratchDir dir;
    const fs::path file = dir.Path() / DeviceKey::FILE_NAME;
    // The second round writes an empty file over the key made in the first, and its copy must
    // replace the ".unreadable" file already there. Reading with "?" as the fallback tells a
    // missing copy from an empty one.
    for (const std::string& content : {std::string("not a key"), std::string()}) {
        SCOPED_TRACE(content);
        std::ofstream(file) << content;
        DeviceKey key(file);
        EXPECT_EQ(key.PublicHex().size(), 64u);
        EXPECT_EQ(engine::ReadFile(file.string() + ".unreadable").value_or("?"), content);
        EXPECT_EQ(DeviceKey(file).PublicHex(), key.PublicHex());
    }
}

TEST(DeviceKey, WithoutADataFolderTheKeyLivesInMemory) {
    // The braces matter: with parentheses this line would declare a function instead of a key.
    DeviceKey key{fs::path()};
    EXPECT_EQ(key.PublicHex().size(), 64u);
    EXPECT_TRUE(Verifies(key.PublicHex(), key.Sign("x"), "x"));
    EXPECT_EQ(key.ToJson(), nlohmann::json({{"registered", false}, {"state", "unconfirmed"}}));
}

}  // namespace
}  // namespace game::test
