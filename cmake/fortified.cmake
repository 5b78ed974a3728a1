# Whether the compiler defines _FORTIFY_SOURCE itself, as some
# distributions' compilers do where they optimize: the hardening then adds
# no definition (a second would lower its level, or be an error under
# -Werror, "_FORTIFY_SOURCE" redefined), and the flags test, whose rows are
# for a compiler that does not, is left out.
include(CheckCXXSourceCompiles)

# Sets the cache variable result to whether the compiler, given flags alone
# (not CMAKE_CXX_FLAGS, where a distribution's own -D_FORTIFY_SOURCE says
# nothing of the compiler), defines _FORTIFY_SOURCE.
function(stackgen_compiler_fortifies flags result)
  set(CMAKE_CXX_FLAGS "")
  set(CMAKE_REQUIRED_FLAGS "${flags}")
  set(CMAKE_REQUIRED_QUIET ON)
  check_cxx_source_compiles("#ifndef _FORTIFY_SOURCE
#error the compiler does not fortify
#endif
int main() { return 0; }" ${result})
endfunction()
