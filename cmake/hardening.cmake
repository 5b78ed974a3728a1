# The hardening flags that distributions build their packages with:
# -D_FORTIFY_SOURCE=2, -fstack-protector-strong, -z relro, -z now and PIE.
# Each is added only where the flags given choose nothing of its kind, so
# that a distribution's own choice (-D_FORTIFY_SOURCE=3, -Wp,-D_FORTIFY_SOURCE=3,
# -fstack-protector-all, -fno-stack-protector, -z norelro, -no-pie,
# -static-pie) stands instead of being overridden or redefined, and only
# where the toolchain has it and does not already apply it itself.
include(CheckCXXSourceCompiles)
include(CheckLinkerFlag)
include(CheckPIESupported)
include(${CMAKE_CURRENT_LIST_DIR}/fortified.cmake)

# g++ for hppa and alpha only warns that it has no stack protector.
set(CMAKE_REQUIRED_FLAGS -fstack-protector-strong)
check_cxx_source_compiles("int main() { return 0; }" STACKGEN_HAS_STACK_PROTECTOR
                          FAIL_REGEX "not supported")
unset(CMAKE_REQUIRED_FLAGS)
check_linker_flag(CXX "LINKER:-z,relro" STACKGEN_LINKS_RELRO)
check_linker_flag(CXX "LINKER:-z,now" STACKGEN_LINKS_NOW)
if(NOT DEFINED CMAKE_POSITION_INDEPENDENT_CODE)
  check_pie_supported()
endif()

# The compile flags given for config, and whether the last -O among them
# turns the optimizer on, which FORTIFY needs. What a parent project gives
# its subdirectories counts as given too.
function(stackgen_given config flags_out optimizes_out)
  string(TOUPPER "${config}" upper)
  get_directory_property(options COMPILE_OPTIONS)
  get_directory_property(definitions COMPILE_DEFINITIONS)
  set(given "${CMAKE_CXX_FLAGS} ${CMAKE_CXX_FLAGS_${upper}} ${options} ${definitions}")
  string(REGEX MATCHALL "(^| )-O[^ ]*" levels "${given}")
  list(POP_BACK levels level)
  if(level AND NOT level MATCHES "-O0$")
    set(${optimizes_out} ON PARENT_SCOPE)
  else()
    set(${optimizes_out} OFF PARENT_SCOPE)
  endif()
  set(${flags_out} "${given}" PARENT_SCOPE)
endfunction()

# Hardens target in every configuration the build may have: each of a
# multi-configuration generator's, or the one build type, which may be
# empty. With NO_FORTIFY, leaves FORTIFY out: for code that defines
# functions glibc fortifies.
function(stackgen_harden target)
  cmake_parse_arguments(PARSE_ARGV 1 arg NO_FORTIFY "" "")
  get_target_property(type ${target} TYPE)
  set(linker_flags "")
  if(type STREQUAL EXECUTABLE)
    set(linker_flags CMAKE_EXE_LINKER_FLAGS)
  elseif(type STREQUAL MODULE_LIBRARY)
    set(linker_flags CMAKE_MODULE_LINKER_FLAGS)
  elseif(type STREQUAL SHARED_LIBRARY)
    set(linker_flags CMAKE_SHARED_LINKER_FLAGS)
  endif()
  get_directory_property(link_options LINK_OPTIONS)
  get_property(multi_config GLOBAL PROPERTY GENERATOR_IS_MULTI_CONFIG)
  if(multi_config)
    foreach(config IN LISTS CMAKE_CONFIGURATION_TYPES)
      stackgen_harden_config("${config}" "$<CONFIG:${config}>")
    endforeach()
  else()
    stackgen_harden_config("${CMAKE_BUILD_TYPE}" 1)
  endif()
endfunction()

# stackgen_harden's work for one configuration, where the generator
# expression when holds; it reads target, arg_NO_FORTIFY, linker_flags and
# link_options from stackgen_harden.
function(stackgen_harden_config config when)
  stackgen_given("${config}" given optimizes)
  string(TOUPPER "${config}" upper)
  # The compile flags reach the link too.
  set(linking "${given} ${link_options}")
  if(linker_flags)
    string(APPEND linking " ${${linker_flags}} ${${linker_flags}_${upper}}")
  endif()
  if(NOT arg_NO_FORTIFY AND optimizes AND NOT given MATCHES "_FORTIFY_SOURCE")
    get_directory_property(options COMPILE_OPTIONS)
    list(JOIN options " " options)
    stackgen_compiler_fortifies("${CMAKE_CXX_FLAGS_${upper}} ${options}"
                                STACKGEN_COMPILER_FORTIFIES_${upper})
    if(NOT STACKGEN_COMPILER_FORTIFIES_${upper})
      target_compile_definitions(${target} PRIVATE $<${when}:_FORTIFY_SOURCE=2>)
    endif()
  endif()
  if(STACKGEN_HAS_STACK_PROTECTOR AND NOT given MATCHES "-f(no-)?stack-protector")
    target_compile_options(${target} PRIVATE $<${when}:-fstack-protector-strong>)
  endif()
  # PIE, as flags of its own rather than CMake's property, whose flags would
  # come after the flags given and override them. A library's objects are
  # linked into executables alone: code for a PIE, not the PIC of a shared
  # library. A module or shared library is PIC whatever is given.
  set(pie OFF)
  if(NOT DEFINED CMAKE_POSITION_INDEPENDENT_CODE AND NOT type MATCHES "^(MODULE|SHARED)_LIBRARY$")
    set(pie ON)
  endif()
  if(pie AND NOT given MATCHES "(^| )-f(no-)?(pie|PIE|pic|PIC)( |$)")
    target_compile_options(${target} PRIVATE $<${when}:${CMAKE_CXX_COMPILE_OPTIONS_PIE}>)
  endif()
  if(NOT linker_flags)
    return()  # a static library is not linked
  endif()
  if(pie AND CMAKE_CXX_LINK_PIE_SUPPORTED AND
     NOT linking MATCHES "(^| )(-f(no-)?(pie|PIE)|-(no-)?pie|-static(-pie)?)( |$)")
    target_link_options(${target} PRIVATE "$<${when}:${CMAKE_CXX_LINK_OPTIONS_PIE}>")
  endif()
  if(STACKGEN_LINKS_RELRO AND NOT linking MATCHES "-z[ ,]*(no)?relro")
    target_link_options(${target} PRIVATE $<${when}:LINKER:-z,relro>)
  endif()
  if(STACKGEN_LINKS_NOW AND NOT linking MATCHES "-z[ ,]*(now|lazy)")
    target_link_options(${target} PRIVATE $<${when}:LINKER:-z,now>)
  endif()
endfunction()
