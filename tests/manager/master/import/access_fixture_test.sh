#!/usr/bin/env bash
# The Access fixtures are what scripts/make-access-fixture.py writes, byte for byte, and
# mdbtools, a reader independent of ours, lists and exports them as access-export.txt says;
# pages.mdb is what its --bench 300 writes.
#   access_fixture_test.sh GENERATOR FIXTURES
set -euo pipefail
generator=$1
fixtures=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Everything mdbtools shows of a database; mdb-schema's banner comments are left out.
transcript() {
  echo "== mdb-tables"
  mdb-tables -1 "$1"
  echo "== mdb-schema"
  mdb-schema "$1" access | grep -v '^--'
  mdb-tables -1 "$1" | while IFS= read -r table; do
    echo "== mdb-export $table"
    mdb-export -T '%Y/%m/%d %H:%M:%S' "$1" "$table"
  done
}

status=0
for name in sample.mdb sample.accdb; do
  /usr/bin/python3 "$generator" "$work/$name"
  if ! cmp "$work/$name" "$fixtures/$name"; then
    echo "$name: the committed fixture is not what the generator writes" >&2
    status=1
  fi
  if ! diff -u "$fixtures/access-export.txt" <(transcript "$work/$name"); then
    echo "$name: mdbtools reads it otherwise than intended" >&2
    status=1
  fi
done
# The table of many pages the partial-file tests cut short.
/usr/bin/python3 "$generator" --bench 300 "$work/pages.mdb"
if ! cmp "$work/pages.mdb" "$fixtures/pages.mdb"; then
  echo "pages.mdb: the committed fixture is not what the generator writes" >&2
  status=1
fi
exit $status
