// The update check: the reply's versions, the addresses it accepts, and that neither a slow server
// nor a silent one holds anything up.
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <future>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "CUpdateCheck.h"
#include "WidgetsTestSupport.h"

namespace lumivo {
namespace {

constexpr const char* kAddress = "https://updates.example.org/lumivo/latestversion.txt";

UpdateFetcher Replying(std::string bytes, bool connected = true, int* calls = nullptr) {
    return [=](const std::string&, const std::atomic<bool>&) {
        if (calls) ++*calls;
        return UpdateReply{connected, bytes};
    };
}

TEST(UpdateCheck, RepliesAndVersions) {
    const struct {
        std::string reply;
        bool newer;
        std::string text;
    } cases[] = {
        {"1|0", false, "lumivo is up-to-date. No new version available."},
        {"1|00", false, "lumivo is up-to-date. No new version available."},
        {"1|1", true,
         "A new version is available. Please check https://lumivo.example.org.\nYour version: 1.00, latest version: "
         "1.01"},
        {"2", true,
         "A new version is available. Please check https://lumivo.example.org.\nYour version: 1.00, latest version: "
         "2.00"},
        {"65537|0", false, "lumivo is up-to-date. No new version available."},
        {"0|99", false, "lumivo is up-to-date. No new version available."},
        {"garbage", false, "lumivo is up-to-date. No new version available."},
        {"1|2|trailing", true,
         "A new version is available. Please check https://lumivo.example.org.\nYour version: 1.00, latest version: "
         "1.02"},
        {"", false, "Could not connect to updates.example.org to check for updates."},
    };
    for (const auto& c : cases) {
        ResetNewVersionFlag();
        CUpdateCheck check(Replying(c.reply), "https://lumivo.example.org");
        EXPECT_EQ(check.Check(kAddress), c.text) << c.reply;
        EXPECT_EQ(IsNewVersionAvailable(), c.newer) << c.reply;
    }
    CUpdateCheck unreachable(Replying("2", false));
    EXPECT_EQ(unreachable.Check(kAddress), "Could not connect to updates.example.org to check for updates.");
    ResetNewVersionFlag();
}

TEST(UpdateCheck, OnlyTheFirst511BytesCount) {
    // 511 bytes of "1|" and zeros, then a digit that would make the version newer.
    std::string reply = "1|" + std::string(509, '0') + "7" + std::string(88, ' ');
    ASSERT_EQ(reply.size(), 600u);
    bool newer = true;
    CUpdateCheck check(Replying(""));
    EXPECT_EQ(check.Evaluate(kAddress, {true, reply}, newer), "lumivo is up-to-date. No new version available.");
    EXPECT_FALSE(newer);
}

TEST(UpdateCheck, OnlyHttpsAddressesAreAsked) {
    int calls = 0;
    CUpdateCheck check(Replying("2", true, &calls));
    for (const char* address : {"", "http://updates.example.org/latestversion.txt", "file:///etc/passwd",
                                "https://", "https://host/a b", "ftp://host/x"})
        EXPECT_EQ(check.Check(address), "") << address;
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(AddressHost("https://updates.example.org:8443/x"), "updates.example.org");
    EXPECT_TRUE(IsAcceptedUpdateAddress("HTTPS://updates.example.org/latestversion.txt"));
}

TEST(UpdateCheck, StartAsyncReturnsBeforeTheServerAnswers) {
    std::promise<void> release;
    std::shared_future<void> released = release.get_future().share();
    std::promise<std::pair<std::string, bool>> result;
    ResetNewVersionFlag();
    {
        CUpdateCheck check([released](const std::string&, const std::atomic<bool>&) {
            released.wait();
            return UpdateReply{true, "3|1"};
        });
        check.StartAsync(kAddress, [&](const std::string& text, bool newer) { result.set_value({text, newer}); });
        // Still waiting for the server, yet StartAsync has returned.
        release.set_value();
        const auto [text, newer] = result.get_future().get();
        EXPECT_TRUE(newer);
        EXPECT_NE(text.find("latest version: 3.01"), std::string::npos);
    }
    ResetNewVersionFlag();
}

// A local server that accepts connections and never says a word, until it hangs up on them.
class SilentServer {
public:
    SilentServer() {
        m_socket = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        bind(m_socket, reinterpret_cast<sockaddr*>(&address), sizeof address);
        listen(m_socket, 4);
        socklen_t length = sizeof address;
        getsockname(m_socket, reinterpret_cast<sockaddr*>(&address), &length);
        m_port = ntohs(address.sin_port);
    }
    ~SilentServer() { HangUp(); }
    SilentServer(const SilentServer&) = delete;
    SilentServer& operator=(const SilentServer&) = delete;
    int Port() const { return m_port; }
    // Resets the connections it holds, and refuses new ones.
    void HangUp() {
        if (m_socket >= 0) close(m_socket);
        m_socket = -1;
    }

private:
    int m_socket = -1;
    int m_port = 0;
};

// How long the step took on a thread of its own; nothing when it had not ended within the patience,
// in which case the server hangs up so that the step ends and the test with it.
std::optional<std::chrono::steady_clock::duration> TimeWithinPatience(SilentServer& server,
                                                                      const std::function<void()>& step) {
    std::promise<void> ended;
    std::future<void> end = ended.get_future();
    const auto start = std::chrono::steady_clock::now();
    std::thread runner([&] {
        step();
        ended.set_value();
    });
    const bool inTime = end.wait_for(test::kPatience) == std::future_status::ready;
    const auto elapsed = std::chrono::steady_clock::now() - start;
    if (!inTime) server.HangUp();
    runner.join();
    if (!inTime) return std::nullopt;
    return elapsed;
}

// Where a deadline must end the check, curl's own lie far beyond the patience, and where the cancel
// must, the given ones do: an ignored deadline or cancel fails by minutes, whatever the load.
TEST(UpdateCheck, ASilentServerEndsTheCheckAtItsDeadline) {
    SilentServer server;
    const std::string address = "https://127.0.0.1:" + std::to_string(server.Port()) + "/latestversion.txt";
    constexpr std::chrono::minutes kFarDeadline(10);
    static_assert(kFarDeadline > 5 * test::kPatience);

    // The given deadlines end it, not curl's own (300 s to connect, none for the whole).
    CUpdateCheck check(CurlUpdateFetcher({std::chrono::milliseconds(500), std::chrono::milliseconds(1000)}));
    std::string text;
    const auto checked = TimeWithinPatience(server, [&] { text = check.Check(address); });
    ASSERT_TRUE(checked) << "the check outlasted its deadlines";
    EXPECT_GE(*checked, std::chrono::milliseconds(400));  // the connect deadline covers the handshake
    EXPECT_EQ(text, "Could not connect to 127.0.0.1 to check for updates.");

    // Cancelled by its owner, a check under way ends without waiting for its deadlines.
    std::atomic<bool> done{false};
    std::atomic<bool> asking{false};
    const UpdateFetcher curl = CurlUpdateFetcher({kFarDeadline, kFarDeadline});
    auto cancelled = std::make_unique<CUpdateCheck>([&](const std::string& to, const std::atomic<bool>& cancel) {
        asking = true;
        return curl(to, cancel);
    });
    cancelled->StartAsync(address, [&](const std::string&, bool) { done = true; });
    // The worker runs when it gets a processor: the owner cancels once the check asks the server.
    const auto patience = std::chrono::steady_clock::now() + test::kPatience;
    while (!asking && std::chrono::steady_clock::now() < patience)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    ASSERT_TRUE(asking) << "the check never asked the server";
    // The destructor cancels and joins.
    EXPECT_TRUE(TimeWithinPatience(server, [&] { cancelled.reset(); })) << "the cancel was not heeded";
    EXPECT_FALSE(done);
    EXPECT_FALSE(IsNewVersionAvailable());
}

}  // namespace
}  // namespace lumivo
