# The hardening flags that distributions build their packages with:
# -D_FORTIFY_SOURCE=2, -fstack-protector-strong, -z relro, -z now and PIE.
# Each is added only where the flags given choose nothing of its kind, so
# that a distribution's own choice (-D_FORTIFY_SOURCE=3, -Wp,-D_FORTIFY_SOURCE=3,
# -fstack-protector-all, -z norelro) stands instead of being overridden or
# redefined.
include(CheckLinkerFlag)
include(CheckPIESupported)

# Hardens target in every configuration the build may have.
function(stackgen_harden target)
  get_property(multi_config GLOBAL PROPERTY GENERATOR_IS_MULTI_CONFIG)
  set(configs "${CMAKE_BUILD_TYPE}")
  if(multi_config)
    set(configs ${CMAKE_CONFIGURATION_TYPES})
  endif()
  # What a parent project gives its subdirectories counts as given too.
  get_directory_property(options COMPILE_OPTIONS)
  get_directory_property(definitions COMPILE_DEFINITIONS)
  check_linker_flag(CXX "LINKER:-z,relro" links_relro)
  check_linker_flag(CXX "LINKER:-z,now" links_now)
  foreach(config IN LISTS configs)
    string(TOUPPER "${config}" upper)
    set(given "${CMAKE_CXX_FLAGS} ${CMAKE_CXX_FLAGS_${upper}} ${options} ${definitions}")
    set(linking "${CMAKE_EXE_LINKER_FLAGS} ${CMAKE_EXE_LINKER_FLAGS_${upper}}")
    set(in_config "$<CONFIG:${config}>")
    # FORTIFY works only where the optimizer runs: the last -O given decides.
    string(REGEX MATCHALL "(^| )-O[^ ]*" levels "${given}")
    list(POP_BACK levels level)
    if(NOT given MATCHES "_FORTIFY_SOURCE" AND level AND NOT level MATCHES "-O0$")
      target_compile_definitions(${target} PRIVATE $<${in_config}:_FORTIFY_SOURCE=2>)
    endif()
    if(NOT given MATCHES "-f(no-)?stack-protector")
      target_compile_options(${target} PRIVATE $<${in_config}:-fstack-protector-strong>)
    endif()
    if(links_relro AND NOT linking MATCHES "-z[ ,]*(no)?relro")
      target_link_options(${target} PRIVATE $<${in_config}:LINKER:-z,relro>)
    endif()
    if(links_now AND NOT linking MATCHES "-z[ ,]*(now|lazy)")
      target_link_options(${target} PRIVATE $<${in_config}:LINKER:-z,now>)
    endif()
  endforeach()
  if(NOT DEFINED CMAKE_POSITION_INDEPENDENT_CODE)
    set_target_properties(${target} PROPERTIES POSITION_INDEPENDENT_CODE ON)
    check_pie_supported()
  endif()
endfunction()
