# Sourced by the scripts that run sanitized programs: any error stops the
# program with a stack, and the leak reports of system libraries are
# suppressed (tests/lsan_system_libraries.supp). Options already set win.
sanitizer_root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1:strict_string_checks=1:detect_stack_use_after_return=1:check_initialization_order=1}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"
export LSAN_OPTIONS="${LSAN_OPTIONS:-suppressions=$sanitizer_root/tests/lsan_system_libraries.supp:print_suppressions=0}"
