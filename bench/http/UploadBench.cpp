// An 8 MB picture posted to a loopback server: uploadMultipart against curl -F, same server, same run;
// once in plain text and once over TLS with a certificate made for the run.
#include "http/HttpClient.h"
#include "http/UrlCodec.h"
#include "platform/net/TcpListener.h"
#include "platform/net/TlsSession.h"

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <cstdlib>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <thread>

namespace {

constexpr std::size_t kPictureBytes = 8u << 20;

// The certificate and key a TLS sink shows, made for the run and trusted by both clients.
struct Certificate {
    std::string certificateFile;
    std::string keyFile;
};

// The sink's end of one connection: plain, or TLS when the sink has a certificate.
class PeerChannel {
public:
    PeerChannel(platform::net::TcpSocket& socket, platform::net::TlsSession* tls) : m_socket(socket), m_tls(tls) { }
    std::optional<std::size_t> receiveInto(std::span<std::uint8_t> buffer) { return m_tls ? m_tls->receiveInto(buffer) : m_socket.receiveInto(buffer); }
    void send(std::string_view text)
    {
        std::span bytes(reinterpret_cast<const std::uint8_t*>(text.data()), text.size());
        m_tls ? m_tls->sendBytes(bytes) : m_socket.sendBytes(bytes);
    }

private:
    platform::net::TcpSocket& m_socket;
    platform::net::TlsSession* m_tls;
};

// Takes each upload whole, answers 100 Continue when asked to and a short 200 at the end.
class SinkServer {
public:
    explicit SinkServer(std::optional<Certificate> certificate = std::nullopt) : m_certificate(std::move(certificate))
    {
        m_listener.listen("127.0.0.1");
        m_thread = std::thread([this] {
            while (!m_stopping)
                if (auto peer = m_listener.accept(20))
                    serve(*peer);
        });
    }
    ~SinkServer()
    {
        m_stopping = true;
        m_thread.join();
    }
    int port() const { return m_listener.port(); }

private:
    void serve(platform::net::TcpSocket& peer)
    {
        peer.setTimeout(5000);
        if (!m_certificate) {
            PeerChannel plain(peer, nullptr);
            drain(plain);
            return;
        }
        platform::net::TlsSession tls(peer);
        if (!tls.accept(m_certificate->certificateFile, m_certificate->keyFile))
            return;
        PeerChannel secure(peer, &tls);
        drain(secure);
    }

    static void drain(PeerChannel& peer)
    {
        std::string head;
        std::size_t headEnd;
        std::vector<std::uint8_t> buffer(256 * 1024);
        while ((headEnd = head.find("\r\n\r\n")) == std::string::npos) {
            auto received = peer.receiveInto(buffer);
            if (!received || *received == 0)
                return;
            head.append(buffer.begin(), buffer.begin() + static_cast<std::ptrdiff_t>(*received));
        }
        std::size_t lengthAt = head.find("Content-Length: ");
        std::size_t left = lengthAt < headEnd ? std::stoul(head.substr(lengthAt + 16)) : 0;
        left -= std::min(left, head.size() - headEnd - 4);
        if (head.find("Expect: 100-continue") < headEnd)
            peer.send("HTTP/1.1 100 Continue\r\n\r\n");
        while (left > 0) {
            auto received = peer.receiveInto(buffer);
            if (!received || *received == 0)
                return;
            left -= std::min(left, *received);
        }
        peer.send("HTTP/1.1 200 OK\r\nContent-Length: 5\r\nConnection: close\r\n\r\n<ok/>");
    }

    std::optional<Certificate> m_certificate;
    platform::net::TcpListener m_listener;
    std::atomic<bool> m_stopping {false};
    std::thread m_thread;
};

// Our own stand-in picture: a JPEG start marker, then noise that does not compress.
std::string writePicture()
{
    std::string path = (std::filesystem::temp_directory_path() / "nimdesk-bench-picture.jpg").string();
    std::string bytes(kPictureBytes, '\0');
    std::mt19937 noise(42);
    for (char& byte : bytes)
        byte = static_cast<char>(noise());
    bytes[0] = '\xFF';
    bytes[1] = '\xD8';
    std::ofstream(path, std::ios::binary) << bytes;
    return path;
}

// A self-signed certificate for localhost, made with the openssl tool; both clients trust it.
Certificate makeCertificate()
{
    const std::filesystem::path folder = std::filesystem::temp_directory_path();
    Certificate made {(folder / "nimdesk-bench-cert.pem").string(), (folder / "nimdesk-bench-key.pem").string()};
    const std::string command = "openssl req -x509 -newkey rsa:2048 -nodes -days 2 -subj /CN=localhost"
                                " -addext subjectAltName=DNS:localhost -keyout " + made.keyFile + " -out " + made.certificateFile + " 2>/dev/null";
    if (std::system(command.c_str()) != 0)
        std::fprintf(stderr, "openssl could not make the bench certificate\n");
    setenv("NIMDESK_TLS_CA_FILE", made.certificateFile.c_str(), 1);
    return made;
}

struct Setup {
    SinkServer server;
    Certificate certificate = makeCertificate();
    SinkServer secureServer {certificate};
    std::string picture = writePicture();
    std::string url = "http://127.0.0.1:" + std::to_string(server.port()) + "/statuses/upload.xml";
    std::string secureUrl = "https://localhost:" + std::to_string(secureServer.port()) + "/statuses/upload.xml";
    ~Setup()
    {
        std::filesystem::remove(picture);
        std::filesystem::remove(certificate.certificateFile);
        std::filesystem::remove(certificate.keyFile);
    }
};

Setup& setup()
{
    static Setup instance;
    return instance;
}

void upload(benchmark::State& state, const std::string& url)
{
    http::HttpClient client;
    std::vector<base::Text> fields = {"status=" + http::urlEncode(http::urlEncode("bench")), "pic=" + http::urlEncode(http::urlEncode(setup().picture))};
    for (auto _ : state) {
        http::HttpReply reply = client.uploadMultipart(url, fields);
        if (reply.text.find("<ok/>") == std::string::npos)
            state.SkipWithError("the upload got no answer");
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * kPictureBytes));
}

// curl's own measure of its transfer (it prints time_total), so starting its process is not counted.
void curlForm(benchmark::State& state, const std::string& url, const std::string& options)
{
    std::string command = "curl -s -o /dev/null -w '%{time_total}' " + options + " -F status=bench -F 'pic=@" + setup().picture + "' " + url;
    for (auto _ : state) {
        std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
        double seconds = 0;
        if (!pipe || std::fscanf(pipe.get(), "%lf", &seconds) != 1 || seconds <= 0) {
            state.SkipWithError("curl did not run");
            break;
        }
        state.SetIterationTime(seconds);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * kPictureBytes));
}

void uploadMultipart(benchmark::State& state) { upload(state, setup().url); }
void curlFormPlain(benchmark::State& state) { curlForm(state, setup().url, ""); }
void uploadMultipartTls(benchmark::State& state) { upload(state, setup().secureUrl); }
void curlFormTls(benchmark::State& state) { curlForm(state, setup().secureUrl, "--cacert " + setup().certificate.certificateFile); }

} // namespace

BENCHMARK(uploadMultipart)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(curlFormPlain)->Name("curlForm")->Unit(benchmark::kMillisecond)->UseManualTime();
BENCHMARK(uploadMultipartTls)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(curlFormTls)->Unit(benchmark::kMillisecond)->UseManualTime();
BENCHMARK_MAIN();
