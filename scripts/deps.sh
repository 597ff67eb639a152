#!/usr/bin/env bash
# Installs the Debian packages of a list in .ci/ that are missing, with sudo
# when not run as root. Usage: deps.sh [LIST]  (default: packages, everything).
#
# A list names one package a line; "#" starts a comment and "include NAME"
# takes in another list of .ci/, so the full list never drifts from the
# programs' own. A name holding @CLANG_MAJOR@ is resolved once the rest is
# installed, through the major version of the installed clang; where apt has
# no package of that name it is left out with a message.
set -euo pipefail
top="$(cd "$(dirname "$0")/.." && pwd)"
source "$top/scripts/clang_runtime.sh"
list="${1:-packages}"

names_of() {  # NAME DEPTH: the packages of .ci/NAME, includes expanded
    local file="$top/.ci/$1" depth=$2 line words
    [ -f "$file" ] || { echo "deps: no package list .ci/$1" >&2; exit 2; }
    [ "$depth" -lt 5 ] || { echo "deps: .ci/$1: includes nested too deep" >&2; exit 2; }
    while IFS= read -r line || [ -n "$line" ]; do
        read -r -a words <<<"${line%%#*}" || true
        case "${#words[@]}:${words[0]:-}" in
        0:) ;;
        2:include) names_of "${words[1]}" $((depth + 1)) ;;
        1:include) echo "deps: .ci/$1: include names no list" >&2; exit 2 ;;
        1:*) echo "${words[0]}" ;;
        *) echo "deps: .ci/$1: cannot understand \"$line\"" >&2; exit 2 ;;
        esac
    done <"$file"
}

installed() { dpkg-query -W -f='${Status}' "$1" 2>/dev/null | grep -q 'install ok installed'; }

if ! command -v dpkg-query >/dev/null || ! command -v apt-get >/dev/null; then
    echo "deps: no apt here; install the packages of .ci/$list by hand" >&2
    exit 0
fi
names=$(names_of "$list" 0)

sudo=""
[ "$(id -u)" = 0 ] || sudo="sudo"
export DEBIAN_FRONTEND=noninteractive
updated=""
install() {  # NAMES...: apt-get install, the package index refreshed once
    local start=$SECONDS
    echo "deps: installing $*" >&2
    [ -n "$updated" ] || $sudo apt-get update -qq
    updated=yes
    $sudo apt-get install -y -qq "$@" >/dev/null
    echo "deps: installed $# packages in $((SECONDS - start)) s" >&2
}

missing=()
later=()
for p in $names; do
    case "$p" in
    *@CLANG_MAJOR@*) later+=("$p") ;;
    *) installed "$p" || missing+=("$p") ;;
    esac
done
[ ${#missing[@]} -eq 0 ] || install "${missing[@]}"

for p in "${later[@]}"; do
    major=$(clang_major)
    if [ -z "$major" ]; then
        echo "deps: no clang installed; $p left out" >&2
        continue
    fi
    p=${p//@CLANG_MAJOR@/$major}
    installed "$p" && continue
    [ -n "$updated" ] || { $sudo apt-get update -qq; updated=yes; }
    if apt-cache show "$p" >/dev/null 2>&1; then
        install "$p"
    else
        echo "deps: apt has no package $p; the fuzz step will be skipped" >&2
    fi
done
