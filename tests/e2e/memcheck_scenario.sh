#!/usr/bin/env bash
# A start and a quit of the real editor under valgrind's memcheck: no memory error and no
# leak whose allocation comes from the editor's own code. (The toolkit and the system
# libraries keep caches until exit; those are not ours to free.)
source "$(dirname "$0")/lib.sh"
command -v valgrind >/dev/null || tess_fail "valgrind is not installed"
tess_setup
TESS_TIMEOUT=240

report="$TESS_ROOT/memcheck.log"
wrapper="$TESS_ROOT/tessarin-under-memcheck"
cat >"$wrapper" <<WRAP
#!/usr/bin/env bash
exec valgrind --tool=memcheck --leak-check=full --show-leak-kinds=definite,indirect \
  --num-callers=40 --log-file="$report" "$TESS_BIN" "\$@"
WRAP
chmod +x "$wrapper"
real_bin=$TESS_BIN
TESS_BIN=$wrapper

tess_start
tess_click_text "Quit"
tess_wait_text "Are you sure you wanna quit?" || tess_fail "Quit did not ask"
tess_click_text "Yes"
tess_wait_exit >/dev/null || tess_fail "the editor did not end under memcheck"
tess_poll "$TESS_TIMEOUT" grep -q "ERROR SUMMARY" "$report" || tess_fail "memcheck wrote no summary"

errors=$(sed -n 's/.*ERROR SUMMARY: \([0-9]*\) errors.*/\1/p' "$report" | tail -n1)
# A memory error is ours when our code is near its top (the system's X library, for one,
# writes uninitialised padding at every start). A leak is ours when our code is near the
# allocation, unless the toolkit's own long-lived services (the accessibility bridge and its
# D-Bus connection thread, created on first use from whatever call needs them) lie between:
# whether their thread has ended at exit depends on the machine's load.
python3 - "$report" "$real_bin" <<'PY' || tess_fail "memcheck found a problem of ours (log: $report)"
import re, sys
text = open(sys.argv[1]).read()
records = re.split(r"\n==\d+== \n", text)
ours = re.compile(r"tessarin::|\(in [^)]*/tessarin\)")
toolkit = re.compile(r"QDBus|QSpiAccessible|QAccessible")
def frames(record):
    return [l for l in record.splitlines() if re.search(r"(at|by) 0x[0-9A-F]+:", l)]
bad = []
for r in records:
    if re.search(r"(Invalid (read|write|free)|uninitialised|Mismatched free|overlap)", r):
        if any(ours.search(f) for f in frames(r)[:8]):
            bad.append(r)
    elif re.search(r"(definitely|indirectly) lost in loss record", r):
        stack = frames(r)
        first = next((i for i, f in enumerate(stack) if ours.search(f)), None)
        if first is not None and first < 12 and not any(toolkit.search(f) for f in stack[:first]):
            bad.append(r)
for r in bad:
    print(r.strip(), file=sys.stderr)
sys.exit(1 if bad else 0)
PY
tess_log "memcheck: $errors error records in all, none of ours"
