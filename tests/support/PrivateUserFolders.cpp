// Every test program runs with user folders of its own: a home folder under the system's temporary
// folder, with the configuration, data and cache folders inside it, made before main and removed when
// the program ends. So a test never reads the settings of whoever runs it nor writes into their folders
// (the latest propagation file, the settings bundle, the FFT wisdom, the window settings), however it
// is started: through ctest, scripts/run-headless.sh or on its own. Forked children end with _exit and
// leave the folders to their parent.

#include <stdlib.h>
#include <sys/stat.h>

#include <cstdio>
#include <filesystem>
#include <string>

namespace {

class CPrivateUserFolders {
public:
    CPrivateUserFolders() {
        std::error_code error;
        std::string pattern =
            (std::filesystem::temp_directory_path(error) / "lumivo-test-home-XXXXXX").string();
        if (error || !::mkdtemp(pattern.data())) {
            // Running on with the user's own folders is what this is here to prevent.
            std::perror("lumivo tests: no private home folder under the temporary folder");
            std::abort();
        }
        m_root = pattern;
        const std::string home = m_root + "/home";
        ::mkdir(home.c_str(), 0700);
        ::setenv("HOME", home.c_str(), 1);
        ::setenv("XDG_CONFIG_HOME", (home + "/.config").c_str(), 1);
        ::setenv("XDG_DATA_HOME", (home + "/.local/share").c_str(), 1);
        ::setenv("XDG_CACHE_HOME", (home + "/.cache").c_str(), 1);
    }
    ~CPrivateUserFolders() {
        std::error_code ignored;
        std::filesystem::remove_all(m_root, ignored);
    }
    CPrivateUserFolders(const CPrivateUserFolders&) = delete;
    CPrivateUserFolders& operator=(const CPrivateUserFolders&) = delete;

private:
    std::string m_root;
};

const CPrivateUserFolders g_folders;

}  // namespace
