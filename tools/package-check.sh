#!/usr/bin/env bash
# Builds the Debian packages, checks them with lintian and the desktop and
# AppStream validators, unpacks them into a throwaway root with dpkg --root and
# runs what they installed from there: slovomol-cli (help, a rewrite with the
# per-user dictionary and the system huge dictionary), the collector on a
# loopback port with a report sent to it, and the desktop program offscreen
# and on a virtual display, where a click must store its settings per user.
# Every wait is bounded. --no-build checks the packages already in dist/.
set -euo pipefail
cd "$(dirname "$0")/.."
source tools/install-packages.sh
install_packages lintian desktop-file-utils appstream python3 xvfb xdotool x11-utils dpkg-dev

[[ ${1:-} == --no-build ]] || ./package.sh

echo "== lintian"
lintian --fail-on error,warning --suppress-tags-from-file /dev/null dist/*.deb

echo "== dependencies resolve"
apt-get install --simulate -q ./dist/slovomol_*.deb ./dist/slovomol-collector_*.deb \
  ./dist/slovomol-huge-dictionary_*.deb >/dev/null

work=$(mktemp -d)
collector_pid=
program_pid=
cleanup() {
  [[ -n $collector_pid ]] && kill "$collector_pid" 2>/dev/null
  [[ -n $program_pid ]] && kill $program_pid 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT

echo "== the sources copy from an exported tree"
export_dir=$work/export
mkdir -p "$export_dir"
git archive HEAD | tar -x -C "$export_dir"
"$export_dir/tools/copy-sources.sh" "$work/copy"
diff <(cd "$export_dir" && find . -type f | sort) <(cd "$work/copy" && find . -type f | sort)
rm -rf "$export_dir" "$work/copy"

echo "== install into $work/root"
root=$work/root
mkdir -p "$root/var/lib/dpkg/info" "$root/var/lib/dpkg/updates"
touch "$root/var/lib/dpkg/status"
# Unpacked only: the libraries come from this machine, whose Debian resolves
# the same dependencies (checked above), and the service is not started here.
dpkg --root="$root" --force-depends --unpack dist/*.deb
for package in slovomol slovomol-collector slovomol-huge-dictionary; do
  copyright=$root/usr/share/doc/$package/copyright
  grep -q 'THE WORK (AS DEFINED BELOW) IS PROVIDED UNDER THE TERMS' "$copyright" \
    || { echo "$copyright lacks the full text of CC-BY-SA-3.0"; exit 1; }
  for named in $(grep -o '/usr/share/doc/[^ ]*[^ .)]' "$copyright" | sort -u); do
    [[ -e $root$named ]] || { echo "$copyright names $named, which no package ships"; exit 1; }
  done
done
release_date=$(date -u -d "$(dpkg-parsechangelog -S Date)" +%F)
for page in "$root"/usr/share/man/man*/*.gz; do
  zcat "$page" | head -1 | grep -q "^\.TH [^ ]* [0-9] \"$release_date\"" \
    || { echo "$page does not carry the release date $release_date"; exit 1; }
done
zcat "$root/usr/share/man/man1/slovomol-cli.1.gz" | grep -q '^\.BR slovomol (1)' \
  || { echo "slovomol-cli(1) does not name slovomol(1)"; exit 1; }
unit_program=$(sed -n 's/^ExecStart=\([^ ]*\).*/\1/p' "$root"/lib/systemd/system/slovomol-collector.service)
[[ $unit_program == /usr/sbin/* && -x $root$unit_program ]] \
  || { echo "the service runs $unit_program, not the collector the package installs in /usr/sbin"; exit 1; }
desktop-file-validate "$root"/usr/share/applications/*.desktop
appstreamcli validate --no-net "$root"/usr/share/metainfo/*.metainfo.xml

export HOME=$work/home XDG_CONFIG_HOME= XDG_DATA_HOME=
mkdir -p "$HOME/.local/share/slovomol"
printf '|дом|хата|\r\n' | iconv -f UTF-8 -t CP1251 > "$HOME/.local/share/slovomol/user.txt"
cli=$root/usr/bin/slovomol-cli

echo "== slovomol-cli"
timeout 10 "$cli" --help >/dev/null
[[ $(timeout 10 "$cli" --version) == "slovomol-cli $(dpkg-parsechangelog -S Version)" ]] \
  || { echo "slovomol-cli --version does not give the packaged version"; exit 1; }
rewritten=$(echo 'Дом стоит у реки.' | timeout 20 "$cli" rewrite --options synuser --seed 1)
[[ $rewritten == 'Хата стоит у реки.' ]] || { echo "the per-user user.txt was not used: $rewritten"; exit 1; }
echo 'Красивый дом стоит у реки, и старый сад шумит.' | timeout 60 "$cli" rewrite --mode 2 --seed 1 >/dev/null \
  || { echo "the huge dictionary in share/slovomol was not found"; exit 1; }

echo "== slovomol-collector"
port=$(python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')
"$root/usr/sbin/slovomol-collector" --listen "127.0.0.1:$port" --db "$work/reports.sqlite" &
collector_pid=$!
for _ in $(seq 100); do
  (exec 3<>"/dev/tcp/127.0.0.1/$port") 2>/dev/null && break
  sleep 0.1
done
echo 'Мама мыла раму' | timeout 20 "$cli" report --endpoint "http://127.0.0.1:$port/4syn.php" >/dev/null
timeout 10 "$root/usr/sbin/slovomol-collector" --list --db "$work/reports.sqlite" | grep -q 'Мама мыла раму'
kill "$collector_pid"
wait "$collector_pid" || true
collector_pid=

echo "== slovomol, offscreen"
# Mode 1 stored per user: the program starts on it and writes its files nowhere else.
mkdir -p "$HOME/.config/slovomol"
printf '[Main]\r\nsyncount=1\r\n' > "$HOME/.config/slovomol/govnosets.ini"
QT_QPA_PLATFORM=offscreen "$root/usr/bin/slovomol" &
program_pid=$!
sleep 5
kill -0 "$program_pid" || { echo "the desktop program ended at start"; exit 1; }
kill "$program_pid"
wait "$program_pid" || true
program_pid=
[[ -d $HOME/.local/share/slovomol ]] || { echo "no per-user data folder"; exit 1; }

echo "== slovomol on a virtual display: a changed option is stored per user"
# The settings are written when an option changes, which takes a click.
rm -f "$HOME/.config/slovomol/govnosets.ini"
Xvfb :77 -screen 0 1280x1024x24 -nolisten tcp &
xvfb_pid=$!
program_pid=$xvfb_pid
export DISPLAY=:77
for _ in $(seq 100); do
  xdotool getmouselocation >/dev/null 2>&1 && break
  sleep 0.1
done
QT_QPA_PLATFORM=xcb "$root/usr/bin/slovomol" &
program_pid="$xvfb_pid $!"
window=$(timeout 30 xdotool search --sync --onlyvisible --name 'Тинник' | head -1)
sleep 1
# The shell matches the window to its menu entry by the class, and shows its icon.
wm_class=$(sed -n 's/^StartupWMClass=//p' "$root"/usr/share/applications/*.desktop)
xprop -id "$window" WM_CLASS | grep -qF "\"${wm_class:?the desktop entry names no StartupWMClass}\"" \
  || { echo "the window's class is not the desktop entry's $wm_class"; exit 1; }
xprop -id "$window" _NET_WM_ICON | grep -q 'Icon (' || { echo "the window sets no icon"; exit 1; }
# adjcheck lies at 24,441 in the main window's client area.
xdotool mousemove --window "$window" 32 449 click 1
for _ in $(seq 50); do
  grep -qs 'adjcheck=-1' "$HOME/.config/slovomol/govnosets.ini" && break
  sleep 0.1
done
kill $program_pid
wait $program_pid || true
program_pid=
grep -q 'adjcheck=-1' "$HOME/.config/slovomol/govnosets.ini" || { echo "no settings written per user"; exit 1; }
if find "$root" -name govnosets.ini -o -name user.txt | grep .; then
  echo "the desktop program wrote into its installed folder"
  exit 1
fi
echo "package check passed"
