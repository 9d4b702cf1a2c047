# Debian source packages by name, for what the build or the benchmarks
# compile themselves (libcurl in setup.sh, the benchmark's comparison parser in
# bench.sh). The machine's own deb-src entries are used when it has some;
# otherwise a private apt configuration under $VMPC_CACHE/apt-src adds deb-src
# entries for the machine's own mirrors. Source it after env.sh.

# Writes a deb-src list naming the same mirrors and suites as the machine's own
# deb entries (deb822 or one-line format) into a private apt configuration.
private_src_apt() {
  local dir="$1"
  mkdir -p "$dir/lists/partial" "$dir/archives/partial"
  : > "$dir/sources.list"
  python3 - "$dir/sources.list" <<'PY'
import glob, re, sys
out = []
def add(uri, suites, comps):
    for s in suites:
        out.append(f"deb-src [trusted=no] {uri} {s} {' '.join(comps)}")
for f in glob.glob('/etc/apt/sources.list.d/*.sources'):
    for stanza in open(f).read().split('\n\n'):
        fields = {}
        for line in stanza.splitlines():
            if line.startswith('#') or ':' not in line: continue
            k, v = line.split(':', 1); fields[k.strip()] = v.strip()
        if 'deb' not in fields.get('Types', '').split(): continue
        if fields.get('Enabled', 'yes') == 'no': continue
        for uri in fields.get('URIs', '').split():
            add(uri, fields.get('Suites', '').split(), fields.get('Components', 'main').split())
for f in ['/etc/apt/sources.list'] + glob.glob('/etc/apt/sources.list.d/*.list'):
    try: lines = open(f).read().splitlines()
    except OSError: continue
    for line in lines:
        line = re.sub(r'\[[^]]*\]', '', line.split('#', 1)[0]).split()
        if len(line) >= 3 and line[0] == 'deb':
            add(line[1], [line[2]], line[3:])
open(sys.argv[1], 'w').write('\n'.join(dict.fromkeys(l.replace('[trusted=no] ', '') for l in out)) + '\n')
PY
}

# Sets DEBSRC_VERSION to the newest version of source package $1 and
# DEBSRC_APTOPTS to the apt options that reach it, without going to the
# network: from the machine's own deb-src entries, else from the private lists
# (DEBSRC_VERSION is empty when they have not been fetched yet).
debsrc_find() {
  DEBSRC_APTOPTS=()
  DEBSRC_VERSION="$(debsrc_version "$1")"
  [ -n "$DEBSRC_VERSION" ] && return
  local dir="$VMPC_CACHE/apt-src"
  DEBSRC_APTOPTS=(-o "Dir::Etc::SourceList=$dir/sources.list" -o "Dir::Etc::SourceParts=/dev/null"
                  -o "Dir::State::Lists=$dir/lists" -o "Dir::Cache::Archives=$dir/archives"
                  -o "Dir::Cache::pkgcache=" -o "Dir::Cache::srcpkgcache=")
  DEBSRC_VERSION="$(debsrc_version "$1" "${DEBSRC_APTOPTS[@]}")"
}

debsrc_version() {
  local name="$1"
  shift
  apt-cache "$@" showsrc "$name" 2>/dev/null | awk '/^Version:/{print $2}' | sort -V | tail -n1 || true
}

# After debsrc_find: fetches fresh private lists (so that the version named is
# one the mirror still has) and sets DEBSRC_VERSION again. Does nothing when
# the machine's own entries serve.
debsrc_refresh() {
  [ ${#DEBSRC_APTOPTS[@]} -gt 0 ] || return 0
  private_src_apt "$VMPC_CACHE/apt-src"
  printf '[source] fetching source package lists\n' >&2
  apt-get "${DEBSRC_APTOPTS[@]}" update -q >&2
  DEBSRC_VERSION="$(debsrc_version "$1" "${DEBSRC_APTOPTS[@]}")"
}

# After debsrc_find (and debsrc_refresh): unpacks source package $1 at
# DEBSRC_VERSION into the emptied folder $2 and prints the unpacked folder.
debsrc_fetch() {
  local name="$1" work="$2"
  rm -rf "$work"
  mkdir -p "$work"
  printf '[source] fetching %s %s sources\n' "$name" "$DEBSRC_VERSION" >&2
  (cd "$work" && apt-get "${DEBSRC_APTOPTS[@]}" source -q "$name=$DEBSRC_VERSION" >&2)
  find "$work" -maxdepth 1 -mindepth 1 -type d -name "$name-*" | head -n1
}
