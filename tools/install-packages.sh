# Installs the Debian packages named as arguments that are not installed yet.
# Sourced by test.sh and run.sh.
install_packages() {
  local missing=()
  local package
  for package in "$@"; do
    if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed'; then
      missing+=("$package")
    fi
  done
  ((${#missing[@]})) || return 0
  local sudo=()
  ((EUID == 0)) || sudo=(sudo)
  echo "Installing: ${missing[*]}"
  # Another apt or dpkg run may hold the lock for a while: wait for it.
  local lock_wait=(-o DPkg::Lock::Timeout=900)
  "${sudo[@]}" apt-get "${lock_wait[@]}" update -q
  DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get "${lock_wait[@]}" install -y -q "${missing[@]}"
}
