# Sourced by the bench scripts. install_missing COMMAND...: installs from
# Debian's packages (named as the commands are) those commands that are not
# on the PATH, when running as root and not under CI; quietly, with one
# package list update if the first attempt fails.
install_missing() {
  local missing=() c
  for c in "$@"; do command -v "$c" > /dev/null || missing+=("$c"); done
  [ ${#missing[@]} -gt 0 ] && [ "${CI:-}" != true ] && [ "$(id -u)" = 0 ] || return 0
  DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "${missing[@]}" > /dev/null 2>&1 ||
    { apt-get update -qq > /dev/null 2>&1 &&
      DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "${missing[@]}" > /dev/null 2>&1; } || true
}
