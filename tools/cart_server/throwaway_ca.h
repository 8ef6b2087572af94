#pragma once
// A certificate authority made for one run of the stand-in cart server, and a
// server certificate it signs for the given host names and addresses.
// Nothing of it is ever written except the CA certificate, for clients to trust.

#include <openssl/evp.h>
#include <openssl/x509.h>

#include <memory>
#include <string>
#include <vector>

struct X509Deleter {
    void operator()(X509* x) const { X509_free(x); }
};
struct PkeyDeleter {
    void operator()(EVP_PKEY* k) const { EVP_PKEY_free(k); }
};
using X509Ptr = std::unique_ptr<X509, X509Deleter>;
using PkeyPtr = std::unique_ptr<EVP_PKEY, PkeyDeleter>;

struct ServerIdentity {
    X509Ptr caCertificate;
    X509Ptr certificate;
    PkeyPtr key;
};

// `names` are DNS names or IP addresses (for the subject alternative names).
// Throws std::runtime_error when OpenSSL fails.
ServerIdentity MakeServerIdentity(const std::vector<std::string>& names);

// The certificate in PEM form.
std::string ToPem(X509* certificate);
