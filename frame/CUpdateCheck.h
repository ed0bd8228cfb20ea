#pragma once
// Asks the program's update server for the latest version and compares it with this program's
// version 1.00. The server's answer is a short text "major|minor". The request is made only to an
// https address, with peer and host verification, short time-outs and at most 511 bytes read;
// StartAsync runs it on a worker thread so that the window never waits. No window code here:
// the result is a text and the process-wide new-version flag.

#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>

namespace lumivo {

// The bytes a request brought back (at most 511); connected is false when no answer could be had.
struct UpdateReply {
    bool connected = false;
    std::string bytes;
};

struct UpdateTimeouts {
    std::chrono::milliseconds connect{3000};
    std::chrono::milliseconds total{5000};
};

// Fetches an address; cancel asks it to give up as soon as it can.
using UpdateFetcher = std::function<UpdateReply(const std::string& address, const std::atomic<bool>& cancel)>;
// The real fetcher on libcurl.
UpdateFetcher CurlUpdateFetcher(UpdateTimeouts timeouts = {});

inline constexpr std::size_t kUpdateReplyLimit = 511;
inline constexpr int kOwnVersionMajor = 1;
inline constexpr int kOwnVersionMinor = 0;

// Only an https address without blanks or control characters is ever asked.
bool IsAcceptedUpdateAddress(const std::string& address);
// The host of an address ("https://example.org/x" -> "example.org").
std::string AddressHost(const std::string& address);

// Whether the server has named a newer version since the program started.
bool IsNewVersionAvailable();
// For tests: forget what a check found.
void ResetNewVersionFlag();

class CUpdateCheck {
public:
    // homepage: the address the texts name and "See homepage" opens ("" gives the server's host).
    explicit CUpdateCheck(UpdateFetcher fetcher = CurlUpdateFetcher(), std::string homepage = {});
    virtual ~CUpdateCheck();
    CUpdateCheck(const CUpdateCheck&) = delete;
    CUpdateCheck& operator=(const CUpdateCheck&) = delete;

    // Asks the address and returns the message; sets the new-version flag when the server names a
    // newer version. An empty or refused address sends nothing and gives "".
    virtual std::string Check(const std::string& address);
    // Check with an address kept under a number; 0 and unknown numbers give the empty address.
    virtual std::string CheckResource(unsigned id);
    // Offers to open the homepage (Yes/No); the versions are packed as major * 65536 + minor.
    virtual void ShowNewVersion(unsigned ownVersion, unsigned latestVersion, const std::string& address);
    virtual void OnCheckStarted() {}
    virtual void OnCheckFinished() {}

    // Runs Check on a worker thread and calls done(text, newer) there when it ends; returns at once.
    // The destructor cancels a running request and waits for the thread.
    void StartAsync(const std::string& address, std::function<void(const std::string&, bool)> done);

    // The message for a reply (exposed for tests): the texts of the check without asking anyone.
    std::string Evaluate(const std::string& address, const UpdateReply& reply, bool& newer) const;

private:
    UpdateFetcher m_fetcher;
    std::string m_homepage;
    std::atomic<bool> m_cancel{false};
    std::thread m_worker;
};

// Opens an http or https address in the user's browser; false when it was not an address or could
// not be opened.
bool ShellOpen(const std::string& address);

}  // namespace lumivo
