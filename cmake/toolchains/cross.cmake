# What the toolchain files beside this one share: a Debian cross compiler
# for the GNU triplet in stackgen_triplet, its libraries and headers under
# /usr/TRIPLET, and GoogleTest for the target, built from /usr/src/googletest
# with the same toolchain file and installed under STACKGEN_TARGET_PREFIX.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_C_COMPILER ${stackgen_triplet}-gcc)
set(CMAKE_CXX_COMPILER ${stackgen_triplet}-g++)
set(CMAKE_FIND_ROOT_PATH /usr/${stackgen_triplet} ${STACKGEN_TARGET_PREFIX})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
