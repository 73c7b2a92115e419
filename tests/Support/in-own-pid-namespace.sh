#!/bin/sh
# Runs a test in a PID namespace of its own when it may (root, and a kernel and container that
# allow it): its process list then holds its own processes only, so runs side by side never see
# each other's, and everything it started ends with it. Otherwise it runs as it is, and the
# process list's test scope keeps the runs apart. HARRIER_OWN_PID_NAMESPACE tells the test which.
if [ "$(id -u)" -eq 0 ] && unshare --pid --fork --mount-proc --kill-child true 2>/dev/null; then
    HARRIER_OWN_PID_NAMESPACE=1 exec unshare --pid --fork --mount-proc --kill-child "$@"
fi
HARRIER_OWN_PID_NAMESPACE=0 exec "$@"
