#include "throwaway_ca.h"

#include <openssl/bio.h>
#include <openssl/bn.h>
#include <openssl/ecdsa.h>
#include <openssl/pem.h>
#include <openssl/rand.h>
#include <openssl/x509v3.h>

#include <arpa/inet.h>

#include <stdexcept>

namespace {

void Check(bool ok, const char* what)
{
    if (!ok)
        throw std::runtime_error(std::string("certificate: ") + what + " failed");
}

PkeyPtr MakeKey()
{
    PkeyPtr key(EVP_EC_gen("P-256"));
    Check(key != nullptr, "key generation");
    return key;
}

bool IsIpAddress(const std::string& name)
{
    unsigned char buffer[16];
    return inet_pton(AF_INET, name.c_str(), buffer) == 1 || inet_pton(AF_INET6, name.c_str(), buffer) == 1;
}

void AddExtension(X509* certificate, X509* issuer, int nid, const std::string& value)
{
    X509V3_CTX context;
    X509V3_set_ctx_nodb(&context);
    X509V3_set_ctx(&context, issuer, certificate, nullptr, nullptr, 0);
    X509_EXTENSION* extension = X509V3_EXT_conf_nid(nullptr, &context, nid, value.c_str());
    Check(extension != nullptr, "extension");
    const bool added = X509_add_ext(certificate, extension, -1) == 1;
    X509_EXTENSION_free(extension);
    Check(added, "adding an extension");
}

X509Ptr MakeCertificate(EVP_PKEY* key, const std::string& commonName)
{
    X509Ptr certificate(X509_new());
    Check(certificate != nullptr, "X509_new");
    Check(X509_set_version(certificate.get(), 2) == 1, "version");
    unsigned char serial[16];
    Check(RAND_bytes(serial, sizeof serial) == 1, "serial");
    serial[0] &= 0x7F;
    BIGNUM* number = BN_bin2bn(serial, sizeof serial, nullptr);
    Check(number && BN_to_ASN1_INTEGER(number, X509_get_serialNumber(certificate.get())), "serial");
    BN_free(number);
    // Valid from a little before now, so that clock steps do not matter.
    X509_gmtime_adj(X509_getm_notBefore(certificate.get()), -3600);
    X509_gmtime_adj(X509_getm_notAfter(certificate.get()), 2 * 24 * 3600);
    Check(X509_set_pubkey(certificate.get(), key) == 1, "public key");
    X509_NAME* name = X509_get_subject_name(certificate.get());
    Check(X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC,
                                     reinterpret_cast<const unsigned char*>(commonName.c_str()), -1, -1, 0) == 1,
          "subject");
    return certificate;
}

// True when both integers of the certificate's ECDSA signature take the full
// 32 bytes of the curve. Wine's certificate chain engine rejects a signature
// whose r or s is shorter (about one in 128 signatures), so a Windows test
// under Wine would, now and then, find the server untrusted.
bool SignatureHasFullLengthIntegers(const X509* certificate)
{
    const ASN1_BIT_STRING* signature = nullptr;
    X509_get0_signature(&signature, nullptr, certificate);
    const unsigned char* der = signature->data;
    ECDSA_SIG* parts = d2i_ECDSA_SIG(nullptr, &der, signature->length);
    Check(parts != nullptr, "reading the signature");
    const bool full = BN_num_bytes(ECDSA_SIG_get0_r(parts)) == 32 && BN_num_bytes(ECDSA_SIG_get0_s(parts)) == 32;
    ECDSA_SIG_free(parts);
    return full;
}

// Signs with a signature that every verifier reads: ECDSA signatures are
// random, so signing again gives another one.
void Sign(X509* certificate, EVP_PKEY* key, const char* what)
{
    for (int attempt = 0; attempt < 100; ++attempt) {
        Check(X509_sign(certificate, key, EVP_sha256()) > 0, what);
        if (SignatureHasFullLengthIntegers(certificate))
            return;
    }
    Check(false, what);
}

} // namespace

ServerIdentity MakeServerIdentity(const std::vector<std::string>& names)
{
    ServerIdentity identity;
    PkeyPtr caKey = MakeKey();
    identity.caCertificate = MakeCertificate(caKey.get(), "Vitrine stand-in cart server test CA");
    X509* ca = identity.caCertificate.get();
    Check(X509_set_issuer_name(ca, X509_get_subject_name(ca)) == 1, "issuer");
    AddExtension(ca, ca, NID_basic_constraints, "critical,CA:TRUE");
    AddExtension(ca, ca, NID_key_usage, "critical,keyCertSign,cRLSign");
    AddExtension(ca, ca, NID_subject_key_identifier, "hash");
    Sign(ca, caKey.get(), "signing the CA");

    identity.key = MakeKey();
    identity.certificate = MakeCertificate(identity.key.get(), names.empty() ? "unnamed" : names.front());
    X509* server = identity.certificate.get();
    Check(X509_set_issuer_name(server, X509_get_subject_name(ca)) == 1, "issuer");
    std::string alternatives;
    for (const std::string& name : names)
        alternatives += (alternatives.empty() ? "" : ",") + std::string(IsIpAddress(name) ? "IP:" : "DNS:") + name;
    if (!alternatives.empty())
        AddExtension(server, ca, NID_subject_alt_name, alternatives);
    AddExtension(server, ca, NID_basic_constraints, "critical,CA:FALSE");
    AddExtension(server, ca, NID_key_usage, "critical,digitalSignature,keyEncipherment");
    AddExtension(server, ca, NID_ext_key_usage, "serverAuth");
    AddExtension(server, ca, NID_authority_key_identifier, "keyid:always");
    Sign(server, caKey.get(), "signing the server certificate");
    return identity;
}

std::string ToPem(X509* certificate)
{
    BIO* bio = BIO_new(BIO_s_mem());
    Check(bio != nullptr, "BIO_new");
    const bool written = PEM_write_bio_X509(bio, certificate) == 1;
    char* data = nullptr;
    const long length = BIO_get_mem_data(bio, &data);
    std::string pem = written && length > 0 ? std::string(data, static_cast<std::size_t>(length)) : std::string();
    BIO_free(bio);
    Check(!pem.empty(), "PEM encoding");
    return pem;
}
