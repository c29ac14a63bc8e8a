/*
 * Loads or makes an Ed25519 key pair, keeps it as a PEM file and signs messages with it. The
 * constructor does the file work: it reads the key, sets an unusable file aside, makes and writes
 * a new key if needed, then derives the public half as hex. Sign afterwards needs just key_. The
 * registration state is set from outside and is not written to the file, so each start begins
 * unconfirmed.
 */
#include "game/net/DeviceKey.h"

#include <fcntl.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <unistd.h>

#include <array>

#include "engine/Engine.h"
#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include "game/data/Extensions.h"

namespace game {
namespace {

struct BioFree {
    void operator()(BIO* bio) const { BIO_free(bio); }
};

// The caller owns the returned key. The BIO reads the bytes of pem in place, so pem must outlive
// it, as it does here.
EVP_PKEY* ReadKey(const std::string& pem) {
    std::unique_ptr<BIO, BioFree> bio(BIO_new_mem_buf(pem.data(), static_cast<int>(pem.size())));
    if (!bio) return nullptr;
    EVP_PKEY* key = PEM_read_bio_PrivateKey(bio.get(), nullptr, nullptr, nullptr);
    // PEM can hold other kinds of key, such as RSA. They are refused because the buffers further
    // down have Ed25519's fixed sizes.
    if (key && EVP_PKEY_get_id(key) != EVP_PKEY_ED25519) {
        EVP_PKEY_free(key);
        return nullptr;
    }
    return key;
}

EVP_PKEY* MakeKey() {
    EVP_PKEY* key = nullptr;
    EVP_PKEY_CTX* context = EVP_PKEY_CTX_new_id(EVP_PKEY_ED25519, nullptr);
    // If a step fails key stays null, which the constructor takes as no key made.
    if (context && EVP_PKEY_keygen_init(context) == 1) EVP_PKEY_keygen(context, &key);
    EVP_PKEY_CTX_free(context);
    return key;
}

std::string KeyText(EVP_PKEY* key) {
    std::unique_ptr<BIO, BioFree> bio(BIO_new(BIO_s_mem()));
    // No cipher is given, so ReadKey can take the text back without a password.
    if (!bio || PEM_write_bio_PrivateKey(bio.get(), key, nullptr, nullptr, 0, nullptr, nullptr) != 1) return {};
    char* data = nullptr;
    long length = BIO_get_mem_data(bio.get(), &data);
    // The data belongs to the BIO and goes with it on return, hence the copy.
    return length > 0 ? std::string(data, static_cast<std::size_t>(length)) : std::string();
}

// Created owner-only from the start, so the key is never readable by others,
// not even for a moment; renamed into place so a crash leaves the old file or
// the whole new one.
bool WritePrivately(const std::filesystem::path& file, const std::string& text) {
    // Next to the target, so the rename stays within one file system and replaces the file in one
    // step.
    const std::filesystem::path temporary = file.string() + ".new";
    ::unlink(temporary.c_str());
    // O_EXCL fails if the name exists, which is why a leftover from an interrupted run is unlinked
    // first.
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0) return false;
    std::size_t written = 0;
    // write may take fewer bytes than asked, so the loop goes on from where it stopped. Giving up
    // early shows as written being short of the size.
    while (written < text.size()) {
        const ssize_t n = ::write(fd, text.data() + written, text.size() - written);
        if (n <= 0) break;
        written += static_cast<std::size_t>(n);
    }
    // The bytes are flushed before the rename, so that the final name does not come to stand for
    // data not yet on disk.
    const bool ok = written == text.size() && ::fsync(fd) == 0;
    ::close(fd);
    if (!ok || ::rename(temporary.c_str(), file.c_str()) != 0) {
        ::unlink(temporary.c_str());
        return false;
    }
    return true;
}

}  // namespace

void DeviceKey::KeyFree::operator()(EVP_PKEY* key) const {
    EVP_PKEY_free(key);
}

// Without a data folder the path must stay empty: a bare FILE_NAME would point into the working
// directory.
DeviceKey::DeviceKey(engine::Engine& engine)
    : DeviceKey(engine.DataDir().empty() ? std::filesystem::path() : engine.DataDir() / FILE_NAME) {}

DeviceKey::DeviceKey(const std::filesystem::path& file) {
    std::error_code error;
    if (!file.empty() && std::filesystem::exists(file, error)) {
        // A failed read becomes an empty text, in which ReadKey finds no key, so it is handled
        // like a damaged file.
        key_.reset(ReadKey(engine::ReadFile(file).value_or("")));
        if (!key_) {
            // Whatever it holds may still matter to its owner: moved aside, never overwritten.
            engine::Log::Warning("device key: " + file.string() + " holds no key; a new one replaces it");
            std::filesystem::rename(file, file.string() + ".unreadable", error);
        }
    }
    if (!key_) {
        key_.reset(MakeKey());
        if (!key_) {
            engine::Log::Warning("device key: cannot make a key; requests go unsigned by the device");
            // publicHex_ stays empty, Sign returns an empty text, and HttpRequest::SendJson leaves
            // out the device headers.
            return;
        }
        if (!file.empty() && !WritePrivately(file, KeyText(key_.get()))) {
            engine::Log::Warning("device key: cannot write " + file.string() + "; the key lasts until the game ends");
        }
    }
    // A raw Ed25519 public key is 32 bytes, hence 64 hex digits. It is derived anew from key_ at
    // each start and not stored apart.
    std::array<unsigned char, 32> raw{};
    std::size_t length = raw.size();
    if (EVP_PKEY_get_raw_public_key(key_.get(), raw.data(), &length) == 1)
        publicHex_ = Extensions::Hex(raw.data(), length);
}

std::string DeviceKey::Sign(std::string_view message) const {
    if (!key_) return {};
    EVP_MD_CTX* context = EVP_MD_CTX_new();
    std::array<unsigned char, 64> signature{};
    std::size_t length = signature.size();
    // Ed25519 takes no separate digest, so the digest argument is null and the whole message is
    // signed in one call, without update steps.
    const bool ok = context && EVP_DigestSignInit(context, nullptr, nullptr, nullptr, key_.get()) == 1 &&
                    EVP_DigestSign(context, signature.data(), &length,
                                   reinterpret_cast<const unsigned char*>(message.data()), message.size()) == 1;
    EVP_MD_CTX_free(context);
    // The 64 bytes of the signature become 128 digits. A failed step gives an empty text, not a
    // partial signature.
    return ok ? Extensions::Hex(signature.data(), length) : std::string();
}

nlohmann::json DeviceKey::ToJson() const {
    const char* state = registration_ == Registration::Registered ? "registered"
                        : registration_ == Registration::Refused  ? "refused"
                                                                  : "unconfirmed";
    // "registered" is false for both a refused and an unconfirmed key; "state" tells the two
    // apart.
    return {{"registered", registration_ == Registration::Registered}, {"state", state}};
}

}  // namespace game
