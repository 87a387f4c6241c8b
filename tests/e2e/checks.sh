# Checks that go on after a failure, so that one run of a test reports every fault it finds.
# Use:  source "$(dirname "$0")/checks.sh"; ... || fail "what is wrong"; ...; checks_done "what passed"

checks_failures=0

fail() {
  echo "FAIL: $*" >&2
  checks_failures=$((checks_failures + 1))
}

# Ends the test: status 1 with the count of failed checks, or status 0 with the summary given.
checks_done() {
  if [ "$checks_failures" -ne 0 ]; then
    echo "$checks_failures checks failed" >&2
    exit 1
  fi
  echo "ok: $*"
}
