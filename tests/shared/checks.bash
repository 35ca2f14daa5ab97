# The checks the end-to-end scripts share, sourced before they change
# folder: fail DESCRIPTION and check DESCRIPTION EXPECTED ACTUAL print what
# is wrong and set failed, which the script's exit status reports.
failed=0
fail() { echo "FAIL: $*"; failed=1; }
check() {  # description, expected, actual
  [ "$2" = "$3" ] || { fail "$1"; echo "expected: $2"; echo "actual:   $3"; }
}
