# i686, 32-bit: an x86-64 kernel runs its programs natively, through the
# cross toolchain's own loader.
set(CMAKE_SYSTEM_PROCESSOR i686)
set(stackgen_triplet i686-linux-gnu)
include(${CMAKE_CURRENT_LIST_DIR}/cross.cmake)
set(CMAKE_CROSSCOMPILING_EMULATOR /usr/i686-linux-gnu/lib/ld-linux.so.2
    --library-path /usr/i686-linux-gnu/lib)
