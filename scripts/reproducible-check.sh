#!/usr/bin/env bash
# The Debian package is reproducible: two builds from two fresh copies of the tree
# (scripts/build-package.sh) give the same bytes in the package, its -dbgsym package and the
# source package. The builds differ in what must not matter: the directory and its depth, the
# files' times (each copy's own), the time zone, the locale, the umask and the number of jobs;
# the time stamps inside come from debian/changelog (SOURCE_DATE_EPOCH, as dpkg sets it).
# With REFERENCE, a directory that scripts/build-package.sh filled (scripts/package.sh leaves
# build/package), one build is made and compared with it; without, two run at the same time.
#   scripts/reproducible-check.sh [REFERENCE]
set -euo pipefail
cd "$(dirname "$0")/.."
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
start=$SECONDS
half=$((($(nproc) + 1) / 2))
second() {
  (umask 002 && env -u SOURCE_DATE_EPOCH TZ=Pacific/Kiritimati LC_ALL=C JOBS=$half \
    scripts/build-package.sh "$scratch/second" "$scratch/a/much/deeper/build/directory")
}
if [ -n "${1:-}" ]; then
  first=$(realpath "$1")
  second
else
  first=$scratch/first
  (umask 022 && env -u SOURCE_DATE_EPOCH TZ=UTC LC_ALL=C.UTF-8 JOBS=$half \
    scripts/build-package.sh "$first" "$scratch/b") &
  builder=$!
  second
  wait "$builder"
fi
echo "built in $((SECONDS - start)) s"
same=0 differ=0
for file in "$first"/*.deb "$first"/*.dsc "$first"/*.tar.*; do
  name=$(basename "$file")
  if cmp -s "$file" "$scratch/second/$name"; then
    same=$((same + 1))
    continue
  fi
  differ=$((differ + 1))
  echo "DIFFERS: $name"
  case $name in
  *.deb)
    mkdir -p "$scratch/x1/$name" "$scratch/x2/$name"
    dpkg-deb -R "$file" "$scratch/x1/$name"
    dpkg-deb -R "$scratch/second/$name" "$scratch/x2/$name"
    diff -r -q "$scratch/x1/$name" "$scratch/x2/$name" | sed 's/^/  /' || true
    ;;
  esac
done
[ "$same" -gt 0 ] || { echo "no build to compare in $first"; exit 1; }
[ "$differ" -eq 0 ] || { echo "the package is not reproducible (diffoscope shows how files differ)"; exit 1; }
echo "reproducible: $same files the same bytes from two builds"
