/*
 * Makes a self-signed P-256 certificate with OpenSSL and answers it and its key as PEM text. Make
 * fills in the fields and extensions, signs, and has Written collect the output of each PEM
 * writer. Require turns the failure of a step that it wraps into an exception, and the unique_ptr
 * owners then free what was made so far.
 */
#include "tools/standin/certificate.h"

#include <openssl/pem.h>
#include <openssl/x509v3.h>

namespace Orvel::StandIn {
namespace {

// Clients refuse a wildcard directly under a top-level name, so every name is spelt out.
constexpr const char* Names = "IP:127.0.0.1,DNS:localhost,DNS:production-app.localhost,DNS:review-app.localhost,"
                              "DNS:production-dlc.localhost,DNS:review-dlc.localhost,DNS:log.localhost";
constexpr long SecondsPerDay = 24 * 60 * 60;
constexpr long ValidDays = 30;

void Require(bool succeeded)
{
    if (!succeeded)
        throw std::runtime_error("Cannot make the stand-in's certificate");
}

// The certificate is both issuer and subject in the context, as it signs itself. X509_add_ext adds
// a copy at the end, so the extension made here must still be freed.
void AddExtension(X509* certificate, int kind, const char* value)
{
    X509V3_CTX context{};
    X509V3_set_ctx(&context, certificate, certificate, nullptr, nullptr, 0);
    const std::unique_ptr<X509_EXTENSION, decltype(&X509_EXTENSION_free)> extension(
        X509V3_EXT_conf_nid(nullptr, &context, kind, value), X509_EXTENSION_free);
    Require(extension && X509_add_ext(certificate, extension.get(), -1));
}

std::string Written(const std::function<int(BIO*)>& write)
{
    const std::unique_ptr<BIO, decltype(&BIO_free)> memory(BIO_new(BIO_s_mem()), BIO_free);
    Require(memory && write(memory.get()));
    char* text = nullptr;
    const long size = BIO_get_mem_data(memory.get(), &text);
    // The text belongs to the BIO, so it is copied into the string before the BIO is freed on
    // return.
    return {text, static_cast<size_t>(size)};
}

} // namespace

Certificate Certificate::Make()
{
    const std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)> key(EVP_EC_gen("P-256"), EVP_PKEY_free);
    const std::unique_ptr<X509, decltype(&X509_free)> owner(X509_new(), X509_free);
    Require(key && owner);

    X509* certificate = owner.get();
    X509_set_version(certificate, X509_VERSION_3);
    ASN1_INTEGER_set(X509_get_serialNumber(certificate), 1);
    // Starting a day back admits a client whose clock runs behind; with the 30 days ahead, the
    // certificate spans 31.
    X509_gmtime_adj(X509_getm_notBefore(certificate), -SecondsPerDay);
    X509_gmtime_adj(X509_getm_notAfter(certificate), ValidDays * SecondsPerDay);
    X509_set_pubkey(certificate, key.get());

    X509_NAME* name = X509_get_subject_name(certificate);
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("Stand-in"), -1, -1, 0);
    X509_set_issuer_name(certificate, name);
    AddExtension(certificate, NID_subject_alt_name, Names);
    AddExtension(certificate, NID_basic_constraints, "critical,CA:FALSE");
    // Signing comes last, since the signature covers the fields and extensions set above.
    Require(X509_sign(certificate, key.get(), EVP_sha256()));

    return {
        Written([&](BIO* out) { return PEM_write_bio_X509(out, certificate); }),
        Written(
            [&](BIO* out) { return PEM_write_bio_PrivateKey(out, key.get(), nullptr, nullptr, 0, nullptr, nullptr); }),
    };
}

} // namespace Orvel::StandIn
