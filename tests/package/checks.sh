# What the package tests share: the builds' manifests (packaging/manifest.sh), a failure count and
# the formats' own checks. Sourced from the repository's top folder.
source packaging/manifest.sh

failures=0

# fail MESSAGE: reports a failed check; the test fails at its end (finish).
fail() {
  echo "FAILED: $*"
  failures=$((failures + 1))
}

# finish: ends the test, failed when any check failed.
finish() {
  if [ "$failures" -ne 0 ]; then
    echo "$failures checks FAILED"
    exit 1
  fi
  exit 0
}

# declared FILE PREFIX: whether FILE, a file a package holds, is a format's product under PREFIX, or
# in one (a bundle).
declared() {
  local format path
  for format in "${formats[@]}"; do
    path=$2${product[$format]}
    [[ $1 == "$path" || $1 == "$path/"* ]] && return 0
  done
  return 1
}

# check_product PRESET FORMAT PATH: runs the check the format declares on the product at PATH,
# printing its output only when it fails. A Windows build's check runs under Wine, in the prefix
# QORM_WINEPREFIX names (PATH may be a Windows path there).
check_product() {
  local preset=$1 format=$2 path=$3 run log
  IFS=$'\t' read -ra run <<<"${check[$format]}"
  if [ ${#run[@]} -eq 0 ]; then
    fail "$format declares no check"
    return
  fi
  run=("${run[0]}" "$path" "${run[@]:1}")
  [[ $preset == win* ]] && run=(env QORM_WINEARCH="$preset" scripts/wine-run "${run[@]}")
  log=$(mktemp)
  if timeout 300 "${run[@]}" >"$log" 2>&1; then
    echo "ok: $format loads from $path and passes audio"
  else
    cat "$log"
    fail "$format from $path"
  fi
  rm -f "$log"
}
