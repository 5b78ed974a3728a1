# hppa, whose compiler has no stack protector; compiled, not run.
set(CMAKE_SYSTEM_PROCESSOR hppa)
set(stackgen_triplet hppa-linux-gnu)
include(${CMAKE_CURRENT_LIST_DIR}/cross.cmake)
