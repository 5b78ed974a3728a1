# armhf, 32-bit ARM with hardware floating point, run under qemu-user.
set(CMAKE_SYSTEM_PROCESSOR armv7l)
set(stackgen_triplet arm-linux-gnueabihf)
include(${CMAKE_CURRENT_LIST_DIR}/cross.cmake)
set(CMAKE_CROSSCOMPILING_EMULATOR /usr/bin/qemu-arm-static -L /usr/arm-linux-gnueabihf)
