# What the build adds to the flags it is given, row by row: each row a
# configure of stackgen alone (or under a parent that sets directory
# options), with the compile of src/driver.cpp and the link of stackgen
# checked for what must and must not be there.
# (Each configuration of Ninja Multi-Config: flags_multi_config.cmake.)
# IPO says whether the compiler has link-time optimization.
#   cmake -DSOURCE= -DWORK= -DCOMPILER= -DIPO= -P flags.cmake
cmake_policy(VERSION 3.25)
include(${CMAKE_CURRENT_LIST_DIR}/check.cmake)
file(REMOVE_RECURSE ${WORK})

# Writes, as path, a compiler that runs COMPILER once case_arm, an arm of a
# shell case over each argument ($arg), has met them all.
function(wrapped_compiler path case_arm)
  file(WRITE ${path} "#!/bin/sh
for arg; do
  case $arg in ${case_arm} esac
done
exec \"${COMPILER}\" \"$@\"
")
  file(CHMOD ${path} PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE)
endfunction()
# A compiler for a target without a stack protector, as g++ for hppa is:
# it says so for -fstack-protector and goes on.
set(unprotected ${WORK}/c++-for-hppa)
wrapped_compiler(${unprotected} "-fstack-protector*)
    echo \"cc1plus: warning: '-fstack-protector' not supported for this target\" >&2 ;;")
# A compiler without a link-time optimizer, as clang++ is where llvm-ar is
# not installed: no object or archive built with -flto links.
set(no_lto ${WORK}/c++-without-lto)
wrapped_compiler(${no_lto} "-flto*)
    echo \"c++: error: no link-time optimizer here\" >&2; exit 1 ;;")

# A parent that gives its subdirectories options, definitions and link
# options of each kind.
file(WRITE ${WORK}/parent/CMakeLists.txt "cmake_minimum_required(VERSION 3.25)
project(outer LANGUAGES CXX)
add_compile_definitions(_FORTIFY_SOURCE=1)
add_compile_options(-fstack-protector-all)
add_link_options(LINKER:-z,lazy)
add_subdirectory([==[${SOURCE}]==] stackgen)
")

# Configures stackgen with the arguments given, in folder; sets compile and
# link to its compile of src/driver.cpp and its link line.
function(configure_row folder compile link)
  file(REMOVE_RECURSE ${folder})
  execute_process(
    COMMAND ${CMAKE_COMMAND} -E env --unset=CXXFLAGS --unset=LDFLAGS --unset=CPPFLAGS
            --unset=CMAKE_BUILD_TYPE ${row_env}
            ${CMAKE_COMMAND} -B ${folder} -G "Unix Makefiles" -DCMAKE_CXX_COMPILER=${COMPILER}
            -DSTACKGEN_TESTS=OFF -DSTACKGEN_INSTALL=OFF -DCMAKE_EXPORT_COMPILE_COMMANDS=ON
            ${ARGN}
    OUTPUT_VARIABLE said ERROR_VARIABLE said RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0)
    fail("${folder}: configure exited with ${rc}:\n${said}")
  endif()
  compile_command(${folder} stackgen_core src/driver.cpp driver)
  set(link_txt ${folder}/CMakeFiles/stackgen.dir/link.txt)
  if(NOT EXISTS ${link_txt})
    set(link_txt ${folder}/stackgen/CMakeFiles/stackgen.dir/link.txt)  # under the parent
  endif()
  file(READ ${link_txt} line)
  set(${compile} "${driver} " PARENT_SCOPE)
  set(${link} "${line}" PARENT_SCOPE)
endfunction()

set(fortify " -D_FORTIFY_SOURCE=2 ")
set(protector " -fstack-protector-strong ")
# g++ writes LINKER:-z,relro as -Wl,-z,relro, clang as -Xlinker -z -Xlinker relro.
set(relro "-z[, ]+(-Xlinker +)?relro")
set(now "-z[, ]+(-Xlinker +)?now")
set(dpkg_cxxflags "-g -O2 -fstack-protector-strong -Wformat -Werror=format-security")
set(dpkg_cppflags "-Wdate-time -D_FORTIFY_SOURCE=2")

# A row: configure with ARGS, in the environment ENV, then the compile and
# the link must have and lack what it says, in the compile beside the
# flags GIVEN.
set(count 0)
function(row name)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" ""
                        "ARGS;ENV;GIVEN;COMPILE_HAS;COMPILE_LACKS;LINK_HAS;LINK_LACKS")
  math(EXPR count "${count} + 1")
  set(count ${count} PARENT_SCOPE)
  set(row_env ${arg_ENV})
  configure_row(${WORK}/row-${count} compile link -S ${SOURCE} ${arg_ARGS})
  if(arg_GIVEN)
    string(REPLACE "${arg_GIVEN}" "" compile "${compile}")
  endif()
  expect("${name}: the compile" "${compile}" HAS ${arg_COMPILE_HAS} LACKS ${arg_COMPILE_LACKS})
  expect("${name}: the link" "${link}" HAS ${arg_LINK_HAS} LACKS ${arg_LINK_LACKS})
endfunction()

set(lto "")
if(IPO)
  set(lto " -flto")
endif()
row("Release" ARGS -DCMAKE_BUILD_TYPE=Release
    COMPILE_HAS ${fortify} ${protector} " -fPIE " ${lto} LINK_HAS ${relro} ${now} " -pie ")
row("an empty build type" ARGS -DCMAKE_BUILD_TYPE=
    COMPILE_HAS ${protector} " -fPIE " COMPILE_LACKS _FORTIFY_SOURCE LINK_HAS ${relro} ${now} " -pie ")
row("the last -O is -O0" ARGS -DCMAKE_BUILD_TYPE=Release "-DCMAKE_CXX_FLAGS_RELEASE=-O2 -O0"
    COMPILE_HAS ${protector} COMPILE_LACKS _FORTIFY_SOURCE)
row("the last -O is -O2" ARGS -DCMAKE_BUILD_TYPE=None "-DCMAKE_CXX_FLAGS=-O0 -O2"
    COMPILE_HAS ${fortify})
row("-fno-stack-protector for the build type"
    ARGS -DCMAKE_BUILD_TYPE=Release "-DCMAKE_CXX_FLAGS_RELEASE=-O2 -fno-stack-protector"
    COMPILE_HAS ${fortify} COMPILE_LACKS ${protector})
row("FORTIFY as -Wp,-D" ARGS -DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_FLAGS=-Wp,-D_FORTIFY_SOURCE=3
    COMPILE_HAS ${protector} COMPILE_LACKS ${fortify})
row("FORTIFY undefined" ARGS -DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_FLAGS=-U_FORTIFY_SOURCE
    COMPILE_LACKS ${fortify})
row("-z norelro in the linker flags"
    ARGS -DCMAKE_BUILD_TYPE=Release -DCMAKE_EXE_LINKER_FLAGS=-Wl,-z,norelro
    LINK_HAS ${now} LINK_LACKS ${relro})
row("-z lazy in the build type's linker flags"
    ARGS -DCMAKE_BUILD_TYPE=Release -DCMAKE_EXE_LINKER_FLAGS_RELEASE=-Wl,-z,lazy
    LINK_HAS ${relro} LINK_LACKS ${now})
row("-z norelro in the compile flags, which reach the link"
    ARGS -DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_FLAGS=-Wl,-z,norelro
    LINK_HAS ${now} LINK_LACKS ${relro})
row("a parent's options, definitions and link options"
    ARGS -S ${WORK}/parent -DCMAKE_BUILD_TYPE=Release
    COMPILE_HAS -fstack-protector-all -D_FORTIFY_SOURCE=1 COMPILE_LACKS ${fortify} ${protector}
    LINK_HAS ${relro} LINK_LACKS ${now})
row("a compiler without a stack protector"
    ARGS -DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_COMPILER=${unprotected}
    COMPILE_HAS ${fortify} COMPILE_LACKS -fstack-protector LINK_HAS ${relro} ${now})
row("-static-pie in the linker flags" ENV LDFLAGS=-static-pie ARGS -DCMAKE_BUILD_TYPE=Release
    COMPILE_HAS " -fPIE " LINK_HAS " -static-pie " LINK_LACKS " -pie ")
row("-no-pie and -fno-pie" ENV LDFLAGS=-no-pie CXXFLAGS=-fno-pie GIVEN " -fno-pie "
    ARGS -DCMAKE_BUILD_TYPE=Release
    COMPILE_LACKS -fPIE -fno-pie LINK_HAS " -no-pie " LINK_LACKS " -pie " -fPIE)
row("-static in the linker flags" ENV LDFLAGS=-static ARGS -DCMAKE_BUILD_TYPE=Release
    LINK_HAS " -static " LINK_LACKS " -pie ")
row("CMAKE_POSITION_INDEPENDENT_CODE off"
    ARGS -DCMAKE_BUILD_TYPE=Release -DCMAKE_POSITION_INDEPENDENT_CODE=OFF
    COMPILE_LACKS -fPIE LINK_LACKS " -pie ")
# A compiler that defines _FORTIFY_SOURCE itself where it optimizes: a
# definition of the build's would lower its level, or be an error.
row("a compiler with FORTIFY built in" ENV STACKGEN_FORTIFY_WRAPS=${COMPILER}
    ARGS -DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_COMPILER=${SOURCE}/tests/fixtures/fortify/g++
    COMPILE_HAS ${protector} " -fPIE " COMPILE_LACKS _FORTIFY_SOURCE)
# Link-time optimization where the compiler has it, unless the flags given
# choose for or against it (-flto only where the compiler has it).
if(IPO)
  row("-flto=auto -ffat-lto-objects in the flags given" ARGS -DCMAKE_BUILD_TYPE=Release
      ENV "CXXFLAGS=-flto=auto -ffat-lto-objects" GIVEN " -flto=auto -ffat-lto-objects "
      COMPILE_LACKS -flto -fno-fat-lto-objects)
endif()
row("-fno-lto in the flags given" ARGS -DCMAKE_BUILD_TYPE=Release ENV CXXFLAGS=-fno-lto
    GIVEN " -fno-lto " COMPILE_LACKS -flto)
row("a compiler without link-time optimization"
    ARGS -DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_COMPILER=${no_lto}
    COMPILE_HAS ${fortify} " -fPIE " COMPILE_LACKS -flto)
row("sanitized" ARGS -DCMAKE_BUILD_TYPE=Release -DSTACKGEN_SANITIZE=ON
    COMPILE_HAS -fsanitize=address COMPILE_LACKS _FORTIFY_SOURCE -fstack-protector -fPIE
    LINK_LACKS ${relro} ${now} " -pie ")
row("no hardening" ARGS -DCMAKE_BUILD_TYPE=Release -DSTACKGEN_HARDENING=OFF
    COMPILE_LACKS _FORTIFY_SOURCE -fstack-protector LINK_LACKS ${relro} ${now})
set(dpkg "${dpkg_cxxflags} ${dpkg_cppflags} -U_FORTIFY_SOURCE -D_FORTIFY_SOURCE=3")
row("a distribution's flags, FORTIFY raised to 3" ARGS -DCMAKE_BUILD_TYPE=None
    ENV "CXXFLAGS=${dpkg}" LDFLAGS=-Wl,-z,relro GIVEN "${dpkg}"
    COMPILE_HAS " -fPIE " COMPILE_LACKS FORTIFY stack-protector
    LINK_HAS ${now} LINK_LACKS "relro.*relro")


