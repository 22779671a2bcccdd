// An 8 MB picture posted to a loopback server: uploadMultipart against curl -F, same server, same run.
#include "http/HttpClient.h"
#include "http/UrlCodec.h"
#include "platform/net/TcpListener.h"

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <string>
#include <thread>

namespace {

constexpr std::size_t kPictureBytes = 8u << 20;

// Takes each upload whole, answers 100 Continue when asked to and a short 200 at the end.
class SinkServer {
public:
    SinkServer()
    {
        m_listener.listen("127.0.0.1");
        m_thread = std::thread([this] {
            while (!m_stopping)
                if (auto peer = m_listener.accept(20))
                    drain(*peer);
        });
    }
    ~SinkServer()
    {
        m_stopping = true;
        m_thread.join();
    }
    int port() const { return m_listener.port(); }

private:
    static void drain(platform::net::TcpSocket& peer)
    {
        peer.setTimeout(5000);
        std::string head;
        std::size_t headEnd;
        while ((headEnd = head.find("\r\n\r\n")) == std::string::npos) {
            auto bytes = peer.receiveBytes(64 * 1024);
            if (!bytes || bytes->empty())
                return;
            head.append(bytes->begin(), bytes->end());
        }
        std::size_t lengthAt = head.find("Content-Length: ");
        std::size_t left = lengthAt < headEnd ? std::stoul(head.substr(lengthAt + 16)) : 0;
        left -= std::min(left, head.size() - headEnd - 4);
        if (head.find("Expect: 100-continue") < headEnd)
            peer.sendText("HTTP/1.1 100 Continue\r\n\r\n");
        std::vector<std::uint8_t> buffer(256 * 1024);
        while (left > 0) {
            auto received = peer.receiveInto(buffer);
            if (!received || *received == 0)
                return;
            left -= std::min(left, *received);
        }
        peer.sendText("HTTP/1.1 200 OK\r\nContent-Length: 5\r\nConnection: close\r\n\r\n<ok/>");
    }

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

struct Setup {
    SinkServer server;
    std::string picture = writePicture();
    std::string url = "http://127.0.0.1:" + std::to_string(server.port()) + "/statuses/upload.xml";
    ~Setup() { std::filesystem::remove(picture); }
};

Setup& setup()
{
    static Setup instance;
    return instance;
}

void uploadMultipart(benchmark::State& state)
{
    http::HttpClient client;
    std::vector<base::Text> fields = {"status=" + http::urlEncode(http::urlEncode("bench")), "pic=" + http::urlEncode(http::urlEncode(setup().picture))};
    for (auto _ : state) {
        http::HttpReply reply = client.uploadMultipart(setup().url, fields);
        if (reply.text.find("<ok/>") == std::string::npos)
            state.SkipWithError("the upload got no answer");
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * kPictureBytes));
}

// curl's own measure of its transfer (it prints time_total), so starting its process is not counted.
void curlForm(benchmark::State& state)
{
    std::string command = "curl -s -o /dev/null -w '%{time_total}' -F status=bench -F 'pic=@" + setup().picture + "' " + setup().url;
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

} // namespace

BENCHMARK(uploadMultipart)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(curlForm)->Unit(benchmark::kMillisecond)->UseManualTime();
BENCHMARK_MAIN();
