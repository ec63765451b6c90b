#!/usr/bin/env bash
# Builds the Debian source and binary packages the way a Debian maintainer does, with
# dpkg-buildpackage, from a fresh copy of the project's files (what git tracks, and new files
# it does not ignore, as they are in the work tree) in WORKDIR/curvista-VERSION, and leaves in
# OUTDIR the orig tarball (the copy without debian/), the source package, the package and its
# -dbgsym package, the .buildinfo, the .changes and build.log. WORKDIR is a temporary directory
# unless given, and is removed after. JOBS sets the build's parallel jobs (default: every core).
# The copy has the modes of a checkout with umask 022, as git gives them; the build runs
# with the caller's umask. Needs the build dependencies (scripts/setup.sh installs them); no root.
#   scripts/build-package.sh OUTDIR [WORKDIR]
set -euo pipefail
cd "$(dirname "$0")/.."
out=$(mkdir -p "$1" && realpath "$1")
version=$(dpkg-parsechangelog -S Version)
upstream=${version%-*}
project=$(sed -n 's/^project(curvista VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)
[ "$upstream" = "$project" ] ||
  { echo "debian/changelog packages $upstream, the project is $project: add a changelog entry"; exit 1; }
if [ -n "${2:-}" ]; then
  work=$(mkdir -p "$2" && realpath "$2")
else
  work=$(mktemp -d)
fi
trap 'rm -rf "$work"' EXIT
tree=$work/curvista-$upstream
mkdir "$tree"
git ls-files -z --cached --others --exclude-standard |
  while IFS= read -r -d '' file; do [ -e "$file" ] && printf '%s\0' "$file"; done |
  tar --null --files-from=- -c | (umask 022 && tar -x --touch --no-same-permissions -C "$tree")
# The orig tarball is the same bytes from the same files wherever and whenever it is made:
# names sorted, times the changelog's, no owner, modes from git's two.
epoch=$(dpkg-parsechangelog -S Timestamp)
tar -C "$work" --sort=name --mtime="@$epoch" --owner=0 --group=0 --numeric-owner \
  --mode=u+rw,go=rX,a-s --exclude="curvista-$upstream/debian" -c "curvista-$upstream" |
  gzip -9n > "$work/curvista_$upstream.orig.tar.gz"
(cd "$tree" && dpkg-buildpackage -us -uc -j"${JOBS:-$(nproc)}") > "$out/build.log" 2>&1 ||
  { tail -40 "$out/build.log"; echo "dpkg-buildpackage failed: $out/build.log"; exit 1; }
find "$work" -maxdepth 1 -type f -name "curvista*_$upstream*" -exec mv -t "$out" {} +
