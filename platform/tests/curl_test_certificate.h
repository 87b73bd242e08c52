#pragma once
// A key and a self-signed certificate made when the test runs, so no key
// material lives in the repository.
#include <openssl/evp.h>
#include <openssl/x509.h>

#include <memory>
#include <string>

namespace curl_test {

struct KeyFree {
    void operator()(EVP_PKEY* key) const { EVP_PKEY_free(key); }
};
struct CertificateFree {
    void operator()(X509* certificate) const { X509_free(certificate); }
};

struct SelfSignedCertificate {
    std::unique_ptr<EVP_PKEY, KeyFree> key;
    std::unique_ptr<X509, CertificateFree> certificate;

    std::string certificate_pem() const;
};

// `alt_names` in the configuration form, e.g. "IP:127.0.0.1,DNS:localhost".
// Throws std::runtime_error when OpenSSL fails.
SelfSignedCertificate make_self_signed_certificate(const std::string& common_name,
                                                   const std::string& alt_names);

}  // namespace curl_test
