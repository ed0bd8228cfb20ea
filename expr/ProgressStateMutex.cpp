/*
 * Builds the shared mutex on first use, so static initialisation order doesn't matter.
 */
#include "ProgressStateMutex.h"

namespace lumivo {

std::mutex& GetProgressStateMutex() {
    static std::mutex mutex;
    return mutex;
}

}  // namespace lumivo
