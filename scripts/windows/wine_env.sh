# Sourced by every script that runs a Windows program: the one place where
# Wine's variables are set. wine_environment <prefix> exports them for the
# prefix given.
#
# Quiet and deterministic: Wine's error lines only (when a program cannot
# start, a library that does not load say, they are all that tells why), no
# offer to install Gecko or Mono, a 64-bit prefix, UTF-8 between the host and
# Wine (command lines and file names with Japanese in them).
wine_environment() {
  export WINEPREFIX="$1"
  export WINEDEBUG=-all,err+all
  export WINEDLLOVERRIDES="mscoree,mshtml="
  export WINEARCH=win64
  export LC_ALL=C.UTF-8
  unset LANG LANGUAGE
}
