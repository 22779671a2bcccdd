// Picture uploads to an https API base: over TLS to a stand-in with a certificate made here, and
// refused when that certificate is not trusted.
#include "base/Encoding.h"
#include "http/HttpClient.h"
#include "tests/support/ProgramRun.h"
#include "tests/support/StandinServer.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>

namespace {

using testing::HasSubstr;
using testsupport::StandinServer;

class TlsUpload : public testing::Test {
protected:
    static void SetUpTestSuite()
    {
        // The process id in the name keeps concurrent runs of this suite from sharing a
        // certificate folder.
        s_folder = std::filesystem::temp_directory_path() / ("tls-upload-" + std::to_string(::getpid()));
        std::filesystem::create_directories(s_folder);
        const std::string command = "openssl req -x509 -newkey rsa:2048 -nodes -days 2 -subj /CN=localhost"
                                    " -addext subjectAltName=DNS:localhost,IP:127.0.0.1 -keyout "
            + testsupport::shellQuoted(key()) + " -out " + testsupport::shellQuoted(certificate()) + " 2>/dev/null";
        // Without openssl, s_server stays null and SetUp reports the missing certificate.
        if (std::system(command.c_str()) != 0)
            return;
        s_server = std::make_unique<StandinServer>(std::vector<std::string> {"--tls-cert", certificate(), "--tls-key", key(), "--verbose"});
    }
    static void TearDownTestSuite()
    {
        s_server.reset();
        std::filesystem::remove_all(s_folder);
    }

    void SetUp() override
    {
        ASSERT_TRUE(std::filesystem::exists(certificate())) << "openssl could not make a certificate";
        // s_server is null when certificate creation failed, hence the check before errorLog.
        ASSERT_TRUE(s_server && s_server->running()) << (s_server ? s_server->errorLog() : "");
    }

    static std::string certificate() { return (s_folder / "cert.pem").string(); }
    static std::string key() { return (s_folder / "key.pem").string(); }

    // The stand-in's API base with the https scheme and the host the certificate names.
    static std::string httpsBase(const char* host)
    {
        return "https://" + std::string(host) + ":" + std::to_string(s_server->port()) + "/";
    }

    static testsupport::ProgramOutcome upload(const std::string& apiBase, const std::vector<std::string>& environment)
    {
        const std::string picture = (s_folder / "p.jpg").string();
        std::ofstream(picture, std::ios::binary) << "\xff\xd8\xff\xe0 tls picture \xff\xd9";
        return testsupport::runProgram(MICROBLOG_TOOL,
            {"--api-base", apiBase, "--token", StandinServer::kAccessToken, "--token-secret", StandinServer::kAccessSecret,
                "--format", "xml", "upload", "加密 上传", picture},
            {}, environment);
    }

    static inline std::filesystem::path s_folder;
    static inline std::unique_ptr<StandinServer> s_server;
};

TEST_F(TlsUpload, ReachesTheServiceOverTlsWhenItsCertificateIsTrusted)
{
    // Both names are in the certificate, and the tool trusts it through the CA file named in its
    // environment.
    for (const char* host : {"localhost", "127.0.0.1"}) {
        auto outcome = upload(httpsBase(host), {"NIMDESK_TLS_CA_FILE=" + certificate()});
        EXPECT_EQ(outcome.exitStatus, 0) << host << ": " << outcome.err;
        EXPECT_THAT(outcome.out, HasSubstr("<text>加密 上传</text>")) << host;
    }
    // Over TLS, too, the request target is the path under the base and not the full URL.
    EXPECT_THAT(s_server->errorLog(), HasSubstr("\"POST /statuses/upload.xml?"));
}

TEST_F(TlsUpload, AnUntrustedCertificateOrAnotherSchemeIsRefusedWithAReason)
{
    // These calls use the HTTP client in this process, so the CA file variable is set on this
    // process around the first two calls.
    const std::vector<base::Text> fields = {"status=x"};
    const std::string port = std::to_string(s_server->port());
    ::setenv("NIMDESK_TLS_CA_FILE", certificate().c_str(), 1);
    // The certificate names localhost and 127.0.0.1 only; "127.1" reaches the same server under another name.
    const http::HttpReply otherName = http::HttpClient().uploadMultipart("https://127.1:" + port + "/up", fields);
    const http::HttpReply otherScheme = http::HttpClient().uploadMultipart("ftp://localhost:" + port + "/up", fields);
    ::unsetenv("NIMDESK_TLS_CA_FILE");
    const http::HttpReply untrusted = http::HttpClient().uploadMultipart(httpsBase("localhost") + "up", fields);
    for (const http::HttpReply* refused : {&otherName, &untrusted}) {
        EXPECT_TRUE(refused->empty());
        EXPECT_THAT(base::gbkToUtf8Lossy(refused->error), HasSubstr("安全连接失败"));
    }
    // A scheme other than https is refused with its own reason rather than the secure-connection
    // one.
    EXPECT_TRUE(otherScheme.empty());
    EXPECT_THAT(base::gbkToUtf8Lossy(otherScheme.error), HasSubstr("上传地址无效"));
    // None of the three refused uploads reached the server's handler.
    EXPECT_THAT(s_server->errorLog(), testing::Not(HasSubstr("\"POST /up")));
}

} // namespace
