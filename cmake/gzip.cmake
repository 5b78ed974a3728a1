# Compresses IN into OUT as Debian's policy asks: gzip -9, and -n, which
# leaves out the name and the time, so that the bytes are reproducible.
#   cmake -DGZIP= -DIN= -DOUT= -P gzip.cmake
cmake_policy(VERSION 3.25)
execute_process(COMMAND ${GZIP} -n -9 -c ${IN} OUTPUT_FILE ${OUT} COMMAND_ERROR_IS_FATAL ANY)
