# s390x, 64-bit and big-endian, run under qemu-user. The static qemu takes
# no LD_PRELOAD of the host's: it reaches the emulated program alone.
set(CMAKE_SYSTEM_PROCESSOR s390x)
set(stackgen_triplet s390x-linux-gnu)
include(${CMAKE_CURRENT_LIST_DIR}/cross.cmake)
set(CMAKE_CROSSCOMPILING_EMULATOR /usr/bin/qemu-s390x-static -L /usr/s390x-linux-gnu)
