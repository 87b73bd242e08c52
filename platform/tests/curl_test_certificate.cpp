/*
 * Builds a self-signed P-256 certificate for the test HTTPS servers and writes it out as PEM for a
 * client's trust bundle. The certificate is its own issuer and is marked as a CA, so trusting the
 * PEM lets a client verify the server that presents it. The alternative names decide which host
 * names and addresses it matches. Every OpenSSL step is checked, and a failure throws
 * std::runtime_error naming the step.
 */
#include "curl_test_certificate.h"

#include <openssl/bio.h>
#include <openssl/ec.h>
#include <openssl/pem.h>
#include <openssl/x509v3.h>

#include <stdexcept>

namespace curl_test {
namespace {

void check(bool ok, const char* what) {
    if (!ok) throw std::runtime_error(std::string("test certificate: ") + what);
}

void add_extension(X509* certificate, int nid, const std::string& value) {
    X509V3_CTX context;
    X509V3_set_ctx_nodb(&context);
    // The certificate is both issuer and subject here, which the subject key identifier's "hash"
    // value needs in order to read the public key.
    X509V3_set_ctx(&context, certificate, certificate, nullptr, nullptr, 0);
    X509_EXTENSION* extension = X509V3_EXT_conf_nid(nullptr, &context, nid, value.c_str());
    check(extension != nullptr, "extension");
    // -1 appends the extension at the end. X509_add_ext keeps its own copy, so the extension is
    // freed before the result is checked and does not leak when adding fails.
    const bool added = X509_add_ext(certificate, extension, -1) == 1;
    X509_EXTENSION_free(extension);
    check(added, "add extension");
}

}  // namespace

std::string SelfSignedCertificate::certificate_pem() const {
    std::unique_ptr<BIO, decltype(&BIO_free)> bio(BIO_new(BIO_s_mem()), &BIO_free);
    check(bio && PEM_write_bio_X509(bio.get(), certificate.get()) == 1, "PEM");
    char* data = nullptr;
    // The memory BIO's data is not NUL-terminated, so the string is built from the returned
    // length.
    const long length = BIO_get_mem_data(bio.get(), &data);
    return std::string(data, static_cast<std::size_t>(length));
}

SelfSignedCertificate make_self_signed_certificate(const std::string& common_name,
                                                   const std::string& alt_names) {
    SelfSignedCertificate made;
    made.key.reset(EVP_EC_gen("P-256"));
    check(made.key != nullptr, "key");
    made.certificate.reset(X509_new());
    X509* certificate = made.certificate.get();
    check(certificate != nullptr, "new");
    // The value 2 means X.509 version 3, which certificates with extensions need.
    check(X509_set_version(certificate, 2) == 1, "version");
    check(ASN1_INTEGER_set(X509_get_serialNumber(certificate), 1) == 1, "serial");
    // Valid from an hour ago until a day ahead, so a small clock difference does not make it not
    // yet valid.
    check(X509_gmtime_adj(X509_getm_notBefore(certificate), -3600) != nullptr, "not before");
    check(X509_gmtime_adj(X509_getm_notAfter(certificate), 86400) != nullptr, "not after");
    check(X509_set_pubkey(certificate, made.key.get()) == 1, "public key");
    X509_NAME* name = X509_get_subject_name(certificate);
    check(X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC,
                                     reinterpret_cast<const unsigned char*>(common_name.c_str()),
                                     -1, -1, 0) == 1,
          "common name");
    check(X509_set_issuer_name(certificate, name) == 1, "issuer");
    // Marked critical and CA:TRUE so that a client can take this self-signed certificate as a
    // trust anchor.
    add_extension(certificate, NID_basic_constraints, "critical,CA:TRUE");
    add_extension(certificate, NID_subject_key_identifier, "hash");
    add_extension(certificate, NID_subject_alt_name, alt_names);
    check(X509_sign(certificate, made.key.get(), EVP_sha256()) > 0, "sign");
    return made;
}

}  // namespace curl_test
