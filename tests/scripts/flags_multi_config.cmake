# What the build adds to the flags of each configuration of Ninja
# Multi-Config: link-time optimization in the optimized ones (where the
# compiler has it, as IPO says), FORTIFY where -O is on, and the user's own
# CMAKE_INTERPROCEDURAL_OPTIMIZATION honoured both ways.
#   cmake -DSOURCE= -DWORK= -DCOMPILER= -DNINJA= -DIPO= -P flags_multi_config.cmake
cmake_policy(VERSION 3.25)
include(${CMAKE_CURRENT_LIST_DIR}/check.cmake)
file(REMOVE_RECURSE ${WORK})

# Sets out to the lines of CMakeFiles/impl-CONFIG.ninja in folder that
# compile stackgen's src/driver.cpp.
function(ninja_compile folder config out)
  file(READ ${folder}/CMakeFiles/impl-${config}.ninja rules)
  string(REGEX MATCH "build CMakeFiles/stackgen_core[.]dir/${config}/src/driver[.]cpp[.]o:[^\n]*\n(  [^\n]*\n)*"
         block "${rules}")
  set(${out} "${block}" PARENT_SCOPE)
endfunction()
# A row of each configuration: configure with ARGS, then the compile in
# each optimized configuration (Release, RelWithDebInfo, MinSizeRel) must
# have and lack what OPTIMIZED_ says, in Debug what DEBUG_ says.
function(multi name)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" ""
                        "ARGS;OPTIMIZED_HAS;OPTIMIZED_LACKS;DEBUG_HAS;DEBUG_LACKS")
  set(folder ${WORK}/multi-${name})
  file(REMOVE_RECURSE ${folder})
  execute_process(
    COMMAND ${CMAKE_COMMAND} -E env --unset=CXXFLAGS --unset=LDFLAGS --unset=CMAKE_BUILD_TYPE
            ${CMAKE_COMMAND} -S ${SOURCE} -B ${folder} -G "Ninja Multi-Config"
            -DCMAKE_MAKE_PROGRAM=${NINJA} -DCMAKE_CXX_COMPILER=${COMPILER}
            "-DCMAKE_CONFIGURATION_TYPES=Release;RelWithDebInfo;MinSizeRel;Debug"
            -DSTACKGEN_TESTS=OFF -DSTACKGEN_INSTALL=OFF ${arg_ARGS}
    OUTPUT_VARIABLE said ERROR_VARIABLE said RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0)
    fail("${name}: configure exited with ${rc}:
${said}")
  endif()
  foreach(config Release RelWithDebInfo MinSizeRel Debug)
    ninja_compile(${folder} ${config} compile)
    if(NOT compile)
      fail("${name}: no compile of src/driver.cpp for ${config} found in ${folder}")
    endif()
    set(kind OPTIMIZED)
    if(config STREQUAL Debug)
      set(kind DEBUG)
    endif()
    expect("${name}: ${config}" "${compile}" HAS ${arg_${kind}_HAS} LACKS ${arg_${kind}_LACKS})
  endforeach()
endfunction()
multi(lto-off ARGS -DCMAKE_INTERPROCEDURAL_OPTIMIZATION=OFF OPTIMIZED_LACKS -flto DEBUG_LACKS -flto)
if(IPO)
  multi(default OPTIMIZED_HAS -flto _FORTIFY_SOURCE=2 DEBUG_LACKS -flto _FORTIFY_SOURCE)
  multi(lto-on ARGS -DCMAKE_INTERPROCEDURAL_OPTIMIZATION=ON OPTIMIZED_HAS -flto DEBUG_HAS -flto)
else()
  multi(default OPTIMIZED_HAS _FORTIFY_SOURCE=2 OPTIMIZED_LACKS -flto
        DEBUG_LACKS -flto _FORTIFY_SOURCE)
endif()
