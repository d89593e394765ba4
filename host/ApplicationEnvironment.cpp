/*
 * Keeps one process-wide set of application operations; installing copies over the whole set, so
 * references handed out earlier see the new one.
 */
#include "host/ApplicationEnvironment.h"

namespace {

ApplicationEnvironment& installedEnvironment() {
    static ApplicationEnvironment environment;
    return environment;
}

}  // namespace

void installApplicationEnvironment(const ApplicationEnvironment& environment) {
    installedEnvironment() = environment;
}

const ApplicationEnvironment& applicationEnvironment() {
    return installedEnvironment();
}
