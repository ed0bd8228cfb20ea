/*
 * Decides whether a server names a version newer than the program's own, and words the result.
 * Check refuses unsuitable addresses, has the fetcher bring the reply, lets Evaluate turn it into
 * a message and raises the process-wide flag if the version is newer. StartAsync does the same on
 * the object's single worker thread, so the hooks, the fetcher and done all run there. The
 * destructor raises m_cancel, which the curl progress callback polls, and then joins the worker,
 * which uses the object until it ends.
 */
#include "CUpdateCheck.h"

#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <mutex>

#include "NumberText.h"
#include "UiServices.h"

namespace lumivo {
namespace {

// Atomic because a worker thread may set it while another thread reads it. A later check that
// finds nothing newer does not lower it; only ResetNewVersionFlag does.
std::atomic<bool> g_newVersion{false};

// The prefix must be given in lower case, as only the text's characters are lowered.
bool StartsWithNoCase(const std::string& text, const char* prefix) {
    const std::size_t n = std::char_traits<char>::length(prefix);
    if (text.size() < n) return false;
    for (std::size_t i = 0; i < n; ++i)
        if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
    return true;
}

struct Transfer {
    std::string bytes;
    const std::atomic<bool>* cancel;
};

// Keeps the first 511 bytes; returning less than offered ends the transfer once they are there.
size_t KeepBytes(char* data, size_t size, size_t count, void* user) {
    auto* transfer = static_cast<Transfer*>(user);
    const size_t offered = size * count;
    // Cannot underflow, as no append exceeds the room left. With 500 bytes kept and 20 offered,
    // the room is 11: those 11 are kept and 0 is returned, which curl reports as
    // CURLE_WRITE_ERROR.
    const size_t room = kUpdateReplyLimit - transfer->bytes.size();
    transfer->bytes.append(data, std::min(offered, room));
    return offered <= room ? offered : 0;
}

int Progress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    return static_cast<Transfer*>(user)->cancel->load() ? 1 : 0;
}

UpdateReply CurlFetch(const std::string& address, const std::atomic<bool>& cancel, UpdateTimeouts timeouts) {
    static std::once_flag initialised;
    // Several objects may fetch from their own threads at once; the global set-up must run once
    // and be finished before a handle is made.
    std::call_once(initialised, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
    UpdateReply reply;
    CURL* curl = curl_easy_init();
    if (!curl) return reply;
    Transfer transfer{{}, &cancel};
    curl_slist* headers = curl_slist_append(nullptr, "Cache-Control: no-cache");
    headers = curl_slist_append(headers, "Pragma: no-cache");
    curl_easy_setopt(curl, CURLOPT_URL, address.c_str());
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "https");
    curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "https");
    // A redirect is not followed: its 3xx status fails the range test below and counts as not
    // connected.
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(timeouts.connect.count()));
    curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, static_cast<long>(timeouts.total.count()));
    curl_easy_setopt(curl, CURLOPT_USERAGENT, "Update search");
    curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, KeepBytes);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &transfer);
    // curl calls the progress function only with NOPROGRESS off; without this line cancelling
    // would have no effect.
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, Progress);
    curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &transfer);
    const CURLcode result = curl_easy_perform(curl);
    long status = 0;
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
    // A transfer ended by us after 511 bytes is a complete answer.
    const bool cut = result == CURLE_WRITE_ERROR && transfer.bytes.size() == kUpdateReplyLimit;
    if ((result == CURLE_OK || cut) && status >= 200 && status < 300) {
        reply.connected = true;
        reply.bytes = std::move(transfer.bytes);
    }
    // curl does not copy the header list, so it may be freed only now that the transfer is over.
    curl_slist_free_all(headers);
    curl_easy_cleanup(curl);
    return reply;
}

// A decimal number at the start of a field; 0 when there is none.
long long FieldNumber(const std::string& field) { return ParseIntegerC(field); }

}  // namespace

UpdateFetcher CurlUpdateFetcher(UpdateTimeouts timeouts) {
    return [timeouts](const std::string& address, const std::atomic<bool>& cancel) {
        return CurlFetch(address, cancel, timeouts);
    };
}

bool IsAcceptedUpdateAddress(const std::string& address) {
    if (!StartsWithNoCase(address, "https://") || address.size() <= 8) return false;
    return std::none_of(address.begin(), address.end(),
                        [](char c) { return static_cast<unsigned char>(c) <= ' ' || c == 0x7f; });
}

std::string AddressHost(const std::string& address) {
    const std::size_t scheme = address.find("://");
    const std::size_t start = scheme == std::string::npos ? 0 : scheme + 3;
    // The search starts behind the scheme so that the scheme's own colon does not end the host; a
    // port, path, query or fragment does.
    const std::size_t end = address.find_first_of("/?#:", start);
    return address.substr(start, end == std::string::npos ? std::string::npos : end - start);
}

bool IsNewVersionAvailable() { return g_newVersion.load(); }
void ResetNewVersionFlag() { g_newVersion.store(false); }

CUpdateCheck::CUpdateCheck(UpdateFetcher fetcher, std::string homepage)
    : m_fetcher(std::move(fetcher)), m_homepage(std::move(homepage)) {}

CUpdateCheck::~CUpdateCheck() {
    // Must come before the join, which would otherwise wait out the running request.
    m_cancel.store(true);
    if (m_worker.joinable()) m_worker.join();
}

std::string CUpdateCheck::Evaluate(const std::string& address, const UpdateReply& reply, bool& newer) const {
    newer = false;
    const std::string couldNotConnect = "Could not connect to " + AddressHost(address) + " to check for updates.";
    if (!reply.connected || reply.bytes.empty()) return couldNotConnect;
    std::string text = reply.bytes.substr(0, kUpdateReplyLimit);
    // The text ends at the first zero byte; without one, find gives npos and all of it is kept.
    text = text.substr(0, text.find('\0'));
    const std::size_t bar = text.find('|');
    const long long major = FieldNumber(text.substr(0, bar));
    long long minor = 0;
    if (bar != std::string::npos) {
        const std::string rest = text.substr(bar + 1);
        minor = FieldNumber(rest.substr(0, rest.find('|')));
    }
    // The comparison packs the low 16 bits of each number, as the version is kept in one 32-bit value.
    const unsigned packed = ((static_cast<unsigned>(major) & 0xFFFFu) << 16) | (static_cast<unsigned>(minor) & 0xFFFFu);
    // Version 1.00 packs to 65536. A reply of 1|5 packs to 65541 and is newer; 1|0 packs to 65536
    // and counts as up-to-date.
    const unsigned own = (kOwnVersionMajor << 16) | kOwnVersionMinor;
    if (packed <= own) return "lumivo is up-to-date. No new version available.";
    newer = true;
    const std::string homepage = m_homepage.empty() ? "https://" + AddressHost(address) : m_homepage;
    return "A new version is available. Please check " + homepage + ".\n" +
           FormatC("Your version: %d.%02d, latest version: %lld.%02lld", kOwnVersionMajor, kOwnVersionMinor, major,
                   minor);
}

std::string CUpdateCheck::Check(const std::string& address) {
    if (!IsAcceptedUpdateAddress(address)) return {};
    OnCheckStarted();
    bool newer = false;
    const std::string text = Evaluate(address, m_fetcher(address, m_cancel), newer);
    if (newer) g_newVersion.store(true);
    OnCheckFinished();
    return text;
}

std::string CUpdateCheck::CheckResource(unsigned /*id*/) {
    // No address is kept under a number in this program: every number gives the empty address.
    return Check({});
}

void CUpdateCheck::ShowNewVersion(unsigned /*ownVersion*/, unsigned /*latestVersion*/, const std::string& address) {
    if (Ui().MessageBox("A new version of lumivo is available on the homepage.", "lumivo",
                        kMbYesNo | kMbIconInformation) == kIdYes)
        ShellOpen(address);
}

void CUpdateCheck::StartAsync(const std::string& address, std::function<void(const std::string&, bool)> done) {
    // Assigning to a thread that is still joinable would terminate the program, so an earlier
    // worker is joined first, even one that has already finished.
    if (m_worker.joinable()) m_worker.join();
    m_worker = std::thread([this, address, done = std::move(done)] {
        const std::string text = Check(address);
        if (done && !m_cancel.load()) done(text, IsNewVersionAvailable());
    });
}

}  // namespace lumivo
