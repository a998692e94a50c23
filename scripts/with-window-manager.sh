#!/usr/bin/env bash
# Runs a command on the X display of $DISPLAY under the window manager openbox,
# started for it and ended after it, and exits with the command's status. The
# command starts once openbox manages the screen, so that every window it
# opens is framed, placed and activated by the manager as on a user's desktop.
#   xvfb-run -a scripts/with-window-manager.sh COMMAND [ARGUMENTS...]
set -euo pipefail
[ $# -gt 0 ] || { echo "usage: $0 COMMAND [ARGUMENTS...]" >&2; exit 2; }
command -v openbox >/dev/null || { echo "openbox is not installed (scripts/setup.sh installs it)" >&2; exit 2; }
state=$(mktemp -d)
trap 'rm -rf "$state"' EXIT
# The command writes where this script does (appending, so that a log file
# keeps what came before); openbox's own notes go to a log
# shown only when the command did not run.
{
  echo "exec >>/proc/$$/fd/1 2>>/proc/$$/fd/2"
  echo "cd $(printf '%q' "$PWD")"
  printf '%q ' "$@"; echo
  echo "echo \$? > $(printf '%q' "$state/status")"
  echo "openbox --exit"
} > "$state/run"
# openbox runs its startup command once it has taken the screen.
openbox --sm-disable --startup "bash '$state/run'" >"$state/openbox.log" 2>&1 || true
if [ ! -f "$state/status" ]; then
  cat "$state/openbox.log" >&2
  echo "the window manager did not run the command" >&2
  exit 1
fi
exit "$(cat "$state/status")"
