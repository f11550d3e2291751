# Shell functions for what a build tree's packages hold, sourced by scripts/package and the package
# tests (tests/package).

# read_manifest BUILD_DIR: reads BUILD_DIR/package-manifest.txt (cmake/Packaging.cmake writes it) into
#   version      the product's version
#   strip        the toolchain's strip
#   icon         the installers' icon (Windows build trees)
#   formats      the formats declared there, in their order
#   product[F]   where format F's product lies under the install prefix
#   check[F]     the program that proves F works where a package put it, with its arguments,
#                tab-separated (the installed product's path goes before the arguments)
read_manifest() {
  local manifest=$1/package-manifest.txt kind rest format path
  if [ ! -f "$manifest" ]; then
    echo "no $manifest: configure the build first" >&2
    return 1
  fi
  version='' strip='' icon='' formats=()
  declare -gA product=() check=()
  while IFS=$'\t' read -r kind rest; do
    case $kind in
      version) version=$rest ;;
      strip) strip=$rest ;;
      icon) icon=$rest ;;
      format)
        IFS=$'\t' read -r format path rest <<<"$rest"
        formats+=("$format")
        product[$format]=$path
        check[$format]=$rest
        ;;
    esac
  done <"$manifest"
}

# keep_lines TAG...: copies standard input to standard output, keeping a line that begins with tags
# ("[vst2] ...", "[win64][clap] ...") only when every one of its tags is among TAG, without them.
# A package's texts list every format this way and show the ones it holds.
keep_lines() {
  local line tag have=" $* "
  while IFS= read -r line; do
    while [[ $line =~ ^\[([a-z0-9]+)\]\ ?(.*)$ ]]; do
      tag=${BASH_REMATCH[1]}
      [[ $have == *" $tag "* ]] || continue 2
      line=${BASH_REMATCH[2]}
    done
    printf '%s\n' "$line"
  done
}

# binary FILE: whether FILE is a program or a library (an ELF or PE file).
binary() {
  local magic
  magic=$(head -c 4 "$1" | tr -d '\0')
  [[ $magic == $'\x7fELF' || $magic == MZ* ]]
}

# binaries FOLDER: the programs and libraries in FOLDER, one per line.
binaries() {
  local file
  while IFS= read -r -d '' file; do
    if binary "$file"; then printf '%s\n' "$file"; fi
  done < <(find "$1" -type f -print0)
}
