#!/usr/bin/env bash
# Times the program's big jobs as whole processes beside the tools a shop owner
# would script instead, on the same data in the same run, and prints the table
# of ratios with their goals:
#
#     bash bench/compare.sh [ROUNDS]
#
# Each pair is measured with hyperfine in ROUNDS rounds (default 3) that
# alternate the job and its peer; the first round warms both up. The table
# shows the median of all runs of each command and the ratio of the medians.
# The data (a site of 1,000 pages, catalogues of 20, 10,000 and 100,000
# products, a page of 10,000 blocks) is built by bench/jobs/make_workload.
# Run as root, the jobs work on a journaled ext4 made on a loop file;
# otherwise on the file system of $TMPDIR. The output says which.
#
# Installs what it needs when missing: hyperfine, curl, e2fsprogs, Node.js
# and npm (Debian's packages), and the pinned Handlebars of
# bench/handlebars/package-lock.json (npm ci).
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${VITRINE_BUILD_DIR:-$root/build}"
rounds="${1:-3}"

# --- tools -----------------------------------------------------------------
need=()
for pair in hyperfine:hyperfine curl:curl mkfs.ext4:e2fsprogs node:nodejs npm:npm; do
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
cmake --build "$build" --parallel "$(nproc)" --target make_workload job_site_update job_catalogue_load \
  job_catalogue_resave job_compose job_server_exchange vitrine_cart_server >/dev/null
jobs="$build/bench/jobs"

# --- the file system -------------------------------------------------------
scratch="$(mktemp -d "${TMPDIR:-/tmp}/vitrine-compare.XXXXXX")"
mounted=""
server_pid=""
cleanup() {
  [ -n "$server_pid" ] && kill "$server_pid" 2>/dev/null || true
  if [ -n "$mounted" ]; then
    umount "$mounted" || true
  fi
  rm -rf "$scratch"
}
trap cleanup EXIT

if [ "$(id -u)" -eq 0 ]; then
  truncate -s 3G "$scratch/ext4.img"
  mkfs.ext4 -q -F -O has_journal "$scratch/ext4.img"
  mkdir "$scratch/mnt"
  mount -o loop "$scratch/ext4.img" "$scratch/mnt"
  mounted="$scratch/mnt"
  work="$scratch/mnt"
  filesystem="journaled ext4 (data=ordered) on a loop file in $(df --output=fstype "$scratch" | tail -1) $(dirname "$scratch")"
else
  work="$scratch/work"
  mkdir "$work"
  filesystem="the current file system: $(df --output=fstype "$work" | tail -1) at $(df --output=target "$work" | tail -1) (not root: no loop file)"
fi

echo "Building the workloads in $work ..."
"$jobs/make_workload" "$work" "$build/program/template"
sync -f "$work"

# --- measuring -------------------------------------------------------------
results="$scratch/results"
mkdir "$results"
# measure NAME PREPARE COMMAND: one more round of runs of COMMAND, each after
# PREPARE; warm-up runs in the first round only. Times go to results/NAME.
measure() {
  local name="$1" prepare="$2" command="$3" round="$4" runs="$5"
  local warmup=0
  [ "$round" -eq 1 ] && warmup=1
  hyperfine --style none --warmup "$warmup" --runs "$runs" --prepare "$prepare" \
    --export-json "$results/$name.$round.json" "$command" >/dev/null
}
# pair RUNS NAME1 PREPARE1 COMMAND1 NAME2 PREPARE2 COMMAND2 ...: alternates
# the commands round by round.
pair() {
  local runs="$1"
  shift
  local round i
  for round in $(seq 1 "$rounds"); do
    for ((i = 1; i <= $#; i += 3)); do
      local n=$((i + 1)) c=$((i + 2))
      measure "${!i}" "${!n}" "${!c}" "$round" "$runs"
    done
  done
}

W="$work"
P="$W/program"
reset_site="rm -rf $W/site-run && cp -a $W/site $W/site-run && sync -f $W"
echo "Timing the site update (1,000 pages) ..."
pair 2 \
  site_10k "$reset_site" "$jobs/job_site_update $P $W/catalogue-10k.dat $W/site-run" \
  site_20 "$reset_site" "$jobs/job_site_update $P $W/catalogue-20.dat $W/site-run" \
  sed_sync "$reset_site" "sed -i 's/<!--VIEWPRC-->900</<!--VIEWPRC-->1280</' $W/site-run/*.html && sync -f $W/site-run" \
  sed "$reset_site" "sed -i 's/<!--VIEWPRC-->900</<!--VIEWPRC-->1280</' $W/site-run/*.html" \
  cp_r "rm -rf $W/site-copy && sync -f $W" "cp -r $W/site $W/site-copy"

echo "Timing the catalogue (100,000 products) ..."
pair 5 \
  load "true" "$jobs/job_catalogue_load $W/catalogue-100k.dat" \
  cat "true" "cat $W/catalogue-100k.dat > /dev/null"
# Both replace a catalogue file that is there: the save puts a new file in
# place of the old one, cp writes over its copy. (cp to a file that is not
# there yet, for reference, leaves the removal of the old one out of the time.)
cp "$W/catalogue-100k.dat" "$W/catalogue-copy.dat"
pair 3 \
  load_save "sync -f $W" "$jobs/job_catalogue_resave $W/catalogue-100k.dat" \
  cp_sync "sync -f $W" "cp $W/catalogue-100k.dat $W/catalogue-copy.dat && sync $W/catalogue-copy.dat" \
  cp_new_sync "rm -f $W/catalogue-new.dat && sync -f $W" "cp $W/catalogue-100k.dat $W/catalogue-new.dat && sync $W/catalogue-new.dat"

echo "Timing the composition (10,000 blocks) ..."
C="$W/compose"
"$jobs/job_compose" "$P" "$C/page.html" "$C/product.html" "$W/catalogue-10k.dat" "$W/page-composed.html"
pair 5 \
  compose "rm -f $W/page-out.html" "$jobs/job_compose $P $C/page.html $C/product.html $W/catalogue-10k.dat $W/page-out.html" \
  handlebars "rm -f $W/page-out.html" "node $root/bench/handlebars/compose.js $C $W/page-out.html" \
  cat_output "rm -f $W/page-out.html" "cat $W/page-composed.html > $W/page-out.html"
composed_size=$(stat -c %s "$W/page-composed.html")
node "$root/bench/handlebars/compose.js" "$C" "$W/page-handlebars.html"
if cmp -s "$W/page-composed.html" "$W/page-handlebars.html"; then same_page="the same bytes"; else same_page="NOT the same bytes"; fi

echo "Timing the server exchange (10,000 items over TLS) ..."
coproc SERVER { exec "$build/tools/cart_server/vitrine_cart_server" --user shop01 --password secret \
  --ca-out "$W/ca.pem" --max-requests 100000 --lifetime 3600; }
server_pid=$SERVER_PID
read -r word port <&"${SERVER[0]}"
[ "$word" = port ] || { echo "the stand-in server did not start" >&2; exit 1; }
url="https://127.0.0.1:$port/upload.cgi"
"$jobs/job_server_exchange" "$P" upload "$url" "$W/ca.pem" "$W/catalogue-10k.dat" "$W/upload.xml" >/dev/null
"$jobs/job_server_exchange" "$P" download "$url" "$W/ca.pem" "$W/download.xml" >/dev/null
curl_post="curl -sS --fail --cacert $W/ca.pem -H 'Accept: text/*' -H 'Content-Type: application/octet-stream' -o /dev/null"
pair 5 \
  upload "true" "$jobs/job_server_exchange $P upload $url $W/ca.pem $W/catalogue-10k.dat" \
  curl_upload "true" "$curl_post --data-binary @$W/upload.xml $url"
pair 5 \
  download "true" "$jobs/job_server_exchange $P download $url $W/ca.pem" \
  curl_download "true" "$curl_post --data-binary @$W/download.xml $url"
kill "$server_pid" 2>/dev/null || true
server_pid=""

echo
echo "File system: $filesystem"
echo "Machine: $(nproc) cores, $(uname -r); $rounds rounds; the page is $composed_size bytes, Handlebars made $same_page."
node "$root/bench/report.js" "$results"
