# The install step while another package manager holds dpkg's lock: it waits and says so, and gives up after its
# limit with a message of its own. Holds the real lock (as apt and dpkg take it) and runs the real apt-get, on a
# package every Debian machine has, which it leaves as it is (--no-upgrade).
set -euo pipefail
top=$(cd "$(dirname "$0")/../.." && pwd)
. "$top/scripts/packages.sh"
[ "$(id -u)" -eq 0 ] || { echo "SKIP: only root takes the package manager's lock"; exit 77; }
work=$(mktemp -d)
holder=""
trap '[ -n "$holder" ] && kill "$holder" 2>/dev/null; rm -rf "$work"' EXIT

# hold_lock SECONDS: dpkg's locks held by another process, as an unattended upgrade holds them.
hold_lock() {
    python3 - "$1" >"$work/held" <<'PYTHON' &
import fcntl, os, sys, time
for path in ("/var/lib/dpkg/lock-frontend", "/var/lib/dpkg/lock"):
    fd = os.open(path, os.O_RDWR | os.O_CREAT, 0o640)
    fcntl.lockf(fd, fcntl.LOCK_EX)
print("held", flush=True)
time.sleep(float(sys.argv[1]))
PYTHON
    holder=$!
    for _ in $(seq 1 100); do
        grep -q held "$work/held" && return 0
        sleep 0.1
    done
    echo "FAIL: the lock could not be taken for the test" >&2
    exit 1
}

# The lock goes after 5 s: the install waits for it, says so once, and succeeds.
hold_lock 5
status=0
TOCSIN_APT_WAIT=60 tocsin_package_manager apt-get install -y -q --no-upgrade --no-install-recommends dpkg >/dev/null 2>"$work/said" ||
    status=$?
wait "$holder" || true
holder=""
cat "$work/said"
[ $status -eq 0 ] || { echo "FAIL: the install failed ($status) instead of waiting for the lock" >&2; exit 1; }
[ "$(grep -c "Another package manager is at work (held by process [0-9]* (python3)); waiting" "$work/said")" -eq 1 ] ||
    { echo "FAIL: the wait was not said once, naming the process that holds the lock" >&2; exit 1; }

# A lock that stays: the install gives up after its limit, says what to do, and fails.
hold_lock 60
status=0
TOCSIN_APT_WAIT=3 tocsin_package_manager apt-get install -y -q --no-upgrade --no-install-recommends dpkg >/dev/null 2>"$work/said" ||
    status=$?
cat "$work/said"
[ $status -ne 0 ] || { echo "FAIL: the install reported success while the lock was held" >&2; exit 1; }
grep -q "still holds its lock after 3 s; run this command again" "$work/said" ||
    { echo "FAIL: giving up was not said" >&2; exit 1; }
echo "PASS: the install step waits for another package manager's lock, and says so"
