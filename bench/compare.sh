#!/usr/bin/env bash
# Times the program's big jobs as whole processes beside the tools a shop owner
# would script instead, on the same data in the same run, and prints the table
# of ratios with their goals, then the scale curves:
#
#     bash bench/compare.sh [RUNS] [--no-curves]
#
# vitrine-cli itself is the timed command wherever it can run the job (the
# page update, the CSV import and export, the upload and the download); the
# catalogue load, the load and save and the composition, which it has no
# command for, run as the small job programs of bench/jobs. Every pair is run
# RUNS times (default 10), alternating which goes first, each run after its
# preparation (not timed); the table gives the medians of both and the median
# of the per-pair ratios with its quartiles and range, and the machine's load
# (one-minute average) before and after the pair. The data is built by
# bench/jobs/make_workload: one picture per product, and pages that each show
# other products. Run as root, the jobs work on a journaled ext4 made on a loop
# file, and the site update is timed on a tmpfs too; otherwise on the file
# system of $TMPDIR. The output says which.
#
# Installs what it needs when missing: curl, e2fsprogs, python3, Node.js and
# npm (Debian's packages), and the pinned Handlebars of
# bench/handlebars/package-lock.json (npm ci).
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${VITRINE_BUILD_DIR:-$root/build}"
runs="${1:-10}"
curves=1
[ "${2:-}" = "--no-curves" ] && curves=0

# --- tools -----------------------------------------------------------------
need=()
for pair in curl:curl mkfs.ext4:e2fsprogs python3:python3 node:nodejs npm:npm; do
  command -v "${pair%%:*}" >/dev/null || need+=("${pair#*:}")
done
if [ ${#need[@]} -gt 0 ]; then
  sudo=""
  [ "$(id -u)" -eq 0 ] || sudo="sudo"
  echo "Installing: ${need[*]}"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq "${need[@]}" >/dev/null
fi
if [ ! -d "$root/bench/handlebars/node_modules/handlebars" ]; then
  (cd "$root/bench/handlebars" && npm ci --no-audit --no-fund --loglevel=error >/dev/null)
fi

bash "$root/scripts/install-deps.sh"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE="${VITRINE_BUILD_TYPE:-RelWithDebInfo}" >/dev/null
cmake --build "$build" --parallel "$(nproc)" --target vitrine-cli make_workload job_catalogue_load \
  job_catalogue_resave job_compose job_server_exchange vitrine_cart_server >/dev/null
jobs="$build/bench/jobs"
cli="$build/program/vitrine-cli"
pairs="python3 $root/bench/pairs.py"

# --- the file systems ------------------------------------------------------
scratch="$(mktemp -d "${TMPDIR:-/tmp}/vitrine-compare.XXXXXX")"
mounted=()
server_pid=""
cleanup() {
  [ -n "$server_pid" ] && kill "$server_pid" 2>/dev/null || true
  # A run stopped midway may leave a job in the file system for a moment.
  for m in "${mounted[@]}"; do umount "$m" 2>/dev/null || { sleep 1 && umount "$m"; } || umount -l "$m" || true; done
  rm -rf "$scratch"
}
trap cleanup EXIT

tmpfs=""
if [ "$(id -u)" -eq 0 ]; then
  truncate -s 4G "$scratch/ext4.img"
  mkfs.ext4 -q -F -O has_journal "$scratch/ext4.img"
  mkdir "$scratch/mnt" "$scratch/tmpfs"
  mount -o loop "$scratch/ext4.img" "$scratch/mnt"
  mounted+=("$scratch/mnt")
  mount -t tmpfs -o size=1G tmpfs "$scratch/tmpfs"
  mounted+=("$scratch/tmpfs")
  tmpfs="$scratch/tmpfs"
  W="$scratch/mnt"
  filesystem="journaled ext4 (data=ordered) on a loop file in $(df --output=fstype "$scratch" | tail -1) $(dirname "$scratch"); the site update also on tmpfs"
else
  W="$scratch/work"
  mkdir "$W"
  filesystem="the current file system: $(df --output=fstype "$W" | tail -1) at $(df --output=target "$W" | tail -1) (not root: no loop file, no tmpfs)"
fi

echo "Building the workloads in $W ..."
"$jobs/make_workload" "$W" "$build/program/template"
sync -f "$W"

results="$scratch/results.jsonl"
goals="$scratch/goals.tsv"
: >"$goals"
# goal NAME JOB PEER GOAL: a row of the table ("-": no goal).
goal() { printf '%s\t%s\t%s\t%s\n' "$@" >>"$goals"; }
# pair NAME PREPARE_A COMMAND_A PREPARE_B COMMAND_B [RUNS]
pair() { $pairs run "$results" "$1" "${6:-$runs}" "$2" "$3" "$4" "$5"; }

# A program folder for each catalogue the jobs start from; every run starts
# from the same catalogue file and an empty log.
program_with() { # NAME CATALOGUE|-
  cp -a "$W/program" "$W/$1"
  if [ "$2" = - ]; then : >"$W/$1/product.dat"; else cp "$2" "$W/$1/product.dat"; fi
}
program_with p10k "$W/catalogue-10k.dat"
program_with p100k "$W/catalogue-100k.dat"
program_with pempty -
update() { echo "$cli --program-folder $1 update $2"; }
sed_price="sed -i 's/<!--VIEWPRC-->945</<!--VIEWPRC-->1280</g'"
# reset_site SITE RUN [PROGRAM]: the command that puts a fresh copy of SITE
# at RUN and empties the log of PROGRAM (p10k by default).
reset_site() { echo "rm -rf $2 && cp -a $1 $2 && : >${3:-$W/p10k}/plugin.log && sync -f $W && sync -f $(dirname "$2")"; }
# The floor of an atomic replacement of the catalogue file: a copy to a
# temporary file, its flush, the rename over the old one and the folder's flush.
atomic_floor="cp $W/catalogue-100k.dat $W/floor.tmp && sync $W/floor.tmp && mv $W/floor.tmp $W/floor.dat && sync $W"

# --- the page update ---------------------------------------------------------
echo "Timing the page update ..."
site_b20="$(reset_site "$W/site-b20" "$W/run")"
pair site_update "$site_b20" "$(update "$W/p10k" "$W/run")" "$site_b20" "$sed_price $W/run/*.html && sync -f $W/run"
goal site_update "update 1,000 pages of 20 blocks (10,000 products, 20,000 pictures looked at)" '`sed -i` + `sync`' 1.2
if [ -n "$tmpfs" ]; then
  cp -a "$W/site-b20" "$tmpfs/site"
  cp -a "$W/p10k" "$tmpfs/p10k"
  site_tmpfs="$(reset_site "$tmpfs/site" "$tmpfs/run" "$tmpfs/p10k")"
  pair site_update_tmpfs "$site_tmpfs" "$(update "$tmpfs/p10k" "$tmpfs/run")" "$site_tmpfs" "$sed_price $tmpfs/run/*.html && sync -f $tmpfs/run"
  goal site_update_tmpfs "the same on tmpfs" '`sed -i` + `sync`' 1.5
fi
page_10000="$(reset_site "$W/site-b10000" "$W/run")"
pair page_10000 "$page_10000" "$(update "$W/p10k" "$W/run")" "$page_10000" "$sed_price $W/run/*.html"
goal page_10000 "update one page of 10,000 blocks ($(du -h "$W/site-b10000/page00000.html" | cut -f1))" '`sed -i` on it' 3
pages_1000="$(reset_site "$W/site-b1000" "$W/run")"
pair pages_1000 "$pages_1000" "$(update "$W/p10k" "$W/run")" "$pages_1000" "$sed_price $W/run/*.html"
goal pages_1000 "update 20 pages of 1,000 blocks" '`sed -i` on them' 2

# --- the catalogue -----------------------------------------------------------
echo "Timing the catalogue (100,000 products) ..."
"$cli" --program-folder "$W/p100k" export-csv "$W/export.csv"
pair csv_import "rm -rf $W/pimp && cp -a $W/pempty $W/pimp" \
  "$cli --program-folder $W/pimp import-csv $W/export.csv" \
  "rm -f $W/out.csv" "$cli --program-folder $W/p100k export-csv $W/out.csv"
goal csv_import "CSV import of 100,000 products into an empty catalogue" 'CSV export of the same' 3
pair csv_reimport "rm -rf $W/pimp && cp -a $W/p100k $W/pimp" "$cli --program-folder $W/pimp import-csv $W/export.csv" \
  "rm -f $W/out.csv" "$cli --program-folder $W/p100k export-csv $W/out.csv"
goal csv_reimport "CSV import of the same 100,000 into the full catalogue" 'CSV export of the same' -
pair load "true" "$jobs/job_catalogue_load $W/catalogue-100k.dat" "true" "cat $W/catalogue-100k.dat > /dev/null"
goal load "load 100,000 products (127 MB)" '`cat`' 2.5
cp "$W/catalogue-100k.dat" "$W/resaved.dat"
pair load_save "sync -f $W" "$jobs/job_catalogue_resave $W/resaved.dat" "sync -f $W" "$atomic_floor"
goal load_save "load + atomic save of the same" '`cp` to a temporary file + `sync` of it + `mv` + `sync` of the folder' 1.2

echo "Timing the composition (10,000 blocks) ..."
C="$W/compose"
"$jobs/job_compose" "$W/program" "$C/page.html" "$C/product.html" "$W/catalogue-10k.dat" "$W/page-composed.html"
compose="$jobs/job_compose $W/program $C/page.html $C/product.html $W/catalogue-10k.dat $W/page-out.html"
pair compose "rm -f $W/page-out.html" "$compose" "rm -f $W/page-out.html" "cat $W/page-composed.html > $W/page-out.html"
goal compose "compose 10,000 blocks into one page ($(du -h "$W/page-composed.html" | cut -f1))" '`cat` of the output' 3
pair compose_handlebars "rm -f $W/page-out.html" "$compose" "rm -f $W/page-out.html" "node $root/bench/handlebars/compose.js $C $W/page-out.html"
goal compose_handlebars "" 'Handlebars (npm), for reference' -
node "$root/bench/handlebars/compose.js" "$C" "$W/page-handlebars.html"
if cmp -s "$W/page-composed.html" "$W/page-handlebars.html"; then same_page="the same bytes"; else same_page="NOT the same bytes"; fi

# --- the server ---------------------------------------------------------------
echo "Timing the server exchange over TLS ..."
coproc SERVER { exec "$build/tools/cart_server/vitrine_cart_server" --user shop01 --password secret \
  --ca-out "$W/ca.pem" --max-requests 100000 --lifetime 7200; }
server_pid=$SERVER_PID
read -r word port <&"${SERVER[0]}"
[ "$word" = port ] || { echo "the stand-in server did not start" >&2; exit 1; }
url="https://127.0.0.1:$port/upload.cgi"
for p in p10k p100k pempty; do "$jobs/make_workload" --server-url "$W/$p" "$url"; done
# The same requests for curl to post.
"$jobs/job_server_exchange" "$W/program" upload "$url" "$W/ca.pem" "$W/catalogue-10k.dat" "$W/upload-10k.xml" >/dev/null
"$jobs/job_server_exchange" "$W/program" download "$url" "$W/ca.pem" "$W/download.xml" >/dev/null
curl_post="curl -sS --fail --cacert $W/ca.pem -H 'Accept: text/*' -H 'Content-Type: application/octet-stream' -H 'Expect:'"
pair upload "true" "$cli --program-folder $W/p10k --ca-file $W/ca.pem upload" \
  "true" "$curl_post --data-binary @$W/upload-10k.xml -o /dev/null $url"
goal upload "upload 10,000 products" '`curl -H Expect:` posting the same bytes' 1.2
pair exchange_download "true" "$jobs/job_server_exchange $W/program download $url $W/ca.pem" \
  "true" "$curl_post --data-binary @$W/download.xml -o /dev/null $url"
goal exchange_download "download 10,000 products and read them (no merge, no save)" '`curl -H Expect:` posting the same bytes' 1.2
# The server now holds 100,000 products.
"$cli" --program-folder "$W/p100k" --ca-file "$W/ca.pem" upload >/dev/null
into_empty="rm -rf $W/pd && cp -a $W/pempty $W/pd && sync -f $W"
into_full="rm -rf $W/pd && cp -a $W/p100k $W/pd && sync -f $W"
download_peer="$curl_post --data-binary @$W/download.xml -o $W/reply.xml $url && $atomic_floor"
pair download_empty "$into_empty" "$cli --program-folder $W/pd --ca-file $W/ca.pem download" "rm -f $W/reply.xml" "$download_peer"
goal download_empty "download 100,000 products into an empty catalogue" '`curl` fetching the same reply + the atomic floor of the save' 2
pair download_full "$into_full" "$cli --program-folder $W/pd --ca-file $W/ca.pem download" "rm -f $W/reply.xml" "$download_peer"
goal download_full "the same into the full catalogue of 100,000" 'the same' -
kill "$server_pid" 2>/dev/null || true
server_pid=""

echo
echo "File system: $filesystem"
echo "Machine: $(nproc) cores, $(uname -r); $runs runs of each pair; Handlebars made $same_page; $(uptime)"
status=0
$pairs report "$results" "$goals" || status=1

if [ "$curves" -eq 1 ]; then
  echo
  echo "Scale curves (5 runs each) ..."
  : >"$goals"
  for n in 1 20 200 1000 10000; do
    reset="$(reset_site "$W/site-b$n" "$W/run")"
    pair "blocks_$n" "$reset" "$(update "$W/p10k" "$W/run")" "$reset" "$sed_price $W/run/*.html && sync -f $W/run" 5
    goal "blocks_$n" "$n blocks per page ($(ls "$W/site-b$n" | grep -c html) pages)" '`sed -i` + `sync`' -
  done
  for n in 100 1000 10000; do
    reset="$(reset_site "$W/site-p$n" "$W/run")"
    pair "pages_$n" "$reset" "$(update "$W/p10k" "$W/run")" "$reset" "$sed_price $W/run/*.html && sync -f $W/run" 5
    goal "pages_$n" "$n pages of 2 blocks" '`sed -i` + `sync`' -
  done
  for n in 1k l10k 100k; do
    program_with "pc$n" "$W/catalogue-$n.dat"
    "$cli" --program-folder "$W/pc$n" export-csv "$W/export-$n.csv"
    pair "import_$n" "rm -rf $W/pimp && cp -a $W/pempty $W/pimp" "$cli --program-folder $W/pimp import-csv $W/export-$n.csv" \
      "rm -f $W/out.csv" "$cli --program-folder $W/pc$n export-csv $W/out.csv" 5
    goal "import_$n" "CSV import of ${n#l} products into an empty catalogue" 'CSV export of the same' -
    pair "load_$n" "true" "$jobs/job_catalogue_load $W/catalogue-$n.dat" "true" "cat $W/catalogue-$n.dat > /dev/null" 5
    goal "load_$n" "load ${n#l} products" '`cat`' -
  done
  $pairs report "$results" "$goals" || true
fi
exit "$status"
