#!/usr/bin/env bash
# The headless mode at a console under Wine, typed through tmux: keys one at
# a time, so Esc breaks a running program, and the cursor keys and
# Backspace edit the line before Enter.
set -u
exe=$(realpath "$1")
socket=corvale-console-$$
work=$(mktemp -d)
trap 'tmux -L "$socket" kill-server 2>/dev/null; rm -rf "$work"' EXIT
screen() { tmux -L "$socket" capture-pane -p -t console; }
wait_for() {  # pattern: waits up to 30 s for a screen line matching it
  local deadline=$((SECONDS + 30))
  until screen | grep -qx -- "$1"; do
    ((SECONDS < deadline)) || { echo "FAIL: no line '$1' on the screen:"; screen; exit 1; }
    sleep 0.2
  done
}
tmux -L "$socket" new-session -d -s console -x 100 -y 30 \
  "env -u DISPLAY wine '$exe' --headless --data-arena 64; sleep 30"
wait_for 'Ready\.'
tmux -L "$socket" send-keys -t console '10 GOTO 10' Enter 'RUN' Enter
sleep 1
tmux -L "$socket" send-keys -t console Escape
wait_for 'Break in 10'
# Two steps left, Backspace takes the X, and B types over the C.
tmux -L "$socket" send-keys -t console 'PRINT "AXC"' Left Left BSpace B Enter
wait_for 'AB'
echo "console keys: passed"
