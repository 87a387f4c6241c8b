#!/bin/bash
# A session bus that takes connections and never answers (its daemon stopped): the start window
# still comes, with a line that tells of the bus, and a signal ends the program at every stage,
# also while it looks at the bus before its event loop runs. A bus that answers is used quietly.
source "$(dirname "$0")/lib.sh"
e2e_init "$1"
command -v dbus-daemon >/dev/null || e2e_fail "dbus-daemon is not installed"
e2e_start_desktop e2e_make_desktop_picture

cat >"$E2E_DIR/bus.conf" <<CONF
<busconfig><type>session</type><listen>unix:path=$E2E_DIR/bus</listen><auth>EXTERNAL</auth>
<policy context="default"><allow send_destination="*" eavesdrop="true"/><allow eavesdrop="true"/><allow own="*"/></policy></busconfig>
CONF
dbus-daemon --config-file="$E2E_DIR/bus.conf" --nofork --print-address=1 >"$E2E_DIR/bus.address" 2>"$E2E_DIR/bus.log" &
BUS_PID=$!
trap 'kill -CONT "$BUS_PID" 2>/dev/null; kill "$BUS_PID" 2>/dev/null; wait "$BUS_PID" 2>/dev/null; e2e_cleanup' EXIT
for i in $(seq 50); do [ -S "$E2E_DIR/bus" ] && break; sleep 0.1; done
[ -S "$E2E_DIR/bus" ] || e2e_fail "the bus did not start: $(cat "$E2E_DIR/bus.log")"
BUS="DBUS_SESSION_BUS_ADDRESS=unix:path=$E2E_DIR/bus"

# A bus that answers: the start window, and nothing said of the bus.
e2e_start_program "$BUS"
e2e_focus "$(e2e_wait_window Skritters 10)"
e2e_key Escape
e2e_await_end 10
[ "$E2E_STATUS" = 0 ] || e2e_fail "with a bus that answers: exit status $E2E_STATUS"
! grep -q "D-Bus" "$E2E_DIR/program.err" || e2e_fail "a bus that answers was told of: $(cat "$E2E_DIR/program.err")"
e2e_log "ok: a bus that answers is used quietly"

kill -STOP "$BUS_PID"
# The stopped bus: the start window comes all the same.
e2e_start_program "$BUS"
e2e_focus "$(e2e_wait_window Skritters 15)"
grep -qF "сеанс D-Bus (unix:path=$E2E_DIR/bus) не отвечает" "$E2E_DIR/program.err" ||
    e2e_fail "the silent bus was not told of: $(cat "$E2E_DIR/program.err")"
e2e_key Escape
e2e_await_end 10
[ "$E2E_STATUS" = 0 ] || e2e_fail "with a stopped bus: exit status $E2E_STATUS"
e2e_log "ok: a stopped bus is told of and the game starts without it"

# A signal while the program still looks at the bus, before its event loop runs: the end comes
# once the loop runs, the settings kept; a second signal ends it at once.
for signals in "TERM" "INT" "TERM TERM"; do
    rm -f "$WORK/skitter.cfg"
    e2e_start_program "$BUS"
    sleep 0.5
    for signal in $signals; do
        kill "-$signal" "$E2E_PROGRAM_PID"
        sleep 0.1
    done
    e2e_await_end 12
    [ -z "$(e2e_visible_window Skritters)" ] || e2e_fail "SIG$signals: a start window came"
    if [ "$signals" = "TERM TERM" ]; then
        [ "$E2E_STATUS" = 143 ] || e2e_fail "a second SIGTERM: exit status $E2E_STATUS, not 143"
    else
        [ "$E2E_STATUS" = 0 ] || e2e_fail "SIG$signals: exit status $E2E_STATUS, not 0"
        [ -f "$WORK/skitter.cfg" ] || e2e_fail "SIG$signals: the settings were not kept"
    fi
    e2e_log "ok: SIG$signals before the event loop ends the program (status $E2E_STATUS)"
done
echo "PASS: session bus"
